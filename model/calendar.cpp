#include "calendar.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <string_view>

#include "numerals.h"

namespace {

using std::chrono::sys_days;

// Odd semesters start on Friday 1 September 2000, even ones on Monday 5 February 2001.
constexpr sys_days AutumnStart = std::chrono::year{2000} / std::chrono::September / 1;
constexpr sys_days SpringStart = std::chrono::year{2001} / std::chrono::February / 5;

constexpr std::array<std::string_view, 12> MonthNames{"Января",   "Февраля", "Марта",  "Апреля",
                                                      "Мая",      "Июня",    "Июля",   "Августа",
                                                      "Сентября", "Октября", "Ноября", "Декабря"};

constexpr std::array<std::string_view, 7> WeekDayNames{
    "Воскресение", "Понедельник", "Вторник", "Среда", "Четверг", "Пятница", "Суббота"};

} // namespace

// The dates are whole days of the calendar alone, never of the system's regional settings or
// time zone. A save file can hold any 32-bit Day, far more years than std::chrono::year spans
// (-32767..32767), so the day is first brought into the 400 years that follow the semester's
// start. That changes no date: the Gregorian calendar repeats itself every 400 years, 146,097
// days with the leap days in the same places, so a day has the month and the day of the month of
// the day 146,097 days before or after it.
TCalendarDay CalendarFor(std::int32_t day, std::int32_t semester) {
  constexpr std::int32_t cycle = 146097;
  const std::int32_t inCycle = day % cycle;
  const std::chrono::year_month_day date{
      (semester % 2 != 0 ? AutumnStart : SpringStart) +
      std::chrono::days{inCycle < 0 ? inCycle + cycle : inCycle}};
  TCalendarDay c;
  c.MonthDay = static_cast<int>(static_cast<unsigned>(date.day()));
  c.Month = static_cast<int>(static_cast<unsigned>(date.month()));
  c.WeekDay = WeekDayFor(day, semester);
  return c;
}

// A week day moved on by any number of days is counted modulo 7 (in long long), so any Day
// is fine as it is.
std::uint8_t WeekDayFor(std::int32_t day, std::int32_t semester) {
  constexpr std::chrono::weekday autumn{AutumnStart};
  constexpr std::chrono::weekday spring{SpringStart};
  const std::chrono::weekday wd = (semester % 2 != 0 ? autumn : spring) + std::chrono::days{day};
  return static_cast<std::uint8_t>(wd.c_encoding());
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
