// The key-collision fingerprint of a parcel number or a key.

#include "lookup/search/fingerprint.h"

#include "lookup/text/ansi_text.h"
#include "lookup/text/utf8_units.h"

namespace ostrivel::lookup {
namespace {

// Each Windows-1252 byte as a fingerprint keeps it: 0 when it vanishes, else the byte of its
// lower-case form.
constexpr std::array<unsigned char, 256> MakeFolding() {
  std::array<unsigned char, 256> fold{};
  for (int byte = '0'; byte <= '9'; ++byte) fold[byte] = static_cast<unsigned char>(byte);
  for (int byte = 'a'; byte <= 'z'; ++byte) {
    fold[byte] = static_cast<unsigned char>(byte);
    fold[byte - 'a' + 'A'] = static_cast<unsigned char>(byte);
  }
  for (int byte = 0xE0; byte <= 0xFF; ++byte) {
    if (byte == 0xF7) continue;  // ÷
    fold[byte] = static_cast<unsigned char>(byte);
    if (byte != 0xFF) fold[byte - 0x20] = static_cast<unsigned char>(byte);  // À to Þ, × left out
  }
  fold[0xD7] = 0;     // ×
  fold[0xDF] = 0xDF;  // ß has no capital in the code page
  fold[0xFF] = 0xFF;
  fold[0x9F] = 0xFF;               // Ÿ
  fold[0x8A] = fold[0x9A] = 0x9A;  // Š š
  fold[0x8C] = fold[0x9C] = 0x9C;  // Œ œ
  fold[0x8E] = fold[0x9E] = 0x9E;  // Ž ž
  fold[0x83] = 0x83;               // ƒ
  fold[0xAA] = 0xAA;               // ª
  fold[0xB5] = 0xB5;               // µ
  fold[0xBA] = 0xBA;               // º
  return fold;
}

constexpr std::array<unsigned char, 256> kFolding = MakeFolding();

// The Windows-1252 byte of a code point, or -1 when the code page lacks it.
int AnsiByte(char32_t code) {
  if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) return static_cast<int>(code);
  for (int byte = 0x80; byte <= 0x9F; ++byte) {
    if (AnsiCharacter(static_cast<unsigned char>(byte)) == code) return byte;
  }
  return -1;
}

// The code point of the UTF-8 character at `at` (well-formed, as the run's UTF-8 texts are), and
// where the next one starts.
char32_t NextCode(std::string_view utf8, std::size_t& at) {
  const auto lead = static_cast<unsigned char>(utf8[at]);
  const std::size_t length = std::min(Utf8Length(lead), utf8.size() - at);
  char32_t code = length == 1 ? lead : lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    code = code << 6 | (static_cast<unsigned char>(utf8[at + i]) & 0x3F);
  }
  at += length;
  return code;
}

}  // namespace

void AppendAnsiFingerprint(std::string_view ansi, std::string& print) {
  // Every list number has its fingerprint taken: written in place, without a check of room for
  // each byte.
  const std::size_t before = print.size();
  print.resize(before + ansi.size());
  char* at = print.data() + before;
  for (const char byte : ansi) {
    *at = static_cast<char>(kFolding[static_cast<unsigned char>(byte)]);
    at += *at != 0;
  }
  print.resize(static_cast<std::size_t>(at - print.data()));
}

bool AppendUtf8Fingerprint(std::string_view utf8, std::string& print) {
  const std::size_t before = print.size();
  for (std::size_t at = 0; at < utf8.size();) {
    const int byte = AnsiByte(NextCode(utf8, at));
    if (byte < 0) {
      print.resize(before);
      return false;
    }
    if (const unsigned char kept = kFolding[byte]) print += static_cast<char>(kept);
  }
  return true;
}

KeyFingerprinter::KeyFingerprinter(char delimiter) {
  for (int byte = 0; byte < 256; ++byte) {
    const unsigned char kept = kFolding[byte];
    table_[byte] = byte >= 0x80 ? kBeyondAscii : kept != 0 ? kept : kVanishes;
  }
  table_['\r'] = table_['\n'] = kEnd;
  if (delimiter != '\0') table_[static_cast<unsigned char>(delimiter)] = kEnd;
}

std::size_t KeyFingerprinter::KeyLength(std::string_view row) const {
  std::size_t at = 0;
  while (at < row.size() && table_[static_cast<unsigned char>(row[at])] != kEnd) ++at;
  return at;
}

}  // namespace ostrivel::lookup
