// The hour tick: pacing by the wall clock, the day change, the plan, lectures, the alarm.
#include "model_fixture.h"

namespace {

// Effects draw; these tests are about the clock, so every draw answers 0.
struct ClockTest : StudentTest {
  void SetUp() override {
    StudentTest::SetUp();
    Rec.StrictDraws = false;
    Rec.Log.clear();
  }
  // Ticks with the wall clock at the given stamp.
  void TickAt(int stamp) {
    Rec.Stamp = stamp;
    S.HourTick();
  }
};

TEST_F(ClockTest, PacingByTheWallClock) {
  // An hour passes when the two stamps differ by at least HourSeconds: 100 to 102 is 2 of 3 and
  // waits, 5 to 2 is 3 and passes. From 3598 to 1 the difference is 3597, so the wrap passes by
  // the same rule, and a pace of 0 or less lets a tick through even when the stamp has not moved.
  struct {
    int Last, Now, HourSeconds;
    bool Passes;
  } cases[] = {
      {100, 102, 3, false},   {100, 103, 3, true}, {3598, 1, 3, true}, // a new real hour
      {1, 0, 3, false},       {0, 0, 0, true},     {0, 0, -5, true},
      {0, 3599, 3600, false}, {5, 2, 3, true}, // |difference|
  };
  for (const auto &c : cases) {
    LastStamp = static_cast<std::uint16_t>(c.Last);
    S.HourSeconds = c.HourSeconds;
    const int hour = S.Hour;
    TickAt(c.Now);
    EXPECT_EQ(S.Hour != hour, c.Passes) << c.Last << " -> " << c.Now;
    // A tick that passes no hour must leave the stamp alone. Otherwise frequent ticks would keep
    // moving it forward and the waiting time would not add up.
    EXPECT_EQ(LastStamp, c.Passes ? c.Now : c.Last);
  }
}

TEST_F(ClockTest, TwoSecondsLaterNothingThenTheNextTickPasses) {
  TickAt(10);
  ASSERT_EQ(S.Hour, 1);
  TickAt(12);
  EXPECT_EQ(S.Hour, 1);
  TickAt(13);
  EXPECT_EQ(S.Hour, 2);
}

TEST_F(ClockTest, MidnightSetsTheDayBeforeThePlanIsRead) {
  S.Hour = 23;
  S.WeekDay = 5;
  S.Plan[6][0] = {13, 2}; // Saturday 0:00 beer
  // Friday's row holds another action, so state 17 would mean that the plan was read before the
  // day handler moved WeekDay.
  S.Plan[5][0] = {17, 1};
  std::vector<std::string> order;
  S.OnChangeHour = [&](TStudent &) { order.push_back("hour"); };
  S.OnChangeDay = [&](TStudent &s) {
    order.push_back("day");
    s.WeekDay = 6; // the day-change handler's job
  };
  S.OnChangeState = [&](TStudent &) { order.push_back("state"); };
  TickAt(50);
  EXPECT_EQ(S.Day, 1);
  EXPECT_EQ(S.State, 13);
  EXPECT_EQ(S.ActionLeft, 1);
  EXPECT_EQ((std::vector<std::string>{order.begin(), order.begin() + 3}),
            (std::vector<std::string>{"hour", "day", "state"}));
}

TEST_F(ClockTest, NewGameFridaySleepsUntilTheLecturesAtEight) {
  S.WeekDay = 5;
  std::vector<TEffect> ran;
  // The new game is asleep with 7 hours left, and a tick takes one off before the effect runs. At
  // 8:00 the 7 planned lecture hours show as 6 for the same reason.
  for (int h = 1; h <= 7; ++h) {
    Hour();
    EXPECT_EQ(S.CurrentEffect, &TStudent::DoSleep) << h;
    EXPECT_EQ(S.ActionLeft, 7 - h);
  }
  Hour();
  EXPECT_EQ(S.Hour, 8);
  EXPECT_EQ(S.State, 23);
  EXPECT_EQ(S.CurrentEffect, &TStudent::DoLectures);
  EXPECT_EQ(S.ActionLeft, 6);
}

TEST_F(ClockTest, PanelActionRunsItsHoursUntilThePlanTakesOver) {
  for (auto &d : S.Plan)
    d.fill({});
  S.Hour = 14;
  ASSERT_TRUE(S.StartAction(12)); // copy notes, 2 hours
  Hour();
  EXPECT_EQ(S.CurrentEffect, &TStudent::DoCopyNotes);
  Hour();
  EXPECT_EQ(S.CurrentEffect, &TStudent::DoCopyNotes);
  // Zero left still belongs to the action, since its last hour has just run. The next tick finds 0
  // and falls back to idling.
  EXPECT_EQ(S.ActionLeft, 0);
  Hour();
  EXPECT_EQ(S.CurrentEffect, &TStudent::DoIdle);

  S.Hour = 14;
  ASSERT_TRUE(S.StartAction(20)); // work, 8 hours
  // The plan wins over an action that has hours to spare: work has 7 left after 15:00 and is
  // dropped at 16:00.
  S.Plan[static_cast<size_t>(S.WeekDay)][16] = {7, 3};
  Hour(); // 15:00, work
  EXPECT_EQ(S.CurrentEffect, &TStudent::DoWork);
  Hour(); // 16:00, the plan's music takes over
  EXPECT_EQ(S.CurrentEffect, &TStudent::DoMusic);
  EXPECT_EQ(S.State, 7);
  EXPECT_EQ(S.ActionLeft, 2);
}

TEST_F(ClockTest, AlarmBeepsOnceADayAtSevenOnlyWithSound) {
  for (int h = 0; h < 48; ++h)
    Hour();
  EXPECT_EQ(Rec.Count("beep"), 2u);
  S.Sound = 0;
  for (int h = 0; h < 24; ++h)
    Hour();
  EXPECT_EQ(Rec.Count("beep"), 2u);
}

TEST_F(ClockTest, LecturesHeldOnWorkdaysAtFourHours) {
  S.WeekDay = 1;
  // From 0:00, 23 ticks end at 23:00, so midnight is not crossed and WeekDay stays as set.
  for (int h = 0; h < 23; ++h)
    Hour();
  EXPECT_EQ(S.Lections, 4);
  S.Hour = 0;
  S.WeekDay = 0;
  for (int h = 0; h < 23; ++h)
    Hour();
  EXPECT_EQ(S.Lections, 4) << "no lectures on Sunday";
}

TEST_F(ClockTest, SundayRefillsTheParentsBonusHourByHour) {
  S.WeekDay = 0;
  S.Actions[19]->Bonus = 0;
  Hour();
  EXPECT_EQ(S.Actions[19]->Bonus, 1);
  Hour();
  EXPECT_EQ(S.Actions[19]->Bonus, 2);
  Hour();
  EXPECT_EQ(S.Actions[19]->Bonus, 2);
  S.WeekDay = 3;
  S.Actions[19]->Bonus = 0;
  Hour();
  EXPECT_EQ(S.Actions[19]->Bonus, 0);
}

TEST_F(ClockTest, EveryPassedHourMarksTheGamePlayed) {
  S.Played = 0;
  LastStamp = 0;
  TickAt(1);
  EXPECT_EQ(S.Played, 0) << "no hour passed";
  TickAt(4);
  EXPECT_EQ(S.Played, 1);
}

TEST_F(ClockTest, DamagedWeekDayOrHourNeverReadsOutsideThePlan) {
  // Every cell starts beer: an hour below zero would land in an earlier day and change the state.
  for (auto &day : S.Plan)
    day.fill({13, 2});
  S.State = 5;
  S.WeekDay = 9;
  S.Hour = 3;
  Hour();
  EXPECT_EQ(S.Hour, 4) << "the hour still passes";
  EXPECT_EQ(S.State, 5) << "week day 9 has no plan";
  S.WeekDay = 2;
  S.Hour = -30; // SetHour keeps the sign of a negative value: -29 is stored as -5
  Hour();
  EXPECT_EQ(S.Hour, -5);
  EXPECT_EQ(S.State, 5) << "hour -5 has no plan";
}

} // namespace
