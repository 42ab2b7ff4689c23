// A full disk or a folder where a report goes, and reports that may not be written, as POSIX
// systems have them. Each run ends with its exact message, leaves the earlier pair of reports as
// it was, and gives the window back usable.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "lookup/tests/fault_run.h"
#include "lookup/tests/small_disk.h"

namespace ostrivel::lookup {
namespace {

using namespace testing;

enum class ReportFault { DiskFull, Folder, NoWriteRight };

struct ReportCase {
  const char* report;
  ReportFault fault;
};

class ReportFaultOnPosixTest : public FaultTest,
                               public ::testing::WithParamInterface<ReportCase> {};

// The reports go to the folder "reports", which holds the pair of an earlier run; the run that
// fails there must leave that pair exactly as it was, and no file of its own.
TEST_P(ReportFaultOnPosixTest, LeavesTheEarlierPairAsItWas) {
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

INSTANTIATE_TEST_SUITE_P(BothReports, ReportFaultOnPosixTest,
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

}  // namespace
}  // namespace ostrivel::lookup
