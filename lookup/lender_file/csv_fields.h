// The fields of one lender file row, by the loader's rules.

#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ostrivel::lookup {

// One field of a lender file line, as it stands in the line. A quoted field still has its doubled
// double quotes; FieldText gives the stored text.
struct RawField {
  std::string_view text;
  bool quoted = false;
  // The field starts inside the four-byte character at the start of text, of which only the
  // second code unit, a low surrogate, is the field's.
  bool lowSurrogateFirst = false;
};

// Splits one line of a lender file into its fields, left to right, by the loader's rules: leading
// blanks dropped, a field opened by a double quote runs to its closing quote, whatever stands
// between a closing quote and the next delimiter is dropped, a line that ends with the delimiter
// has no empty field after it. A delimiter of '\0' means the line is one field.
//
// Positions count UTF-16 code units, as the loader's rules do: in a UTF-8 line a character may
// take more bytes than code units, which matters where a count taken in one part of the line is
// spent in another.
//
// The work is linear in the line's length, also for lines of nothing but quotes.
class FieldSplitter {
 public:
  FieldSplitter(std::string_view line, char delimiter, bool utf8)
      : line_(line), delimiter_(delimiter), utf8_(utf8) {}

  // The next field, or false when the line has no more.
  bool Next(RawField& field);

 private:
  std::size_t ClosingQuote(std::size_t start);

  std::size_t BytesOfUnits(std::size_t from, std::size_t units, bool& halfPair) const;
  std::size_t UnitsOfBytes(std::size_t from, std::size_t bytes) const;

  std::string_view line_;
  char delimiter_;
  bool utf8_;
  std::size_t rest_ = 0;  // where the part of the line not yet consumed starts
  // Where a search for a closing quote that found none started. A later search that gets past its
  // first run of quotes is in the same state as that one was, and finds none either.
  std::size_t noClosingQuoteFrom_ = std::string_view::npos;
  // The rest starts inside the four-byte character at rest_: its first code unit was consumed.
  bool halfPair_ = false;
};

// Field `index` of a regular line: one whose double quotes all open a field right after a
// delimiter, a quote or the line's start, and close it right before a delimiter, a quote or the
// line's end. Such a line splits at the delimiters outside quotes, which this finds in one pass
// instead of field by field. Gives false when the line has fewer fields.
bool RegularField(std::string_view line, char delimiter, std::int64_t index, RawField& field);

// Whether the field is stored exactly as it stands in the line.
bool IsStoredAsIs(const RawField& field);

// The stored text of a field: doubled double quotes of a quoted field made single, every vertical
// tab made CR LF, and a low surrogate the field starts with in its three-byte form.
std::string FieldText(const RawField& field);

// The stored text of a field as UTF-8: the field as it stands when that is the same, else in the
// scratch text. `ansi` tells that the line is Windows-1252.
std::string_view FieldUtf8(const RawField& field, bool ansi, std::string& scratch);

// Fields `first` and `second` of a line, found at its delimiters when the line is regular (as for
// RegularField), else field by field; none for a field the line lacks, or a negative index.
void TwoFields(std::string_view line, char delimiter, bool utf8, bool regular, std::int64_t first,
               std::int64_t second, std::optional<RawField>& firstField,
               std::optional<RawField>& secondField);

}  // namespace ostrivel::lookup
