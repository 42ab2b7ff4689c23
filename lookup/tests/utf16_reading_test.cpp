// A UTF-16 lender file read piece by piece gives the same UTF-8 text as the file decoded whole,
// wherever the pieces cut it and in whatever order it is read.

#include "lookup/lender_file/utf16_reading.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "lookup/lender_file/held_text_source.h"
#include "lookup/tests/utf16_bytes.h"
#include "lookup/text/byte_order_mark.h"
#include "lookup/text/utf_text.h"

namespace ostrivel::lookup {
namespace {

using testing::Utf16Bytes;

// Code units of every kind: ASCII, two- and three-byte characters (one whose low byte reads as an
// ASCII letter), pairs of surrogates, and lone ones of both halves. Some pairs straddle the 2 MB
// steps at which the bytes are read.
std::u16string MixedUnits(std::size_t count, unsigned seed) {
  std::mt19937 random(seed);
  std::u16string units;
  while (units.size() < count) {
    switch (random() % 8) {
      case 0:
        units += u"\u00e9\u20ac\u0141";
        break;
      case 1:
        units += u"\U0001F600";
        break;
      case 2:
        units += static_cast<char16_t>(0xD800 + random() % 0x400);  // a lone high surrogate
        break;
      case 3:
        units += static_cast<char16_t>(0xDC00 + random() % 0x400);  // a lone low surrogate
        break;
      default:
        units += u"parcel,owner\r\n";
    }
  }
  for (std::size_t step = (1 << 20) - 1; step + 1 < units.size(); step += 1 << 20) {
    units[step] = 0xD83D;  // a pair's high half as the last unit of a 2 MB step ...
    units[step + 1] = 0xDE00;
  }
  return units;
}

TEST(Utf16Reading, GivesTheTextDecodedWholeInAnyOrderOfReads) {
  for (const bool bigEndian : {false, true}) {
    for (const bool oddByte : {false, true}) {
      SCOPED_TRACE(std::string(bigEndian ? "big" : "little") + "-endian" +
                   (oddByte ? ", an odd last byte" : ""));
      std::string bytes = Utf16Bytes(MixedUnits(5 << 20, bigEndian), bigEndian);
      if (oddByte) bytes += 'x';
      const std::string whole = ToUtf8(Utf16Text(bytes, bigEndian));
      const HeldTextSource raw(bytes);
      const Utf16Reading reading(raw, bigEndian, 0, raw.Size());
      ASSERT_GE(reading.MostSize(), whole.size());

      // On from where the last read ended, in steps of many sizes, past the end.
      std::mt19937 random(7);
      std::string read;
      std::string step;
      while (true) {
        step.resize(1 + random() % (3 << 20));
        const std::size_t got = reading.Read(read.size(), step.data(), step.size());
        read.append(step, 0, got);
        if (got < step.size()) break;
      }
      EXPECT_TRUE(read == whole);

      // Back and forth.
      for (int i = 0; i < 40; ++i) {
        const std::size_t offset = random() % (whole.size() + 10);
        step.resize(random() % (1 << 16));
        const std::size_t got = reading.Read(offset, step.data(), step.size());
        const std::string expected = offset < whole.size() ? whole.substr(offset, step.size()) : "";
        ASSERT_EQ(got, expected.size()) << "at " << offset;
        EXPECT_TRUE(step.compare(0, got, expected) == 0) << "at " << offset;
      }
    }
  }
}

// A scan in two parts decodes each part of the bytes on its own: a part's text is the whole
// decoding of its bytes, also where the whole text's pieces would have cut it elsewhere.
TEST(Utf16Reading, APartOfTheBytesDecodesOnItsOwn) {
  for (const bool bigEndian : {false, true}) {
    SCOPED_TRACE(bigEndian ? "big-endian" : "little-endian");
    const std::string bytes = Utf16Bytes(MixedUnits(5 << 20, bigEndian), bigEndian);
    const HeldTextSource raw(bytes);
    for (const auto& [begin, end] : {std::pair<std::size_t, std::size_t>{0, (3 << 20) + 2},
                                     {(3 << 20) + 2, bytes.size()},
                                     {1000, 1002},
                                     {(2 << 20) - 2, (4 << 20) + 6}}) {
      const Utf16Reading part(raw, bigEndian, begin, end);
      std::string read((end - begin) / 2 * 3, '\0');
      read.resize(part.Read(0, read.data(), read.size()));
      EXPECT_TRUE(read ==
                  ToUtf8(Utf16Text(std::string_view(bytes).substr(begin, end - begin), bigEndian)))
          << "bytes " << begin << " to " << end;
    }
  }
}

}  // namespace
}  // namespace ostrivel::lookup
