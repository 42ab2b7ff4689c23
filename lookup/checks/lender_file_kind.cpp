// What kind of file a lender file is, told from its first bytes and its name.

#include "lookup/checks/lender_file_kind.h"

#include <algorithm>
#include <cctype>

namespace ostrivel::lookup {
namespace {

constexpr std::string_view kZipSignature("PK\x03\x04", 4);
constexpr std::string_view kCompoundFileSignature("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);

bool EndsWithAnyCase(std::string_view text, std::string_view end) {
  return text.size() >= end.size() &&
         std::equal(end.begin(), end.end(), text.end() - end.size(), [](char a, char b) {
           return a == std::tolower(static_cast<unsigned char>(b));
         });
}

// A ZIP package whose first entries, or whose name, say that it is a spreadsheet. The package's
// first entry usually names its parts ("[Content_Types].xml", "mimetype"), and the workbook's own
// parts follow.
bool IsWorkbook(std::string_view path, std::string_view start) {
  return start.find("[Content_Types].xml") != std::string_view::npos ||
         start.find("xl/") != std::string_view::npos ||
         start.find("opendocument.spreadsheet") != std::string_view::npos ||
         EndsWithAnyCase(path, ".xlsx") || EndsWithAnyCase(path, ".xlsm") ||
         EndsWithAnyCase(path, ".ods");
}

// Text holds no U+0000, and few control characters besides tab, line breaks and form feed.
bool IsBinary(std::string_view start) {
  std::size_t controls = 0;
  for (const char c : start) {
    if (c == '\0') return true;
    if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' && c != '\r' && c != '\f') {
      ++controls;
    }
  }
  return controls * 10 > start.size();
}

}  // namespace

LenderFileKind KindOfLenderFile(std::string_view path, std::string_view start) {
  if (start.starts_with(kZipSignature) && IsWorkbook(path, start)) return LenderFileKind::Workbook;
  if (start.starts_with(kCompoundFileSignature)) return LenderFileKind::OldOffice;
  if (IsBinary(start)) return LenderFileKind::Binary;
  return LenderFileKind::Text;
}

}  // namespace ostrivel::lookup
