// A lookup file is decoded piece by piece as it is read: the text is the same as that of its bytes
// taken whole, wherever the pieces cut a character, a pair of code units or a CR LF.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "fuzz/plain_text.h"
#include "lookup/errors/errors.h"
#include "lookup/lookup_list/lookup_list_file.h"
#include "lookup/tests/temp_folder.h"
#include "lookup/tests/utf16_bytes.h"

namespace ostrivel::lookup {
namespace {

using testing::TempFolder;
using testing::Utf16Bytes;

// The file is read a megabyte at a time.
constexpr std::size_t kPiece = 1 << 20;

// About three pieces of lines, with `cut` standing across the end of each piece: the bytes at
// kPiece - 1 and on.
std::string AcrossPieces(const std::string& mark, const std::string& line, const std::string& cut) {
  std::string bytes = mark;
  for (std::size_t end = kPiece; end < 3 * kPiece; end += kPiece) {
    while (bytes.size() + line.size() < end - 1) bytes += line;
    bytes.append(end - 1 - bytes.size(), line.back());
    bytes += cut;
  }
  return bytes + line;
}

TEST(LookupListPieces, GiveTheTextOfTheBytesTakenWhole) {
  struct Case {
    const char* what;
    std::string bytes;
  };
  const std::u16string wideLine = u"0123-456 \u00e9\U0001F600\r\n";
  const Case cases[] = {
      {"8-bit, CR LF across", AcrossPieces("", "0123-456 caf\xE9\r\n", "\r\n")},
      {"8-bit, lone breaks", AcrossPieces("", "0123\n4\r", "\r\r\n\n")},
      {"UTF-8, a character across",
       AcrossPieces("\xEF\xBB\xBF", "caf\xC3\xA9\r\n", "\xF0\x9F\x98\x80")},
      {"UTF-16 LE, a pair across",
       AcrossPieces("\xFF\xFE", Utf16Bytes(wideLine, false), Utf16Bytes(u"\xD83D\xDE00", false))},
      {"UTF-16 BE, an odd cut",
       AcrossPieces("\xFE\xFF", Utf16Bytes(wideLine, true), "x" + Utf16Bytes(u"\r\n", true))},
      {"UTF-16, an odd last byte", "\xFF\xFE" + Utf16Bytes(u"1\r\n2", false) + "x"},
      {"8-bit, U+0000 in the second piece", AcrossPieces("", "12\r\n", std::string("\0x", 2))},
  };
  TempFolder folder;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::optional<std::u16string> expected = fuzz::PlainLookupListText(c.bytes);
    ASSERT_TRUE(expected);
    folder.Write("list.txt", c.bytes);
    EXPECT_TRUE(LoadLookupListText(u"list.txt") == *expected);
  }
}

TEST(LookupListPieces, FailWhenTheBytesAfterTheFirstPieceDoNotDecode) {
  TempFolder folder;
  const std::string line = "0123-456\r\n";
  for (const std::string& end : {std::string("\x80"), std::string("\xC3")}) {
    folder.Write("list.txt", AcrossPieces("\xEF\xBB\xBF", line, line) + end);
    EXPECT_THROW(LoadLookupListText(u"list.txt"), EEncodingError);
  }
}

}  // namespace
}  // namespace ostrivel::lookup
