// What the archive tests share: a fresh folder to build and extract archives in, a fixed time
// zone, and the fetching and extracting of entries.

#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "archive/zip_reader.h"
#include "lookup/tests/temp_folder.h"

namespace ostrivel::archive::testing {

// A fresh temporary folder per test, with its folder "work" as the current directory while the test
// runs: archives are built and extracted there, and the rest of the temporary folder is room for
// what must stay outside the extraction root.
class ArchiveTest : public ::testing::Test {
 protected:
  void SetUp() override;

  // Runs Python code in the current directory, where it can import rawzip (the raw archive writer).
  void RunPython(const std::string& code);

  lookup::testing::TempFolder folder_;
  std::filesystem::path top_;
  std::filesystem::path work_;
};

// Sets the process's time zone to 5 hours behind UTC, without daylight saving time, for as long as
// it lives.
class FixedTimeZone {
 public:
  FixedTimeZone();
  FixedTimeZone(const FixedTimeZone&) = delete;
  FixedTimeZone& operator=(const FixedTimeZone&) = delete;
  ~FixedTimeZone();

 private:
  std::optional<std::string> previous_;
};

// 2021-03-04 05:06:08 as the MS-DOS date and time of rawzip's entries, and as a count of seconds
// since 1970 UTC when read in FixedTimeZone.
inline constexpr std::uint32_t kDosTime = 0x526428C4;
inline constexpr std::int64_t kDosTimeInFixedZone = 1614852368;

std::string ReadFileBytes(const std::filesystem::path& path);
void WriteFileBytes(const std::filesystem::path& path, const std::string& bytes);

// Fetches entry index and writes it under its own name, as the archive step does; the code of the
// call that fails, or kSuccess.
std::uint32_t ExtractUnderOwnName(Archive& archive, std::int32_t index);

// Fetches entries 0, 1, 2 and so on until GetArchiveEntry fails, which it reports in endCode.
std::vector<ArchiveEntry> FetchEntries(Archive& archive, std::uint32_t& endCode);

// Whether the file system in the current directory takes names that differ only in letter case
// for one name, as Windows' file systems do.
bool FoldsLetterCase();

// Every file, folder and link below folder, as paths relative to it; links are not followed.
std::set<std::string> Contents(const std::filesystem::path& folder);

}  // namespace ostrivel::archive::testing
