// ZIP archives written for the tests, and damaged on purpose in a header or in their data.

#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace ostrivel::archive::testing {

struct ZipEntry {
  std::string name;  // stored byte for byte
  std::string data;
  bool utf8Name = false;  // whether the entry declares its name UTF-8
};

// Writes a ZIP archive at path (created with its missing folders) holding the entries in order,
// deflated.
void WriteZip(const std::filesystem::path& path, const std::vector<ZipEntry>& entries);

// Spoils the local header signature of entry index of an archive that WriteZip wrote, so that the
// entry's headers no longer check out.
void DamageEntryHeader(const std::filesystem::path& path, int index);

// Flips bits in the middle of entry index's compressed data, so that it cannot be inflated or
// fails its CRC-32.
void DamageEntryData(const std::filesystem::path& path, int index);

}  // namespace ostrivel::archive::testing
