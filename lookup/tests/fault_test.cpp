// Faults a desktop meets during a run: a full disk or a folder where a report goes, a lender file
// that goes away or is cut short after the run has checked its inputs. Each run ends with its exact
// message, leaves behind only what a failed save or load may, and gives the window back usable:
// Process enabled, the found and not-found lists and the table empty, and the next run reports
// only its own lines.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "lookup/errors.h"
#include "lookup/lookup_run.h"
#include "lookup/tests/recording_window.h"
#include "lookup/tests/temp_folder.h"

namespace ostrivel::lookup {
namespace {

namespace fs = std::filesystem;
using testing::RecordingWindow;
using testing::TempFolder;

constexpr const char* kFoundReport = "LockBoxFile.txt";
constexpr const char* kNotFoundReport = "LockBoxNotFound.txt";

// A lender file line: the parcel number, "owner" and the 14 columns after it, "totaldue", one more.
std::string Line(const std::string& parcel, const std::string& owner, const std::string& due) {
  std::string text = parcel + "," + owner;
  for (int i = 2; i < 16; ++i) text += ",x" + std::to_string(i);
  return text + "," + due + ",tail\r\n";
}

const std::string kHeader = Line("parcel", "owner", "totaldue");
const std::string kLender =
    kHeader + Line("1", "Smith", "2.50") + Line("2", "Doe", "4.00") + Line("3", "Roe", "8.25");

// The found line of a parcel number of one character.
std::string Found(const std::string& parcel, const std::string& due) {
  return parcel + std::string(20 - due.size(), ' ') + due + "\r\n";
}

std::set<std::string> Contents(const fs::path& folder) {
  std::set<std::string> names;
  for (const fs::directory_entry& item : fs::directory_iterator(folder)) {
    names.insert(item.path().filename().string());
  }
  return names;
}

// A window that lets a test act once the run has checked its inputs and before it loads the lender
// file: at the validation's last question (whether the list box is empty, asked only when there is
// no lookup file), or at the status text that loading a lookup file starts with.
class FaultWindow : public RecordingWindow {
 public:
  std::function<void()> afterValidation;

  bool LookupListIsEmpty() override {
    const bool empty = RecordingWindow::LookupListIsEmpty();
    ActAfterValidation();
    return empty;
  }
  void SetStatus(std::u16string_view text) override {
    RecordingWindow::SetStatus(text);
    if (text == u"Loading List...") ActAfterValidation();
  }

 private:
  void ActAfterValidation() {
    if (!afterValidation) return;
    std::function<void()> act = std::move(afterValidation);
    afterValidation = nullptr;
    act();
  }
};

class FaultTest : public ::testing::Test {
 protected:
  // The message of the failure that leaves the run, or "" when the run completes.
  std::string Run() {
    try {
      ProcessClick(window, grid, found, notFound, {});
    } catch (const Exception& failure) {
      return failure.what();
    }
    return "";
  }

  void ExpectWindowUsable() {
    EXPECT_TRUE(window.processEnabled);
    EXPECT_EQ(found.Text(), "");
    EXPECT_EQ(notFound.Text(), "");
    for (std::int32_t row = 0; row < grid.RowCount(); ++row) {
      for (std::int32_t col = 0; col < grid.ColCount(); ++col) {
        EXPECT_EQ(grid.Cells(col, row), u"") << "column " << col << ", row " << row;
      }
    }
  }

  // With the fault gone, a run completes, and its reports hold only its own lines.
  void ExpectNextRunReportsOnlyItsOwn() {
    folder.Write("lender.csv", kLender);
    window.dataPath = u"lender.csv";
    window.listPath = u"";
    window.list.SetText(u"2\r\n7\r\n");
    window.messages.clear();
    EXPECT_EQ(Run(), "");
    EXPECT_EQ(folder.Read(kFoundReport), Found("2", "4.00"));
    EXPECT_EQ(folder.Read(kNotFoundReport), "7\r\n");
    ASSERT_EQ(window.messages.size(), 1u);
    EXPECT_EQ(window.messages[0].text, "Total: 4.00");
  }

  std::string FullPath(const std::string& name) const { return (folder.Path() / name).string(); }

  TempFolder folder;
  FaultWindow window;
  LenderTable grid;
  ReportList found;
  ReportList notFound;
};

enum class ReportFault { DiskFull, Folder };

struct ReportCase {
  const char* report;
  ReportFault fault;
};

class ReportFaultTest : public FaultTest, public ::testing::WithParamInterface<ReportCase> {};

TEST_P(ReportFaultTest, StopsTheRunWithItsMessage) {
  const ReportCase& c = GetParam();
  const fs::path report = folder.Path() / c.report;
  std::string message;
  if (c.fault == ReportFault::DiskFull) {
    // Every write to this device fails for want of space, as on a full disk.
    if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no writable /dev/full here";
    fs::create_symlink("/dev/full", report);
    message = "Stream write error";
  } else {
    fs::create_directory(report);
    message = "Cannot create file \"" + report.string() + "\". Is a directory";
  }
  folder.Write("lender.csv", kLender);
  window.dataPath = u"lender.csv";
  window.list.SetText(u"1\r\n9\r\n3\r\n");

  EXPECT_EQ(Run(), message);
  ExpectWindowUsable();
  EXPECT_EQ(window.statuses.back(), "Writing Files...");
  EXPECT_TRUE(window.messages.empty()) << "a total was shown";
  // The found report is saved first, and nothing is saved after a failure.
  if (std::string(c.report) == kFoundReport) {
    EXPECT_FALSE(fs::exists(folder.Path() / kNotFoundReport));
  } else {
    EXPECT_EQ(folder.Read(kFoundReport), Found("1", "2.50") + Found("3", "8.25"));
  }
  // What stands under the report's name is left as it was.
  if (c.fault == ReportFault::DiskFull) {
    EXPECT_TRUE(fs::is_symlink(report));
  } else {
    EXPECT_TRUE(fs::is_directory(report) && fs::is_empty(report));
  }

  fs::remove(report);
  ExpectNextRunReportsOnlyItsOwn();
}

INSTANTIATE_TEST_SUITE_P(BothReports, ReportFaultTest,
                         ::testing::Values(ReportCase{kFoundReport, ReportFault::DiskFull},
                                           ReportCase{kNotFoundReport, ReportFault::DiskFull},
                                           ReportCase{kFoundReport, ReportFault::Folder},
                                           ReportCase{kNotFoundReport, ReportFault::Folder}),
                         [](const ::testing::TestParamInfo<ReportCase>& info) {
                           return std::string(info.param.fault == ReportFault::DiskFull
                                                  ? "DiskFullUnder"
                                                  : "FolderAs") +
                                  (std::string(info.param.report) == kFoundReport
                                       ? "TheFoundReport"
                                       : "TheNotFoundReport");
                         });

TEST_F(FaultTest, ALenderFileThatVanishesAfterTheValidationCannotBeOpened) {
  struct Case {
    const char* title;
    bool lookupFile;
    std::vector<std::string> statuses;
  };
  const Case cases[] = {
      {"typed list", false, {}},
      {"lookup file", true, {"Loading List..."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    folder.Write("lender.csv", kLender);
    folder.Write("list.txt", "1\r\n");
    window.dataPath = u"lender.csv";
    window.listPath = c.lookupFile ? u"list.txt" : u"";
    window.list.SetText(c.lookupFile ? u"" : u"1\r\n");
    window.statuses.clear();
    window.afterValidation = [&] { fs::remove(folder.Path() / "lender.csv"); };

    EXPECT_EQ(Run(),
              "Cannot open file \"" + FullPath("lender.csv") + "\". No such file or directory");
    ExpectWindowUsable();
    EXPECT_EQ(window.statuses, c.statuses);
    EXPECT_TRUE(window.messages.empty());
    EXPECT_EQ(window.list.Text(), u"1\r\n");
    EXPECT_EQ(Contents(folder.Path()), std::set<std::string>{"list.txt"});
  }
  ExpectNextRunReportsOnlyItsOwn();
}

TEST_F(FaultTest, ALenderFileCutShortAfterTheValidationLoadsAsItThenIs) {
  const std::string marked = "\xEF\xBB\xBF" + kHeader + Line("1", "Zo\xC3\xAB", "2.50");
  const std::string row3 = kLender.substr(kLender.find("\r\n3,") + 2);
  struct Case {
    const char* title;
    std::string file;
    std::size_t kept;     // bytes left of the file
    std::string message;  // of the failure, or "" when the run completes
    std::string foundReport;
    std::string notFoundReport;
  };
  const Case cases[] = {
      {"between rows", kLender, kHeader.size() + Line("1", "Smith", "2.50").size(), "",
       Found("1", "2.50"), "3\r\n"},
      // A total-due text cut short is read as it stands.
      {"inside the last row", kLender, kLender.size() - row3.size() + row3.find("8.25") + 3, "",
       Found("1", "2.50") + Found("3", "8.2"), ""},
      {"inside the header", kLender, kHeader.find("owner") + 3, "List index out of bounds (-1)", "",
       ""},
      // A file of 0 bytes loads nothing, and the table the run starts with is empty.
      {"to nothing", kLender, 0, "List index out of bounds (-1)", "", ""},
      {"inside a character", marked, marked.find("\xC3\xAB") + 1,
       "No mapping for the Unicode character exists in the target multi-byte code page", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    fs::remove(folder.Path() / kFoundReport);
    fs::remove(folder.Path() / kNotFoundReport);
    folder.Write("lender.csv", c.file);
    folder.Write("list.txt", "1\r\n3\r\n");
    window.dataPath = u"lender.csv";
    window.listPath = u"list.txt";
    window.messages.clear();
    window.afterValidation = [&] { fs::resize_file(folder.Path() / "lender.csv", c.kept); };

    EXPECT_EQ(Run(), c.message);
    ExpectWindowUsable();
    if (c.message.empty()) {
      EXPECT_EQ(folder.Read(kFoundReport), c.foundReport);
      EXPECT_EQ(folder.Read(kNotFoundReport), c.notFoundReport);
    } else {
      EXPECT_EQ(Contents(folder.Path()), (std::set<std::string>{"lender.csv", "list.txt"}));
    }
  }
  ExpectNextRunReportsOnlyItsOwn();
}

}  // namespace
}  // namespace ostrivel::lookup
