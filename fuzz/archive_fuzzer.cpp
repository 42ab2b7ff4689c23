// Any bytes as a ZIP archive in a fresh folder: opened there, and every entry fetched and written
// under its own name, as the archive step does; an entry that cannot be written does not stop the
// others here, so that each call is tried on what the one before left. After each input nothing
// may have been created outside the folder, no output file may be larger than the recorded size
// of an entry named for it, the archive must be as it was, and no file may be left open.

#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "archive/zip_reader.h"
#include "fuzz/require.h"
#include "lookup/text/utf_text.h"

namespace {

using namespace ostrivel;
using fuzz::Require;
namespace fs = std::filesystem;

constexpr const char* kArchiveName = "base.zip";

// A temporary folder for the whole fuzzing process, holding the fresh folder of each input.
class TopFolder {
 public:
  TopFolder() {
    std::string pattern = (fs::temp_directory_path() / "ostrivel-fuzz-XXXXXX").string();
    Require(mkdtemp(pattern.data()) != nullptr, "no temporary folder can be made");
    path_ = pattern;
  }
  ~TopFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  TopFolder(const TopFolder&) = delete;
  TopFolder& operator=(const TopFolder&) = delete;

  const fs::path& Path() const { return path_; }

 private:
  fs::path path_;
};

// What the entries may leave in the folder, by path relative to it.
struct AllowedOutputs {
  std::map<std::string, std::int64_t> files;  // the largest recorded size of an entry named so
  std::set<std::string> folders;
};

// The path, relative to the folder, that the layer writes an entry name to: slashes and
// backslashes both separate folders, empty names between them drop out.
fs::path OutputPath(const std::string& system) {
  fs::path path;
  for (std::size_t start = 0;;) {
    const std::size_t end = system.find_first_of("/\\", start);
    const std::string part = system.substr(start, end - start);
    if (!part.empty()) path /= part;
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return path.lexically_normal();
}

void Allow(const archive::ArchiveEntry& entry, AllowedOutputs& allowed) {
  const fs::path path = OutputPath(archive::FileSystemName(entry));
  const bool folderEntry = (entry.attributes & archive::kAttributeDirectory) != 0;
  // A folder entry may make every folder of its path, a file entry those that hold its file.
  fs::path folder;
  for (auto part = path.begin(); part != path.end(); ++part) {
    if (!folderEntry && std::next(part) == path.end()) break;
    folder /= *part;
    allowed.folders.insert(folder.string());
  }
  if (folderEntry) return;
  std::int64_t& largest = allowed.files[path.string()];
  largest = std::max(largest, entry.uncompressedSize);
}

AllowedOutputs ExtractEveryEntry() {
  AllowedOutputs allowed;
  archive::ArchiveHandle archive = archive::OpenArchive(".", kArchiveName);
  if (!archive) return allowed;
  for (std::int32_t index = 0;; ++index) {
    archive::ArchiveEntry entry;
    const std::uint32_t fetched = archive::GetArchiveEntry(*archive, index, entry);
    Require(fetched == archive::kSuccess || fetched == archive::kNoEntry ||
                fetched == archive::kDamagedEntry,
            "GetArchiveEntry gave a code of its own");
    if (fetched != archive::kSuccess) break;
    Require(entry.index == index, "the entry record has another index");
    Require(entry.uncompressedSize >= 0 && entry.compressedSize >= 0, "a size is negative");
    const std::uint32_t written =
        archive::ExtractArchiveEntry(*archive, index, archive::FileSystemName(entry));
    Require(written == archive::kSuccess || written == archive::kCannotCreateOutput ||
                written == archive::kCannotCopyData,
            "ExtractArchiveEntry gave a code of its own");
    Allow(entry, allowed);
  }
  archive::CloseArchive(archive);
  return allowed;
}

std::size_t OpenDescriptors() {
  return static_cast<std::size_t>(std::distance(fs::directory_iterator("/proc/self/fd"), {}));
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void CheckOutputs(const fs::path& folder, const AllowedOutputs& allowed, std::string_view bytes) {
  for (auto item = fs::recursive_directory_iterator(folder); item != fs::end(item); ++item) {
    const std::string path = item->path().lexically_relative(folder).string();
    const fs::file_status status = item->symlink_status();
    if (fs::is_directory(status)) {
      Require(allowed.folders.count(path) == 1, [&] { return "folder \"" + path + "\" made"; });
    } else if (path == kArchiveName) {
      Require(ReadFile(item->path()) == bytes, "the archive was changed");
    } else {
      Require(fs::is_regular_file(status), [&] { return "\"" + path + "\" is no plain file"; });
      const auto file = allowed.files.find(path);
      Require(file != allowed.files.end(), [&] { return "file \"" + path + "\" made"; });
      const auto size = static_cast<std::int64_t>(item->file_size());
      Require(size <= file->second, [&] {
        return "\"" + path + "\" has " + std::to_string(size) + " bytes, its entry records " +
               std::to_string(file->second);
      });
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const TopFolder top;
  // libFuzzer reads and writes its corpus by paths relative to where it started.
  static const fs::path start = fs::current_path();
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const fs::path folder = top.Path() / "work";
  fs::create_directory(folder);
  std::ofstream(folder / kArchiveName, std::ios::binary).write(bytes.data(), bytes.size());

  const std::size_t descriptors = OpenDescriptors();
  fs::current_path(folder);
  const AllowedOutputs allowed = ExtractEveryEntry();
  fs::current_path(start);
  Require(OpenDescriptors() == descriptors, "a file was left open");

  for (const fs::directory_entry& item : fs::directory_iterator(top.Path())) {
    Require(item.path() == folder, [&] { return item.path().string() + " made outside"; });
  }
  CheckOutputs(folder, allowed, bytes);
  fs::remove_all(folder);
  return 0;
}
