// The alarm over the five levels (happiness, food, beer, love, health): when it is on, the tray
// icon blinks, the alarm sounds and the main window comes back from the tray.
#pragma once

#include <cstdint>

namespace Alarm {

// A level at this or under is low: its gauge turns red and it raises the alarm.
constexpr std::int32_t Threshold = 30;

constexpr bool IsLow(std::int32_t level) { return level <= Threshold; }

// Whether the alarm is on for the coming hour, given whether it was on for the last one.
// This is the rule, not a slip: an alarm that is on goes off as soon as any level is above the
// threshold, and comes on again the next hour while one level is still low. So a student with
// one or two low levels is alarmed every other hour; only when all five are low does it stay on.
constexpr bool NextOn(bool on, const std::int32_t (&levels)[5]) {
  for (const std::int32_t v : levels)
    if (on ? !IsLow(v) : IsLow(v))
      return !on;
  return on;
}

} // namespace Alarm
