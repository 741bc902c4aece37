// The weekly plan: entries across midnight and the week's end, overlaps.
#include "model_fixture.h"

namespace {

// Empties the plan that a new game fills in, so each test knows every filled cell and can count
// them.
struct PlanTest : StudentTest {
  void SetUp() override {
    StudentTest::SetUp();
    for (auto &d : S.Plan)
      d.fill({});
  }
  TPlanCell At(int day, int hour) const {
    return S.Plan[static_cast<size_t>(day)][static_cast<size_t>(hour)];
  }
  // A starting cell holds the action and its length, a continuation cell action 0 and its distance
  // from the start. Hours is nonzero in both, so this counts occupied hours.
  int FilledCells() const {
    int n = 0;
    for (const auto &d : S.Plan)
      for (const auto &c : d)
        n += c.Hours != 0;
    return n;
  }
};

// Offsets count hours from 0:00 of the given day and are rounded down, not towards zero: -1 is
// 23:00 of the day before, and day 0 wraps back to 6.
TEST(PlanArithmetic, DayAndHourOfAnOffset) {
  struct {
    int Day, Offset, WantDay, WantHour;
  } cases[] = {{6, 24, 0, 0},  {0, -1, 6, 23}, {3, 23, 3, 23}, {3, 0, 3, 0},
               {3, -24, 2, 0}, {3, 47, 4, 23}, {6, 25, 0, 1},  {0, -24, 6, 0}};
  for (const auto &c : cases) {
    EXPECT_EQ(TStudent::PlanDay(c.Day, c.Offset), c.WantDay) << c.Day << " " << c.Offset;
    EXPECT_EQ(TStudent::PlanHour(c.Offset), c.WantHour) << c.Offset;
  }
}

TEST(PlanArithmetic, FarOffsetsStayInsideTheWeek) {
  // A damaged save may hold continuation cells far from any start.
  EXPECT_EQ(TStudent::PlanDay(0, -250), 3); // 250 hours back from Sunday 0:00: Wednesday
  // -250 is -11 days plus 14 hours. Eleven days back from day 0 is day 3 after wrapping by 7.
  EXPECT_EQ(TStudent::PlanHour(-250), 14);
  EXPECT_EQ(TStudent::PlanDay(2, 300), 0);
}

TEST_F(PlanTest, SaturdayNightRunsIntoSunday) {
  S.PlanAction(6, 23, 9, 8);
  EXPECT_EQ(At(6, 23), (TPlanCell{9, 8}));
  for (int k = 1; k <= 7; ++k)
    EXPECT_EQ(At(0, k - 1), (TPlanCell{0, static_cast<std::uint8_t>(k)}));
  EXPECT_EQ(FilledCells(), 8);
}

TEST_F(PlanTest, RowsOfADayBeginWithTheEntryCarriedOverFromTheNightBefore) {
  S.PlanAction(0, 22, Act::Disco, 5); // Sunday 22:00 to Monday 3:00
  S.PlanAction(1, 8, Act::Lectures, 7);
  S.PlanAction(1, 20, Act::Party, 8); // on into Tuesday: shown up to 24:00 on Monday
  // A row keeps the entry's true start, then gives the hours it covers on the day asked for. 20:00
  // plus 8 hours is 28, cut to 24 here, with 0 to 4 left for Tuesday.
  const std::vector<TDayRow> monday = {
      {0, 22, Act::Disco, 0, 3}, {1, 8, Act::Lectures, 8, 15}, {1, 20, Act::Party, 20, 24}};
  EXPECT_EQ(S.DayRows(1), monday);
  const std::vector<TDayRow> tuesday = {{1, 20, Act::Party, 0, 4}};
  EXPECT_EQ(S.DayRows(2), tuesday);
  EXPECT_TRUE(S.DayRows(4).empty());
}

TEST_F(PlanTest, NewEntryInsideAnOldOneRemovesItWhole) {
  S.PlanAction(0, 23, 9, 8); // Sunday 23:00 .. Monday 6:00
  S.PlanAction(1, 3, 12, 2); // Monday 3:00 lies inside it
  EXPECT_EQ(At(0, 23), (TPlanCell{}));
  EXPECT_EQ(At(1, 0), (TPlanCell{}));
  EXPECT_EQ(At(1, 3), (TPlanCell{12, 2}));
  EXPECT_EQ(At(1, 4), (TPlanCell{0, 1}));
  EXPECT_EQ(At(1, 6), (TPlanCell{}));
  EXPECT_EQ(FilledCells(), 2);
}

// The new entry covers 8 to 10 and so overwrites the older one's start at 10. Cells 11 to 13 keep
// their distances 1 to 3 but no longer have an action to begin.
TEST_F(PlanTest, LaterEntryLosesItsStartAndNeverBegins) {
  S.PlanAction(2, 10, 20, 4);
  S.PlanAction(2, 8, 7, 3);
  const TPlanCell want[] = {{7, 3}, {0, 1}, {0, 2}, {0, 1}, {0, 2}, {0, 3}};
  for (int h = 8; h <= 13; ++h)
    EXPECT_EQ(At(2, h), want[h - 8]) << h;
}

TEST_F(PlanTest, UnplanEmptyCellAndLengthOne) {
  S.UnplanAction(4, 4);
  EXPECT_EQ(FilledCells(), 0);
  S.PlanAction(4, 4, 15, 1);
  EXPECT_EQ(At(4, 4), (TPlanCell{15, 1}));
  EXPECT_EQ(FilledCells(), 1);
}

TEST_F(StudentTest, ClearingMondayHourByHour) {
  for (int h = 0; h < 24; ++h)
    S.UnplanAction(1, h);
  for (int h = 0; h < 24; ++h)
    EXPECT_EQ(S.Plan[1][static_cast<size_t>(h)], (TPlanCell{})) << h;
  for (int h = 0; h < 7; ++h)
    EXPECT_EQ(S.Plan[2][static_cast<size_t>(h)], (TPlanCell{})) << "Tuesday " << h;
  // Emptying Monday's first hours does not reach back to the start on the evening before, which
  // keeps its full length of 8.
  EXPECT_EQ(S.Plan[0][23], (TPlanCell{9, 8})) << "Sunday's sleep start stays";
  EXPECT_EQ(S.Plan[2][8], (TPlanCell{23, 7}));
}

} // namespace
