/*
 * Turns wall-clock time into game hours. HourTick compares the time stamp with LastStamp and, once
 * HourSeconds have gone by, lets PlayHour advance the clock, pick the planned or idle effect, run
 * it and check for death.
 */
#include <ctime>

#include "student.h"

std::uint16_t LastStamp = 0;

namespace {

int LocalStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
#ifdef _WIN32
  localtime_s(&local, &now);
#else
  localtime_r(&now, &local);
#endif
  return 60 * local.tm_min + local.tm_sec;
}

bool IsLectureHour(int hour) { return hour == 9 || hour == 11 || hour == 13 || hour == 14; }

} // namespace

void TStudent::HourTick() {
  const int stamp = Hooks.WallStamp ? Hooks.WallStamp() : LocalStamp();
  // Stamps run within one real hour, so a step from 3599 to 0 gives 3599 here, not a negative
  // number.
  const int diff = stamp > LastStamp ? stamp - LastStamp : LastStamp - stamp;
  if (diff < HourSeconds)
    return;
  LastStamp = static_cast<std::uint16_t>(stamp);
  PlayHour();
}

void TStudent::PlayHour() {
  SetHour(Hour + 1);
  if (Hour == 0)
    SetDay(Sat32(std::int64_t{Day} + 1));

  if (WeekDay == 0)
    Actions[Act::CallParents]->AddBonus(1);

  if (ActionLeft > 0)
    --ActionLeft;
  else
    CurrentEffect = &TStudent::DoIdle;

  if (Hour == 7 && Sound != 0 && Hooks.Beep)
    Hooks.Beep();

  // WeekDay and Hour come from the day change and a loaded save; never index past the table.
  if (WeekDay < 7 && Hour >= 0 && Hour < 24) {
    const TPlanCell c = Plan[WeekDay][static_cast<std::size_t>(Hour)];
    if (c.Action != 0 && c.Action <= 23) {
      SetState(c.Action);
      CurrentEffect = Actions[c.Action]->Effect;
      // Hours left after this one: a 4-hour action gets 3, runs at 3, 2, 1 and 0, then gives way
      // to idling.
      ActionLeft = static_cast<std::uint8_t>(c.Hours > 0 ? c.Hours - 1 : 0);
    }
  }

  if (CurrentEffect)
    (this->*CurrentEffect)();

  CheckDeath();
  Played = 1;

  if (WeekDay != 0 && IsLectureHour(Hour))
    SetLections(Sat32(std::int64_t{Lections} + 1));
}
