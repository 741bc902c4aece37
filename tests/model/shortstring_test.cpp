// Windows-1251 short strings: what the save file holds byte for byte.
#include <gtest/gtest.h>

#include "shortstring.h"

namespace {

// The text mixes letters outside the main alphabet block, such as Ё, with signs like № and the
// dash, which have codes of their own in this code page.
TEST(ShortString, RussianRoundTripsThroughWindows1251) {
  const std::string text = "Ёжик съел щи; №5 «ура» — ЙйЪъ";
  const auto bytes = Utf8ToCp1251(text);
  ASSERT_TRUE(bytes);
  EXPECT_EQ(static_cast<unsigned char>((*bytes)[0]), 0xA8); // Ё
  EXPECT_EQ(Cp1251ToUtf8(*bytes), text);
}

TEST(ShortString, EveryByteDecodesAndEncodesBack) {
  for (int b = 1; b < 256; ++b) {
    if (b == 0x98)
      continue; // unassigned in Windows-1251
    const std::string one(1, static_cast<char>(b));
    const auto back = Utf8ToCp1251(Cp1251ToUtf8(one));
    ASSERT_TRUE(back) << b;
    EXPECT_EQ(*back, one) << b;
  }
}

// Conversion gives an empty result instead of a substitute character, so a caller has to test it
// before use.
TEST(ShortString, UnrepresentableTextIsRefused) {
  EXPECT_FALSE(Utf8ToCp1251("日本"));
  EXPECT_FALSE(Utf8ToCp1251("ü"));
  EXPECT_FALSE(IsCp1251Char(U'😀'));
  EXPECT_TRUE(IsCp1251Char(U'ї'));
  EXPECT_FALSE(Utf8ToCp1251(std::string("\xff", 1))) << "malformed UTF-8";
}

TEST(ShortString, CutToCapacityAndPaddedWithZeros) {
  // FromBytes counts bytes, not letters: this UTF-8 literal is 18 bytes long and is cut at 6.
  // FromUtf8 converts first, so three letters take three bytes.
  auto s = TShortString<6>::FromBytes("КИТЕПовец");
  EXPECT_EQ(s.Length, 6);
  s = TShortString<6>::FromUtf8("БГУ");
  EXPECT_EQ(s.Length, 3);
  EXPECT_EQ(s.Chars[3], 0);
  EXPECT_EQ(s.Utf8(), "БГУ");
}

TEST(ShortString, DamagedLengthNeverReadsPastTheBytes) {
  TShortString<20> s;
  s.Length = 200;
  EXPECT_EQ(s.Bytes().size(), 20u);
}

} // namespace
