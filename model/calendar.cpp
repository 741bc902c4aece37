// Placeholder bodies.
#include "calendar.h"

TCalendarDay CalendarFor(std::int32_t, std::int32_t) { return {}; }
std::string MonthName(int) { return {}; }
std::string WeekDayName(int) { return {}; }
std::string DateText(const TCalendarDay &) { return {}; }
std::string DaysLeftVerb(std::int32_t) { return {}; }
std::string DaysLeftText(std::int32_t) { return {}; }
