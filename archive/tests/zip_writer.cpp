// ZIP archives written for the tests, and damaged on purpose in a header or in their data.

#include "zip_writer.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <fstream>
#include <iterator>

#include "zip_file.h"

namespace ostrivel::archive::testing {
namespace {

// Builds small archives through minizip, then breaks them by changing a single byte on disk. Both
// damaging functions read the whole file, find the entry by counting local header signatures from
// the start, and overwrite in place, so file length, offsets and the central directory stay as
// WriteZip left them.
constexpr char kLocalHeader[] = "PK\x03\x04";
constexpr std::uint32_t kDosTime = 0x526428C4;  // 2021-03-04 05:06:08

std::string Bytes(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

// Where the local header of entry index begins. Entries are deflated text, in which the
// signature does not occur.
std::size_t LocalHeader(const std::string& bytes, int index) {
  std::size_t at = bytes.find(kLocalHeader);
  for (int i = 0; i < index && at != std::string::npos; ++i) at = bytes.find(kLocalHeader, at + 1);
  EXPECT_NE(at, std::string::npos) << "entry " << index;
  return at;
}

// Assembles a little-endian field from its last byte down: 34 12 gives 0x1234. The unsigned cast
// keeps bytes from 0x80 up from sign-extending into the higher bits.
std::uint32_t Little(const std::string& bytes, std::size_t at, int size) {
  std::uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i) {
    value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
  }
  return value;
}

void Overwrite(const std::filesystem::path& path, std::size_t at, char byte) {
  // Opening with in as well as out keeps the existing contents; out alone would truncate the
  // archive.
  std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
  file.seekp(static_cast<std::streamoff>(at));
  file.put(byte);
}

}  // namespace

void WriteZip(const std::filesystem::path& path, const std::vector<ZipEntry>& entries) {
  std::filesystem::create_directories(path.parent_path());
  zipFile zip = CreateZipFile(path);
  ASSERT_NE(zip, nullptr) << path;
  for (const ZipEntry& entry : entries) {
    zip_fileinfo info{};
    info.dosDate = kDosTime;
    constexpr uLong kUtf8NameFlag = 0x0800;
    // Negative window bits make raw deflate, the form ZIP stores, without a zlib header.
    ASSERT_EQ(zipOpenNewFileInZip4_64(zip, entry.name.c_str(), &info, nullptr, 0, nullptr, 0,
                                      nullptr, Z_DEFLATED, Z_DEFAULT_COMPRESSION, 0, -MAX_WBITS,
                                      DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr, 0, 0,
                                      entry.utf8Name ? kUtf8NameFlag : 0, 0),
              ZIP_OK);
    ASSERT_EQ(zipWriteInFileInZip(zip, entry.data.data(), static_cast<unsigned>(entry.data.size())),
              ZIP_OK);
    ASSERT_EQ(zipCloseFileInZip(zip), ZIP_OK);
  }
  ASSERT_EQ(zipClose(zip, nullptr), ZIP_OK);
}

void DamageEntryHeader(const std::filesystem::path& path, int index) {
  Overwrite(path, LocalHeader(Bytes(path), index) + 3, '\x05');
}

void DamageEntryData(const std::filesystem::path& path, int index) {
  const std::string bytes = Bytes(path);
  const std::size_t header = LocalHeader(bytes, index);
  // The fixed part of a local header is 30 bytes, followed by the name and extra field, whose
  // lengths stand at 26 and 28. With the header at 0, a 5-byte name, no extra field and 20
  // compressed bytes, data is 35 and middle 45.
  const std::size_t data =
      header + 30 + Little(bytes, header + 26, 2) + Little(bytes, header + 28, 2);
  const std::size_t middle = data + Little(bytes, header + 18, 4) / 2;
  // XOR with a nonzero value changes the byte whatever it held.
  Overwrite(path, middle, static_cast<char>(bytes[middle] ^ 0x55));
}

}  // namespace ostrivel::archive::testing
