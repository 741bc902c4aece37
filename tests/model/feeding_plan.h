// The weekly plans the tests and the benchmarks give a new student; the sleep and lectures of a
// new game stay.
#pragma once

#include <initializer_list>

#include "student.h"

struct TPlanned {
  int Hour, Action;
  std::uint8_t Hours;
};

inline void PlanEveryDay(TStudent &s, std::initializer_list<TPlanned> entries) {
  for (int d = 0; d < 7; ++d)
    for (const TPlanned &e : entries)
      s.PlanAction(d, e.Hour, e.Action, e.Hours);
}

// Keeps a new student's every level up for a week: breakfast at a friend's, dinner at home, a
// date, beer and music every day, and on Sunday the parents instead of lectures. His money does
// not last: he dies before the session.
inline void FeedingPlan(TStudent &s) {
  PlanEveryDay(s, {{7, 16, 1}, {15, 17, 2}, {17, 6, 2}, {19, 13, 2}, {21, 7, 2}});
  s.PlanAction(0, 8, 19, 7);
}

// The feeding plan with beer for one hour and music from 20:00 for three, and a shift instead of
// Saturday's lectures: he lives to the session in every run of the forecast, so that a forecast
// of the semester plays every hour, as the benchmarks want.
inline void SemesterPlan(TStudent &s) {
  PlanEveryDay(s, {{7, 16, 1}, {15, 17, 2}, {17, 6, 2}, {19, 13, 1}, {20, 7, 3}});
  s.PlanAction(0, 8, 19, 7);
  s.PlanAction(6, 8, 20, 7);
}
