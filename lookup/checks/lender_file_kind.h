// What kind of file a lender file is that the run could not read as a table, told from its first
// bytes and its name.

#pragma once

#include <string_view>

namespace ostrivel::lookup {

enum class LenderFileKind {
  Text,       // as far as its first bytes tell
  Workbook,   // a spreadsheet saved as a ZIP package: .xlsx, .xlsm, .ods
  OldOffice,  // an Office compound file: .xls and the older documents
  Binary,     // other bytes that are no text, such as a picture's
};

// The kind of the file named `path` (UTF-8) whose text starts with `start`.
LenderFileKind KindOfLenderFile(std::string_view path, std::string_view start);

}  // namespace ostrivel::lookup
