// A weekly plan that keeps a new student's every level up for a week: breakfast at a friend's,
// dinner at home, a date, beer and music every day, and on Sunday the parents instead of
// lectures; the sleep and lectures of a new game stay.
#pragma once

#include "student.h"

inline void FeedingPlan(TStudent &s) {
  for (int d = 0; d < 7; ++d) {
    s.PlanAction(d, 7, 16, 1);
    s.PlanAction(d, 15, 17, 2);
    s.PlanAction(d, 17, 6, 2);
    s.PlanAction(d, 19, 13, 2);
    s.PlanAction(d, 21, 7, 2);
  }
  s.PlanAction(0, 8, 19, 7);
}
