/*
 * Converts text between UTF-8 and Windows-1251, one code point at a time. Towards Windows-1251,
 * NextCp decodes a character and CpToByte looks for its byte; the strict conversion gives up when
 * there is none, while the lossy one writes '?'. The way back maps each byte through ByteToCp and
 * encodes it with AppendUtf8. U+FFFD marks both malformed input and the unassigned byte, and
 * CpToByte refuses it.
 */
#include "shortstring.h"

#include <cstdint>

namespace {

// Code points of the Windows-1251 bytes 0x80..0xBF; 0xC0..0xFF are U+0410..U+044F in order.
// 0x98 is unassigned.
constexpr char32_t kHigh[64] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409,
    0x2039, 0x040A, 0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0xFFFD, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0,
    0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB,
    0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6,
    0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457};

char32_t ByteToCp(std::uint8_t b) {
  if (b < 0x80)
    return b;
  if (b >= 0xC0)
    return 0x0410 + (b - 0xC0);
  return kHigh[b - 0x80];
}

// -1 when the code point has no byte.
int CpToByte(char32_t cp) {
  if (cp < 0x80)
    return static_cast<int>(cp);
  if (cp >= 0x0410 && cp <= 0x044F)
    return static_cast<int>(0xC0 + (cp - 0x0410));
  // kHigh holds U+FFFD at the place of 0x98, so without this test the search below would turn
  // malformed input into that byte.
  if (cp == 0xFFFD)
    return -1;
  for (int i = 0; i < 64; ++i)
    if (kHigh[i] == cp)
      return 0x80 + i;
  return -1;
}

// The lead byte carries the length and the top bits, each later byte six more: U+0410 becomes D0
// 90.
void AppendUtf8(std::string &out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Decodes one UTF-8 character at i (advancing i); malformed input gives U+FFFD.
char32_t NextCp(std::string_view s, std::size_t &i) {
  const auto b0 = static_cast<std::uint8_t>(s[i++]);
  if (b0 < 0x80)
    return b0;
  // A continuation byte (0x80..0xBF) cannot start a character and gives -1.
  int extra = b0 >= 0xF0 ? 3 : b0 >= 0xE0 ? 2 : b0 >= 0xC0 ? 1 : -1;
  if (extra < 0)
    return 0xFFFD;
  // Keeps the payload bits of the lead byte: the mask is 0x1F, 0x0F or 0x07 for one, two or three
  // further bytes.
  char32_t cp = b0 & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    // The byte that breaks the sequence is not consumed, so the next call starts with it. The lead
    // byte always is, which keeps the callers' loops moving.
    if (i >= s.size() || (static_cast<std::uint8_t>(s[i]) & 0xC0) != 0x80)
      return 0xFFFD;
    cp = (cp << 6) | (static_cast<std::uint8_t>(s[i++]) & 0x3F);
  }
  return cp;
}

} // namespace

bool IsCp1251Char(char32_t cp) { return CpToByte(cp) >= 0; }

std::optional<std::string> Utf8ToCp1251(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    const int b = CpToByte(NextCp(utf8, i));
    if (b < 0)
      return std::nullopt;
    out += static_cast<char>(b);
  }
  return out;
}

std::string Utf8ToCp1251Lossy(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    const int b = CpToByte(NextCp(utf8, i));
    out += b < 0 ? '?' : static_cast<char>(b);
  }
  return out;
}

std::string Cp1251ToUtf8(std::string_view cp1251) {
  std::string out;
  // An estimate only: table characters from U+0800 up take three bytes, and the string then grows.
  out.reserve(cp1251.size() * 2);
  for (char c : cp1251)
    AppendUtf8(out, ByteToCp(static_cast<std::uint8_t>(c)));
  return out;
}
