// A row of the lender file as every reading of it gives it: its lines joined, its fields counted.

#include "lookup/lender_file/row_text.h"

#include <utility>

#include "lookup/errors/errors.h"
#include "lookup/errors/limits.h"
#include "lookup/lender_file/cell_hash.h"
#include "lookup/lender_file/csv_fields.h"
#include "lookup/text/line_breaks.h"

namespace ostrivel::lookup {
namespace {

// Whether the text has a line break other than CR LF. The lines of a row are joined with CR LF,
// so a row whose breaks all are CR LF already is its own text.
bool HasOtherBreak(std::string_view text) {
  // Nearly every row is one line: two quick searches tell so.
  if (text.find('\r') == std::string_view::npos && text.find('\n') == std::string_view::npos) {
    return false;
  }
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (text[at] == '\n') return true;
    if (text[at] == '\r') {
      if (at + 1 == text.size() || text[at + 1] != '\n') return true;
      ++at;
    }
  }
  return false;
}

}  // namespace

std::string_view JoinedRowText(std::string_view raw, std::string& scratch) {
  std::string_view text = WithoutLineBreak(raw);
  if (!HasOtherBreak(text)) return text;
  std::string joined;
  joined.reserve(text.size());
  for (std::size_t at = 0;;) {
    std::size_t next;
    const std::size_t lineEnd = LineEnd(text, at, next);
    joined.append(text.substr(at, lineEnd - at));
    if (lineEnd == text.size()) break;
    joined += "\r\n";
    at = next;
  }
  scratch = std::move(joined);
  return scratch;
}

std::int64_t SplitRow(std::string_view text, const LenderDialect& dialect, std::int64_t keyField,
                      std::uint64_t& keyHash) {
  FieldSplitter splitter(text, dialect.delimiter, !dialect.ansi);
  RawField field;
  std::int64_t fields = 0;
  std::string scratch;
  for (; splitter.Next(field); ++fields) {
    if (fields == keyField) keyHash = CellHash(FieldUtf8(field, dialect.ansi, scratch));
  }
  return fields;
}

void CheckWidestRow(std::int64_t fields) {
  if (fields > kMostColumns) {
    throw BeyondLimit("A row of the lender file has", kMostColumns, "fields");
  }
}

}  // namespace ostrivel::lookup
