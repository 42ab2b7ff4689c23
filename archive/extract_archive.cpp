// Extracting every entry of a ZIP lender file into its folder, with the message the user sees
// when that fails.

#include "archive/extract_archive.h"

#include <charconv>
#include <cstdint>

#include "archive/zip_reader.h"
#include "lookup/platform/folders.h"

namespace ostrivel::archive {
namespace {

// Eight digits hold any 32-bit code, so the conversion cannot run out of room. No prefix or
// leading zeros are written: 0x200 becomes "200".
std::string Hexadecimal(std::uint32_t code) {
  char digits[8];
  const auto end = std::to_chars(digits, digits + sizeof digits, code, 16).ptr;
  return std::string(digits, end);
}

}  // namespace

std::string ExtractArchive(std::string_view archiveName, std::string_view destinationFolder,
                           std::vector<std::string>& extractedNames) {
  if (!destinationFolder.empty() && destinationFolder != "." &&
      !lookup::FolderCanBeEntered(std::string(destinationFolder))) {
    return "Unable to extract files to " + std::string(destinationFolder) + " the path is invalid.";
  }
  const std::string archive(archiveName);
  ArchiveHandle handle = OpenArchive(destinationFolder, archiveName);
  if (!handle) return "Unable to open " + archive + " as a ZIP archive.";
  // The entries are not counted beforehand: the loop runs until the reader answers kNoEntry, which
  // is the one way to the empty text that means success.
  for (std::int32_t index = 0;; ++index) {
    ArchiveEntry entry;
    const std::uint32_t fetched = GetArchiveEntry(*handle, index, entry);
    if (fetched == kNoEntry) return "";
    if (fetched != kSuccess) {
      // Told by number, as the entry's name cannot be relied on when fetching it failed; index 0
      // is reported as entry 1.
      return "Unable to extract entry number " + std::to_string(index + 1) + " from " + archive +
             ": the entry is damaged or not supported.";
    }
    const std::string name = FileSystemName(entry);
    const std::uint32_t written = ExtractArchiveEntry(*handle, index, name);
    if (written != kSuccess) {
      return "Unable to extract: " + name + " from " + archive + " " + Hexadecimal(written);
    }
    // Added only once the entry is written, so after a failure the list holds the entries finished
    // before it. Names are appended to whatever the caller's vector already held.
    extractedNames.push_back(name);
  }
}

}  // namespace ostrivel::archive
