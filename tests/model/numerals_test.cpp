// Russian nouns after numbers, and the spans of time the forecast speaks of.
#include "model_fixture.h"

namespace {

// The last digit picks the form, except that 11 to 14 take the third one, also inside 111 and 112.
// A negative number takes the third form too, even -1.
TEST(Numerals, NounAgreesWithTheNumber) {
  struct {
    std::int64_t N;
    const char *Days, *Hours;
  } cases[] = {
      {0, "0 дней", "0 часов"},       {1, "1 день", "1 час"},       {2, "2 дня", "2 часа"},
      {4, "4 дня", "4 часа"},         {5, "5 дней", "5 часов"},     {11, "11 дней", "11 часов"},
      {12, "12 дней", "12 часов"},    {14, "14 дней", "14 часов"},  {20, "20 дней", "20 часов"},
      {21, "21 день", "21 час"},      {22, "22 дня", "22 часа"},    {23, "23 дня", "23 часа"},
      {25, "25 дней", "25 часов"},    {101, "101 день", "101 час"}, {111, "111 дней", "111 часов"},
      {112, "112 дней", "112 часов"}, {-1, "-1 дней", "-1 часов"},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(CountText(c.N, "день", "дня", "дней"), c.Days);
    EXPECT_EQ(CountText(c.N, "час", "часа", "часов"), c.Hours);
  }
}

// Whole days are split off and a part equal to 0 is left out, so 24 is just "1 день"; only 0
// itself still names hours. For 2879, 119 * 24 = 2856 leaves 23 hours.
TEST(Numerals, SpansOfDaysAndHours) {
  struct {
    int Hours;
    const char *Text;
  } cases[] = {
      {0, "0 часов"},
      {1, "1 час"},
      {3, "3 часа"},
      {23, "23 часа"},
      {24, "1 день"},
      {25, "1 день 1 час"},
      {53, "2 дня 5 часов"},
      {120, "5 дней"},
      {143, "5 дней 23 часа"},
      {504, "21 день"},
      {2879, "119 дней 23 часа"},
  };
  for (const auto &c : cases)
    EXPECT_EQ(DurationText(c.Hours), c.Text) << c.Hours;
}

} // namespace
