// The fast lender table against a plain reading of the loader's rules, and the lookup run against
// a plain row-by-row scan, on many small random files.

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "fuzz/plain_lender_table.h"
#include "fuzz/plain_run.h"
#include "lookup/errors/errors.h"
#include "lookup/lender_file/csv_fields.h"
#include "lookup/reports/report_text.h"
#include "lookup/run/lookup_run.h"
#include "lookup/tests/lender_line.h"
#include "lookup/tests/recording_window.h"
#include "lookup/tests/temp_folder.h"
#include "lookup/tests/whole_table.h"
#include "lookup/text/ansi_text.h"
#include "lookup/text/utf_text.h"

namespace ostrivel::lookup {
namespace {

using testing::LenderHeader;
using testing::LenderLine;
using testing::RecordingWindow;
using testing::TempFolder;

// ---- Random files ----

std::string RandomFile(std::mt19937& random) {
  static const std::vector<std::string> pieces = {"a",  "b",    "7", ",",  ",",    ";",    "\"",
                                                  "\"", "\"\"", "'", " ",  "  ",   "\r\n", "\n",
                                                  "\r", "\t",   "|", "\v", "\xE9", "-"};
  std::string file;
  const int length = std::uniform_int_distribution<int>(0, 60)(random);
  for (int i = 0; i < length; ++i) {
    file += pieces[std::uniform_int_distribution<std::size_t>(0, pieces.size() - 1)(random)];
  }
  return file;
}

// The same text with a byte-order mark: UTF-8 or UTF-16 little-endian.
std::string Marked(const std::string& ansi, int kind) {
  if (kind == 1) return "\xEF\xBB\xBF" + ToUtf8(FromAnsi(ansi));
  std::string bytes = "\xFF\xFE";
  for (char16_t unit : FromAnsi(ansi)) {
    bytes += static_cast<char>(unit & 0xFF);
    bytes += static_cast<char>(unit >> 8);
  }
  return bytes;
}

// Checks the table loaded from the file against the plain reading of the loader's rules.
void ExpectLoadedAsRead(const TempFolder& folder, const std::string& name,
                        const std::string& fileBytes) {
  folder.Write(name, fileBytes);

  WholeTable table;
  fuzz::PlainLenderTable plain;
  switch (plain.LoadFromBytes(fileBytes)) {
    case fuzz::PlainLenderTable::Load::NothingRead:
      table.LoadFromCSV(FromUtf8(name), -1, -1);
      EXPECT_EQ(table.RowCount(), 10);
      return;
    case fuzz::PlainLenderTable::Load::EncodingError:
      EXPECT_THROW(table.LoadFromCSV(FromUtf8(name), -1, -1), EEncodingError);
      return;
    case fuzz::PlainLenderTable::Load::FileIsEmpty:
      try {
        table.LoadFromCSV(FromUtf8(name), -1, -1);
        ADD_FAILURE() << "no failure";
      } catch (const EEncodingError& failure) {
        ADD_FAILURE() << "an encoding error: " << failure.what();
      } catch (const Exception& failure) {
        EXPECT_STREQ(failure.what(), FileIsEmpty().what());
      }
      return;
    case fuzz::PlainLenderTable::Load::Loaded:
      break;
  }
  table.LoadFromCSV(FromUtf8(name), -1, -1);
  ASSERT_EQ(table.RowCount(), plain.RowCount());
  ASSERT_EQ(table.ColCount(), plain.ColCount());
  for (std::int32_t row = 0; row < table.RowCount(); ++row) {
    for (std::int32_t col = 0; col < table.ColCount(); ++col) {
      ASSERT_EQ(table.Cells(col, row), plain.Cell(col, row)) << "row " << row << ", column " << col;
    }
  }
}

TEST(RandomLenderFiles, LoadLikeThePlainReadingOfTheRules) {
  TempFolder folder;
  std::mt19937 random(20261216);
  for (int round = 0; round < 4000; ++round) {
    const std::string bytes = RandomFile(random);
    std::string hex;
    for (unsigned char c : bytes)
      hex += "0123456789abcdef"[c >> 4], hex += "0123456789abcdef"[c & 15];
    SCOPED_TRACE("round " + std::to_string(round) + ", file: " + hex);
    const int mark = round % 8 == 0 ? 2 : round % 4 == 1 ? 1 : 0;
    ExpectLoadedAsRead(folder, "random" + std::to_string(round) + ".csv",
                       mark ? Marked(bytes, mark) : bytes);
    if (HasFatalFailure()) return;
  }
}

TEST(RandomLenderFiles, ALargeFileLoadsLikeThePlainReadingOfTheRules) {
  // Large enough to be read in several pieces, with records that run over piece boundaries.
  TempFolder folder;
  std::mt19937 random(99);
  std::string bytes;
  while (bytes.size() < (5 << 20)) {
    bytes += "0123-" + std::to_string(random() % 100000) + ",\"Smith, J\",";
    bytes += random() % 50 == 0 ? "\"two\r\nlines\"" : "plain";
    bytes += random() % 70 == 0 ? ",5\" pipe" : ",12.50";
    bytes += random() % 3 ? "\r\n" : "\n";
  }
  ExpectLoadedAsRead(folder, "large.csv", bytes);
}

// ---- Fields of regular lines ----

// A line whose quotes all simply enclose fields: up to a few hundred bytes, so that fields and
// quoted stretches run over the bounds of the 64-byte blocks the fields are found in.
std::string RandomRegularLine(std::mt19937& random, char delimiter) {
  static const std::vector<std::string> plain = {
      "a", "7", " ", "0123-456-789", "'", "\xE9", "lorem ipsum dolor sit amet"};
  const std::vector<std::string> quoted = {"b", "\"\"", std::string(1, delimiter), "\r\n",
                                           "consectetur adipiscing elit"};
  auto any = [&](const std::vector<std::string>& from) {
    return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(random)];
  };
  std::string line;
  const int fields = std::uniform_int_distribution<int>(1, 30)(random);
  for (int field = 0; field < fields; ++field) {
    if (field > 0) line += delimiter;
    const int pieces = std::uniform_int_distribution<int>(0, 5)(random);
    const bool isQuoted = random() % 3 == 0;
    if (isQuoted) line += '"';
    for (int piece = 0; piece < pieces; ++piece) line += any(isQuoted ? quoted : plain);
    if (isQuoted) line += '"';
  }
  return line;
}

TEST(RandomRegularLines, GiveTheFieldsTheSplitterGives) {
  std::mt19937 random(64);
  for (int round = 0; round < 3000; ++round) {
    const char delimiter = round % 2 ? ',' : '\t';
    const std::string line = RandomRegularLine(random, delimiter);
    SCOPED_TRACE("line: " + line);
    FieldSplitter splitter(line, delimiter, false);
    RawField expected, field;
    std::int64_t index = 0;
    for (; splitter.Next(expected); ++index) {
      ASSERT_TRUE(RegularField(line, delimiter, index, field)) << "field " << index;
      EXPECT_EQ(field.text, expected.text) << "field " << index;
      EXPECT_EQ(field.quoted, expected.quoted) << "field " << index;
    }
    EXPECT_FALSE(RegularField(line, delimiter, index, field));
  }
}

// ---- The run against a plain scan ----

// Runs the lookup of the list against the named file and checks how it ends, its reports and its
// total against the plain run's.
void ExpectRunEndsAsThePlainRun(TempFolder& folder, const std::string& name,
                                const std::u16string& list) {
  const fuzz::PlainRun expected = fuzz::PlainRunOf(folder.Read(name), list);
  RecordingWindow window;
  window.list.SetText(list);
  window.dataPath = FromUtf8(name);
  std::string failure;
  try {
    ProcessClick(window);
  } catch (const Exception& e) {
    failure = e.what();
  }
  ASSERT_EQ(failure, expected.failure);
  if (!failure.empty()) return;
  EXPECT_EQ(folder.Read("LockBoxFile.txt"), expected.found);
  EXPECT_EQ(folder.Read("LockBoxNotFound.txt"), expected.notFound);
  EXPECT_EQ(window.messages.at(0).text, ToUtf8(TotalText(expected.total)));
}

TEST(RandomLookups, FindWhatAPlainScanFinds) {
  TempFolder folder;
  std::mt19937 random(7);
  const std::vector<std::string> parcels = {"0123",     "0123 ", "0456", "AB",     "ab",
                                            "\"0456\"", "",      "0789", "parcel", " 0123"};
  auto pick = [&](const std::vector<std::string>& from) {
    return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(random)];
  };
  for (int round = 0; round < 300; ++round) {
    std::string lender = LenderHeader();
    const int rows = std::uniform_int_distribution<int>(0, 12)(random);
    for (int i = 0; i < rows; ++i) {
      lender += LenderLine(pick(parcels), "o", pick({"1.10", "2", "\"3,5\"", "", "x", "-0.25"}));
    }
    std::u16string list;
    const int lines = std::uniform_int_distribution<int>(0, 15)(random);
    for (int i = 0; i < lines; ++i) list += FromAnsi(pick(parcels)) + u"\r\n";
    const std::string name = "lender" + std::to_string(round) + ".csv";
    folder.Write(name, lender);
    SCOPED_TRACE(lender);

    if (list.empty()) {
      RecordingWindow window;
      window.dataPath = FromUtf8(name);
      std::filesystem::remove(folder.Path() / "LockBoxFile.txt");
      ProcessClick(window);
      EXPECT_EQ(window.messages.at(0).caption, "ERROR");
      EXPECT_FALSE(std::filesystem::exists(folder.Path() / "LockBoxFile.txt"));
      continue;
    }
    ExpectRunEndsAsThePlainRun(folder, name, list);
  }
}

// The run reads a UTF-16 file piece by piece, and any file with only its first row held at first;
// the whole table, as the plain scan reads it, holds the file decoded at once. Rows of quoted
// fields over several lines, and first cells beyond ASCII, are split field by field.
TEST(RandomLookups, FindWhatAPlainScanFindsInEveryEncoding) {
  TempFolder folder;
  std::mt19937 random(11);
  const std::vector<std::string> parcels = {"0123", "caf\xE9", "\x80x", "\"0456\"", "AB", "parcel"};
  auto pick = [&](const std::vector<std::string>& from) {
    return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(random)];
  };
  for (int round = 0; round < 120; ++round) {
    std::string lender = LenderHeader();
    const int rows = std::uniform_int_distribution<int>(3, 12)(random);
    for (int i = 0; i < rows; ++i) {
      lender += LenderLine(pick(parcels), pick({"o", "\"Doe,\r\nJ\"", "\xE9"}),
                           pick({"1.10", "\"3,5\"", "", "-0.25"}));
    }
    std::u16string list;
    for (int i = 0; i < 8; ++i) list += FromAnsi(pick(parcels)) + u"\r\n";
    const int encoding = round % 4;  // 8-bit, UTF-8, UTF-16 little-endian, UTF-16 big-endian
    std::string bytes = encoding == 0 ? lender : Marked(lender, encoding == 1 ? 1 : 2);
    if (encoding == 3) {
      for (std::size_t at = 0; at + 1 < bytes.size(); at += 2) std::swap(bytes[at], bytes[at + 1]);
    }
    const std::string name = "encoded" + std::to_string(round) + ".csv";
    folder.Write(name, bytes);
    SCOPED_TRACE(name + ":\n" + lender);

    ExpectRunEndsAsThePlainRun(folder, name, list);
  }
}

TEST(LargeLookups, KeepTheOrderOfLinesRowsAndAmounts) {
  // Enough rows and lines that the work is shared between threads; the expected reports come from
  // what the file was made of.
  TempFolder folder;
  std::mt19937 random(3);
  std::string lender = LenderHeader();
  std::map<std::string, std::vector<std::string>> duesOf;
  for (int row = 0; row < 120000; ++row) {
    const std::string parcel = "P" + std::to_string(random() % 90000);
    const std::string due = std::to_string(random() % 100000) + "." + std::to_string(random() % 10);
    lender += LenderLine(parcel, "\"Doe, J\"", due);
    duesOf[parcel].push_back(due);
  }
  folder.Write("lender.csv", lender);

  std::u16string list;
  std::string found, notFound;
  double total = 0;
  for (int line = 0; line < 110000; ++line) {
    const std::string parcel = "P" + std::to_string(random() % 120000);
    list += FromAnsi(parcel) + u"\r\n";
    auto dues = duesOf.find(parcel);
    if (dues == duesOf.end()) {
      notFound += parcel + "\r\n";
      continue;
    }
    for (const std::string& due : dues->second) {
      found += FoundLine(parcel, due) + "\r\n";
      total += std::stod(due);
    }
  }

  RecordingWindow window;
  window.dataPath = u"lender.csv";
  window.list.SetText(list);
  ProcessClick(window);
  EXPECT_EQ(folder.Read("LockBoxFile.txt"), found);
  EXPECT_EQ(folder.Read("LockBoxNotFound.txt"), notFound);
  EXPECT_EQ(window.messages.at(0).text, ToUtf8(TotalText(total)));
}

}  // namespace
}  // namespace ostrivel::lookup
