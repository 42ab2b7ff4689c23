// The run scans a large lender file in two parts side by side, the second from a line start after
// the middle. The reports are those of one scan from the start, also when that line start lies
// inside a quoted field, so that the second part's guess of a row starting there is wrong.

#include <gtest/gtest.h>

#include <string>

#include "lookup/lender_file/lender_table.h"
#include "lookup/reports/report_text.h"
#include "lookup/run/lookup_run.h"
#include "lookup/tests/lender_line.h"
#include "lookup/tests/recording_window.h"
#include "lookup/tests/temp_folder.h"
#include "lookup/tests/two_part_scans.h"
#include "lookup/tests/utf16_bytes.h"
#include "lookup/text/ansi_text.h"

namespace ostrivel::lookup {
namespace {

using testing::LenderHeader;
using testing::LenderLine;
using testing::RecordingWindow;
using testing::TempFolder;

// Rows of parcel numbers "R0", "R1", ... up to `bytes` bytes at least.
std::string Rows(std::size_t bytes, int& next) {
  std::string rows;
  while (rows.size() < bytes) {
    rows += LenderLine("R" + std::to_string(next), "Doe", std::to_string(next % 1000) + ".25");
    ++next;
  }
  return rows;
}

struct Middle {
  const char* name;
  // The row the middle of the file falls into: its first line, then the rest.
  std::string firstLine;
  std::string rest;
  std::string found;  // the report for the list below
  std::string notFound;
};

TEST(TwoPartScan, GivesTheReportsOfOneScan) {
  const std::string note(2000, 'n');
  const Middle middles[] = {
      {"a plain row", LenderLine("P1", note, "4.50"), "", FoundLine("P1", "4.50") + "\r\n",
       "P2\r\n"},
      // The owner holds a line that reads like a row of its own.
      {"a quoted line break", "P1,\"" + note + "\r\n",
       LenderLine("P2", "Roe", "9.99") + "end\",x2,x3,x4,x5,x6,x7,x8,x9,x10,x11,x12,x13,x14,x15,"
                                         "4.50,tail\r\n",
       FoundLine("P1", "4.50") + "\r\n", "P2\r\n"},
  };
  for (const Middle& middle : middles) {
    SCOPED_TRACE(middle.name);
    // The middle of the file falls into the first line of the middle row: the rows after it take
    // as many bytes as those before it, less the line's.
    int next = 0;
    const std::string before = LenderHeader() + Rows(20 << 20, next);
    const int firstAfter = next;
    std::string after = middle.rest + Rows(before.size() - middle.rest.size(), next);
    const std::string text = before + middle.firstLine + after;
    ASSERT_GE(text.size() / 2, before.size());
    ASSERT_LT(text.size() / 2, before.size() + middle.firstLine.size() - 2);

    TempFolder folder;
    folder.Write("lender.csv", text);
    RecordingWindow window;
    window.dataPath = u"lender.csv";
    const std::string last = "R" + std::to_string(next - 1);
    const std::string afterMiddle = "R" + std::to_string(firstAfter);
    window.list.SetText(u"P1\r\nP2\r\nR0\r\n" + FromAnsi(afterMiddle) + u"\r\n" + FromAnsi(last) +
                        u"\r\nR0\r\n");
    ProcessClick(window);

    auto due = [](int row) { return std::to_string(row % 1000) + ".25"; };
    EXPECT_EQ(folder.Read("LockBoxFile.txt"), middle.found + FoundLine("R0", due(0)) + "\r\n" +
                                                  FoundLine(afterMiddle, due(firstAfter)) + "\r\n" +
                                                  FoundLine(last, due(next - 1)) + "\r\n" +
                                                  FoundLine("R0", due(0)) + "\r\n");
    EXPECT_EQ(folder.Read("LockBoxNotFound.txt"), middle.notFound);
  }
}

// A UTF-16 file is split by its bytes, and each part decoded on its own: the same reports, in both
// byte orders, also when the middle falls into a quoted line break or a character beyond the
// Basic Multilingual Plane. The files are made small, and the split lowered to them.
TEST(TwoPartScan, OfAUtf16FileGivesTheReportsOfOneScan) {
  const testing::TwoPartScans twoParts(1 << 20);
  const std::string note(500, 'n');
  const Middle middles[] = {
      {"a plain row", LenderLine("P1", note + "\xE9", "4.50"), "", FoundLine("P1", "4.50") + "\r\n",
       "P2\r\n"},
      {"a quoted line break", "P1,\"" + note + "\r\n",
       LenderLine("P2", "Roe", "9.99") + "end\",x2,x3,x4,x5,x6,x7,x8,x9,x10,x11,x12,x13,x14,x15,"
                                         "4.50,tail\r\n",
       FoundLine("P1", "4.50") + "\r\n", "P2\r\n"},
  };
  for (const bool bigEndian : {false, true}) {
    for (const Middle& middle : middles) {
      SCOPED_TRACE(std::string(middle.name) + (bigEndian ? ", big-endian" : ", little-endian"));
      int next = 0;
      const std::string before = LenderHeader() + Rows(1 << 20, next);
      const int firstAfter = next;
      std::string after = middle.rest + Rows(before.size() - middle.rest.size(), next);
      const std::string text = before + middle.firstLine + after;

      TempFolder folder;
      // An owner beyond the Basic Multilingual Plane, as a pair of code units, in every row.
      std::u16string units = FromAnsi(text);
      for (std::size_t at = units.find(u"Doe"); at != std::u16string::npos;
           at = units.find(u"Doe", at + 2)) {
        units.replace(at, 1, u"\U0001F600");
      }
      folder.Write("lender.csv",
                   (bigEndian ? "\xFE\xFF" : "\xFF\xFE") + testing::Utf16Bytes(units, bigEndian));
      RecordingWindow window;
      window.dataPath = u"lender.csv";
      const std::string last = "R" + std::to_string(next - 1);
      const std::string afterMiddle = "R" + std::to_string(firstAfter);
      window.list.SetText(u"P1\r\nP2\r\nR0\r\n" + FromAnsi(afterMiddle) + u"\r\n" + FromAnsi(last) +
                          u"\r\n");
      ProcessClick(window);

      auto due = [](int row) { return std::to_string(row % 1000) + ".25"; };
      EXPECT_EQ(folder.Read("LockBoxFile.txt"), middle.found + FoundLine("R0", due(0)) + "\r\n" +
                                                    FoundLine(afterMiddle, due(firstAfter)) +
                                                    "\r\n" + FoundLine(last, due(next - 1)) +
                                                    "\r\n");
      EXPECT_EQ(folder.Read("LockBoxNotFound.txt"), middle.notFound);
    }
  }
}

}  // namespace
}  // namespace ostrivel::lookup
