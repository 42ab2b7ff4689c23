// The two reports are put in place as one pair: when the second cannot take its place, the first
// goes back as it was, with or without hard links in the file system; and when that fails too, the
// message says which report is from which run.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "lookup/errors/errors.h"
#include "lookup/errors/system_error.h"
#include "lookup/platform/file_calls.h"
#include "lookup/reports/report_list.h"
#include "lookup/tests/failing_file_calls.h"
#include "lookup/tests/temp_folder.h"

namespace ostrivel::lookup {
namespace {

using testing::FailingFileCalls;
using testing::FilesIn;
using testing::FolderFiles;
using testing::PutFiles;
using testing::TempFolder;

const FolderFiles kEarlierPair = {{"LockBoxFile.txt", "earlier found\r\n"},
                                  {"LockBoxNotFound.txt", "earlier not found\r\n"}};
const FolderFiles kNewPair = {{"LockBoxFile.txt", "new found\r\n"},
                              {"LockBoxNotFound.txt", "new not found\r\n"}};

class ReportPairTest : public ::testing::Test {
 protected:
  ReportPairTest() {
    found.Append("new found");
    notFound.Append("new not found");
  }

  // The message of the failure, or "" when the pair was saved.
  std::string Save() {
    try {
      SaveReportPair(found, u"LockBoxFile.txt", notFound, u"LockBoxNotFound.txt");
    } catch (const Exception& failure) {
      return failure.what();
    }
    return "";
  }

  static FileCallFaults Faults(std::uint64_t first, std::uint64_t last,
                               std::optional<FileCall> only, bool linksRefused) {
    FileCallFaults faults;
    faults.first = first;
    faults.last = last;
    faults.only = only;
    faults.linksRefused = linksRefused;
    return faults;
  }

  // The calls a save makes from the earlier folder, with links refused or not.
  std::uint64_t CallsOfASave(const FolderFiles& earlier, bool linksRefused) {
    PutFiles(folder.Path(), earlier);
    FailingFileCalls counting(Faults(0, 0, std::nullopt, linksRefused));
    EXPECT_EQ(Save(), "");
    return FileCallsCounted();
  }

  std::string CannotCreate(const std::string& report, FileCall call) const {
    return "Cannot create file \"" + folder.FullPath(report) + "\". " +
           SystemErrorText(FailureError(call));
  }

  TempFolder folder;
  ReportList found;
  ReportList notFound;
};

// The fault that fault injection found: the first report was replaced, the second not, and the
// folder held a pair from two runs.
TEST_F(ReportPairTest, TheFirstReportGoesBackWhenTheSecondCannotTakeItsPlace) {
  struct Case {
    const char* title;
    FolderFiles earlier;
    bool linksRefused;
    // Without links, the earlier found report is first moved aside by a rename of its own, or
    // found missing by it.
    std::uint64_t renameOfTheSecondReport;
  };
  const Case cases[] = {
      {"earlier pair", kEarlierPair, false, 2},
      {"earlier pair, no links", kEarlierPair, true, 3},
      {"no earlier found report", {{"LockBoxNotFound.txt", "earlier not found\r\n"}}, false, 2},
      {"no earlier reports, no links", {}, true, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    PutFiles(folder.Path(), c.earlier);
    {
      FailingFileCalls failing(Faults(c.renameOfTheSecondReport, c.renameOfTheSecondReport,
                                      FileCall::Rename, c.linksRefused));
      EXPECT_EQ(Save(), CannotCreate("LockBoxNotFound.txt", FileCall::Rename));
    }
    EXPECT_EQ(FilesIn(folder.Path()), c.earlier);
  }
}

TEST_F(ReportPairTest, AFirstReportThatCannotGoBackIsNamedWithTheRunItIsFrom) {
  struct Case {
    const char* title;
    FolderFiles earlier;
    bool linksRefused;
    int callsAfterTheFailure;  // of a save that meets no fault
    const char* failedReport;
    std::string tail;  // of the message; "{kept}" stands for the earlier report's temporary name
    FolderFiles left;  // the reports left
  };
  const std::string error = SystemErrorText(FailureError(FileCall::Rename));
  const Case cases[] = {
      {"earlier pair",
       kEarlierPair,
       false,
       1,
       "LockBoxNotFound.txt",
       "\"LockBoxFile.txt\" is from this run, but \"LockBoxNotFound.txt\" is not: the earlier "
       "\"LockBoxFile.txt\" could not be put back (" +
           error + ").",
       {{"LockBoxFile.txt", "new found\r\n"}, {"LockBoxNotFound.txt", "earlier not found\r\n"}}},
      {"no earlier found report",
       {{"LockBoxNotFound.txt", "earlier not found\r\n"}},
       false,
       0,
       "LockBoxNotFound.txt",
       "\"LockBoxFile.txt\" is from this run, but \"LockBoxNotFound.txt\" is not: this run's "
       "\"LockBoxFile.txt\" could not be removed (" +
           SystemErrorText(FailureError(FileCall::Delete)) + ").",
       {{"LockBoxFile.txt", "new found\r\n"}, {"LockBoxNotFound.txt", "earlier not found\r\n"}}},
      // The earlier found report was moved aside, the new one failed to take its place, and the
      // earlier one failed to go back.
      {"earlier pair, no links",
       kEarlierPair,
       true,
       2,
       "LockBoxFile.txt",
       "\"LockBoxFile.txt\" is missing: the earlier one could not be put back from \"{kept}\" (" +
           error + ").",
       {{"LockBoxNotFound.txt", "earlier not found\r\n"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    const std::uint64_t calls = CallsOfASave(c.earlier, c.linksRefused);
    PutFiles(folder.Path(), c.earlier);
    const std::uint64_t failing = calls - static_cast<std::uint64_t>(c.callsAfterTheFailure);
    std::string message;
    {
      FailingFileCalls failingFromThere(Faults(failing, UINT64_MAX, std::nullopt, c.linksRefused));
      message = Save();
    }
    FolderFiles left = FilesIn(folder.Path());
    std::string tail = c.tail;
    for (const auto& [name, bytes] : left) {
      if (name.starts_with(".LockBoxFile.txt.old-") && tail.find("{kept}") != std::string::npos) {
        tail.replace(tail.find("{kept}"), 6, folder.FullPath(name));
      }
    }
    EXPECT_EQ(message, CannotCreate(c.failedReport, FileCall::Rename) + ". " + tail);
    std::erase_if(left, [](const auto& file) { return file.first.starts_with("."); });
    EXPECT_EQ(left, c.left);
  }
}

TEST_F(ReportPairTest, ACompletedSaveLeavesOnlyTheNewPair) {
  for (bool linksRefused : {false, true}) {
    SCOPED_TRACE(linksRefused ? "no links" : "links");
    CallsOfASave(kEarlierPair, linksRefused);
    EXPECT_EQ(FilesIn(folder.Path()), kNewPair);
  }
}

}  // namespace
}  // namespace ostrivel::lookup
