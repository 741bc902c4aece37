// A student at the start of his first semester, as after a new game, for the tests and the
// benchmarks that play him.
#pragma once

#include "session.h"
#include "student.h"

struct TNewStudent {
  TStudent S;
  TDayChange DayChange;
  TNewStudent() {
    S.CreateActions();
    S.HourSeconds = 3;
    S.NewGame();
    DayChange.AutoSaveName.clear();
    DayChange.RatingName.clear();
    DayChange.ChangeDay(S);
  }
};
