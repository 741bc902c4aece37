// The hourly effects: what each routine changes, and exactly which draws it makes, in order.
#include <climits>
#include <ostream>

#include "model_fixture.h"

namespace {

// Everything an effect may change besides the bonus, ActionLeft and AltState.
struct TLevels {
  // The defaults are a neutral student, far from the limits 0 and 100. A case names just the
  // fields it needs, and an unnamed field of After means this default. A case that starts with
  // Money 2 therefore has to say Money 2 in After as well, even when nothing is spent.
  std::int32_t Happy = 50, Food = 50, Health = 50, Beer = 50, Hmm = 50;
  std::int32_t Knowledge = 10, Money = 50, Dolg = 0, Was = 0;
  friend bool operator==(const TLevels &, const TLevels &) = default;
  friend std::ostream &operator<<(std::ostream &o, const TLevels &l) {
    return o << "{Happy " << l.Happy << ", Food " << l.Food << ", Health " << l.Health << ", Beer "
             << l.Beer << ", Hmm " << l.Hmm << ", Knowledge " << l.Knowledge << ", Money "
             << l.Money << ", Dolg " << l.Dolg << ", Was " << l.Was << "}";
  }
};

// Assigns the fields directly, so no change event fires. The event-order test relies on this when
// it calls Put after attaching its log.
void Put(TStudent &s, const TLevels &l) {
  s.Happy = l.Happy;
  s.Food = l.Food;
  s.Health = l.Health;
  s.Beer = l.Beer;
  s.Hmm = l.Hmm;
  s.Knowledge = l.Knowledge;
  s.Money = l.Money;
  s.Dolg = l.Dolg;
  s.Was = l.Was;
}

// Fills TLevels by position: the list must stay in the order of the declaration, or values would
// land in the wrong fields without a compile error.
TLevels Get(const TStudent &s) {
  return {s.Happy, s.Food, s.Health, s.Beer, s.Hmm, s.Knowledge, s.Money, s.Dolg, s.Was};
}

// The action whose routine this is, for the four effects that spend their own bonus.
TAction *Owner(TStudent &s, TEffect e) {
  // Finds the action by comparing routines and takes the first match. A routine that belongs to no
  // action gives null, and the caller then leaves out the bonus.
  for (int n = 1; n <= 23; ++n)
    if (s.Actions[static_cast<std::size_t>(n)]->Effect == e)
      return s.Actions[static_cast<std::size_t>(n)].get();
  return nullptr;
}

void Append(TRecorder &rec, const std::vector<int> &draws) {
  rec.Draws.insert(rec.Draws.end(), draws.begin(), draws.end());
}

std::vector<int> Repeat(const std::vector<int> &hour, int times) {
  std::vector<int> all;
  for (int i = 0; i < times; ++i)
    all.insert(all.end(), hour.begin(), hour.end());
  return all;
}

const std::string Idle = "picture big/raznoe.jpg";

// Designated initializers have to follow the declaration order, so a new field's place here fixes
// its place in the table. Fields left out keep the defaults below.
struct EffectCase {
  const char *Name;
  TEffect Effect;
  int Left = 1; // ActionLeft while the routine runs
  std::uint8_t Bonus = 2;
  TLevels Before{};
  std::vector<int> Draws{};
  std::vector<int> Asked{}; // the n of every R(n) in order; R(0) and R(1) never reach the hook
  TLevels After{};
  // Zero is a real result for both this and the bonus, which is why the mark for no change is
  // negative.
  int LeftAfter = -1;  // -1: unchanged
  int BonusAfter = -1; // -1: unchanged
  std::string AltState{};
  std::vector<std::string> Log{};
  // The internet cases depend on these two defaults: on Monday at 10:00 an hour online costs 3, so
  // 50 becomes 47.
  std::uint8_t WeekDay = 1;
  std::int32_t Hour = 10;
};

void PrintTo(const EffectCase &c, std::ostream *o) { *o << c.Name; }

class EffectTest : public StudentTest, public ::testing::WithParamInterface<EffectCase> {};

// Calls the routine directly instead of ticking, so ActionLeft holds exactly the value under test
// and the plan cannot put another action in its place.
TEST_P(EffectTest, OneHour) {
  const EffectCase &c = GetParam();
  Put(S, c.Before);
  S.ActionLeft = static_cast<std::uint8_t>(c.Left);
  S.WeekDay = c.WeekDay;
  S.Hour = c.Hour;
  // Set for whichever action owns the routine, including those that do not spend a bonus: their
  // cases then prove that it stays as it was.
  TAction *own = Owner(S, c.Effect);
  if (own)
    own->Bonus = c.Bonus;
  Append(Rec, c.Draws);

  (S.*c.Effect)();

  // The ranges asked for show the number and order of the draws, and the empty queue below shows
  // that no scripted draw was left over. An extra or missing draw would shift the random numbers
  // that later steps receive.
  EXPECT_EQ(Rec.Asked, c.Asked);
  EXPECT_TRUE(Rec.Draws.empty()) << Rec.Draws.size() << " scripted draws not made";
  EXPECT_EQ(Get(S), c.After);
  EXPECT_EQ(S.ActionLeft, c.LeftAfter < 0 ? c.Left : c.LeftAfter);
  if (own) {
    EXPECT_EQ(own->Bonus, c.BonusAfter < 0 ? c.Bonus : c.BonusAfter);
  }
  EXPECT_EQ(S.AltState.Utf8(), c.AltState);
  EXPECT_EQ(Rec.Log, c.Log);
}

constexpr std::int32_t Max = INT32_MAX;

// Several cases sit on both sides of a limit. Beer with money 3 runs and leaves 0, with 2 it
// changes nothing; cinema needs 6 and vodka 5. The guard cases script no draws and expect none, so
// a draw made ahead of the guard fails. Levels stop at 100 and 0: mood 99 + 3 gives 100, love 1 -
// 2 gives 0. The hospital cases match a fifth of the missing health, rounded: 50 gains 10, 87
// gains 2.6 as 3, 93 gains 1.4 as 1.
const EffectCase kEffects[] = {
    // Party: beer only while there is money for it; the bonus adds to mood and love.
    {.Name = "PartyMidRun",
     .Effect = &TStudent::DoParty,
     .Draws = {1, 1, 1, 0},
     .Asked = {2, 2, 2, 2},
     .After = {.Happy = 53, .Health = 49, .Beer = 52, .Hmm = 52, .Money = 49}},
    {.Name = "PartyLastHourWithoutBeerMoney",
     .Effect = &TStudent::DoParty,
     .Left = 0,
     .Bonus = 1,
     .Before = {.Money = 2},
     .Draws = {1, 1, 1},
     .Asked = {2, 2, 2},
     .After = {.Happy = 52, .Health = 49, .Hmm = 52, .Money = 2},
     .BonusAfter = 0},

    {.Name = "Girls",
     .Effect = &TStudent::DoGirls,
     .Draws = {1, 0, 1, 1},
     .Asked = {2, 2, 2, 2},
     .After = {.Happy = 52, .Beer = 53, .Hmm = 53, .Money = 46}},
    {.Name = "GirlsWithoutMoney",
     .Effect = &TStudent::DoGirls,
     .Before = {.Money = 0},
     .Draws = {1, 1},
     .Asked = {2, 2},
     .After = {.Happy = 53, .Hmm = 53, .Money = 0}},
    {.Name = "GirlsUnaffordableDeductionSkipped",
     .Effect = &TStudent::DoGirls,
     .Before = {.Money = 3},
     .Draws = {0, 0, 0, 1},
     .Asked = {2, 2, 2, 2},
     .After = {.Happy = 52, .Beer = 52, .Hmm = 52, .Money = 3}},

    {.Name = "DiscoEverythingHappens",
     .Effect = &TStudent::DoDisco,
     .Draws = {2, 1, 0, 1, 0},
     .Asked = {3, 2, 3, 2, 2},
     .After = {.Happy = 59, .Food = 49, .Beer = 52, .Hmm = 71, .Money = 37}},
    {.Name = "DiscoNoLuck",
     .Effect = &TStudent::DoDisco,
     .Draws = {0, 0, 1, 1},
     .Asked = {3, 2, 3, 2},
     .After = {.Happy = 52, .Money = 49}},
    {.Name = "DiscoLoveAt60DrawsNoAcquaintance",
     .Effect = &TStudent::DoDisco,
     .Before = {.Hmm = 60},
     .Draws = {0, 0, 1},
     .Asked = {3, 2, 3},
     .After = {.Happy = 52, .Hmm = 60, .Money = 49}},
    {.Name = "DiscoMoney10DrawsNoAcquaintance",
     .Effect = &TStudent::DoDisco,
     .Before = {.Money = 10},
     .Draws = {0, 0, 0, 0},
     .Asked = {3, 2, 3, 2},
     .After = {.Happy = 52, .Beer = 51, .Money = 7}},
    {.Name = "DiscoWithoutMoney",
     .Effect = &TStudent::DoDisco,
     .Before = {.Money = 0},
     .Draws = {0, 0, 0},
     .Asked = {3, 2, 3},
     .After = {.Happy = 52, .Money = 0}},

    {.Name = "NightWalkMugged",
     .Effect = &TStudent::DoNightWalk,
     .Draws = {4, 0, 39},
     .Asked = {5, 7, 40},
     .After = {.Happy = 56, .Health = 11}},
    {.Name = "NightWalkQuiet",
     .Effect = &TStudent::DoNightWalk,
     .Draws = {0, 6},
     .Asked = {5, 7},
     .After = {.Happy = 52}},

    {.Name = "Cinema",
     .Effect = &TStudent::DoCinema,
     .Before = {.Money = 6},
     .Draws = {1, 1, 1, 2},
     .Asked = {2, 2, 2, 3},
     .After = {.Happy = 54, .Food = 48, .Hmm = 52, .Money = 3}},
    {.Name = "CinemaMoney5Guard",
     .Effect = &TStudent::DoCinema,
     .Before = {.Money = 5},
     .After = {.Money = 5}},
    {.Name = "RaisedFrom99By3Gives100",
     .Effect = &TStudent::DoCinema,
     .Before = {.Happy = 99},
     .Draws = {0, 0, 0, 0},
     .Asked = {2, 2, 2, 3},
     .After = {.Happy = 100, .Food = 49, .Money = 48}},

    {.Name = "Date",
     .Effect = &TStudent::DoDate,
     .Draws = {4, 1, 2},
     .Asked = {5, 2, 3},
     .After = {.Happy = 54, .Food = 46, .Hmm = 59, .Money = 49}},
    {.Name = "DateWithoutMoney",
     .Effect = &TStudent::DoDate,
     .Before = {.Money = 0},
     .Draws = {0, 0, 0},
     .Asked = {5, 2, 3},
     .After = {.Happy = 53, .Food = 48, .Hmm = 55, .Money = 0}},

    {.Name = "MusicMakesHungry",
     .Effect = &TStudent::DoMusic,
     .Draws = {1, 0, 1},
     .Asked = {2, 2, 2},
     .After = {.Happy = 53, .Food = 49}},
    {.Name = "MusicLastHourMakesThirsty",
     .Effect = &TStudent::DoMusic,
     .Left = 0,
     .Bonus = 1,
     .Draws = {0, 1, 1},
     .Asked = {2, 2, 2},
     .After = {.Happy = 51, .Beer = 49},
     .BonusAfter = 0},

    {.Name = "InternetVirus",
     .Effect = &TStudent::DoInternet,
     .Draws = {4, 0, 0, 4},
     .Asked = {5, 10, 5, 5},
     .After = {.Happy = 46, .Hmm = 54, .Money = 47},
     .AltState = "Борется с вирусом"},
    {.Name = "InternetQuiet",
     .Effect = &TStudent::DoInternet,
     .Draws = {0, 1, 1},
     .Asked = {5, 10, 5},
     .After = {.Happy = 52, .Money = 47}},
    {.Name = "InternetMoney5Guard",
     .Effect = &TStudent::DoInternet,
     .Before = {.Money = 5},
     .After = {.Money = 5}},

    {.Name = "SleepWell",
     .Effect = &TStudent::DoSleep,
     .Draws = {1, 8, 2},
     .Asked = {2, 9, 3},
     .After = {.Happy = 54, .Health = 51, .Hmm = 51}},
    {.Name = "SleepBadly",
     .Effect = &TStudent::DoSleep,
     .Draws = {0, 0, 0},
     .Asked = {2, 9, 3},
     .After = {.Happy = 46, .Hmm = 49}},

    {.Name = "HospitalHealth50",
     .Effect = &TStudent::DoHospital,
     .Draws = {1, 1, 0},
     .Asked = {2, 2, 3},
     .After = {.Food = 49, .Health = 60, .Beer = 51, .Hmm = 49}},
    {.Name = "HospitalRoundsUp",
     .Effect = &TStudent::DoHospital,
     .Before = {.Health = 87},
     .Draws = {0, 0, 1},
     .Asked = {2, 2, 3},
     .After = {.Health = 90}},
    {.Name = "HospitalRoundsDown",
     .Effect = &TStudent::DoHospital,
     .Before = {.Health = 93},
     .Draws = {0, 0, 1},
     .Asked = {2, 2, 3},
     .After = {.Health = 94}},

    {.Name = "LibraryEvenHour",
     .Effect = &TStudent::DoLibrary,
     .Left = 2,
     .Draws = {1, 1, 0},
     .Asked = {2, 2, 2},
     .After = {.Happy = 48, .Beer = 51, .Hmm = 49, .Knowledge = 11, .Money = 47}},
    {.Name = "LibraryOddHourNoMoney",
     .Effect = &TStudent::DoLibrary,
     .Before = {.Money = 2},
     .Draws = {0, 1},
     .Asked = {2, 2},
     .After = {.Happy = 49, .Hmm = 48, .Money = 2}},

    {.Name = "CopyNotesLastHour",
     .Effect = &TStudent::DoCopyNotes,
     .Left = 0,
     .Draws = {4, 1, 1},
     .Asked = {5, 2, 2},
     .After = {.Happy = 44, .Health = 48, .Beer = 49, .Knowledge = 11}},
    {.Name = "CopyNotesOddHour",
     .Effect = &TStudent::DoCopyNotes,
     .Draws = {0, 0, 0},
     .Asked = {5, 2, 2},
     .After = {.Happy = 48, .Health = 49}},

    {.Name = "BeerMidRun",
     .Effect = &TStudent::DoBeer,
     .Before = {.Money = 3},
     .Draws = {1, 8, 1, 1},
     .Asked = {2, 9, 2, 2},
     .After = {.Happy = 58, .Food = 51, .Health = 49, .Beer = 55, .Money = 0}},
    {.Name = "BeerLastHourSaddens",
     .Effect = &TStudent::DoBeer,
     .Left = 0,
     .Draws = {0, 8, 0, 0},
     .Asked = {2, 9, 2, 2},
     .After = {.Happy = 42, .Beer = 54, .Money = 47}},
    {.Name = "BeerMoney2Guard",
     .Effect = &TStudent::DoBeer,
     .Before = {.Money = 2},
     .After = {.Money = 2}},

    {.Name = "VodkaFirstOfFourHours",
     .Effect = &TStudent::DoVodka,
     .Left = 3,
     .Before = {.Money = 5},
     .Draws = {4, 3, 1, 1},
     .Asked = {5, 4, 2, 2},
     .After = {.Happy = 53, .Food = 49, .Health = 48, .Beer = 60, .Money = 0}},
    {.Name = "VodkaLastHour",
     .Effect = &TStudent::DoVodka,
     .Left = 0,
     .Draws = {0, 3, 0, 0},
     .Asked = {5, 4, 2, 2},
     .After = {.Happy = 44, .Health = 49, .Beer = 56, .Money = 45}},
    {.Name = "VodkaMoney4Guard",
     .Effect = &TStudent::DoVodka,
     .Before = {.Money = 4},
     .After = {.Money = 4}},

    {.Name = "Spirit",
     .Effect = &TStudent::DoSpirit,
     .Left = 0,
     .Before = {.Money = 1},
     .Draws = {69, 0, 1},
     .Asked = {70, 50, 2},
     .After = {.Happy = 85, .Health = 26, .Knowledge = 9, .Money = 0}},
    {.Name = "SpiritWithoutMoneyGuard",
     .Effect = &TStudent::DoSpirit,
     .Before = {.Money = 0},
     .After = {.Money = 0}},

    {.Name = "VisitFriendFullBonus",
     .Effect = &TStudent::DoVisitFriend,
     .Left = 2,
     .Draws = {4, 1},
     .Asked = {5, 2},
     .After = {.Food = 58, .Health = 51}},
    {.Name = "VisitFriendFourHoursBeforeTheEnd",
     .Effect = &TStudent::DoVisitFriend,
     .Left = 4,
     .Draws = {0, 0},
     .Asked = {5, 2},
     .After = {.Food = 54},
     .BonusAfter = 1},
    {.Name = "VisitFriendBonus1DrawsNoHealth",
     .Effect = &TStudent::DoVisitFriend,
     .Left = 0,
     .Bonus = 1,
     .Draws = {2},
     .Asked = {3},
     .After = {.Food = 54},
     .BonusAfter = 0},
    {.Name = "VisitFriendBonus0GivesNothing",
     .Effect = &TStudent::DoVisitFriend,
     .Left = 0,
     .Bonus = 0,
     .After = {}},

    {.Name = "EatHome",
     .Effect = &TStudent::DoEatHome,
     .Before = {.Money = 2},
     .Draws = {4, 1},
     .Asked = {5, 2},
     .After = {.Food = 56, .Health = 51, .Money = 0}},
    {.Name = "EatHomeWithoutMoneyGuard",
     .Effect = &TStudent::DoEatHome,
     .Before = {.Money = 0},
     .After = {.Money = 0}},

    {.Name = "Wash",
     .Effect = &TStudent::DoWash,
     .Draws = {2, 1, 1, 1},
     .Asked = {3, 2, 2, 2},
     .After = {.Happy = 52, .Food = 53, .Health = 51, .Beer = 49}},

    {.Name = "CallParentsDrunk",
     .Effect = &TStudent::DoCallParents,
     .Before = {.Beer = 91},
     .Draws = {5},
     .Asked = {6},
     .After = {.Happy = 52, .Beer = 91, .Money = 59}},
    {.Name = "CallParentsLastHourBonus1",
     .Effect = &TStudent::DoCallParents,
     .Left = 0,
     .Bonus = 1,
     .Before = {.Beer = 90},
     .Draws = {2},
     .Asked = {3},
     .After = {.Beer = 90, .Money = 54},
     .BonusAfter = 0},
    {.Name = "CallParentsBonus0OnlyMood",
     .Effect = &TStudent::DoCallParents,
     .Left = 0,
     .Bonus = 0,
     .Before = {.Beer = 95},
     .After = {.Happy = 52, .Beer = 95}},

    {.Name = "WorkPayHour",
     .Effect = &TStudent::DoWork,
     .Left = 4,
     .Draws = {1, 1, 1},
     .Asked = {2, 2, 2},
     .After = {.Happy = 47, .Health = 48, .Money = 64}},
    {.Name = "WorkUnpaidHour",
     .Effect = &TStudent::DoWork,
     .Left = 3,
     .Draws = {0, 0},
     .Asked = {2, 2},
     .After = {.Happy = 48, .Health = 49}},

    // round(9 * 50 / 100) = round(4.5) = 4
    {.Name = "BorrowLentAtHealth50",
     .Effect = &TStudent::DoBorrow,
     .Left = 2,
     .Draws = {0, 9, 0, 1, 1, 1, 1},
     .Asked = {5, 10, 5, 2, 2, 2, 2},
     .After = {.Happy = 53, .Food = 49, .Beer = 54, .Hmm = 49, .Money = 64, .Dolg = 19},
     .LeftAfter = 0},
    {.Name = "BorrowLentAtHealth100",
     .Effect = &TStudent::DoBorrow,
     .Before = {.Health = 100},
     .Draws = {0, 0, 4, 0, 0, 0, 0},
     .Asked = {5, 10, 5, 2, 2, 2, 2},
     .After = {.Happy = 63, .Health = 100, .Beer = 55, .Money = 55, .Dolg = 10},
     .LeftAfter = 0},
    {.Name = "BorrowRefused",
     .Effect = &TStudent::DoBorrow,
     .Left = 2,
     .Draws = {1, 1, 1, 1, 1},
     .Asked = {5, 2, 2, 2, 2},
     .After = {.Happy = 49, .Food = 49, .Beer = 49, .Hmm = 49}},

    {.Name = "Repay",
     .Effect = &TStudent::DoRepay,
     .Before = {.Dolg = 10},
     .After = {.Happy = 45, .Money = 40}},
    {.Name = "RepayDebtEqualToMoneyGuard",
     .Effect = &TStudent::DoRepay,
     .Before = {.Money = 10, .Dolg = 10},
     .After = {.Money = 10, .Dolg = 10}},
    {.Name = "RepayNoDebt",
     .Effect = &TStudent::DoRepay,
     .Before = {.Happy = 5, .Money = 5},
     .After = {.Happy = 4, .Money = 5}},

    {.Name = "LecturesKnowledgeHour",
     .Effect = &TStudent::DoLectures,
     .Left = 2,
     .Draws = {3, 2, 1},
     .Asked = {4, 3, 2},
     .After = {.Happy = 51, .Food = 49, .Hmm = 51, .Knowledge = 11}},
    {.Name = "LecturesOddHourAttends",
     .Effect = &TStudent::DoLectures,
     .Draws = {0, 0, 0},
     .Asked = {4, 3, 2},
     .After = {.Happy = 48, .Hmm = 49, .Was = 1}},
    {.Name = "LecturesLastHourAttends",
     .Effect = &TStudent::DoLectures,
     .Left = 0,
     .Draws = {2, 1, 0},
     .Asked = {4, 3, 2},
     .After = {.Was = 1}},

    // Both draws of the beer step are made, R(4) first, even when the product is 0.
    {.Name = "IdleHungryCostsHealth",
     .Effect = &TStudent::DoIdle,
     .Before = {.Food = 30},
     .Draws = {1, 3, 1, 1, 1},
     .Asked = {2, 4, 2, 2, 2},
     .After = {.Happy = 48, .Food = 28, .Health = 49, .Beer = 46, .Hmm = 48},
     .AltState = "Бездельничает",
     .Log = {Idle}},
    {.Name = "IdleFedKeepsHealth",
     .Effect = &TStudent::DoIdle,
     .Before = {.Food = 31},
     .Draws = {0, 3, 0, 0, 0},
     .Asked = {2, 4, 2, 2, 2},
     .After = {.Happy = 49, .Food = 30, .Beer = 49, .Hmm = 49},
     .AltState = "Бездельничает",
     .Log = {Idle}},
    {.Name = "LoweredFrom1By2Gives0",
     .Effect = &TStudent::DoIdle,
     .Before = {.Hmm = 1},
     .Draws = {0, 0, 0, 1, 0},
     .Asked = {2, 4, 2, 2, 2},
     .After = {.Happy = 49, .Food = 49, .Beer = 49, .Hmm = 0},
     .AltState = "Бездельничает",
     .Log = {Idle}},

    // A crafted save may hold values at the edge of the range: sums saturate, never wrap.
    {.Name = "HugeMoneyCallParents",
     .Effect = &TStudent::DoCallParents,
     .Before = {.Money = Max - 3},
     .Draws = {5},
     .Asked = {6},
     .After = {.Money = Max}},
    {.Name = "HugeMoneyWorkPay",
     .Effect = &TStudent::DoWork,
     .Left = 0,
     .Before = {.Money = Max - 5},
     .Draws = {0, 0, 1},
     .Asked = {2, 2, 2},
     .After = {.Happy = 48, .Health = 49, .Money = Max}},
    {.Name = "HugeDebtAndMoneyBorrow",
     .Effect = &TStudent::DoBorrow,
     .Before = {.Money = Max, .Dolg = Max},
     .Draws = {0, 9, 0, 0, 0, 0, 0},
     .Asked = {5, 10, 5, 2, 2, 2, 2},
     .After = {.Happy = 54, .Beer = 55, .Money = Max, .Dolg = Max},
     .LeftAfter = 0},
    {.Name = "HugeNegativeDebtRepay",
     .Effect = &TStudent::DoRepay,
     .Before = {.Money = 0, .Dolg = INT32_MIN},
     .After = {.Happy = 45, .Money = Max}},
    {.Name = "HugeKnowledgeLectures",
     .Effect = &TStudent::DoLectures,
     .Left = 2,
     .Before = {.Knowledge = Max},
     .Draws = {2, 1, 0},
     .Asked = {4, 3, 2},
     .After = {.Knowledge = Max}},
};

INSTANTIATE_TEST_SUITE_P(Effects, EffectTest, ::testing::ValuesIn(kEffects),
                         [](const auto &p) { return std::string(p.param.Name); });

// The price of an hour online by week day and hour.
TEST_F(StudentTest, InternetPriceByWeekDayAndHour) {
  // The cases fit these tariffs. On Monday to Friday an hour costs 2 from 2:00, 3 from 8:00 and 4
  // from 20:00 through 1:00; at weekends it costs 1 from 2:00 and 2 from 9:00 through 1:00. The
  // week day is the calendar one, so 0:00 on Monday already costs 4 although 23:00 on Sunday costs
  // 2.
  struct {
    std::uint8_t WeekDay;
    std::int32_t Hour;
    int Price;
  } const cases[] = {
      {6, 3, 1}, {1, 10, 3}, {1, 22, 4}, {0, 23, 2}, {1, 0, 4},  {5, 1, 4},  {1, 2, 2}, {3, 7, 2},
      {1, 8, 3}, {2, 9, 3},  {4, 19, 3}, {1, 20, 4}, {5, 23, 4}, {6, 0, 2},  {0, 1, 2}, {0, 2, 1},
      {6, 7, 1}, {6, 8, 1},  {0, 8, 1},  {0, 9, 2},  {6, 19, 2}, {6, 20, 2},
  };
  for (const auto &c : cases) {
    // Refilled for each case, since the price is read off as the difference from 50 and the
    // routine does nothing at money 5.
    S.Money = 50;
    S.WeekDay = c.WeekDay;
    S.Hour = c.Hour;
    // With 1 as the second and third draw neither chance event happens, so there is no fourth
    // draw.
    Rec.Script({0, 1, 1});
    S.DoInternet();
    // The conversion to int is needed because an 8-bit value would be printed as a character.
    EXPECT_EQ(S.Money, 50 - c.Price) << "week day " << int{c.WeekDay} << ", hour " << c.Hour;
  }
}

// The rounding is done on the nine tenths that remain: 5 gives 4.5 and so 4, 15 gives 13.5 and so
// 14. Rounding the tenth and then subtracting it would differ, as 5 - round(0.5) leaves 5.
TEST_F(StudentTest, RepayCutsMoodByATenthRoundingHalvesToEven) {
  const struct {
    std::int32_t Happy, After;
  } cases[] = {{1, 1},   {5, 4},   {15, 14}, {25, 22}, {35, 32},  {45, 40}, {55, 50},
               {65, 58}, {75, 68}, {85, 76}, {95, 86}, {100, 90}, {0, 0}};
  for (const auto &c : cases) {
    S.Happy = c.Happy;
    // The routine acts when money exceeds the debt, so 5 against 0 gets past its guard while
    // nothing is paid.
    S.Money = 5;
    S.Dolg = 0;
    S.DoRepay();
    EXPECT_EQ(S.Happy, c.After) << "from " << c.Happy;
  }
}

// Each change goes through its setter, in the written order, reading the value of that moment.
TEST_F(StudentTest, EffectsChangeTheFieldsInTheWrittenOrder) {
  TEventLog events;
  events.Attach(S);
  std::vector<std::string> &fired = events.Fired;

  Put(S, {});
  Rec.Script({2, 1, 0, 1, 0});
  S.DoDisco();
  // Money fires three times because it is spent in three separate steps, from 50 down to 37 in
  // total. Merged into one deduction the final values could still agree, but this list would not.
  EXPECT_EQ(fired, (std::vector<std::string>{"Happy", "Hmm", "Beer", "Money", "Happy", "Hmm",
                                             "Money", "Food", "Money"}));

  fired.clear();
  Put(S, {});
  Rec.Script({0, 9, 0, 1, 1, 1, 1});
  S.DoBorrow();
  // Debt goes up by 10 + 9 = 19, and money by 14 in a single change. Mood and beer fire twice,
  // first for the loan and then for the ordinary losses of the hour: beer 50 + 5 - 1 = 54, as in
  // BorrowLentAtHealth50.
  EXPECT_EQ(fired, (std::vector<std::string>{"Dolg", "Money", "Beer", "Happy", "Happy", "Food",
                                             "Hmm", "Beer"}));

  fired.clear();
  Put(S, {.Dolg = 10});
  S.DoRepay();
  // Money has to go first: it falls by the debt, and once Dolg is cleared there is no amount left
  // to subtract.
  EXPECT_EQ(fired, (std::vector<std::string>{"Money", "Dolg", "Happy"}));

  // A level set to the value it holds fires nothing: fed, the idle hour leaves health alone.
  fired.clear();
  Put(S, {});
  Rec.Script({1, 1, 1, 1, 1});
  S.DoIdle();
  // Health is missing from the list since food 50 is above the hunger limit; with food at 30 the
  // hour would cost a point.
  EXPECT_EQ(fired, (std::vector<std::string>{"AltState", "Happy", "Beer", "Hmm", "Food"}));
}

TEST_F(StudentTest, IdleWithoutAPictureAreaStillIdles) {
  S.Hooks.ShowPicture = nullptr;
  Rec.Script({0, 0, 0, 0, 0});
  S.DoIdle();
  EXPECT_EQ(S.AltState.Utf8(), "Бездельничает");
  EXPECT_EQ(S.Happy, 89);
  EXPECT_TRUE(Rec.Log.empty());
}

// Whole runs through the clock, as the action panel starts them: ActionLeft = the length before
// the first tick, so the routine sees length-1 down to 0.
struct RunTest : StudentTest {
  void SetUp() override {
    StudentTest::SetUp();
    // Cleared after the base has set up the game, so no planned action can take over in the middle
    // of a run.
    S.Plan = {};
  }
  // Bypasses StartAction, and with it the start window and the default length, so work can be run
  // for 3 hours here. State is left as it was.
  void Start(TEffect e, int hours) {
    S.CurrentEffect = e;
    S.ActionLeft = static_cast<std::uint8_t>(hours);
  }
  // Ticks once per hour, collecting field after each.
  std::vector<std::int32_t> Run(int hours, std::int32_t TStudent::*field) {
    // A pointer to a data member lets one loop watch whichever 32-bit field the test names. The
    // value is read after the tick, so entry 0 is the result of the first hour.
    std::vector<std::int32_t> seen;
    for (int h = 0; h < hours; ++h) {
      Hour();
      seen.push_back(S.*field);
    }
    return seen;
  }
  // Needs ActionLeft at 0, as it is right after the last hour of a run. It supplies the five draws
  // of idling and spends one more hour, so it goes at the end.
  void ExpectIdleNext() {
    Rec.Script({0, 0, 0, 0, 0});
    Hour();
    EXPECT_EQ(S.CurrentEffect, &TStudent::DoIdle);
    EXPECT_EQ(S.AltState.Utf8(), "Бездельничает");
  }
};

TEST_F(RunTest, WorkPaysEveryFourthHourCountedFromTheLast) {
  // The routine pays when ActionLeft is a multiple of 4. Eight hours run from 7 down to 0 and pay
  // at 4 and 0, the fourth and eighth tick; three hours run 2, 1, 0 and pay once, at the end. The
  // pay is 13 plus the draw.
  const struct {
    int Hours, Draw;
    std::vector<std::int32_t> Money;
  } cases[] = {
      {8, 0, {50, 50, 50, 63, 63, 63, 63, 76}},
      {8, 1, {50, 50, 50, 64, 64, 64, 64, 78}},
      {3, 0, {50, 50, 63}},
  };
  for (const auto &c : cases) {
    // NewGame brings back the money of 50 and the default plan, so the plan has to be cleared
    // again. The recorder is separate, and its list of asked ranges is emptied by hand.
    S.NewGame();
    S.Plan = {};
    Rec.Asked.clear();
    Start(&TStudent::DoWork, c.Hours);
    // This is Hours / 4 rounded up: 8 hours give 2, 3 hours give 1. An hour makes two draws and a
    // paid one a third, so 8 hours need 18 draws and 3 hours need 7.
    const int pays = c.Hours / 4 + (c.Hours % 4 != 0);
    Append(Rec, Repeat({c.Draw}, 2 * c.Hours + pays));
    EXPECT_EQ(Run(c.Hours, &TStudent::Money), c.Money) << c.Hours << " hours";
    EXPECT_EQ(Rec.Asked.size(), static_cast<std::size_t>(2 * c.Hours + pays));
    EXPECT_EQ(S.CurrentEffect, &TStudent::DoWork);
    ExpectIdleNext();
  }
}

TEST_F(RunTest, LibraryTriesForKnowledgeInTheEvenHours) {
  S.Hour = 10;
  ASSERT_TRUE(S.StartAction(11));
  // Knowledge draws 1 in both of its hours; every other draw 0.
  Rec.Script({1, 0, 0, /**/ 0, 0, /**/ 1, 0, 0});
  // The three hours see 2, 1 and 0 left. The even ones draw for knowledge as well, hence groups of
  // three, two and three draws.
  EXPECT_EQ(Run(3, &TStudent::Knowledge), (std::vector<std::int32_t>{1, 1, 2}));
  EXPECT_EQ(S.Money, 41);
  ExpectIdleNext();
}

TEST_F(RunTest, CopyNotesOverTwoHoursGainsOne) {
  ASSERT_TRUE(S.StartAction(12));
  Rec.Script({0, 0, 0, 0, 0, 0});
  // The draws are 0 throughout, so the point gained does not come from luck: it comes with the
  // hour that has 0 left.
  EXPECT_EQ(Run(2, &TStudent::Knowledge), (std::vector<std::int32_t>{0, 1}));
  ExpectIdleNext();
}

TEST_F(RunTest, SpiritRunsOnceInItsLastHour) {
  ASSERT_TRUE(S.StartAction(15));
  Rec.Script({34, 24, 0});
  // The single hour is taken off before the routine runs, which therefore sees 0 left. The three
  // asked ranges below show that it ran once.
  Hour();
  EXPECT_EQ(Rec.Asked, (std::vector<int>{70, 50, 2}));
  EXPECT_EQ(S.Money, 49);
  ExpectIdleNext();
}

TEST_F(RunTest, VodkaOverFourHoursMerryThenGloomy) {
  ASSERT_TRUE(S.StartAction(14));
  S.Happy = 50;
  Append(Rec, Repeat({0, 3, 0, 0}, 4));
  // With these draws mood changes by 3 * ActionLeft - 6: that is +3, 0, -3 and -6 for 3, 2, 1 and
  // 0 hours left.
  EXPECT_EQ(Run(4, &TStudent::Happy), (std::vector<std::int32_t>{53, 53, 50, 44}));
  EXPECT_EQ(Rec.Asked, Repeat({5, 4, 2, 2}, 4));
  EXPECT_EQ(S.Money, 30);
}

// The default Monday lectures: attendance at 9, 11, 13 and 14, the hours lectures are held, so
// a student who attends keeps LectSleep at 0.
TEST_F(StudentTest, LectureBlockFromThePlanAttendsEveryLectureHeld) {
  S.WeekDay = 1;
  // One hour before the lectures with nothing running, so the first tick reaches 8:00 and the plan
  // starts the seven-hour block.
  S.Hour = 7;
  S.ActionLeft = 0;
  Append(Rec, Repeat({0, 0, 0}, 7));
  std::vector<std::int32_t> was, lections, knowledge;
  for (int h = 8; h <= 14; ++h) {
    Hour();
    ASSERT_EQ(S.CurrentEffect, &TStudent::DoLectures) << h;
    was.push_back(S.Was);
    lections.push_back(S.Lections);
    knowledge.push_back(S.Knowledge);
    EXPECT_EQ(S.LectSleep, 0) << h;
  }
  EXPECT_EQ(was, (std::vector<std::int32_t>{0, 1, 1, 2, 2, 3, 4}));
  // The seven hours see 6 down to 0 left, and attendance counts at 5, 3, 1 and 0, which are 9, 11,
  // 13 and 14 o'clock. Lectures held are counted by the hour of the day instead, so moving either
  // schedule alone would break this equality.
  EXPECT_EQ(lections, was);
  EXPECT_EQ(knowledge, (std::vector<std::int32_t>{0, 0, 0, 0, 1, 1, 1}));
  EXPECT_EQ(Rec.Asked, Repeat({4, 3, 2}, 7));
  Rec.Script({0, 0, 0, 0, 0});
  Hour();
  EXPECT_EQ(S.CurrentEffect, &TStudent::DoIdle);
}

// Two parties between two day changes: the first with bonus 2, the second with what it left.
TEST_F(RunTest, PartySpendsItsBonusInTheLastHour) {
  // Low starting values keep the sums of twelve hours below 100, where the cap would hide the
  // bonus.
  S.Happy = 50;
  S.Hmm = 20;
  // Levels and bonus carry over from run to run. The last hour still adds the old bonus and spends
  // it afterwards: 56 + 2 = 58, and then 1 is left.
  const struct {
    std::vector<std::int32_t> Happy;
    std::vector<int> Bonus;
  } runs[] = {
      {{52, 54, 56, 58}, {2, 2, 2, 1}},
      {{59, 60, 61, 62}, {1, 1, 1, 0}},
      {{62, 62, 62, 62}, {0, 0, 0, 0}},
  };
  for (const auto &run : runs) {
    ASSERT_TRUE(S.StartAction(1));
    // One script fits the twelve hours because there is still money for beer in the last of them;
    // without it an hour makes three draws.
    Append(Rec, Repeat({0, 0, 0, 0}, 4));
    std::vector<std::int32_t> happy;
    std::vector<int> bonus;
    for (int h = 0; h < 4; ++h) {
      Hour();
      happy.push_back(S.Happy);
      bonus.push_back(S.Actions[1]->Bonus);
    }
    EXPECT_EQ(happy, run.Happy);
    EXPECT_EQ(bonus, run.Bonus);
  }
  EXPECT_EQ(S.Hmm, 32) << "love rises by the bonus, like mood";
}

TEST_F(RunTest, MusicSpendsItsBonusInTheLastHour) {
  S.Happy = 50;
  ASSERT_TRUE(S.StartAction(7));
  Append(Rec, Repeat({0, 0, 0}, 3));
  EXPECT_EQ(Run(3, &TStudent::Happy), (std::vector<std::int32_t>{52, 54, 56}));
  EXPECT_EQ(S.Actions[7]->Bonus, 1);
  ASSERT_TRUE(S.StartAction(7));
  Append(Rec, Repeat({0, 0, 0}, 3));
  EXPECT_EQ(Run(3, &TStudent::Happy), (std::vector<std::int32_t>{57, 58, 59}));
  EXPECT_EQ(S.Actions[7]->Bonus, 0);
}

TEST_F(RunTest, VisitFriendSpendsItsBonusOncePerVisit) {
  S.Food = 20;
  ASSERT_TRUE(S.StartAction(16));
  Append(Rec, Repeat({0, 0}, 3));
  // An hour gives 4 food at bonus 2 with a draw of 0. The bonus would also be spent at 4 hours
  // left, so once per visit holds because the catalogue allows at most 3 hours, which see 2, 1 and
  // 0.
  EXPECT_EQ(Run(3, &TStudent::Food), (std::vector<std::int32_t>{24, 28, 32}));
  EXPECT_EQ(S.Actions[16]->Bonus, 1);
  ASSERT_TRUE(S.StartAction(16));
  // At bonus 1 the health draw falls away and one draw per hour remains.
  Append(Rec, Repeat({0}, 3));
  EXPECT_EQ(Run(3, &TStudent::Food), (std::vector<std::int32_t>{34, 36, 38}));
  EXPECT_EQ(S.Actions[16]->Bonus, 0);
  Rec.Asked.clear();
  ASSERT_TRUE(S.StartAction(16));
  EXPECT_EQ(Run(3, &TStudent::Food), (std::vector<std::int32_t>{38, 38, 38}));
  EXPECT_TRUE(Rec.Asked.empty()) << "with no bonus nothing is drawn";
}

// On a weekday nothing refills the parents' bonus, so three calls run it down.
TEST_F(RunTest, CallParentsSpendsItsBonusInTheLastHour) {
  S.WeekDay = 1;
  ASSERT_TRUE(S.StartAction(19));
  Append(Rec, Repeat({0}, 3));
  EXPECT_EQ(Run(3, &TStudent::Money), (std::vector<std::int32_t>{54, 58, 62}));
  EXPECT_EQ(S.Actions[19]->Bonus, 1);
  ASSERT_TRUE(S.StartAction(19));
  // At bonus 1 the fixed part of the gift falls from 4 to 2, and a draw of 2 makes up for it, so
  // the rise is 4 an hour in both calls.
  Append(Rec, Repeat({2}, 3));
  EXPECT_EQ(Run(3, &TStudent::Money), (std::vector<std::int32_t>{66, 70, 74}));
  EXPECT_EQ(S.Actions[19]->Bonus, 0);
  Rec.Asked.clear();
  ASSERT_TRUE(S.StartAction(19));
  EXPECT_EQ(Run(3, &TStudent::Money), (std::vector<std::int32_t>{74, 74, 74}));
  EXPECT_TRUE(Rec.Asked.empty());
}

TEST_F(RunTest, BorrowSuccessEndsTheActionWithThisHour) {
  ASSERT_TRUE(S.StartAction(21));
  // The first draw of an hour decides: 1 refuses and leaves four more draws, 0 lends and leaves
  // six. After a refusal the second hour asks again.
  Rec.Script({1, 0, 0, 0, 0, /**/ 0, 0, 0, 0, 0, 0, 0});
  Hour();
  EXPECT_EQ(S.Dolg, 0);
  Hour();
  EXPECT_EQ(S.Dolg, 10);
  // After two of the three hours 1 would be left. The routine sets it to 0 but stays the current
  // effect until the next tick.
  EXPECT_EQ(S.ActionLeft, 0);
  EXPECT_EQ(S.CurrentEffect, &TStudent::DoBorrow);
  ExpectIdleNext();
}

} // namespace
