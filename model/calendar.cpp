/*
 * Turns a semester's day number into a date, a week day and Russian texts. CalendarFor adds the
 * day to the semester's first date as a day count, converts the sum back to a month and day, and
 * takes the week day from WeekDayFor, which needs no date. The text functions keep no state and
 * give an empty name for a month or week day out of range.
 */
#include "calendar.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string_view>

#include "numerals.h"

namespace {

// Proleptic Gregorian calendar in whole days since 1 January 1970, computed by hand so that
// the date never depends on the system's regional settings, and in 64 bits so that any Day a
// save file can hold stays defined.
std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
  // Years are counted from March, so the leap day falls at the very end: January and February
  // belong to the year before.
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const std::int64_t yoe = y - era * 400;
  // Days since 1 March, without a table of month lengths: 1 September gives (153 * 6 + 2) / 5 + 1
  // - 1 = 184.
  const std::int64_t doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

TCalendarDay CivilFromDays(std::int64_t z) {
  z += 719468;
  // Division truncates toward zero, so negative values are shifted first to round down and keep
  // doe within 0..146096.
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const std::int64_t doe = z - era * 146097;
  // Leap days are taken out before dividing by 365. The last term matters on the final day of an
  // era: 146096 - 100 + 4 - 1 = 145999 gives year 399, where 146000 would give 400.
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  TCalendarDay c;
  c.MonthDay = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  c.Month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  return c;
}

constexpr std::array<std::string_view, 12> MonthNames{"Января",   "Февраля", "Марта",  "Апреля",
                                                      "Мая",      "Июня",    "Июля",   "Августа",
                                                      "Сентября", "Октября", "Ноября", "Декабря"};

constexpr std::array<std::string_view, 7> WeekDayNames{
    "Воскресение", "Понедельник", "Вторник", "Среда", "Четверг", "Пятница", "Суббота"};

} // namespace

TCalendarDay CalendarFor(std::int32_t day, std::int32_t semester) {
  const bool autumn = semester % 2 != 0;
  const std::int64_t start = autumn ? DaysFromCivil(2000, 9, 1) : DaysFromCivil(2001, 2, 5);
  TCalendarDay c = CivilFromDays(start + day);
  c.WeekDay = WeekDayFor(day, semester);
  return c;
}

std::uint8_t WeekDayFor(std::int32_t day, std::int32_t semester) {
  const int offset = semester % 2 != 0 ? 5 : 1; // Friday, Monday
  // The remainder takes the sign of the dividend, so a day before the start is lifted by 7: day -6
  // in an odd semester gives -1, then 6, Saturday.
  const std::int64_t wd = (std::int64_t{day} + offset) % 7;
  return static_cast<std::uint8_t>(wd < 0 ? wd + 7 : wd);
}

std::string MonthName(int month) {
  if (month < 1 || month > 12)
    return {};
  return std::string(MonthNames[static_cast<std::size_t>(month - 1)]);
}

std::string WeekDayName(int weekDay) {
  if (weekDay < 0 || weekDay > 6)
    return {};
  return std::string(WeekDayNames[static_cast<std::size_t>(weekDay)]);
}

std::string DateText(const TCalendarDay &c) {
  // Put together in a buffer on the stack and copied once: it runs every game day.
  const std::string_view month =
      c.Month >= 1 && c.Month <= 12 ? MonthNames[static_cast<std::size_t>(c.Month - 1)] : "";
  const std::string_view weekDay =
      c.WeekDay <= 6 ? WeekDayNames[static_cast<std::size_t>(c.WeekDay)] : "";
  // Room for the worst case: 11 characters of number, 16 bytes of month, 22 of week day and 3 of
  // separators make 52.
  std::array<char, 64> text{};
  char *at = std::to_chars(text.data(), text.data() + 12, c.MonthDay).ptr;
  for (const std::string_view part :
       {std::string_view(" "), month, std::string_view(", "), weekDay})
    at = std::copy(part.begin(), part.end(), at);
  return std::string(text.data(), at);
}

std::string ShortDateText(const TCalendarDay &c) {
  static const std::array<const char *, 7> shortNames{"Вс", "Пн", "Вт", "Ср", "Чт", "Пт", "Сб"};
  const std::string month = (c.Month < 10 ? "0" : "") + std::to_string(c.Month);
  return std::string(c.WeekDay < 7 ? shortNames[c.WeekDay] : "") + " " +
         std::to_string(c.MonthDay) + "." + month;
}

std::string DaysLeftVerb(std::int32_t day) {
  return day % 10 == 9 ? "До сессии остался" : "До сессии осталось";
}

std::string DaysLeftText(std::int32_t day) {
  // Widened before subtracting, as a very negative day would overflow 32 bits.
  return CountText(SessionDay - std::int64_t{day}, "день", "дня", "дней");
}
