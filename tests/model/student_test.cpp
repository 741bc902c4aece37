// The record, its setters and change events, and the starting values of a new game.
#include <climits>
#include <ostream>
#include <tuple>

#include "model_fixture.h"

namespace {

// One row of the setter table. Set and Field are member pointers, so a single test body covers
// every setter listed; both must belong to the same member, or the check reads a field the call
// never touched.
struct SetterCase {
  const char *Name;
  void (TStudent::*Set)(std::int32_t);
  std::int32_t TStudent::*Field;
  std::int32_t Before, Argument, After;
  // Independent of whether the value moved: Course at 2 set to 6 stays 2 and still fires, while
  // Happy at 50 set to 50 is silent.
  bool Fires;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SetterCase; without it a failing row would be printed as raw bytes.
void PrintTo(const SetterCase &c, std::ostream *o) {
  *o << c.Name << ": " << c.Before << " set to " << c.Argument << " gives " << c.After
     << (c.Fires ? ", fires" : ", no event");
}

class SetterTest : public StudentTest, public ::testing::WithParamInterface<SetterCase> {};

TEST_P(SetterTest, StoresClampsOrRefusesAndFires) {
  const SetterCase &c = GetParam();
  // Before goes straight into the field, past the setter's own checks, and ahead of the log, so
  // the log holds only what the one call below causes.
  S.*c.Field = c.Before;
  TEventLog log;
  log.Attach(S);
  (S.*c.Set)(c.Argument);
  EXPECT_EQ(S.*c.Field, c.After);
  // Only the number of events is compared here; LevelSetterTest compares their names.
  EXPECT_EQ(log.Fired.size(), c.Fires ? 1u : 0u);
}

// Out-of-range arguments end in three ways. Levels and Knowledge are clamped; Day, Course,
// Semester, Money and State keep the old value, yet fire; Hour takes the remainder by 24, so 25
// gives 1 and -1 stays -1, as C++ remainders keep the sign. State takes 23 but refuses 0 and 24.
// The row names become test names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Setters, SetterTest,
    ::testing::Values(
        SetterCase{"HappyBelowZero", &TStudent::SetHappy, &TStudent::Happy, 50, -5, 0, true},
        SetterCase{"HappySame", &TStudent::SetHappy, &TStudent::Happy, 50, 50, 50, false},
        SetterCase{"HealthAbove", &TStudent::SetHealth, &TStudent::Health, 100, 150, 100, true},
        SetterCase{"HealthHundredAtHundred", &TStudent::SetHealth, &TStudent::Health, 100, 100, 100,
                   false},
        SetterCase{"FoodClamped", &TStudent::SetFood, &TStudent::Food, 10, 101, 100, true},
        SetterCase{"BeerClamped", &TStudent::SetBeer, &TStudent::Beer, 10, INT_MIN, 0, true},
        SetterCase{"HmmPlain", &TStudent::SetHmm, &TStudent::Hmm, 10, 42, 42, true},
        SetterCase{"KnowledgeNegative", &TStudent::SetKnowledge, &TStudent::Knowledge, 5, -3, 0,
                   true},
        SetterCase{"KnowledgeUnbounded", &TStudent::SetKnowledge, &TStudent::Knowledge, 5, INT_MAX,
                   INT_MAX, true},
        SetterCase{"KnowledgeSame", &TStudent::SetKnowledge, &TStudent::Knowledge, 5, 5, 5, false},
        SetterCase{"Hour24", &TStudent::SetHour, &TStudent::Hour, 23, 24, 0, true},
        SetterCase{"Hour25", &TStudent::SetHour, &TStudent::Hour, 23, 25, 1, true},
        SetterCase{"HourSameFires", &TStudent::SetHour, &TStudent::Hour, 5, 5, 5, true},
        SetterCase{"HourNegativeKeepsSign", &TStudent::SetHour, &TStudent::Hour, 5, -1, -1, true},
        SetterCase{"DayNegativeRefused", &TStudent::SetDay, &TStudent::Day, 7, -1, 7, true},
        SetterCase{"DaySameFires", &TStudent::SetDay, &TStudent::Day, 7, 7, 7, true},
        SetterCase{"CourseSix", &TStudent::SetCourse, &TStudent::Course, 2, 6, 2, true},
        SetterCase{"CourseFive", &TStudent::SetCourse, &TStudent::Course, 2, 5, 5, true},
        SetterCase{"SemesterZero", &TStudent::SetSemester, &TStudent::Semester, 3, 0, 3, true},
        SetterCase{"SemesterEleven", &TStudent::SetSemester, &TStudent::Semester, 10, 11, 10, true},
        SetterCase{"MoneyNegative", &TStudent::SetMoney, &TStudent::Money, 9, -1, 9, true},
        SetterCase{"MoneyZero", &TStudent::SetMoney, &TStudent::Money, 9, 0, 0, true},
        SetterCase{"DolgAnything", &TStudent::SetDolg, &TStudent::Dolg, 9, -40, -40, true},
        SetterCase{"StateOutside", &TStudent::SetState, &TStudent::State, 9, 24, 9, true},
        SetterCase{"StateZero", &TStudent::SetState, &TStudent::State, 9, 0, 9, true},
        SetterCase{"StateInside", &TStudent::SetState, &TStudent::State, 9, 23, 23, true}),
    [](const auto &p) { return std::string(p.param.Name); });

// The five levels share one rule, so each meets every edge of it: clamped below 0 and above 100,
// kept inside, the bounds themselves kept, and the argument compared before clamping. Each must
// fire its own event and only that one.
struct LevelSetter {
  // Used twice: as the first half of the test name and as the event name expected in the log, so
  // it must match what TEventLog records for this field.
  const char *Name;
  void (TStudent::*Set)(std::int32_t);
  std::int32_t TStudent::*Field;
};

struct LevelEdge {
  const char *Name;
  std::int32_t Before, Argument, After;
  bool Fires;
};

constexpr LevelSetter kLevels[] = {
    {"Happy", &TStudent::SetHappy, &TStudent::Happy},
    {"Food", &TStudent::SetFood, &TStudent::Food},
    {"Health", &TStudent::SetHealth, &TStudent::Health},
    {"Beer", &TStudent::SetBeer, &TStudent::Beer},
    {"Hmm", &TStudent::SetHmm, &TStudent::Hmm},
};

// The last two rows start on a bound and aim past it: 150 at 100 leaves 100 but fires, since 150
// differs from 100. Ten edges times five levels make 50 tests.
constexpr LevelEdge kLevelEdges[] = {
    {"MinusOne", 50, -1, 0, true},
    {"FarBelow", 50, INT_MIN, 0, true},
    {"Zero", 50, 0, 0, true},
    {"Inside", 50, 42, 42, true},
    {"Hundred", 50, 100, 100, true},
    {"HundredOne", 50, 101, 100, true},
    {"FarAbove", 50, INT_MAX, 100, true},
    {"Same", 50, 50, 50, false},
    {"AboveAtHundred", 100, 150, 100, true},
    {"BelowAtZero", 0, -5, 0, true},
};

// The tuple's order, level then edge, must match the order of the generators given to Combine and
// the unpacking in the test body.
class LevelSetterTest : public StudentTest,
                        public ::testing::WithParamInterface<std::tuple<LevelSetter, LevelEdge>> {};

TEST_P(LevelSetterTest, ClampsToZeroToHundredAndFiresItsOwnEvent) {
  const auto &[level, edge] = GetParam();
  S.*level.Field = edge.Before;
  TEventLog log;
  log.Attach(S);
  (S.*level.Set)(edge.Argument);
  EXPECT_EQ(S.*level.Field, edge.After);
  // The whole list is compared, so a second event or one under another name fails, and a silent
  // edge expects an empty list.
  EXPECT_EQ(log.Fired,
            edge.Fires ? std::vector<std::string>{level.Name} : std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelSetterTest,
                         ::testing::Combine(::testing::ValuesIn(kLevels),
                                            ::testing::ValuesIn(kLevelEdges)),
                         [](const auto &p) {
                           // Joins both names, as in HappyMinusOne, which keeps each pair's test
                           // name unique.
                           return std::string(std::get<0>(p.param).Name) +
                                  std::get<1>(p.param).Name;
                         });

TEST_F(StudentTest, LectionsRecomputeLectSleepAndFireItFirst) {
  S.Was = 7;
  TEventLog log;
  log.Attach(S);
  S.SetLections(10);
  EXPECT_EQ(S.Lections, 10);
  // Lections minus Was: 10 - 7 = 3.
  EXPECT_EQ(S.LectSleep, 3);
  EXPECT_EQ(log.Fired, (std::vector<std::string>{"LectSleep", "Lections"}));

  // Drops the first two events so that the next comparison sees only those of SetWas.
  log.Fired.clear();
  S.SetWas(9);
  // The difference would now be 10 - 9 = 1, but it is worked out only when Lections is set, so the
  // 3 stays.
  EXPECT_EQ(S.LectSleep, 3) << "SetWas leaves LectSleep alone";
  EXPECT_EQ(log.Fired, (std::vector<std::string>{"Was"}));
}

TEST_F(StudentTest, LectSleepNeverWraps) {
  S.Was = INT_MIN;
  S.SetLections(INT_MAX);
  // The true difference is 4294967295, which would wrap to -1 in 32 bits; the result is expected
  // to stop at the largest value instead.
  EXPECT_EQ(S.LectSleep, INT_MAX);
}

TEST_F(StudentTest, EventSeesNewValueAndUnassignedEventIsSkipped) {
  // A value the setter is never given here, so 77 proves both that the handler ran and that the
  // money was stored before it did.
  int seen = -1;
  S.OnChangeMoney = [&](TStudent &s) { seen = s.Money; };
  S.SetMoney(77);
  EXPECT_EQ(seen, 77);
  S.OnChangeMoney = nullptr;
  S.SetMoney(78); // no handler: nothing to call
  EXPECT_EQ(S.Money, 78);
}

TEST_F(StudentTest, AltStateIsStoredAsWindows1251AndAlwaysFires) {
  TEventLog log;
  log.Attach(S);
  S.SetAltState("Бездельничает");
  S.SetAltState("Бездельничает");
  EXPECT_EQ(S.AltState.Utf8(), "Бездельничает");
  // Thirteen letters at one byte each; the same text takes 26 bytes in UTF-8.
  EXPECT_EQ(S.AltState.Length, 13);
  EXPECT_EQ(log.Fired.size(), 2u);
}

// Built without the fixture, so these are the values construction alone leaves. Actions[1] is null
// here, whereas the fixture's student has it filled.
TEST(StudentCreate, StartsAtZero) {
  TStudent s;
  EXPECT_EQ(s.Happy, 0);
  EXPECT_EQ(s.Day, 0);
  EXPECT_EQ(s.Hour, 0);
  EXPECT_EQ(s.HourSeconds, 0);
  EXPECT_EQ(s.CurrentEffect, nullptr);
  EXPECT_TRUE(s.Name.Empty());
  EXPECT_FALSE(s.OnChangeDay);
  EXPECT_EQ(s.Actions[1], nullptr);
}

TEST(StudentCreate, RandomStaysInRange) {
  TStudent s;
  EXPECT_EQ(s.R(0), 0);
  EXPECT_EQ(s.R(1), 0);
  for (int i = 0; i < 1000; ++i) {
    // The upper bound is exclusive: R(7) gives 0 to 6. ASSERT ends the test at the first bad draw
    // instead of reporting up to a thousand.
    const int v = s.R(7);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 7);
  }
}

// Nothing here starts a game: the fixture hands over S with these values already in place.
TEST_F(StudentTest, NewGameStartingValues) {
  EXPECT_EQ(S.Happy, 90);
  EXPECT_EQ(S.Food, 90);
  EXPECT_EQ(S.Beer, 80);
  EXPECT_EQ(S.Hmm, 60);
  EXPECT_EQ(S.Health, 90);
  EXPECT_EQ(S.Knowledge, 0);
  EXPECT_EQ(S.Money, 50);
  EXPECT_EQ(S.Dolg, 0);
  EXPECT_EQ(S.Course, 1);
  EXPECT_EQ(S.Semester, 1);
  EXPECT_EQ(S.Was, 0);
  EXPECT_EQ(S.LectSleep, 0);
  EXPECT_EQ(S.Lections, 0);
  EXPECT_EQ(S.State, 9);
  EXPECT_EQ(S.ActionLeft, 7);
  EXPECT_EQ(S.CurrentEffect, &TStudent::DoSleep);
  for (int day = 0; day < 7; ++day) {
    for (int hour = 0; hour < 24; ++hour) {
      // Stays zero for hours no branch below claims: 7 and 15 to 22 on every day, and also 8 to 14
      // on day 0. In a run, the first cell's second number equals the run's length and later cells
      // count up from 1 with a zero first number. Hour 8 holds {23, 7} and hours 9 to 14 hold 1 to
      // 6; hour 23 holds {9, 8} and hours 0 to 6 hold 1 to 7.
      TPlanCell want{};
      if (day != 0 && hour == 8)
        want = {23, 7};
      else if (day != 0 && hour > 8 && hour < 15)
        want = {0, static_cast<std::uint8_t>(hour - 8)};
      else if (hour == 23)
        want = {9, 8};
      else if (hour < 7)
        want = {0, static_cast<std::uint8_t>(hour + 1)};
      EXPECT_EQ(S.Plan[static_cast<size_t>(day)][static_cast<size_t>(hour)], want)
          << "day " << day << " hour " << hour;
    }
  }
}

TEST_F(StudentTest, NewGameEventOrderAndWhatItLeavesAlone) {
  S.Marks[3][2].Subject = TShortString<50>::FromUtf8("Химия");
  S.Marks[3][2].Mark = 4;
  S.Hour = 5;
  S.Day = 17;
  S.Name = TShortString<20>::FromUtf8("Вася");
  S.Actions[1]->Bonus = 0;
  S.Happy = S.Food = S.Beer = S.Hmm = S.Health = 10; // so that every level changes
  TEventLog log;
  log.Attach(S);
  S.NewGame();
  // LectSleep appears twice because SetLections fires it again just before its own event. Was is
  // listed although it was already 0, so it fires even when unchanged.
  EXPECT_EQ(log.Fired, (std::vector<std::string>{"Happy", "Food", "Beer", "Hmm", "Health", "Was",
                                                 "LectSleep", "LectSleep", "Lections", "Money",
                                                 "Dolg", "Course", "Semester", "State"}))
      << "Knowledge is already 0 and does not fire; the day is not set";
  // The mark goes from 4 to 0 while its subject stays, so the record is cleared in part, not
  // replaced.
  EXPECT_EQ(S.Marks[3][2].Mark, 0);
  EXPECT_EQ(S.Marks[3][2].Subject.Utf8(), "Химия");
  EXPECT_EQ(S.Hour, 5);
  EXPECT_EQ(S.Day, 17);
  EXPECT_EQ(S.Name.Utf8(), "Вася");
  EXPECT_EQ(S.Actions[1]->Bonus, 0);
}

// КИТЕП gets the ending "а" in the caption and the other two names get none. An empty student name
// leaves both spaces around it.
TEST(MainCaption, FollowsTheUniversity) {
  struct {
    const char *Name, *Univer, *Caption;
  } cases[] = {{"Бублик", "КИТЕП", "Студент Бублик из КИТЕПа"},
               {"Бублик", "БГУ", "Студент Бублик из БГУ"},
               {"", "БНТУ", "Студент  из БНТУ"}};
  for (const auto &c : cases) {
    TStudent s;
    s.Name = TShortString<20>::FromUtf8(c.Name);
    s.Univer = TShortString<6>::FromUtf8(c.Univer);
    EXPECT_EQ(s.MainCaption(), c.Caption);
  }
}

} // namespace
