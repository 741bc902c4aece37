// The adviser: weekly plans the player could have made by hand, judged by the forecast, the
// same plan for the same seed, a search that stops when asked, and an honest answer for a
// student nothing can save.
#include <atomic>
#include <functional>

#include "adviser.h"
#include "model_fixture.h"
#include "new_student.h"

namespace {

// A quick search: enough to find a plan for a new student, small enough for a test.
TAdviceRequest Quick(std::uint64_t seed = 3) {
  TAdviceRequest r;
  r.Seed = seed;
  r.Runs = 24;
  r.Rounds = 90;
  r.Threads = 4;
  return r;
}

// The rules of the plan window and the add-entry dialog, checked cell by cell: every start
// cell an action the dialog offers at that hour with a length it allows, or the boxes'
// lectures (8:00, 7 hours, not on Sunday) and night sleep (23:00, 8 hours); the hours of every
// entry its own, and no hour left over from an entry that lost its start.
void ExpectHandMade(const TPlan &plan, const TStudent &s) {
  std::array<int, WeekHours> owner{};
  for (int t = 0; t < WeekHours; ++t) {
    const TPlanCell c = plan[static_cast<std::size_t>(t / 24)][static_cast<std::size_t>(t % 24)];
    if (c.Action == 0)
      continue;
    const int day = t / 24, hour = t % 24;
    SCOPED_TRACE("day " + std::to_string(day) + " hour " + std::to_string(hour));
    ASSERT_LE(c.Action, 23);
    const TAction &a = *s.Actions[c.Action];
    if (c.Action == 23) {
      EXPECT_NE(day, 0);
      EXPECT_EQ(hour, 8);
      EXPECT_EQ(c.Hours, 7);
    } else if (c.Action == 9 && hour == 23) {
      EXPECT_EQ(c.Hours, 8);
    } else {
      EXPECT_TRUE(a.MayStartAt(hour));
      EXPECT_GE(c.Hours, a.MinHours);
      EXPECT_LE(c.Hours, a.MaxHours);
    }
    for (int k = 0; k < c.Hours; ++k) {
      const int at = (t + k) % WeekHours;
      EXPECT_EQ(owner[static_cast<std::size_t>(at)], 0) << "two entries in one hour";
      owner[static_cast<std::size_t>(at)] = t + 1;
      if (k > 0) {
        EXPECT_EQ(plan[static_cast<std::size_t>(at / 24)][static_cast<std::size_t>(at % 24)],
                  (TPlanCell{0, static_cast<std::uint8_t>(k)}));
      }
    }
  }
  for (int t = 0; t < WeekHours; ++t)
    if (owner[static_cast<std::size_t>(t)] == 0) {
      EXPECT_EQ(plan[static_cast<std::size_t>(t / 24)][static_cast<std::size_t>(t % 24)],
                TPlanCell{})
          << "hour " << t << " belongs to no entry";
    }
}

TEST(Adviser, FindsAHandMadePlanThatCarriesANewStudentThroughTheSession) {
  TNewStudent who;
  const TPlan own = who.S.Plan;
  TEventLog events;
  events.Attach(who.S);
  int improvements = 0;
  TAdviser adviser(who.S, Quick());
  const TAdvice a = adviser.Run(nullptr, [&](const TPlan &plan, const TPlanScore &) {
    ++improvements;
    ExpectHandMade(plan, who.S);
  });
  ASSERT_TRUE(a.Saved) << a.Why;
  EXPECT_TRUE(a.Why.empty());
  EXPECT_GT(improvements, 0);
  EXPECT_DOUBLE_EQ(adviser.Progress(), 1.0);
  ExpectHandMade(a.Plan, who.S);
  EXPECT_EQ(HandMadeFault(a.Plan, who.S), "");
  EXPECT_EQ(a.Own.Through, 0) << "the default plan starves him";
  EXPECT_GT(a.Proposal.Through, a.Proposal.Runs * 9 / 10);
  EXPECT_GT(a.Proposal.Changes, 0);
  // Judged again on the same runs, the proposal scores what the search said.
  EXPECT_EQ(adviser.Judge(a.Plan).Through, a.Proposal.Through);
  // Only a copy was played.
  EXPECT_EQ(who.S.Plan, own);
  EXPECT_TRUE(events.Fired.empty());
}

TEST(Adviser, TheSameSeedGivesTheSamePlanOnAnyNumberOfThreads) {
  TNewStudent who;
  TAdviceRequest r = Quick(11);
  r.Rounds = 30;
  const TAdvice first = TAdviser(who.S, r).Run();
  r.Threads = 1;
  const TAdvice again = TAdviser(who.S, r).Run();
  EXPECT_EQ(first.Plan, again.Plan);
  EXPECT_EQ(first.Rounds, again.Rounds);
  r.Seed = 12;
  EXPECT_NE(TAdviser(who.S, r).Run().Plan, first.Plan) << "another seed searches elsewhere";
}

TEST(Adviser, StopsWhenCancelled) {
  TNewStudent who;
  std::atomic<bool> cancel{false};
  TAdviser adviser(who.S, Quick());
  const TAdvice a = adviser.Run(&cancel, [&](const TPlan &, const TPlanScore &) { cancel = true; });
  EXPECT_TRUE(a.Cancelled);
  EXPECT_LE(a.Rounds, 1);

  std::atomic<bool> before{true};
  const TAdvice b = TAdviser(who.S, Quick()).Run(&before);
  EXPECT_TRUE(b.Cancelled);
  EXPECT_EQ(b.Rounds, 0);
  EXPECT_FALSE(b.Saved);
  EXPECT_EQ(b.Plan, who.S.Plan) << "his own plan stays";
}

TEST(Adviser, AStudentNothingCanSaveGetsAnHonestAnswer) {
  struct {
    const char *Name;
    std::function<void(TStudent &)> Craft;
    const char *Why;
  } cases[] = {
      {"already dead", [](TStudent &s) { s.Hmm = 0; }, "Спасти студента не удаётся: он уже умер."},
      {"every level at 1 and no money, past the session",
       [](TStudent &s) {
         s.Happy = s.Food = s.Beer = s.Hmm = s.Health = 1;
         s.Money = 0;
         s.Day = 130;
       },
       "Спасти студента не удаётся: при любом опробованном плане он умирает в каждом прогоне"},
      {"no knowledge the evening before the session",
       [](TStudent &s) {
         s.Day = 119;
         s.Hour = 20;
         s.Knowledge = 0;
         s.Happy = s.Food = s.Beer = s.Hmm = s.Health = 90;
       },
       "Спасти студента не удаётся: до сессии он доживает, но знаний не хватает"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Name);
    TNewStudent who;
    c.Craft(who.S);
    who.S.WeekDay = WeekDayFor(who.S.Day, who.S.Semester);
    TAdviceRequest r = Quick();
    r.Rounds = 20;
    const TAdvice a = TAdviser(who.S, r).Run();
    EXPECT_FALSE(a.Saved);
    EXPECT_EQ(a.Proposal.Through, 0);
    EXPECT_EQ(a.Plan, who.S.Plan) << "no plan that pretends";
    EXPECT_EQ(a.Why.rfind(c.Why, 0), 0u) << a.Why;
  }
}

TEST(Adviser, TellsAPlanThePlayerCouldNotHaveMade) {
  TNewStudent who;
  EXPECT_EQ(HandMadeFault(who.S.Plan, who.S), "") << "the plan of a new game";
  struct {
    const char *Name;
    std::function<void(TStudent &)> Spoil;
  } cases[] = {
      {"lectures at 9:00", [](TStudent &s) { s.PlanAction(2, 9, 23, 7); }},
      {"lectures on Sunday", [](TStudent &s) { s.PlanAction(0, 8, 23, 7); }},
      {"the disco at noon", [](TStudent &s) { s.PlanAction(3, 12, 3, 3); }},
      {"night sleep of 10 hours", [](TStudent &s) { s.PlanAction(3, 23, 9, 10); }},
      {"beer for 5 hours", [](TStudent &s) { s.PlanAction(3, 16, 13, 5); }},
      {"lectures that lost their start", [](TStudent &s) { s.PlanAction(1, 7, 17, 2); }},
  };
  for (const auto &c : cases) {
    TNewStudent spoilt;
    c.Spoil(spoilt.S);
    EXPECT_NE(HandMadeFault(spoilt.S.Plan, spoilt.S), "") << c.Name;
  }
}

TEST(Adviser, PlanEntriesAndBack) {
  TNewStudent who;
  const std::vector<TPlanEntry> entries = PlanEntries(who.S.Plan);
  EXPECT_EQ(entries.size(), 13u) << "sleep every night, lectures Monday to Saturday";
  EXPECT_EQ(PlanOf(entries), who.S.Plan);
}

} // namespace
