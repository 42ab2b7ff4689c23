// Faults a desktop meets during a run: a full disk or a folder where a report goes, a lender file
// that goes away or is cut short after the run has checked its inputs. Each run ends with its exact
// message, leaves behind only what a failed save or load may, and gives the window back usable:
// Process enabled, the found and not-found lists and the table empty, and the next run reports
// only its own lines.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "lookup/errors.h"
#include "lookup/lookup_run.h"
#include "lookup/tests/lender_line.h"
#include "lookup/tests/recording_window.h"
#include "lookup/tests/small_disk.h"
#include "lookup/tests/temp_folder.h"

namespace ostrivel::lookup {
namespace {

namespace fs = std::filesystem;
using testing::LenderHeader;
using testing::LenderLine;
using testing::RecordingWindow;
using testing::SmallDisk;
using testing::TempFolder;

constexpr const char* kFoundReport = "LockBoxFile.txt";
constexpr const char* kNotFoundReport = "LockBoxNotFound.txt";

const std::string kHeader = LenderHeader();
const std::string kLender = kHeader + LenderLine("1", "Smith", "2.50") +
                            LenderLine("2", "Doe", "4.00") + LenderLine("3", "Roe", "8.25");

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

enum class ReportFault { DiskFull, Folder, NoWriteRight };

struct ReportCase {
  const char* report;
  ReportFault fault;
};

class ReportFaultTest : public FaultTest, public ::testing::WithParamInterface<ReportCase> {};

// The reports go to the folder "reports", which holds the pair of an earlier run; the run that
// fails there must leave that pair exactly as it was, and no file of its own.
TEST_P(ReportFaultTest, LeavesTheEarlierPairAsItWas) {
  const ReportCase& c = GetParam();
  const bool foundFails = std::string(c.report) == kFoundReport;
  if (c.fault == ReportFault::NoWriteRight && geteuid() == 0) {
    GTEST_SKIP() << "running as root, every file may be written";
  }
  const fs::path reports = folder.Path() / "reports";
  const fs::path report = reports / c.report;
  const std::map<std::string, std::string> earlier = {{kFoundReport, "old found\r\n"},
                                                      {kNotFoundReport, "old not found\r\n"}};
  // Room for the earlier pair and one small report, not for the large one.
  std::optional<SmallDisk> disk;
  if (c.fault == ReportFault::DiskFull) disk.emplace(reports, 64 * 1024);
  fs::create_directories(reports);
  for (const auto& [name, bytes] : earlier) {
    if (c.fault != ReportFault::Folder || name != c.report) folder.Write("reports/" + name, bytes);
  }
  std::string message = "Cannot create file \"" + report.string() + "\". ";
  switch (c.fault) {
    case ReportFault::DiskFull:
      message = "Stream write error";
      break;
    case ReportFault::Folder:
      fs::create_directory(report);
      message += "Is a directory";
      break;
    case ReportFault::NoWriteRight:
      // The folder may not be written to make the found report; the not-found report is a file
      // that may not be written.
      fs::permissions(foundFails ? reports : report, fs::perms::owner_write,
                      fs::perm_options::remove);
      message += "Permission denied";
      break;
  }
  folder.Write("lender.csv", kLender);
  window.dataPath = u"../lender.csv";
  std::u16string list = foundFails ? u"9\r\n" : u"1\r\n";
  for (int i = 0; i < 5000; ++i) list += foundFails ? u"1\r\n" : u"99999999999999\r\n";
  window.list.SetText(list);
  fs::current_path(reports);

  EXPECT_EQ(Run(), message);
  fs::current_path(folder.Path());
  fs::permissions(reports, fs::perms::owner_all, fs::perm_options::add);
  ExpectWindowUsable();
  EXPECT_EQ(window.statuses.back(), "Writing Files...");
  EXPECT_TRUE(window.messages.empty()) << "a total was shown";
  EXPECT_EQ(Contents(reports), (std::set<std::string>{kFoundReport, kNotFoundReport}));
  for (const auto& [name, bytes] : earlier) {
    if (c.fault == ReportFault::Folder && name == c.report) {
      EXPECT_TRUE(fs::is_directory(report) && fs::is_empty(report));
    } else {
      EXPECT_EQ(folder.Read("reports/" + name), bytes) << name;
    }
  }

  disk.reset();
  ExpectNextRunReportsOnlyItsOwn();
}

INSTANTIATE_TEST_SUITE_P(BothReports, ReportFaultTest,
                         ::testing::Values(ReportCase{kFoundReport, ReportFault::DiskFull},
                                           ReportCase{kNotFoundReport, ReportFault::DiskFull},
                                           ReportCase{kFoundReport, ReportFault::Folder},
                                           ReportCase{kNotFoundReport, ReportFault::Folder},
                                           ReportCase{kFoundReport, ReportFault::NoWriteRight},
                                           ReportCase{kNotFoundReport, ReportFault::NoWriteRight}),
                         [](const ::testing::TestParamInfo<ReportCase>& info) {
                           const char* fault =
                               info.param.fault == ReportFault::DiskFull ? "DiskFullUnder"
                               : info.param.fault == ReportFault::Folder ? "FolderAs"
                                                                         : "NoWriteRightTo";
                           return fault + std::string(std::string(info.param.report) == kFoundReport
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
  const std::string marked = "\xEF\xBB\xBF" + kHeader + LenderLine("1", "Zo\xC3\xAB", "2.50");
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
      {"between rows", kLender, kHeader.size() + LenderLine("1", "Smith", "2.50").size(), "",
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
