// Any bytes as a lookup file: loaded as the lookup list, then every line read, right-trimmed and
// made 8-bit text as the run makes its parcel numbers. The list's text, its lines and their trimmed
// forms are checked against a plain reading of the rules.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/memory_file.h"
#include "fuzz/plain_text.h"
#include "fuzz/require.h"
#include "lookup/errors/errors.h"
#include "lookup/lookup_list/lookup_list_file.h"
#include "lookup/lookup_list/plain_lookup_list.h"
#include "lookup/reports/report_text.h"
#include "lookup/text/ansi_text.h"
#include "lookup/text/utf_text.h"

namespace {

using namespace ostrivel;
using fuzz::Require;

// The lines of a list text whose breaks are all CR LF; a last empty line does not count.
std::vector<std::u16string> Lines(const std::u16string& text) {
  std::vector<std::u16string> lines;
  std::size_t start = 0;
  for (std::size_t at = text.find(u"\r\n"); at != std::u16string::npos;
       at = text.find(u"\r\n", start)) {
    lines.push_back(text.substr(start, at - start));
    start = at + 2;
  }
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

bool IsSurrogatePair(std::u16string_view text, std::size_t at) {
  return at + 1 < text.size() && text[at] >= 0xD800 && text[at] < 0xDC00 &&
         text[at + 1] >= 0xDC00 && text[at + 1] < 0xE000;
}

// 8-bit text has one byte for every character, a surrogate pair being one character; a character
// of the code page keeps its own byte.
void CheckEightBit(std::u16string_view text, const std::string& eightBit) {
  std::size_t byte = 0;
  for (std::size_t at = 0; at < text.size(); ++at, ++byte) {
    Require(byte < eightBit.size(), "the 8-bit text has too few bytes");
    const int own = fuzz::Windows1252Byte(text[at]);
    Require(own < 0 || static_cast<unsigned char>(eightBit[byte]) == own,
            "a character of the code page changed on the way to 8-bit text");
    if (IsSurrogatePair(text, at)) ++at;
  }
  Require(byte == eightBit.size(), "the 8-bit text has too many bytes");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static fuzz::MemoryFile file;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  file.Write(bytes);

  const std::optional<std::u16string> expected = fuzz::PlainLookupListText(bytes);
  std::u16string text;
  try {
    text = lookup::LoadLookupListText(lookup::FromUtf8(file.Name()));
  } catch (const lookup::EEncodingError& failure) {
    Require(!expected, "a file that decodes failed to load");
    Require(std::string_view(failure.what()) == lookup::EEncodingError().what(),
            "the encoding failure has another message");
    return 0;
  }
  Require(expected.has_value(), "a file that does not decode was loaded");
  Require(text == *expected, [&] {
    return "the list's text is \"" + lookup::ToUtf8(text) + "\", not \"" +
           lookup::ToUtf8(*expected) + "\"";
  });

  lookup::PlainLookupList list;
  list.SetText(std::move(text));
  const std::vector<std::u16string> lines = Lines(*expected);
  Require(list.LineCount() == static_cast<std::int32_t>(lines.size()), "wrong line count");
  for (std::int32_t index = 0; index <= list.LineCount(); ++index) {
    const std::u16string line = list.Line(index);
    const std::u16string wanted = index < list.LineCount() ? lines[index] : u"";
    Require(line == wanted, [&] {
      return "line " + std::to_string(index) + " is \"" + lookup::ToUtf8(line) + "\", not \"" +
             lookup::ToUtf8(wanted) + "\"";
    });
    const std::u16string_view trimmed = lookup::RightTrim(line);
    Require(trimmed == fuzz::PlainRightTrim(line), [&] {
      return "line " + std::to_string(index) + " trims to \"" + lookup::ToUtf8(trimmed) + "\"";
    });
    CheckEightBit(trimmed, lookup::ToAnsi(trimmed));
  }
  return 0;
}
