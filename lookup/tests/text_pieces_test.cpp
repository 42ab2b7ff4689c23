// The text toolkit's decoders take a file's bytes piece by piece: wherever the pieces cut a code
// unit, a pair of surrogates or a UTF-8 character, the result is that of the bytes taken whole.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lookup/tests/utf16_bytes.h"
#include "lookup/text/utf16_decoder.h"
#include "lookup/text/utf8_check.h"
#include "lookup/text/utf_text.h"

namespace ostrivel::lookup {
namespace {

using testing::Utf16Bytes;

// Every way to cut the bytes into two or three pieces, the empty piece included.
std::vector<std::vector<std::string_view>> Cuts(std::string_view bytes) {
  std::vector<std::vector<std::string_view>> cuts;
  for (std::size_t first = 0; first <= bytes.size(); ++first) {
    for (std::size_t second = first; second <= bytes.size(); ++second) {
      cuts.push_back(
          {bytes.substr(0, first), bytes.substr(first, second - first), bytes.substr(second)});
    }
  }
  return cuts;
}

std::string Sizes(const std::vector<std::string_view>& pieces) {
  return "pieces of " + std::to_string(pieces[0].size()) + ", " + std::to_string(pieces[1].size()) +
         " and " + std::to_string(pieces[2].size()) + " bytes";
}

std::string Utf8OfPieces(const std::vector<std::string_view>& pieces, bool bigEndian) {
  Utf16Decoder decoder(bigEndian);
  std::string text;
  for (std::string_view piece : pieces) {
    std::string out(Utf16Decoder::MostUtf8Size(piece.size()), '\0');
    text.append(out, 0, decoder.ToUtf8(piece, out.data()));
  }
  char last[3];
  return text.append(last, decoder.FinishUtf8(last));
}

std::u16string UnitsOfPieces(const std::vector<std::string_view>& pieces, bool bigEndian) {
  Utf16Decoder decoder(bigEndian);
  std::u16string units;
  for (std::string_view piece : pieces) {
    std::u16string out((piece.size() + 1) / 2, u'\0');
    units.append(out, 0, decoder.ToUnits(piece, out.data()));
  }
  return units;
}

TEST(Utf16Decoder, GivesTheSameTextWherePiecesCutTheBytes) {
  struct Case {
    const char* what;
    std::u16string units;
    std::string utf8;
  };
  const Case cases[] = {
      {"a pair", u"a\xD83D\xDE00z", "a\xF0\x9F\x98\x80z"},
      {"a high surrogate last, lone", u"ab\xD800", "ab\xED\xA0\x80"},
      {"a lone high surrogate before a pair", u"\xD800\xD83D\xDE00",
       "\xED\xA0\x80\xF0\x9F\x98\x80"},
      {"a lone low surrogate, and one after a pair", u"\xDC00x\xD83D\xDE00\xDE00",
       "\xED\xB0\x80x\xF0\x9F\x98\x80\xED\xB8\x80"},
      {"a pair's halves the wrong way round", u"\xDE00\xD83D", "\xED\xB8\x80\xED\xA0\xBD"},
      {"ASCII long enough to go four units at a time, then two- and three-byte characters",
       u"parcel,owner\r\n\u00e9\u20ac\u0141", "parcel,owner\r\n\xC3\xA9\xE2\x82\xAC\xC5\x81"},
      {"a unit whose low byte reads as ASCII", u"\u0141\u0041", "\xC5\x81\x41"},
  };
  for (const Case& c : cases) {
    for (const bool bigEndian : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (bigEndian ? ", big-endian" : ", little-endian"));
      for (const bool oddByte : {false, true}) {
        // An odd last byte is dropped.
        const std::string bytes = Utf16Bytes(c.units, bigEndian) + (oddByte ? "x" : "");
        for (const std::vector<std::string_view>& pieces : Cuts(bytes)) {
          ASSERT_EQ(Utf8OfPieces(pieces, bigEndian), c.utf8) << Sizes(pieces);
          ASSERT_TRUE(UnitsOfPieces(pieces, bigEndian) == c.units) << Sizes(pieces);
        }
      }
      EXPECT_EQ(ToUtf8(c.units), c.utf8);
    }
  }
}

TEST(Utf8Check, GivesTheVerdictAndTheCharactersOfTheTextTakenWhole) {
  const std::string texts[] = {
      "caf\xC3\xA9 \xE2\x82\xAC",
      // A character cut before its last byte, then one of four bytes right after it.
      "\xC3\xA9\xF0\x9F\x98\x80x",
      "\xF0\x9F\x98\x80\xF0\x9F\x98\x80",
      "ab\xE2\x82",            // cut short at the end
      "\xE2\x82x",             // cut short by an ASCII byte
      "\xF0\x9F\x98\xC3\xA9",  // cut short by another character
      "\xED\xA0\x80",          // a surrogate
      "\xC0\xAF",              // overlong
      "\x80x",                 // a continuation byte alone
      "x\xF8\x88\x80\x80\x80",
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    for (const std::vector<std::string_view>& pieces : Cuts(text)) {
      Utf8Check check;
      std::string whole;
      for (std::string_view piece : pieces) {
        const Utf8Check::Whole characters = check.Add(piece);
        whole.append(characters.carried).append(characters.own);
      }
      ASSERT_EQ(check.Valid(), IsValidUtf8(text)) << Sizes(pieces);
      if (check.Valid()) {
        ASSERT_EQ(whole, text);
      }
    }
  }
}

TEST(Utf8Check, TellsAnUnfinishedCharacterFromAMalformedOne) {
  Utf8Check check;
  check.Add("ab\xE2");
  check.Add("\x82");
  EXPECT_TRUE(check.WholeValid());
  EXPECT_FALSE(check.Valid());
  check.Add("\xAC");
  EXPECT_TRUE(check.Valid());
  check.Add("\xE2\x82");
  check.Add("x");
  EXPECT_FALSE(check.WholeValid());
}

}  // namespace
}  // namespace ostrivel::lookup
