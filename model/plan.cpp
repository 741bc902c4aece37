/*
 * Keeps the weekly plan as a ring of 7 days by 24 hours. The cell where an entry starts holds its
 * action and length; the cells after it hold action 0 and their distance back to the start, and an
 * empty cell is all zeros. PlanDay and PlanHour turn an hour offset into a cell, so an entry may
 * cross midnight or the end of the week. DayRows reads the cells back as the rows of one day.
 */
#include "student.h"

#include <algorithm>

namespace {

// Floor division and a non-negative remainder: the same as the plain formulas for offsets of
// -24 and up, and still inside the table for the longer distances a damaged save may hold.
int FloorDiv(int a, int b) { return a / b - (a % b != 0 && (a < 0) != (b < 0) ? 1 : 0); }
int Mod(int a, int b) { return ((a % b) + b) % b; }

} // namespace

// Day 0 at offset -1 floors to -1 and gives day 6, with PlanHour 23; day 6 at offset 25 gives day
// 0, hour 1.
std::uint8_t TStudent::PlanDay(int day, std::int32_t offset) {
  return static_cast<std::uint8_t>(Mod(day + FloorDiv(offset, 24), 7));
}

std::uint8_t TStudent::PlanHour(std::int32_t offset) {
  return static_cast<std::uint8_t>(Mod(offset, 24));
}

void TStudent::PlanAction(int day, int hour, int action, std::uint8_t length) {
  const TPlanCell here = Plan[static_cast<std::size_t>(day)][static_cast<std::size_t>(hour)];
  if (here.Hours != 0) {
    if (here.Action != 0)
      UnplanAction(day, hour);
    else
      UnplanAction(PlanDay(day, hour - here.Hours), PlanHour(hour - here.Hours));
  }
  Plan[static_cast<std::size_t>(day)][static_cast<std::size_t>(hour)] = {
      static_cast<std::uint8_t>(action), length};
  for (int k = 1; k < length; ++k)
    Plan[PlanDay(day, hour + k)][PlanHour(hour + k)] = {0, static_cast<std::uint8_t>(k)};
}

// Expects the starting cell, where Hours is a length, and reads it before the first pass clears
// that cell.
void TStudent::UnplanAction(int day, int hour) {
  const int n = Plan[static_cast<std::size_t>(day)][static_cast<std::size_t>(hour)].Hours;
  for (int k = 0; k < n; ++k)
    Plan[PlanDay(day, hour + k)][PlanHour(hour + k)] = {};
}

namespace {

bool Plans(const TPlan &plan, int day, int hour, int action) {
  return plan[static_cast<std::size_t>(day)][static_cast<std::size_t>(hour)].Action == action;
}

} // namespace

// Switching off touches the plan only when this very action starts in the cell.
void TStudent::SwitchEntry(int day, int hour, int action, bool on) {
  if (on)
    PlanAction(day, hour, action, Actions[static_cast<std::size_t>(action)]->DefHours);
  else if (Plans(Plan, day, hour, action))
    UnplanAction(day, hour);
}

bool TStudent::PlansLectures(int day) const { return Plans(Plan, day, LectureHour, Act::Lectures); }

void TStudent::PlanLectures(int day, bool on) { SwitchEntry(day, LectureHour, Act::Lectures, on); }

bool TStudent::PlansNightSleep(int day) const {
  return Plans(Plan, day, NightSleepHour, Act::Sleep);
}

void TStudent::PlanNightSleep(int day, bool on) {
  SwitchEntry(day, NightSleepHour, Act::Sleep, on);
}

std::vector<TDayRow> DayRows(const TPlan &plan, int day) {
  std::vector<TDayRow> rows;
  const int before = (day + 6) % 7;
  const auto &prev = plan[static_cast<std::size_t>(before)];
  for (int h = 23; h >= 1; --h) {
    const TPlanCell c = prev[static_cast<std::size_t>(h)];
    // 8 hours from 22 reach 30, so they show here as a row from 0 to 6; the starting day's own row
    // stops at 24.
    if (c.Action != 0 && h + c.Hours > 24) {
      rows.push_back({before, h, c.Action, 0, h + c.Hours - 24});
      break;
    }
  }
  const auto &own = plan[static_cast<std::size_t>(day)];
  for (int h = 0; h <= 23; ++h) {
    const TPlanCell c = own[static_cast<std::size_t>(h)];
    if (c.Action != 0)
      rows.push_back({day, h, c.Action, h, std::min(24, h + c.Hours)});
  }
  return rows;
}
