// Fixed-size strings exactly as the save and rating files hold them: a length byte followed by
// N Windows-1251 character bytes. Conversion to and from UTF-8 lives in shortstring.cpp only.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// UTF-8 -> Windows-1251; nullopt when some character has no Windows-1251 byte.
std::optional<std::string> Utf8ToCp1251(std::string_view utf8);
// Windows-1251 -> UTF-8; every byte has a meaning (0x98, unassigned, becomes U+FFFD).
std::string Cp1251ToUtf8(std::string_view cp1251);
// Whether one UTF-8 character (a code point) can be stored in Windows-1251.
bool IsCp1251Char(char32_t cp);

template <std::size_t N> struct TShortString {
  static_assert(N <= 255);
  static constexpr std::size_t Capacity = N;

  std::uint8_t Length = 0;
  std::array<std::uint8_t, N> Chars{};

  TShortString() = default;
  // From Windows-1251 bytes, cut to N.
  static TShortString FromBytes(std::string_view cp1251) {
    TShortString s;
    s.Assign(cp1251);
    return s;
  }
  // From UTF-8 text; characters Windows-1251 cannot hold become '?'. Meant for the game's own
  // constant texts, which are all representable; user input is checked where it is typed.
  static TShortString FromUtf8(std::string_view utf8);

  void Assign(std::string_view cp1251) {
    Chars.fill(0);
    Length = static_cast<std::uint8_t>(std::min(cp1251.size(), N));
    std::copy_n(cp1251.begin(), Length, Chars.begin());
  }
  // The meaningful bytes; a length byte above N (a damaged file) is read as N.
  std::string_view Bytes() const {
    return {reinterpret_cast<const char *>(Chars.data()), std::min<std::size_t>(Length, N)};
  }
  std::string Utf8() const { return Cp1251ToUtf8(Bytes()); }
  bool Empty() const { return Length == 0; }

  friend bool operator==(const TShortString &a, const TShortString &b) {
    return a.Bytes() == b.Bytes();
  }
};

std::string Utf8ToCp1251Lossy(std::string_view utf8);

template <std::size_t N> TShortString<N> TShortString<N>::FromUtf8(std::string_view utf8) {
  return FromBytes(Utf8ToCp1251Lossy(utf8));
}
