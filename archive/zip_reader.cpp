// Reading ZIP archives through minizip on the archive file's own reads, and writing their entries
// out under the extraction root.

#include "archive/zip_reader.h"

#include <unzip.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

#include "archive/output_file.h"
#include "archive/output_folder.h"
#include "archive/output_name.h"
#include "lookup/platform/archive_file.h"
#include "lookup/platform/folders.h"
#include "lookup/platform/full_path.h"
#include "lookup/text/utf_text.h"

namespace ostrivel::archive {
namespace {

using lookup::ArchiveFile;

// Room for the longest name the entry record holds, 259 bytes, and a terminating zero.
constexpr std::size_t kNameRoom = 260;
constexpr std::size_t kPieceSize = 16384;
constexpr uLong kEncryptedFlag = 0x0001;
constexpr uLong kUtf8NameFlag = 0x0800;

// minizip reads the archive through these, on the ArchiveFile passed to unzOpen2_64 as its path.
voidpf OpenStream(voidpf, const void* file, int) { return const_cast<void*>(file); }

uLong ReadStream(voidpf, voidpf file, void* buffer, uLong size) {
  return static_cast<ArchiveFile*>(file)->Read(buffer, size);
}

uLong WriteStream(voidpf, voidpf, const void*, uLong) { return 0; }

ZPOS64_T TellStream(voidpf, voidpf file) {
  return static_cast<ZPOS64_T>(static_cast<ArchiveFile*>(file)->Position());
}

long SeekStream(voidpf, voidpf file, ZPOS64_T offset, int origin) {
  const int whence = origin == ZLIB_FILEFUNC_SEEK_SET   ? SEEK_SET
                     : origin == ZLIB_FILEFUNC_SEEK_CUR ? SEEK_CUR
                                                        : SEEK_END;
  return static_cast<ArchiveFile*>(file)->Seek(static_cast<std::int64_t>(offset), whence) ? 0 : -1;
}

// The ArchiveFile is closed with its Archive, after minizip is done with it.
int CloseStream(voidpf, voidpf) { return 0; }

// minizip asks this after a read that came short. Told no, it takes a field of a record that was
// cut short, by a failure or by the end of the file, for one read whole (its UNZ_EOF is UNZ_OK),
// and goes on with a value it never read.
int StreamError(voidpf, voidpf file) {
  return static_cast<ArchiveFile*>(file)->LastReadShort() ? 1 : 0;
}

std::uint32_t EntryAttributes(uLong external, std::string_view name) {
  const uLong dos = external & 0xFF;
  const uLong unixMode = external >> 16;
  std::uint32_t attributes = kAttributeNormal;
  // Some zippers write folder entries without any attribute bits; the trailing separator tells.
  if ((dos & 0x10) != 0 || (unixMode & 0x4000) != 0 || name.ends_with('/') ||
      name.ends_with('\\')) {
    attributes |= kAttributeDirectory;
  }
  if ((dos & 0x20) != 0 || (dos & 0x01) != 0 || (unixMode & 0x0080) == 0) {
    attributes |= kAttributeArchive;
  }
  if ((dos & 0x02) != 0) attributes |= kAttributeHidden;
  if ((dos & 0x04) != 0) attributes |= kAttributeSystem;
  return attributes;
}

// Checks the current entry's local header against its central record and reads the header's extra
// field. Opening the entry raw makes minizip do the check without starting to inflate, and closing
// a raw read checks nothing more.
bool ReadLocalExtraField(unzFile zip, std::vector<unsigned char>& extraField) {
  int method = 0;
  if (unzOpenCurrentFile2(zip, &method, nullptr, 1) != UNZ_OK) return false;
  const int size = unzGetLocalExtrafield(zip, nullptr, 0);
  bool read = size >= 0;
  if (size > 0) {
    extraField.resize(static_cast<std::size_t>(size));
    read = unzGetLocalExtrafield(zip, extraField.data(), static_cast<unsigned>(size)) == size;
  }
  return unzCloseCurrentFile(zip) == UNZ_OK && read;
}

// An entry that GetArchiveEntry accepted, with what writing it needs beyond the record.
struct FetchedEntry {
  ArchiveEntry record;
  std::uint32_t crc = 0;
  std::uint64_t uncompressedSize = 0;
};

// Copies the data of the entry the walk stands on into output, at most its recorded size of it.
// False when reading or inflating fails, writing fails, or the data's CRC-32 is not the recorded
// one.
bool CopyEntryData(unzFile zip, const FetchedEntry& entry, OutputFile& output) {
  if (unzOpenCurrentFile(zip) != UNZ_OK) return false;
  std::vector<char> piece(kPieceSize);
  std::uint64_t remaining = entry.uncompressedSize;
  uLong crc = crc32(0, nullptr, 0);
  bool copied = true;
  while (remaining > 0) {
    const auto wanted = static_cast<unsigned>(std::min<std::uint64_t>(remaining, kPieceSize));
    const int count = unzReadCurrentFile(zip, piece.data(), wanted);
    if (count == 0) break;
    if (count < 0 || !output.Write(piece.data(), static_cast<std::size_t>(count))) {
      copied = false;
      break;
    }
    crc = crc32(crc, reinterpret_cast<const Bytef*>(piece.data()), static_cast<uInt>(count));
    remaining -= static_cast<std::uint64_t>(count);
  }
  // minizip checks the CRC-32 on closing only when the whole recorded size came out; the sum kept
  // here also covers a stream that ended early.
  const bool closed = unzCloseCurrentFile(zip) == UNZ_OK;
  return copied && closed && crc == entry.crc;
}

// The archive's path: its name after the folder and, unless the folder ends in one or is "", a
// separator.
std::string PathInFolder(std::string_view folder, std::string_view name) {
  std::string path(folder);
  if (lookup::FileNameStart(path) != path.size()) path += '/';
  return path.append(name);
}

}  // namespace

class Archive {
 public:
  Archive(std::unique_ptr<ArchiveFile> file, unzFile zip, std::string root,
          std::uint64_t entryCount)
      : file(std::move(file)), zip(zip), root(std::move(root)), entryCount(entryCount) {}
  Archive(const Archive&) = delete;
  Archive& operator=(const Archive&) = delete;
  // unzClose also ends an entry still being read; for an archive opened for reading there is
  // nothing it could fail to save.
  ~Archive() { unzClose(zip); }

  // Puts minizip's walk through the central directory on entry index: from the first entry when
  // index lies behind the walk, then forward one record at a time.
  bool MoveTo(std::uint64_t index) {
    if (!walkValid || index < walkIndex) {
      walkValid = unzGoToFirstFile(zip) == UNZ_OK;
      walkIndex = 0;
    }
    while (walkValid && walkIndex < index) {
      walkValid = unzGoToNextFile(zip) == UNZ_OK;
      ++walkIndex;
    }
    return walkValid;
  }

  const std::unique_ptr<ArchiveFile> file;
  const unzFile zip;
  const std::string root;
  const std::uint64_t entryCount;
  // The entry the walk stands on, when walkValid; a damaged record ends the walk there.
  std::uint64_t walkIndex = 0;
  bool walkValid = false;
  // The last entry GetArchiveEntry accepted, while the walk stands on it.
  std::optional<FetchedEntry> fetched;
};

void ArchiveCloser::operator()(Archive* archive) const { delete archive; }

ArchiveHandle OpenArchive(std::string_view folder, std::string_view name) {
  std::optional<std::string> root =
      lookup::ResolvedFolder(folder.empty() ? "." : std::string(folder));
  if (!root) return nullptr;
  std::unique_ptr<ArchiveFile> file = ArchiveFile::Open(PathInFolder(folder, name));
  if (!file) return nullptr;

  zlib_filefunc64_def functions{};
  functions.zopen64_file = OpenStream;
  functions.zread_file = ReadStream;
  functions.zwrite_file = WriteStream;
  functions.ztell64_file = TellStream;
  functions.zseek64_file = SeekStream;
  functions.zclose_file = CloseStream;
  functions.zerror_file = StreamError;
  const unzFile zip = unzOpen2_64(file.get(), &functions);
  if (zip == nullptr) return nullptr;

  unz_global_info64 global;
  if (unzGetGlobalInfo64(zip, &global) != UNZ_OK) {
    unzClose(zip);
    return nullptr;
  }
  return ArchiveHandle(new Archive(std::move(file), zip, std::move(*root), global.number_entry));
}

std::uint32_t GetArchiveEntry(Archive& archive, std::int32_t index, ArchiveEntry& entry) {
  if (index < 0 || static_cast<std::uint64_t>(index) >= archive.entryCount) return kNoEntry;
  archive.fetched.reset();
  if (!archive.MoveTo(static_cast<std::uint64_t>(index))) return kDamagedEntry;

  unz_file_info64 info;
  char name[kNameRoom];
  if (unzGetCurrentFileInfo64(archive.zip, &info, name, sizeof name, nullptr, 0, nullptr, 0) !=
      UNZ_OK) {
    return kDamagedEntry;
  }
  if (info.size_filename >= kNameRoom || (info.flag & kEncryptedFlag) != 0 ||
      (info.compression_method != 0 && info.compression_method != Z_DEFLATED)) {
    return kDamagedEntry;
  }
  std::vector<unsigned char> extraField;
  if (!ReadLocalExtraField(archive.zip, extraField)) return kDamagedEntry;

  FetchedEntry fetched;
  ArchiveEntry& record = fetched.record;
  record.index = index;
  record.name.assign(name, strnlen(name, info.size_filename));
  record.utf8Name = (info.flag & kUtf8NameFlag) != 0;
  record.attributes = EntryAttributes(info.external_fa, record.name);
  const EntryTimes times = ReadEntryTimes(static_cast<std::uint32_t>(info.dosDate), extraField);
  record.accessTime = times.access;
  record.creationTime = times.creation;
  record.modificationTime = times.modification;
  record.compressedSize = static_cast<std::int64_t>(info.compressed_size);
  record.uncompressedSize = static_cast<std::int64_t>(info.uncompressed_size);
  fetched.crc = static_cast<std::uint32_t>(info.crc);
  fetched.uncompressedSize = info.uncompressed_size;

  entry = record;
  archive.fetched = std::move(fetched);
  return kSuccess;
}

std::uint32_t ExtractArchiveEntry(Archive& archive, std::int32_t index,
                                  std::string_view outputName) {
  if (IsUnsafeOutputName(outputName)) return kSuccess;
  if (!archive.fetched || archive.fetched->record.index != index) {
    ArchiveEntry record;
    if (GetArchiveEntry(archive, index, record) != kSuccess) return kCannotCopyData;
  }
  const FetchedEntry& entry = *archive.fetched;
  OutputPath path = SplitOutputName(outputName);

  if ((entry.record.attributes & kAttributeDirectory) != 0) {
    if (!path.file.empty()) path.folders.push_back(path.file);
    CreateFolders(archive.root, path.folders);
    return kSuccess;
  }

  const std::optional<std::string> folder = CreateFolders(archive.root, path.folders);
  if (!folder) return kCannotCreateOutput;
  std::optional<OutputFile> output =
      OutputFile::Create(*folder + path.file, archive.file->Identity());
  if (!output) return kCannotCreateOutput;
  if (!CopyEntryData(archive.zip, entry, *output)) return kCannotCopyData;
  output->SetTimes(entry.record.creationTime, entry.record.accessTime,
                   entry.record.modificationTime);
  return output->Finish() ? kSuccess : kCannotCopyData;
}

void CloseArchive(ArchiveHandle& archive) { archive.reset(); }

std::string FileSystemName(const ArchiveEntry& entry) {
  return entry.utf8Name ? entry.name : lookup::AnsiToUtf8(entry.name);
}

}  // namespace ostrivel::archive
