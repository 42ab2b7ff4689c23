// What the archive tests share: a fresh folder to build and extract archives in, and the fetching
// and extracting of entries.

#include "archive_test_folder.h"

#include <fstream>
#include <iterator>

namespace ostrivel::archive::testing {

void ArchiveTest::SetUp() {
  top_ = folder_.Path();
  work_ = top_ / "work";
  std::filesystem::create_directory(work_);
  std::filesystem::current_path(work_);
}

std::string ReadFileBytes(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

void WriteFileBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

std::uint32_t ExtractUnderOwnName(Archive& archive, std::int32_t index) {
  ArchiveEntry entry;
  const std::uint32_t fetched = GetArchiveEntry(archive, index, entry);
  if (fetched != kSuccess) return fetched;
  return ExtractArchiveEntry(archive, index, FileSystemName(entry));
}

std::vector<ArchiveEntry> FetchEntries(Archive& archive, std::uint32_t& endCode) {
  std::vector<ArchiveEntry> entries;
  ArchiveEntry entry;
  while ((endCode = GetArchiveEntry(archive, static_cast<std::int32_t>(entries.size()), entry)) ==
         kSuccess) {
    entries.push_back(entry);
  }
  return entries;
}

bool FoldsLetterCase() {
  WriteFileBytes(".letter-case", "");
  const bool folds = std::filesystem::exists(".LETTER-CASE");
  std::filesystem::remove(".letter-case");
  return folds;
}

std::set<std::string> Contents(const std::filesystem::path& folder) {
  std::set<std::string> contents;
  for (const auto& item : std::filesystem::recursive_directory_iterator(folder)) {
    contents.insert(item.path().lexically_relative(folder).generic_string());
  }
  return contents;
}

}  // namespace ostrivel::archive::testing
