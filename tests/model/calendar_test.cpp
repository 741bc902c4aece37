// The semester calendar and the days-to-session line.
#include <climits>
#include <string>

#include <gtest/gtest.h>

#include "calendar.h"

namespace {

// One row: a semester and day, and what the calendar and the days-to-session line must give for
// them. Week days count from Sunday as 0.
struct TDayCase {
  std::int32_t Semester;
  std::int32_t Day;
  const char *Date;
  int WeekDay;
  const char *Verb;
  const char *Days;
};

// The plural and the singular form of the verb. Which one applies is decided by the day, apart
// from the noun that follows.
const char *const Left = "До сессии осталось";
const char *const Left1 = "До сессии остался";

// Odd semesters start on 1 September and even ones on 5 February, so 9 repeats 1 and 10 repeats 2.
// The days left are 120 minus the day: day 23 leaves 97. Day 109 shows verb and noun parting ways,
// a singular verb before "11 дней".
const TDayCase DayCases[] = {
    {1, 0, "1 Сентября, Пятница", 5, Left, "120 дней"},
    {2, 0, "5 Февраля, Понедельник", 1, Left, "120 дней"},
    {9, 0, "1 Сентября, Пятница", 5, Left, "120 дней"},
    {10, 0, "5 Февраля, Понедельник", 1, Left, "120 дней"},
    {1, 23, "24 Сентября, Воскресение", 0, Left, "97 дней"},
    {1, 29, "30 Сентября, Суббота", 6, Left1, "91 день"},
    {1, 30, "1 Октября, Воскресение", 0, Left, "90 дней"},
    {1, 61, "1 Ноября, Среда", 3, Left, "59 дней"},
    {1, 98, "8 Декабря, Пятница", 5, Left, "22 дня"},
    {1, 100, "10 Декабря, Воскресение", 0, Left, "20 дней"},
    {1, 109, "19 Декабря, Вторник", 2, Left1, "11 дней"},
    {1, 115, "25 Декабря, Понедельник", 1, Left, "5 дней"},
    {1, 118, "28 Декабря, Четверг", 4, Left, "2 дня"},
    {1, 119, "29 Декабря, Пятница", 5, Left1, "1 день"},
    {2, 23, "28 Февраля, Среда", 3, Left, "97 дней"},
    {2, 24, "1 Марта, Четверг", 4, Left, "96 дней"},
    {2, 29, "6 Марта, Вторник", 2, Left1, "91 день"},
    {2, 55, "1 Апреля, Воскресение", 0, Left, "65 дней"},
    {2, 85, "1 Мая, Вторник", 2, Left, "35 дней"},
    {2, 119, "4 Июня, Понедельник", 1, Left1, "1 день"},
    // Past the session day (a save file can hold such a Day): the date runs on.
    {1, 120, "30 Декабря, Суббота", 6, Left, "0 дней"},
    {1, 122, "1 Января, Понедельник", 1, Left, "-2 дней"},
    {2, 146, "1 Июля, Воскресение", 0, Left, "-26 дней"},
    {2, 177, "1 Августа, Среда", 3, Left, "-57 дней"},
    {1, 365, "1 Сентября, Суббота", 6, Left, "-245 дней"},
    {2, 1119, "29 Февраля, Воскресение", 0, Left1, "-999 дней"},
};

TEST(Calendar, DaysOfBothCalendars) {
  for (const TDayCase &c : DayCases) {
    SCOPED_TRACE("semester " + std::to_string(c.Semester) + ", day " + std::to_string(c.Day));
    const TCalendarDay d = CalendarFor(c.Day, c.Semester);
    EXPECT_EQ(DateText(d), c.Date);
    EXPECT_EQ(d.WeekDay, c.WeekDay);
    // Verb and text take no semester, because the session is on day 120 in both calendars.
    EXPECT_EQ(DaysLeftVerb(c.Day), c.Verb);
    EXPECT_EQ(DaysLeftText(c.Day), c.Days);
  }
}

// The noun goes by the last digit of the days left: 1 takes "день", 2 to 4 take "дня", the rest
// "дней". So 21 and 101 are singular, while 11 to 14 and 111 to 112 are exceptions with "дней".
// Below zero it is "дней" whatever the digit, as for -1 and -21.
TEST(Calendar, NounFollowsTheNumber) {
  const struct {
    std::int32_t Day;
    const char *Days;
  } cases[] = {
      {119, "1 день"},   {118, "2 дня"},    {117, "3 дня"},   {116, "4 дня"},   {115, "5 дней"},
      {110, "10 дней"},  {109, "11 дней"},  {108, "12 дней"}, {106, "14 дней"}, {101, "19 дней"},
      {100, "20 дней"},  {99, "21 день"},   {98, "22 дня"},   {96, "24 дня"},   {95, "25 дней"},
      {19, "101 день"},  {17, "103 дня"},   {9, "111 дней"},  {8, "112 дней"},  {5, "115 дней"},
      {0, "120 дней"},   {120, "0 дней"},   {121, "-1 дней"}, {122, "-2 дней"}, {124, "-4 дней"},
      {131, "-11 дней"}, {141, "-21 дней"},
  };
  for (const auto &c : cases)
    EXPECT_EQ(DaysLeftText(c.Day), c.Days) << "day " << c.Day;
}

// The verb looks at the day itself and is singular when it ends in 9. Day 29 leaves 91, where this
// agrees with the number. Day 129 is singular too, at -9, while day 121 is plural, at -1.
TEST(Calendar, VerbFollowsTheLastDigitOfTheDay) {
  for (std::int32_t day : {9, 19, 29, 99, 109, 119, 129})
    EXPECT_EQ(DaysLeftVerb(day), Left1) << "day " << day;
  for (std::int32_t day : {0, 1, 10, 11, 21, 100, 110, 111, 118, 120, 121})
    EXPECT_EQ(DaysLeftVerb(day), Left) << "day " << day;
}

// Walks both calendars day by day over several years: every day is the next calendar day and
// the next week day, and every month, February of leap years included, has its real length.
TEST(Calendar, EveryDayIsTheNextCalendarDay) {
  for (std::int32_t semester : {1, 2}) {
    // The year is tracked here because TCalendarDay is checked only by month, day and week day.
    // The autumn calendar starts in 2000 and the spring one in 2001.
    int year = semester == 1 ? 2000 : 2001;
    TCalendarDay prev = CalendarFor(0, semester);
    // About six years, enough for both walks to pass 29 February 2004 as well as ordinary
    // Februaries.
    for (std::int32_t day = 1; day < 6 * 366; ++day) {
      SCOPED_TRACE("semester " + std::to_string(semester) + ", day " + std::to_string(day));
      const TCalendarDay cur = CalendarFor(day, semester);
      // ASSERT ends the test at the first break. Each day is compared with the one before, so
      // going on could repeat one mistake on many later days.
      ASSERT_EQ(cur.WeekDay, (prev.WeekDay + 1) % 7);
      if (cur.Month == prev.Month) {
        ASSERT_EQ(cur.MonthDay, prev.MonthDay + 1);
      } else {
        // At a change of month, year is still the year of prev, the month whose length is checked.
        const bool leap = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
        const int lengths[] = {31, leap ? 29 : 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        ASSERT_EQ(prev.MonthDay, lengths[prev.Month - 1]);
        ASSERT_EQ(cur.MonthDay, 1);
        // The remainder turns December into January: 12 % 12 + 1 is 1.
        ASSERT_EQ(cur.Month, prev.Month % 12 + 1);
        // Moves on only after the checks, so that December is still judged by its own year.
        if (cur.Month == 1)
          ++year;
      }
      prev = cur;
    }
  }
}

// The largest day must still give a month and a day within range, as MonthName has no name for any
// other month.
TEST(Calendar, AnyDayStaysDefined) {
  for (std::int32_t semester : {1, 2}) {
    const TCalendarDay d = CalendarFor(INT32_MAX, semester);
    EXPECT_GE(d.Month, 1);
    EXPECT_LE(d.Month, 12);
    EXPECT_GE(d.MonthDay, 1);
    EXPECT_LE(d.MonthDay, 31);
    EXPECT_LE(d.WeekDay, 6);
    EXPECT_FALSE(MonthName(d.Month).empty());
  }
  // 120 - 2147483647 is -2147483527, which still fits in 32 bits.
  EXPECT_EQ(DaysLeftText(INT32_MAX), "-2147483527 дней");
}

// Days a save file can hold far from the semester: the real dates of the Gregorian calendar,
// run back and on from the semester's start, up to both ends of the Day's range, across the
// turn of 400 years and on the leap days of the centuries.
TEST(Calendar, FarDaysHaveTheirRealDates) {
  // 146097 days are 400 Gregorian years and exactly 20871 weeks, so days -146097, 0 and 146097
  // share both date and week day. Day -1 fails if the remainder of a negative number, which keeps
  // its sign in C++, is used as it comes. The rows at INT32_MAX also catch a start offset added in
  // 32 bits, which would overflow.
  const struct {
    std::int32_t Semester, Day;
    const char *Date;
  } cases[] = {
      {1, INT32_MIN, "21 Февраля, Среда"}, // in 5,877,611 BC
      {1, INT32_MIN + 1, "22 Февраля, Четверг"},
      {1, -146097, "1 Сентября, Пятница"},   // 1600
      {1, -1, "31 Августа, Четверг"},        // 2000
      {1, 36339, "28 Февраля, Воскресение"}, // 2100, no leap day
      {1, 36340, "1 Марта, Понедельник"},
      {1, 145912, "29 Февраля, Вторник"}, // 2400, a leap day
      {1, 145913, "1 Марта, Среда"},
      {1, 146096, "31 Августа, Четверг"},
      {1, 146097, "1 Сентября, Пятница"},
      {1, 146098, "2 Сентября, Суббота"},
      {1, INT32_MAX - 1, "11 Марта, Пятница"}, // in 5,881,611
      {1, INT32_MAX, "12 Марта, Суббота"},
      {2, INT32_MIN, "28 Июля, Суббота"},     // in 5,877,611 BC
      {2, -146097, "5 Февраля, Понедельник"}, // 1601
      {2, -1, "4 Февраля, Воскресение"},      // 2001
      {2, 145755, "29 Февраля, Вторник"},     // 2400
      {2, 146096, "4 Февраля, Воскресение"},  // 2401
      {2, 146097, "5 Февраля, Понедельник"},
      {2, INT32_MAX, "16 Августа, Вторник"}, // in 5,881,611
  };
  for (const auto &c : cases) {
    SCOPED_TRACE("semester " + std::to_string(c.Semester) + ", day " + std::to_string(c.Day));
    EXPECT_EQ(DateText(CalendarFor(c.Day, c.Semester)), c.Date);
  }
}

// Months count from 1 and week days from 0, so 0 is outside one range and inside the other. An
// index outside gives an empty name instead of reading past a table.
TEST(Calendar, NamesOutsideTheirRangeAreEmpty) {
  EXPECT_EQ(MonthName(0), "");
  EXPECT_EQ(MonthName(13), "");
  EXPECT_EQ(WeekDayName(-1), "");
  EXPECT_EQ(WeekDayName(7), "");
  EXPECT_EQ(MonthName(1), "Января");
  EXPECT_EQ(WeekDayName(0), "Воскресение");
}

// The day has no leading zero but the month is padded to two digits: 5 February is "5.02", and 1
// October is "1.10".
TEST(Calendar, ShortDatesOfTheForecastsAxis) {
  struct {
    std::int32_t Semester, Day;
    const char *Text;
  } cases[] = {{1, 0, "Пт 1.09"},
               {1, 1, "Сб 2.09"},
               {1, 30, "Вс 1.10"},
               {1, 119, "Пт 29.12"},
               {2, 0, "Пн 5.02"}};
  for (const auto &c : cases)
    EXPECT_EQ(ShortDateText(CalendarFor(c.Day, c.Semester)), c.Text);
}

} // namespace
