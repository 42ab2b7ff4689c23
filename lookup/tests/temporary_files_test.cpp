// The temporary files a run left beside a report or a table, because it was killed or its removal
// failed, are removed by the next run that replaces the same file, once their process no longer
// runs; anything else beside the file stays.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "lookup/platform/processes.h"
#include "lookup/reports/report_list.h"
#include "lookup/tests/failing_file_calls.h"
#include "lookup/tests/temp_folder.h"

namespace ostrivel::lookup {
namespace {

using testing::FilesIn;
using testing::TempFolder;

// An id that no system gives a process.
const std::string kEndedProcess = "2147483632";

std::set<std::string> NamesIn(const std::filesystem::path& folder) {
  std::set<std::string> names;
  for (const auto& [name, bytes] : FilesIn(folder)) names.insert(name);
  return names;
}

TEST(TemporaryFilesTest, AReportRemovesWhatRunsThatEndedLeftBesideIt) {
  const std::string self = std::to_string(CurrentProcessId());
  const std::set<std::string> removed = {
      ".LockBoxFile.txt.new-" + kEndedProcess + "-0",
      ".LockBoxFile.txt.old-" + kEndedProcess + "-12",
      // This process makes one replacement of a file at a time: an earlier one's file is left over.
      ".LockBoxFile.txt.new-" + self + "-3",
  };
  const std::set<std::string> kept = {
      ".LockBoxNotFound.txt.new-" + kEndedProcess + "-0",
      "LockBoxFile.txt.new-" + kEndedProcess + "-0",
      ".LockBoxFile.txt.new-" + kEndedProcess,
      ".LockBoxFile.txt.new-" + kEndedProcess + "-",
      ".LockBoxFile.txt.new-" + kEndedProcess + "-1.bak",
      ".LockBoxFile.txt.tmp-" + kEndedProcess + "-0",
      ".LockBoxFile.txt.new--0",
      ".LockBoxFile.txt.new-x1-0",
  };
  // In the current directory, and in a folder named with the report.
  for (const std::string folderName : {"", "reports/"}) {
    SCOPED_TRACE(folderName);
    TempFolder folder;
    std::filesystem::create_directory(folder.PathOf("reports"));
    for (const std::string& name : removed) folder.Write(folderName + name, "left\r\n");
    for (const std::string& name : kept) folder.Write(folderName + name, "other\r\n");

    ReportList list;
    list.Append("0123-456");
    list.SaveToFile(FromUtf8(folderName + "LockBoxFile.txt"));

    std::set<std::string> expected = kept;
    expected.insert("LockBoxFile.txt");
    if (folderName.empty()) expected.insert("reports");
    EXPECT_EQ(NamesIn(folder.PathOf(folderName)), expected);
    EXPECT_EQ(folder.Read(folderName + "LockBoxFile.txt"), "0123-456\r\n");
  }
}

}  // namespace
}  // namespace ostrivel::lookup
