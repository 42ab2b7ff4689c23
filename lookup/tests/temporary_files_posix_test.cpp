// The temporary files of a run that still goes on are its own.

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "lookup/reports/report_list.h"
#include "lookup/tests/temp_folder.h"

namespace ostrivel::lookup {
namespace {

using testing::TempFolder;

TEST(TemporaryFilesOnPosixTest, AReportLeavesTheFilesOfARunningProcessBesideIt) {
  TempFolder folder;
  // The process that started this one runs until this one ends.
  const std::string running = ".LockBoxFile.txt.new-" + std::to_string(getppid()) + "-0";
  folder.Write(running, "being written\r\n");

  ReportList list;
  list.Append("0123-456");
  list.SaveToFile(u"LockBoxFile.txt");

  EXPECT_EQ(folder.Read(running), "being written\r\n");
}

}  // namespace
}  // namespace ostrivel::lookup
