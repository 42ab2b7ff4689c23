// Counts and lengths are held in types wide enough for any file the program takes: nothing is
// clipped or wraps on the way to the reports.

#include <gtest/gtest.h>

#include <string>

#include "lookup/lender_file/lender_table.h"
#include "lookup/reports/report_text.h"
#include "lookup/run/lookup_run.h"
#include "lookup/tests/recording_window.h"
#include "lookup/tests/temp_folder.h"

namespace ostrivel::lookup {
namespace {

using testing::RecordingWindow;
using testing::TempFolder;

TEST(Limits, ATotalDueTextOfMoreThan65535BytesComesThroughWhole) {
  TempFolder folder;
  const std::string totalDue = "12.5" + std::string(69996, '0');
  std::string lender = "parcel,owner";
  for (int column = 2; column < 16; ++column) lender += ",c" + std::to_string(column);
  lender += ",totaldue\r\n0123,\"Doe, J\"";
  for (int column = 2; column < 16; ++column) lender += ",x";
  lender += "," + totalDue + "\r\n";
  folder.Write("lender.csv", lender);

  RecordingWindow window;
  window.dataPath = u"lender.csv";
  window.list.SetText(u"0123\r\n");
  ProcessClick(window);
  EXPECT_EQ(folder.Read("LockBoxFile.txt"), FoundLine("0123", totalDue) + "\r\n");
  EXPECT_EQ(window.messages.at(0).text, "Total: 12.50");
}

}  // namespace
}  // namespace ostrivel::lookup
