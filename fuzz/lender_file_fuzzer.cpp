// Any bytes as a lender file, through the lookup run itself: the run's own first look, search and
// scan, on one core and on two, of the bytes as they are and re-encoded as UTF-8 or UTF-16 of
// either byte order, with list lines drawn from the input. Its reports, total or failure are
// checked against a plain run over a plain reading of the rules. The same bytes also go through the
// table's whole load, which is checked cell by cell.
//
// The first byte of an input chooses the way, the rest is the file:
//   bits 0-1  0 the bytes as they are; 1 UTF-8, 2 UTF-16 little-endian, 3 UTF-16 big-endian, each
//             with its mark, from the bytes read as Windows-1252
//   bit 2     the scan in two parts side by side, as for a large file

#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/memory_file.h"
#include "fuzz/plain_lender_table.h"
#include "fuzz/plain_run.h"
#include "fuzz/plain_text.h"
#include "fuzz/require.h"
#include "lookup/errors/errors.h"
#include "lookup/lender_file/scan_split.h"
#include "lookup/reports/report_list.h"
#include "lookup/reports/report_text.h"
#include "lookup/run/lookup_run.h"
#include "lookup/tests/recording_window.h"
#include "lookup/tests/utf16_bytes.h"
#include "lookup/tests/whole_table.h"
#include "lookup/text/ansi_text.h"
#include "lookup/text/utf_text.h"

namespace {

using namespace ostrivel;
using fuzz::PlainLenderTable;
using fuzz::Require;

// Cells are compared up to this column: each cell read splits its row again, so a row of thousands
// of fields would cost the square of that, while its further fields take the same paths.
constexpr std::int32_t kColumnsCompared = 64;

std::string Where(std::int32_t col, std::int32_t row) {
  return "column " + std::to_string(col) + ", row " + std::to_string(row);
}

// The bytes read as Windows-1252, with a mark, in the encoding the way chooses.
std::string Encoded(std::string_view bytes, int encoding) {
  const std::u16string text = fuzz::FromWindows1252(bytes);
  if (encoding == 1) return "\xEF\xBB\xBF" + lookup::ToUtf8(text);
  const bool bigEndian = encoding == 3;
  return (bigEndian ? "\xFE\xFF" : "\xFF\xFE") + lookup::testing::Utf16Bytes(text, bigEndian);
}

// The list: the cells that will stand in the first column of some rows, so that rows match, the
// first lines of the input itself, and one number no file holds. Lines the run skips (empty,
// blank) and lines given twice come in as they come.
std::u16string ListOf(std::string_view bytes, std::string_view input) {
  std::u16string list;
  PlainLenderTable plain;
  if (plain.LoadFromBytes(bytes) == PlainLenderTable::Load::Loaded) {
    const std::int32_t owner = plain.ColumnByHeader(u"owner");
    if (owner >= 0) plain.RemoveCols(owner, 15);
    const std::int32_t last = plain.RowCount() - 1;
    for (std::int32_t row : {1, 2, last, 0, 1, last / 2}) {
      if (row >= 0 && row <= last) list += plain.Cell(0, row) + u"\r\n";
    }
  }
  std::size_t start = 0;
  for (int line = 0; line < 2 && start < input.size(); ++line) {
    const std::size_t end = std::min(input.find_first_of("\r\n", start), input.size());
    list += fuzz::FromWindows1252(input.substr(start, end - start)) + u"\r\n";
    start = end + 1;
  }
  return list + u"0123-456\r\n";
}

std::string ReadReport(const char* name) {
  std::ifstream in(name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A folder of its own for the run's reports, in memory where there is a file system there, so that
// the reports' flushes to the disk cost nothing; removed at the end.
class ReportFolder {
 public:
  ReportFolder() {
    std::string path = std::filesystem::exists("/dev/shm") ? "/dev/shm" : "/tmp";
    path += "/ostrivel-fuzz-XXXXXX";
    Require(mkdtemp(path.data()) != nullptr, "no folder for the reports can be made");
    path_ = path;
  }
  ~ReportFolder() { std::filesystem::remove_all(path_); }
  ReportFolder(const ReportFolder&) = delete;
  ReportFolder& operator=(const ReportFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// The run, as the window runs it, against the plain run.
void CheckRun(const fuzz::MemoryFile& file, std::string_view bytes, const std::u16string& list) {
  const fuzz::PlainRun expected = fuzz::PlainRunOf(bytes, list);
  lookup::testing::RecordingWindow window;
  window.dataPath = lookup::FromUtf8(file.Name());
  window.list.SetText(list);
  static const ReportFolder reports;
  // libFuzzer reads and writes its corpus by paths relative to where it started.
  const std::filesystem::path start = std::filesystem::current_path();
  std::filesystem::current_path(reports.Path());
  std::filesystem::remove("LockBoxFile.txt");
  std::filesystem::remove("LockBoxNotFound.txt");
  std::string failure;
  try {
    lookup::ProcessClick(window);
  } catch (const lookup::Exception& e) {
    failure = e.what();
  }
  const std::string foundReport = ReadReport("LockBoxFile.txt");
  const std::string notFoundReport = ReadReport("LockBoxNotFound.txt");
  std::filesystem::current_path(start);
  Require(failure == expected.failure, [&] {
    return "the run ended with \"" + failure + "\", not \"" + expected.failure + "\"";
  });
  Require(window.processEnabled, "Process was left disabled");
  if (!failure.empty()) return;
  Require(foundReport == expected.found, [&] {
    return "the found report is \"" + foundReport + "\", not \"" + expected.found + "\"";
  });
  Require(notFoundReport == expected.notFound, [&] {
    return "the not-found report is \"" + notFoundReport + "\", not \"" + expected.notFound + "\"";
  });
  // The "Total" box comes first; the "Check the list" box may follow it.
  const std::string total = lookup::ToUtf8(lookup::TotalText(expected.total));
  Require(!window.messages.empty() && window.messages[0].caption == "Total" &&
              window.messages[0].text == total,
          [&] { return "the total shown is not \"" + total + "\""; });
  Require(window.messages.size() == 1 ||
              (window.messages.size() == 2 && window.messages[1].caption == "Check the list"),
          "a box other than the checks' came after the total");
}

void CheckSameTable(const lookup::WholeTable& table, const PlainLenderTable& plain) {
  Require(table.RowCount() == plain.RowCount(), [&] {
    return "RowCount " + std::to_string(table.RowCount()) + ", not " +
           std::to_string(plain.RowCount());
  });
  Require(table.ColCount() == plain.ColCount(), [&] {
    return "ColCount " + std::to_string(table.ColCount()) + ", not " +
           std::to_string(plain.ColCount());
  });
  for (std::int32_t row = 0; row < plain.RowCount(); ++row) {
    for (std::int32_t col = 0; col < plain.ColCount() && col < kColumnsCompared; ++col) {
      const std::u16string cell = table.Cells(col, row);
      Require(cell == plain.Cell(col, row), [&] {
        return "the cell at " + Where(col, row) + " is \"" + lookup::ToUtf8(cell) + "\", not \"" +
               lookup::ToUtf8(plain.Cell(col, row)) + "\"";
      });
    }
  }
}

// The table's whole load, which ends as the plain reading's does and holds the same cells.
void CheckLoad(const fuzz::MemoryFile& file, std::string_view bytes) {
  PlainLenderTable plain;
  const PlainLenderTable::Load expected = plain.LoadFromBytes(bytes);
  PlainLenderTable::Load outcome =
      bytes.empty() ? PlainLenderTable::Load::NothingRead : PlainLenderTable::Load::Loaded;
  lookup::WholeTable table;
  try {
    table.LoadFromCSV(lookup::FromUtf8(file.Name()), -1, -1);
  } catch (const lookup::EEncodingError&) {
    outcome = PlainLenderTable::Load::EncodingError;
  } catch (const lookup::Exception& failure) {
    Require(std::strcmp(failure.what(), "File is empty") == 0,
            [&] { return std::string("the load failed: ") + failure.what(); });
    outcome = PlainLenderTable::Load::FileIsEmpty;
  }
  Require(outcome == expected, [&] {
    return "the load ended as " + std::to_string(static_cast<int>(outcome)) + ", not as " +
           std::to_string(static_cast<int>(expected));
  });
  CheckSameTable(table, plain);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static fuzz::MemoryFile file;
  if (size == 0) return 0;
  const std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
  const int encoding = data[0] & 3;
  const std::string bytes = encoding == 0 ? std::string(input) : Encoded(input, encoding);
  file.Write(bytes);
  lookup::SetTwoPartScanFrom(data[0] & 4 ? 1 : lookup::kTwoPartScanFrom);
  CheckRun(file, bytes, ListOf(bytes, input));
  CheckLoad(file, bytes);
  return 0;
}
