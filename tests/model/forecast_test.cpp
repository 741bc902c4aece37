// The forecast: the game's own rules played forward on copies of the student, seeded, with
// nothing of the real student touched.
#include <algorithm>
#include <atomic>
#include <filesystem>
#include <functional>
#include <thread>

#include "feeding_plan.h"
#include "model_fixture.h"

namespace {

// A student as the main window runs him, without windows: the day change writes into a folder
// of the test's own and the wall clock is moved on by hand.
struct TLiving {
  // Declared first, so the folder exists before the constructor body builds file names from it and
  // is removed after the student and his day change are gone.
  TTempDir Folder;
  TStudent S;
  TDayChange DayChange;
  int Stamp = 0;

  TLiving() {
    S.CreateActions();
    S.HourSeconds = 3;
    S.AutoSave = 1;
    S.Sound = 1;
    // This hook and OnChangeDay below both hold the address of this object, so a TLiving has to
    // stay where it was built; the tests hand it on by reference.
    S.Hooks.WallStamp = [this] { return Stamp; };
    DayChange.AutoSaveName = Folder / "autosave.qo";
    DayChange.RatingName = Folder / "records.sdt";
    S.OnChangeDay = [this](TStudent &s) { DayChange.ChangeDay(s); };
    S.NewGame();
    S.Name = TShortString<20>::FromUtf8("Вася");
    DayChange.ChangeDay(S);
    // LastStamp is shared by every student in the process. Putting it back to 0, where Stamp
    // starts too, keeps one test's clock from leaking into the next.
    LastStamp = 0;
  }
  // The step of 3 matches HourSeconds. A stamp counts 60 * minute + second, so it wraps at the
  // full hour: 3597 + 3 gives 0.
  void Hour() {
    Stamp = (Stamp + 3) % 3600;
    S.HourTick();
  }
  // Moves the student to another day and hour of the semester, with the week day to match.
  void At(std::int32_t day, std::int32_t hour) {
    // Plain assignments, so no day change handler runs on the way. WeekDay has to follow from Day
    // and the current semester, or the plan would be read for the wrong day.
    S.Day = day;
    S.Hour = hour;
    S.WeekDay = CalendarFor(day, S.Semester).WeekDay;
  }
};

// Turns a series into the student's field. The list must stand in the order of TSeries: a swapped
// pair would still compile and compare the wrong levels.
std::int32_t Value(const TStudent &s, TSeries g) {
  const std::int32_t v[SeriesCount] = {s.Happy,  s.Food,      s.Beer, s.Hmm,
                                       s.Health, s.Knowledge, s.Money};
  return v[static_cast<int>(g)];
}

// Checks that the percentiles never cross, at every hour and for every series. It holds for any
// forecast, so tests with random outcomes can use it.
void ExpectOrdered(const TForecast &f) {
  for (std::size_t h = 0; h < f.Spread.size(); ++h)
    for (int g = 0; g < SeriesCount; ++g) {
      const TSpread &p = f.Spread[h][static_cast<std::size_t>(g)];
      EXPECT_LE(p.P10, p.P50) << "hour " << h << " series " << g;
      EXPECT_LE(p.P50, p.P90) << "hour " << h << " series " << g;
    }
}

// With a single run all three percentiles are that run's own value, so the spread can be compared
// hour by hour with a real game started from the same state and seed.
TEST(Forecast, OneRunIsTheGameItself) {
  struct {
    const char *Name;
    std::function<void(TLiving &)> Setup;
    int Hours;
  } cases[] = {
      {"new student, default plan", [](TLiving &) {}, WeekHours},
      {"fed through the session",
       [](TLiving &l) {
         FeedingPlan(l.S);
         // The session falls at the midnight after day 119, so from day 117, 5:00 it is 19 + 48 =
         // 67 hours off and the runs play well past it.
         l.At(117, 5);
         l.S.SetKnowledge(70);
       },
       WeekHours},
      {"borrowing and working on a Sunday",
       [](TLiving &l) {
         l.At(2, 10);
         // Five hours from 11 end at 15 and eight hours from 16 end at 23, so the two entries
         // touch without overlapping and neither removes the other.
         l.S.PlanAction(0, 11, 21, 5);
         l.S.PlanAction(0, 16, 20, 8);
         l.S.SetMoney(3);
       },
       48},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Name);
    TLiving real;
    c.Setup(real);
    const std::uint64_t seed = 20260901;
    const TForecast f = Forecast(real.S, {c.Hours, 1, seed});
    // One row more than the hours played, because row 0 holds the state before the first tick.
    ASSERT_EQ(f.Spread.size(), static_cast<std::size_t>(c.Hours + 1));

    // Seeds the real student as run 0 was seeded. It has to happen after the setup and before the
    // first tick, or the draws would fall out of step.
    real.S.Seed(RunSeed(seed, 0));
    // A run that dies is compared up to and including its death hour; the real game is not ticked
    // beyond it.
    const int end = f.DeathHour[0] == NoDeath ? c.Hours : f.DeathHour[0];
    for (int h = 0; h <= end; ++h) {
      // Hour 0 is compared before any tick.
      if (h > 0)
        real.Hour();
      for (int g = 0; g < SeriesCount; ++g) {
        const TSpread &p = f.Spread[static_cast<std::size_t>(h)][static_cast<std::size_t>(g)];
        ASSERT_EQ(p.P50, Value(real.S, static_cast<TSeries>(g))) << "hour " << h << " series " << g;
        ASSERT_EQ(p.P10, p.P50);
        ASSERT_EQ(p.P90, p.P50);
      }
    }
    if (f.DeathHour[0] != NoDeath) {
      // The cause of death is stored as a series number, and that series must be the one standing
      // at 0 in the real game.
      EXPECT_EQ(Value(real.S, static_cast<TSeries>(f.DeathCause[0])), 0);
    }
    // SessionHour is 0 when no session was reached. With one run sitting it, the median mark of a
    // row is simply the mark that run got.
    if (f.SessionHour > 0) {
      ASSERT_EQ(f.Session.Sat, 1);
      for (int row = 1; row <= 5; ++row)
        EXPECT_EQ(f.Session.MedianMark(row), real.S.Marks[1][static_cast<std::size_t>(row)].Mark);
    }
  }
}

// Watches each way a forecast could leak out of its copies: events, hooks, questions to the
// windows, files, the saved state and the random generator.
TEST(Forecast, LeavesTheRealStudentUntouched) {
  TLiving real;
  // Serves only as a second generator with the same seed. Its draws are compared with the real
  // student's at the end, where a single draw taken by the forecast would shift the sequence.
  TStudent twin;
  TEventLog events;
  TRecorder hooks;
  FeedingPlan(real.S);
  real.At(119, 20); // the week ahead holds a session, with its rating entry and saves
  real.S.Seed(99);
  twin.Seed(99);
  // Written before the folder is listed below, so the file is part of the listing that must stay
  // the same.
  const std::string saved = real.Folder / "before.qo";
  real.S.SaveToFile(saved);
  const std::string before = ReadAll(saved);
  const std::string autosave = ReadAll(real.Folder / "autosave.qo");

  hooks.Attach(real.S);
  // Must follow Attach, which installs a scripted draw that fails the test when its script is
  // empty. Without a hook the comparison with the twin reaches the seeded generator.
  real.S.Hooks.Random = nullptr; // the student's own generator
  // Replaces the OnChangeDay handler set by TLiving, so a day change on the real student would be
  // logged as "Day" instead of being carried out.
  events.Attach(real.S);
  std::vector<std::string> asked;
  real.DayChange.Hooks.Info = [&](const std::string &) { asked.push_back("info"); };
  real.DayChange.Hooks.ShowResults = [&] { asked.push_back("results"); };
  real.DayChange.Hooks.ShowRating = [&] { asked.push_back("rating"); };

  const std::vector<std::string> files = real.Folder.List();
  TTempDir here;
  const auto cwd = std::filesystem::current_path();
  // A save under a relative name would land in the current folder, so the forecast is played from
  // an empty one. The setting belongs to the whole process and is put back before the checks,
  // ahead of the folder's removal.
  std::filesystem::current_path(here.Path);
  const TForecast f = Forecast(real.S, {WeekHours, 64, 5});
  const std::string tip = ActionHourText(real.S, 1);
  std::filesystem::current_path(cwd);

  // Guards the checks below: had no run reached the session, the absence of a rating entry would
  // prove nothing.
  EXPECT_GT(f.Session.Sat, 0) << "the runs were to sit the session";
  EXPECT_FALSE(tip.empty());
  EXPECT_TRUE(events.Fired.empty());
  EXPECT_TRUE(hooks.Log.empty());
  EXPECT_TRUE(asked.empty());
  EXPECT_TRUE(here.List().empty()) << "no save, no rating anywhere";
  EXPECT_EQ(real.Folder.List(), files);
  // Saves over the first file only after the listing was compared; equal bytes mean that nothing
  // the save format holds has changed.
  real.S.SaveToFile(saved);
  EXPECT_EQ(ReadAll(saved), before);
  EXPECT_EQ(ReadAll(real.Folder / "autosave.qo"), autosave);
  for (int i = 0; i < 20; ++i)
    ASSERT_EQ(real.S.R(1000), twin.R(1000)) << "draw " << i;
}

// Compares a copy with its source through their save files, then checks a few members directly.
// The state is first moved away from that of a new game, so that a copy left at its starting
// values would show.
TEST(Forecast, TheCopyIsTheWholeGame) {
  TLiving real;
  FeedingPlan(real.S);
  real.At(40, 13);
  real.S.Actions[7]->Bonus = 0;
  real.S.Marks[1][2].Mark = 4;
  real.S.StartAction(20);
  // No CreateActions call is made for the copy, so AssignGame has to leave it with a usable
  // catalogue, including the changed Bonus read below.
  TStudent copy;
  copy.AssignGame(real.S);
  const std::string a = real.Folder / "a.qo", b = real.Folder / "b.qo";
  real.S.SaveToFile(a);
  copy.SaveToFile(b);
  EXPECT_EQ(ReadAll(a), ReadAll(b));
  EXPECT_EQ(copy.CurrentEffect, &TStudent::DoWork);
  EXPECT_EQ(copy.Actions[7]->Bonus, 0);
  EXPECT_EQ(copy.WeekDay, real.S.WeekDay);
  // The source has both of these set by TLiving. They must not come along, since a copy holding
  // them would write the real student's files and read his clock.
  EXPECT_FALSE(copy.OnChangeDay);
  EXPECT_FALSE(copy.Hooks.WallStamp);
}

TEST(Forecast, IdlingWithoutFoodStarvesBeforeItsBound) {
  // Every idle hour costs at least one point of fullness and at most two, and nothing else
  // can fall to 0 from 100 in twenty such hours.
  TLiving real;
  // An empty plan and no hours left of the current action keep anything from feeding him, so
  // idling is all that moves the levels.
  real.S.Plan = {};
  real.S.ActionLeft = 0;
  real.S.CurrentEffect = &TStudent::DoIdle;
  for (auto set :
       {&TStudent::SetHappy, &TStudent::SetBeer, &TStudent::SetHmm, &TStudent::SetHealth})
    (real.S.*set)(100);
  // From 20 points, two an hour reach 0 at hour 10 at the earliest and one an hour at hour 20 at
  // the latest; these are the bounds checked below.
  real.S.SetFood(20);
  const TForecast f = Forecast(real.S, {WeekHours, 256, 3});
  for (int r = 0; r < f.Runs; ++r) {
    EXPECT_EQ(f.DeathCause[static_cast<std::size_t>(r)], static_cast<int>(TSeries::Food));
    EXPECT_GE(f.DeathHour[static_cast<std::size_t>(r)], 10);
    EXPECT_LE(f.DeathHour[static_cast<std::size_t>(r)], 20);
  }
  // Dead is cumulative: its row for hour 20 covers the runs that died at any hour from 10 to 20.
  EXPECT_EQ(f.Dead[20][static_cast<std::size_t>(TSeries::Food)], f.Runs);
  EXPECT_EQ(f.DeadBy(9), 0);
  // A dead run stays in the spread with the level it died at, so by hour 20 even the 90th
  // percentile is 0.
  EXPECT_EQ(f.Spread[20][static_cast<std::size_t>(TSeries::Food)].P90, 0);
  ExpectOrdered(f);
  // Searched for inside the text because the sentence before it names hours that depend on the
  // draws.
  EXPECT_NE(ForecastSentences(f).find("в 100 прогонах из 100 — от голода. Не выживает ни один "
                                      "прогон."),
            std::string::npos);
}

TEST(Forecast, TheDefaultPlanAloneKillsANewStudentWithinTheWeek) {
  TLiving real;
  // Without options a forecast plays 256 runs over a week.
  const TForecast f = Forecast(real.S);
  EXPECT_EQ(f.Runs, 256);
  EXPECT_EQ(f.DeadBy(WeekHours), f.Runs);
  EXPECT_EQ(f.DeadBy(24), 0) << "nobody dies on the first day";
  EXPECT_EQ(f.SessionHour, 0);
  ExpectOrdered(f);
  // Reproducible: the same seed gives the same forecast.
  const TForecast again = Forecast(real.S);
  // Compared run by run, which is stricter than equal totals: two runs that changed places would
  // be noticed.
  EXPECT_EQ(again.DeathHour, f.DeathHour);
  EXPECT_EQ(again.DeathCause, f.DeathCause);
}

TEST(Forecast, AFeedingPlanCarriesHimThroughTheWeek) {
  TLiving real;
  FeedingPlan(real.S);
  const TForecast f = Forecast(real.S);
  EXPECT_EQ(f.DeadBy(WeekHours), 0);
  // The vital levels come first in TSeries, so counting to VitalCount leaves out knowledge and
  // money. With 256 runs the 10th percentile is the 26th smallest value, so at most 25 runs may
  // end at 30 or below.
  for (int g = 0; g < VitalCount; ++g)
    EXPECT_GT(f.Spread[WeekHours][static_cast<std::size_t>(g)].P10, 30) << "series " << g;
  ExpectOrdered(f);
  EXPECT_EQ(ForecastSentences(f), "Студент живёт всю неделю во всех прогонах.");
}

// Takes knowledge at two extremes, where the draws no longer matter and all 128 runs must agree,
// so exact counts can be expected.
TEST(Forecast, TheSessionsVerdictFollowsKnowledge) {
  struct {
    std::int32_t Knowledge;
    bool Expelled;
    int Mark;
  } cases[] = {{0, true, 2}, {120, false, 5}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Knowledge);
    TLiving real;
    FeedingPlan(real.S);
    real.At(119, 12);
    real.S.SetKnowledge(c.Knowledge);
    // From 12:00 on day 119 there are 12 hours to midnight. Used as the horizon, this puts the
    // session on the very last hour, which must still be counted.
    const int hours = HoursToSession(real.S);
    ASSERT_EQ(hours, 12);
    const TForecast f = Forecast(real.S, {hours, 128, 11});
    EXPECT_EQ(f.SessionHour, hours);
    EXPECT_EQ(f.DeadBy(hours), 0);
    EXPECT_EQ(f.Session.Sat, f.Runs);
    EXPECT_EQ(f.Session.Expelled, c.Expelled ? f.Runs : 0);
    for (int row = 1; row <= 5; ++row) {
      EXPECT_EQ(f.Session.MedianMark(row), c.Mark);
      // Marks counts the runs for each row and mark. A full count says that no run got another
      // mark, which the median alone would not show.
      EXPECT_EQ(f.Session.Marks[static_cast<std::size_t>(row)][static_cast<std::size_t>(c.Mark)],
                f.Runs);
    }
    const std::string text = ForecastSentences(f);
    EXPECT_NE(text.find("До сессии студент доживает во всех прогонах."), std::string::npos);
    const std::string m = std::to_string(c.Mark);
    EXPECT_NE(text.find("Ожидаемые оценки на сессии: " + m + ", " + m + ", " + m + ", " + m + ", " +
                        m + "; отчислят с вероятностью " + (c.Expelled ? "100" : "0") + "%."),
              std::string::npos)
        << text;
  }
}

// A run's draws depend on its number and not on the thread playing it, so an uneven split must
// change nothing.
TEST(Forecast, RunsSplitAcrossThreadsGiveTheSameForecast) {
  TLiving real;
  const TForecast whole = Forecast(real.S, {WeekHours, 96, 8});
  TForecaster split(real.S, {WeekHours, 96, 8});
  // The ranges are half open: 0 to 39 and 40 to 95 cover each of the 96 runs exactly once. Both
  // threads are joined before Result reads what they tallied.
  std::thread a([&] { split.Play(0, 40); });
  std::thread b([&] { split.Play(40, 96); });
  a.join();
  b.join();
  const TForecast f = split.Result();
  EXPECT_EQ(f.DeathHour, whole.DeathHour);
  EXPECT_EQ(f.DeathCause, whole.DeathCause);
  // Samples every seventh hour.
  for (int h = 0; h <= WeekHours; h += 7)
    for (int g = 0; g < SeriesCount; ++g)
      EXPECT_EQ(f.Spread[static_cast<std::size_t>(h)][static_cast<std::size_t>(g)].P50,
                whole.Spread[static_cast<std::size_t>(h)][static_cast<std::size_t>(g)].P50);

  // Raised before Play begins, so the call has to report false for unfinished work. With a null
  // flag, as in the last check, there is nothing to cancel it and it reports true.
  std::atomic<bool> cancel{true};
  TForecaster cancelled(real.S, {WeekHours, 96, 8});
  EXPECT_FALSE(cancelled.Play(0, 96, &cancel));
  EXPECT_TRUE(TForecaster(real.S, {WeekHours, 4, 8}).Play(0, 4, nullptr));
}

TEST(Forecast, SentencesOnDeath) {
  struct {
    const char *Name;
    std::function<void(TLiving &)> Setup;
    const char *Expected;
  } cases[] = {
      {"already dead", [](TLiving &l) { l.S.SetHmm(0); }, "Студент умер: игра окончена."},
      {"new student, default plan", [](TLiving &) {}, "Студент может умереть: чаще всего — через "},
      // Two points of fullness an hour at the most.
      {"idling hungry",
       [](TLiving &l) {
         l.S.Plan = {};
         l.S.ActionLeft = 0;
         l.S.CurrentEffect = &TStudent::DoIdle;
         // At one or two points an hour, hunger can come from hour 6 to hour 12. The runs
         // therefore differ, and the wording with a typical and an earliest hour is expected
         // rather than the one for a single shared hour.
         l.S.SetFood(12);
       },
       "Студент может умереть: чаще всего — через "},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Name);
    TLiving real;
    c.Setup(real);
    const std::string text = ForecastSentences(Forecast(real.S));
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // check; the rest of the text depends on the draws.
    EXPECT_EQ(text.rfind(c.Expected, 0), 0u) << text;
  }
}

// The words for forecasts made by hand: the typical death beside the earliest, and the causes
// as shares of the runs.
TEST(Forecast, SentencesOfCraftedForecasts) {
  constexpr int Love = static_cast<int>(TSeries::Hmm), Bored = static_cast<int>(TSeries::Happy),
                Hunger = static_cast<int>(TSeries::Food);
  // Ties go in the death check's order: hunger before boredom.
  struct {
    const char *Name;
    // In the first case 82 is both the middle and the most frequent of the five death hours: 3
    // days 10 hours. The earliest, 66, is 2 days 18 hours. The zeros of the living runs must stay
    // out of both.
    std::vector<int> Hours, Causes; // per run; NoDeath for a run that lives
    const char *Expected;
  } cases[] = {
      {"typical and earliest",
       {66, 82, 82, 90, 100, 0, 0, 0, 0, 0},
       {Love, Love, Bored, Love, Hunger, NoDeath, NoDeath, NoDeath, NoDeath, NoDeath},
       "Студент может умереть: чаще всего — через 3 дня 10 часов; самое раннее — через 2 дня "
       "18 часов. Одна жизнь кончается по-разному: в 30 прогонах из 100 — от недостатка любви, "
       "в 10 из 100 — от голода, в 10 из 100 — от скуки. Живым всю неделю проходит 50 из 100."},
      {"all alike",
       {6, 6},
       {Hunger, Hunger},
       "Студент может умереть через 6 часов. Одна жизнь кончается по-разному: в 100 прогонах "
       "из 100 — от голода. Не выживает ни один прогон."},
      {"one share in a hundred", std::vector<int>(100, 30),
       [] {
         std::vector<int> c(100, NoDeath);
         // All hundred runs carry hour 30 but just this one has a cause, so the cause decides who
         // died: 1 in 100, with 99 alive.
         c[0] = Hunger;
         return c;
       }(),
       "Студент может умереть через 1 день 6 часов. Одна жизнь кончается по-разному: в 1 "
       "прогоне из 100 — от голода. Живым всю неделю проходит 99 из 100."},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Name);
    // Only the run count, the horizon and the two per-run lists are filled in; the sentences have
    // to manage without a spread or a session.
    TForecast f;
    f.Runs = static_cast<int>(c.Causes.size());
    f.Hours = WeekHours;
    f.DeathHour = c.Hours;
    f.DeathCause = c.Causes;
    EXPECT_EQ(ForecastSentences(f), c.Expected);
  }
}

// The verdict leaves the numbers out: deaths at other hours or in other shares are the same
// verdict, and only living or dying changes it.
TEST(Forecast, TheVerdictLeavesTheNumbersOut) {
  constexpr int Hunger = static_cast<int>(TSeries::Food), Love = static_cast<int>(TSeries::Hmm);
  struct {
    const char *Name;
    std::vector<int> Hours, Causes;
    const char *Expected;
  } cases[] = {
      {"one death hour", {6, 6}, {Hunger, Hunger}, "Студент может умереть."},
      {"another death hour", {30, 30}, {Hunger, Hunger}, "Студент может умереть."},
      {"typical and earliest, some live",
       {66, 82, 0},
       {Love, Hunger, NoDeath},
       "Студент может умереть."},
      {"every run lives", {0, 0}, {NoDeath, NoDeath}, "Студент живёт всю неделю во всех прогонах."},
      {"dead at the start", {0, 0}, {Hunger, Hunger}, "Студент умер: игра окончена."},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Name);
    TForecast f;
    f.Runs = static_cast<int>(c.Causes.size());
    f.Hours = WeekHours;
    // An hour of 0 is not enough to tell the outcome: with a cause it means dead at the start,
    // with NoDeath a run that lived.
    f.DeathHour = c.Hours;
    f.DeathCause = c.Causes;
    EXPECT_EQ(ForecastVerdict(f), c.Expected);
  }
  // A forecast without runs has no verdict.
  EXPECT_EQ(ForecastVerdict(TForecast{}), "");
}

TEST(Forecast, WhatAnHourOfAnActionDoes) {
  TLiving real;
  // Noon lies outside both start windows quoted below, 16:00 to 21:00 and 22:00 to 2:00, the
  // second of which crosses midnight.
  real.At(0, 12);
  struct {
    int Action;
    const char *Expected;
  } cases[] = {
      {1, "За час: Настрой +2, Пиво +1…+2, Хм... +2…+3, Здоровье −1…0, Деньги −1\nМожно "
          "начать сейчас."},
      {20, "Деньги +3…+4"},
      {5, "\nСейчас начать нельзя: начинают с 16:00 до 21:00."},
      {3, "\nСейчас начать нельзя: начинают с 22:00 до 2:00."},
      {17, "Жрачка +"},
  };
  for (const auto &c : cases) {
    const std::string text = ActionHourText(real.S, c.Action);
    // Only a part of each text is given. The expected strings use the typographic minus and the
    // one-character ellipsis, so a plain hyphen or three dots would not match.
    EXPECT_NE(text.find(c.Expected), std::string::npos) << c.Action << ": " << text;
  }
  // Action numbers just below and just above the catalogue give an empty text.
  EXPECT_EQ(ActionHourText(real.S, 0), "");
  EXPECT_EQ(ActionHourText(real.S, 24), "");
}

// The spread of the many-run forecast, worked out by hand from one-run forecasts: run r of a
// forecast seeded with `seed` is run 0 of one seeded with seed + r times the seeds' step.
TEST(Forecast, TheSpreadIsTheNearestRankOfEveryRun) {
  constexpr std::uint64_t seed = 77, step = 0x9E3779B97F4A7C15ULL;
  constexpr int runs = 300, hours = 60; // more runs than a thread's tally holds before folding
  TLiving real;
  // Written straight to the field, past the setter. Together with the negative money it makes the
  // tally cope with values outside 0 to 100.
  real.S.Food = 150; // a crafted save's level above 100, until the first meal's setter
  real.S.Money = -40;
  std::vector<TForecast> one;
  // The product soon passes 64 bits; unsigned arithmetic wraps, which is well defined and part of
  // the seed's rule.
  for (int r = 0; r < runs; ++r)
    one.push_back(Forecast(real.S, {hours, 1, seed + step * static_cast<std::uint64_t>(r)}));
  const TForecast whole = Forecast(real.S, {hours, runs, seed});
  // However the 300 runs are shared out among threads, the merged result must be the same.
  for (unsigned threads : {1u, 4u, 15u}) {
    SCOPED_TRACE(threads);
    const TForecast f = PlayForecast(real.S, {hours, runs, seed}, threads);
    EXPECT_EQ(f.DeathHour, whole.DeathHour);
    EXPECT_EQ(f.DeathCause, whole.DeathCause);
    EXPECT_EQ(f.Dead, whole.Dead);
    for (int h = 0; h <= hours; ++h)
      for (int g = 0; g < SeriesCount; ++g) {
        std::vector<std::int32_t> v;
        for (const TForecast &o : one)
          v.push_back(o.Spread[static_cast<std::size_t>(h)][static_cast<std::size_t>(g)].P50);
        // Of 300 sorted values the 10th percentile is the 30th, the median the 150th and the 90th
        // percentile the 270th, hence the indices 29, 149 and 269.
        std::sort(v.begin(), v.end());
        const TSpread &p = f.Spread[static_cast<std::size_t>(h)][static_cast<std::size_t>(g)];
        // Nearest rank: the smallest value with at least p percent of the runs at or below it.
        ASSERT_EQ(p.P10, v[29]) << "hour " << h << " series " << g;
        ASSERT_EQ(p.P50, v[149]) << "hour " << h << " series " << g;
        ASSERT_EQ(p.P90, v[269]) << "hour " << h << " series " << g;
      }
  }
  for (int r = 0; r < runs; ++r)
    ASSERT_EQ(whole.DeathHour[static_cast<std::size_t>(r)],
              one[static_cast<std::size_t>(r)].DeathHour[0]);
}

TEST(Forecast, ASaveAtTheLastDayACountHolds) {
  // The day stops at the largest 32-bit count; the hours go on.
  TLiving real;
  FeedingPlan(real.S);
  // One hour before midnight, so the very first tick would push the day past the 32-bit limit if
  // it were simply increased.
  real.At(INT32_MAX, 23);
  EXPECT_EQ(HoursToSession(real.S), 0);
  const TForecast f = PlayForecast(real.S, {WeekHours, 32, 4}, 4);
  EXPECT_EQ(f.Day, INT32_MAX);
  // As with HoursToSession above, 0 stands for no session ahead.
  EXPECT_EQ(f.SessionHour, 0);
  EXPECT_EQ(f.DeadBy(WeekHours), 0);
  EXPECT_EQ(ForecastSentences(f), "Студент живёт всю неделю во всех прогонах.");
}

} // namespace
