// The semester calendar: date, week day and the days-to-session line.
#pragma once

#include <cstdint>
#include <string>

constexpr int SessionDay = 120;

struct TCalendarDay {
  int MonthDay = 1;         // 1..31
  int Month = 9;            // 1..12
  std::uint8_t WeekDay = 5; // 0 = Sunday
};

// Odd semesters start on Friday 1 September 2000, even ones on Monday 5 February 2001.
TCalendarDay CalendarFor(std::int32_t day, std::int32_t semester);
// Its week day alone, without the date.
std::uint8_t WeekDayFor(std::int32_t day, std::int32_t semester);

// All texts are UTF-8.
std::string MonthName(int month);                 // genitive: "Сентября"
std::string WeekDayName(int weekDay);             // "Воскресение" .. "Суббота"
std::string DateText(const TCalendarDay &c);      // "1 Сентября, Пятница"
std::string ShortDateText(const TCalendarDay &c); // "Пт 1.09"
std::string DaysLeftVerb(std::int32_t day); // "До сессии осталось" / "До сессии остался"
std::string DaysLeftText(std::int32_t day); // "120 дней", "91 день", "22 дня"
