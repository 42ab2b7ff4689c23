// The archive step on lender paths with and without a ZIP extension: the path it leads to, the
// table held open for the run, and the messages of an archive that cannot be extracted.

#include "archive/archive_step.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "archive_test_folder.h"
#include "lookup/errors/errors.h"
#include "lookup/tests/temp_folder.h"
#include "lookup/text/utf_text.h"
#include "zip_writer.h"

namespace ostrivel::archive {
namespace {

namespace fs = std::filesystem;
using lookup::testing::TempFolder;
using testing::WriteZip;
using testing::ZipEntry;

struct StepCase {
  const char* title;
  std::string lenderPath;            // UTF-8, as are all paths here
  const char* archive;               // the archive's file; none when the step must not act
  std::vector<std::string> entries;  // 8-bit names
  std::vector<const char*> others;   // files already in the folder
  std::string expectedPath;
};

void PrintTo(const StepCase& c, std::ostream* out) { *out << c.title; }

// What the step told while it worked, as a window's status label shows it.
struct StepStatuses {
  UnzipEvents Events() {
    return {[this] { statuses.push_back("Unzipping..."); },
            [this] { statuses.push_back("Waiting for another run in this folder..."); }};
  }

  std::vector<std::string> statuses;
};

std::string TestName(const ::testing::TestParamInfo<StepCase>& info) {
  std::string name = info.param.title;
  for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name;
}

// Whether the names differ, but only in the letter case of ASCII letters.
bool SameButForLetterCase(std::string_view a, std::string_view b) {
  return a != b && std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

class ArchiveStepTest : public ::testing::TestWithParam<StepCase> {
 protected:
  TempFolder folder_;
  StepStatuses told_;
};

TEST_P(ArchiveStepTest, RewritesTheLenderPathOfAZipArchive) {
  const StepCase& c = GetParam();
  if (c.archive && testing::FoldsLetterCase()) {
    const std::string archiveName = fs::path(c.archive).filename().string();
    for (const std::string& entry : c.entries) {
      if (SameButForLetterCase(entry, archiveName)) {
        GTEST_SKIP() << "an entry named like the archive in other letters is the archive here";
      }
    }
  }
  if (c.archive) {
    std::vector<ZipEntry> entries;
    for (const std::string& name : c.entries) entries.push_back({name, "fresh"});
    WriteZip(folder_.PathOf(c.archive), entries);
  }
  for (const char* other : c.others) {
    fs::create_directories(folder_.PathOf(other).parent_path());
    folder_.Write(other, "stale");
  }

  std::string lenderPath = c.lenderPath;
  const std::optional<lookup::InputFile> table = ArchiveStep(lenderPath, told_.Events());
  EXPECT_EQ(lenderPath, c.expectedPath);
  // Held open for the run exactly when the path names an entry just extracted.
  const fs::path tableFile = folder_.PathOf(c.expectedPath);
  const bool extracted = fs::is_regular_file(tableFile) && folder_.Read(tableFile) == "fresh";
  EXPECT_EQ(table.has_value(), extracted);
  if (table) {
    char bytes[16];
    EXPECT_EQ(std::string(bytes, table->ReadAt(0, bytes, sizeof bytes)), "fresh");
  }
  EXPECT_EQ(told_.statuses,
            c.archive ? std::vector<std::string>{"Unzipping..."} : std::vector<std::string>{});
  EXPECT_EQ(fs::current_path(), folder_.Path());
  if (c.archive && !c.entries.empty() && c.entries[0].find('/') == std::string::npos) {
    const fs::path archiveFolder = folder_.PathOf(c.archive).parent_path();
    EXPECT_EQ(folder_.Read(archiveFolder /
                           lookup::testing::PathFromUtf8(lookup::AnsiToUtf8(c.entries[0]))),
              "fresh");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Extensions, ArchiveStepTest,
    ::testing::Values(StepCase{"zip", "base.zip", "base.zip", {"table.txt"}, {}, "base.CSV"},
                      StepCase{"ZIP", "base.ZIP", "base.ZIP", {"table.txt"}, {}, "base.CSV"},
                      StepCase{"zIp", "base.zIp", "base.zIp", {"table.txt"}, {}, "base.CSV"},
                      StepCase{"zip2", "base.Zip2", "base.Zip2", {"table.txt"}, {}, "base.CSV2"},
                      StepCase{"zi", "base.zi", nullptr, {}, {}, "base.zi"},
                      StepCase{"csv", "base.csv", nullptr, {}, {}, "base.csv"},
                      StepCase{"zip then csv", "base.zip.csv", nullptr, {}, {}, "base.zip.csv"},
                      StepCase{"empty", "", nullptr, {}, {}, ""},
                      StepCase{"dot in the folder only",
                               "lender.zip/base",
                               "lender.zip/base",
                               {"BASE"},
                               {},
                               "lender.CSV/base"},
                      StepCase{"dot in the folder and the file",
                               "lender.v2/base.zip",
                               "lender.v2/base.zip",
                               {"table.txt"},
                               {},
                               "lender.v2/base.CSV"},
                      StepCase{"no dot", "zipped", "zipped", {"table.txt"}, {}, "CSVped"},
                      StepCase{"no dot, no zip", "lender", nullptr, {}, {}, "lender"}),
    TestName);

// Where letter case matters, the path leads to the table just extracted.
INSTANTIATE_TEST_SUITE_P(
    LetterCase, ArchiveStepTest,
    ::testing::Values(
        StepCase{"table in lower case", "base.zip", "base.zip", {"base.csv"}, {}, "base.csv"},
        StepCase{"table in upper case", "base.zip", "base.zip", {"base.CSV"}, {}, "base.CSV"},
        StepCase{"two spellings, the last written wins",
                 "base.zip",
                 "base.zip",
                 {"BASE.csv", "base.csv"},
                 {},
                 "base.csv"},
        StepCase{"stale table of the exact name",
                 "base.zip",
                 "base.zip",
                 {"base.csv"},
                 {"base.CSV"},
                 "base.csv"},
        StepCase{"no table in the archive",
                 "base.zip",
                 "base.zip",
                 {"table.csv"},
                 {"base.csv"},
                 "base.CSV"},
        StepCase{"table in a subfolder", "base.zip", "base.zip", {"sub/base.csv"}, {}, "base.CSV"},
        StepCase{"table in another folder",
                 "lender/base.zip",
                 "lender/base.zip",
                 {"base.csv"},
                 {},
                 "lender/base.csv"},
        StepCase{"letters beyond ASCII",
                 "Zürich.zip",
                 "Zürich.zip",
                 {"Z\xDCRICH.csv"},
                 {},
                 "ZÜRICH.csv"},
        StepCase{"zip2", "base.zip2", "base.zip2", {"Base.Csv2"}, {}, "Base.Csv2"}),
    TestName);

TEST(ArchiveStep, ThrowsWhenTheArchiveCannotBeExtracted) {
  struct Case {
    std::string lenderPath;
    std::vector<ZipEntry> entries;
    const char* message;  // UTF-8
  };
  const Case cases[] = {
      {"missing.zip", {}, "Unable to open missing.zip as a ZIP archive."},
      {"C:\\data\\base.zip", {}, "Unable to extract files to C:\\data\\ the path is invalid."},
      {"Zürich/Zürich.zip",
       {{"base.csv", "fresh"}, {"Z\xFCrich.zip", "x"}},
       "Unable to extract: Zürich.zip from Zürich.zip 200"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lenderPath);
    TempFolder folder;
    if (!c.entries.empty()) WriteZip(folder.PathOf(c.lenderPath), c.entries);
    StepStatuses told;
    std::string lenderPath = c.lenderPath;
    try {
      ArchiveStep(lenderPath, told.Events());
      ADD_FAILURE() << "no exception";
    } catch (const lookup::Exception& failure) {
      EXPECT_STREQ(failure.what(), c.message);
    }
    EXPECT_EQ(told.statuses, std::vector<std::string>{"Unzipping..."});
    EXPECT_EQ(fs::current_path(), folder.Path());
  }
}

}  // namespace
}  // namespace ostrivel::archive
