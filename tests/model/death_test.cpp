// Death, the end of the game and the score.
#include <climits>
#include <ostream>

#include "model_fixture.h"

namespace {

const std::vector<std::string> kGameOver = {"picture big/kapec.jpg", "stop",
                                            "message Игра окончена!"};

// Builds the log expected when one check finds several deaths. A cause takes five entries: the
// death itself, the three of the game over and the cause's message. Two causes therefore give ten,
// and the ending is played twice.
std::vector<std::string> DeathLog(std::initializer_list<const char *> causes) {
  std::vector<std::string> log;
  for (const char *c : causes) {
    log.push_back(std::string("died ") + c);
    log.insert(log.end(), kGameOver.begin(), kGameOver.end());
    log.push_back(std::string("message ") + c);
  }
  return log;
}

const char *const kHealth = "Студент умер от плохой жизни :-(";
const char *const kBeer = "Студент умер от недостатка пива в организме :-(";
const char *const kFood = "Студент умер от голода :-(";
const char *const kHmm = "Студент умер от недостатка любви :-(";
const char *const kHappy = "Студент умер от скуки :-(";

struct DeathCase {
  const char *Name;
  std::int32_t Happy, Food, Health, Beer, Hmm;
  std::vector<std::string> Log;
};

// GoogleTest finds this by the argument's type, so a failure shows the case name instead of the
// raw bytes of the struct.
void PrintTo(const DeathCase &c, std::ostream *o) { *o << c.Name; }

class DeathTest : public StudentTest, public ::testing::WithParamInterface<DeathCase> {};

TEST_P(DeathTest, EveryLevelAtZeroEndsTheGameWithItsCause) {
  const DeathCase &c = GetParam();
  S.Happy = c.Happy;
  S.Food = c.Food;
  S.Health = c.Health;
  S.Beer = c.Beer;
  S.Hmm = c.Hmm;
  S.Played = 1;
  S.CheckDeath();
  EXPECT_EQ(Rec.Log, c.Log);
  // The expected log doubles as the verdict: when it is empty the student lives and Played must
  // stay 1.
  EXPECT_EQ(S.Played, c.Log.empty() ? 1 : 0);
  EXPECT_EQ(S.Happy, c.Happy);
  EXPECT_EQ(S.Health, c.Health);
  EXPECT_TRUE(Rec.Asked.empty());
}

// A level of 1 is alive and 0 is dead. CheckDeath reports the causes in the fixed order health,
// beer, food, love, mood, which is not the order of the struct's fields, and a level at 0 does not
// stop the later ones from being reported. The names become part of the test names, so they are
// made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Death, DeathTest,
    ::testing::Values(DeathCase{"Alive", 1, 1, 1, 1, 1, {}},
                      DeathCase{"Health", 50, 50, 0, 50, 50, DeathLog({kHealth})},
                      DeathCase{"BeerOnly", 50, 50, 50, 0, 50, DeathLog({kBeer})},
                      DeathCase{"Food", 50, 0, 50, 50, 50, DeathLog({kFood})},
                      DeathCase{"Hmm", 50, 50, 50, 50, 0, DeathLog({kHmm})},
                      DeathCase{"Happy", 0, 50, 50, 50, 50, DeathLog({kHappy})},
                      DeathCase{"HealthAndHappy", 0, 50, 0, 50, 50, DeathLog({kHealth, kHappy})},
                      DeathCase{"AllFiveInFixedOrder", 0, 0, 0, 0, 0,
                                DeathLog({kHealth, kBeer, kFood, kHmm, kHappy})}),
    [](const auto &p) { return std::string(p.param.Name); });

TEST_F(StudentTest, GameOverShowsThePictureStopsTheClockThenTells) {
  S.Played = 1;
  S.GameOver();
  EXPECT_EQ(Rec.Log, kGameOver);
  EXPECT_EQ(S.Played, 0);
}

TEST_F(StudentTest, GameOverWithoutWindowsStillEndsTheGame) {
  // With no hooks set there is nothing to show a picture or stop the clock, and both ways into the
  // ending must get through without calling one.
  S.Hooks = {};
  S.Played = 1;
  S.GameOver();
  S.Health = 0;
  S.CheckDeath();
  EXPECT_EQ(S.Played, 0);
}

// The hour's effect takes a level to 0 and the same tick ends the game.
TEST_F(StudentTest, IdleHourThatBoresToDeathEndsTheGame) {
  // With no hours left the tick turns to idling. That hour takes 1 plus the first draw from mood,
  // so 1 - 2 is held at 0, and the death check of the same tick sees it.
  S.ActionLeft = 0;
  S.Happy = 1;
  Rec.Script({1, 0, 0, 0, 0});
  Hour();
  EXPECT_EQ(S.Happy, 0);
  // Idling shows its picture first; the death entries follow because the levels are checked after
  // the effect has run.
  std::vector<std::string> expected = {"picture big/raznoe.jpg"};
  const auto death = DeathLog({kHappy});
  expected.insert(expected.end(), death.begin(), death.end());
  EXPECT_EQ(Rec.Log, expected);
}

TEST_F(StudentTest, TwoLevelsAtZeroInOneHourGiveTwoEndings) {
  S.ActionLeft = 0;
  S.Happy = 1;
  S.Health = 1;
  S.Food = 30; // hungry: the idle hour costs 1 health
  Rec.Script({1, 0, 0, 0, 0});
  Hour();
  EXPECT_EQ(S.Health, 0);
  EXPECT_EQ(S.Happy, 0);
  std::vector<std::string> expected = {"picture big/raznoe.jpg"};
  const auto death = DeathLog({kHealth, kHappy});
  expected.insert(expected.end(), death.begin(), death.end());
  EXPECT_EQ(Rec.Log, expected);
  EXPECT_EQ(Rec.Count("stop"), 2u);
}

struct ScoreCase {
  const char *Name;
  std::int32_t Semester, Course, Knowledge, Health, Hmm, Beer, Happy, Food, LectSleep;
  std::uint16_t Score;
};

void PrintTo(const ScoreCase &c, std::ostream *o) { *o << c.Name; }

class ScoreTest : public StudentTest, public ::testing::WithParamInterface<ScoreCase> {};

TEST_P(ScoreTest, Score) {
  const ScoreCase &c = GetParam();
  S.Semester = c.Semester;
  S.Course = c.Course;
  S.Knowledge = c.Knowledge;
  S.Health = c.Health;
  S.Hmm = c.Hmm;
  S.Beer = c.Beer;
  S.Happy = c.Happy;
  S.Food = c.Food;
  S.LectSleep = c.LectSleep;
  EXPECT_EQ(S.Score(), c.Score);
}

// The ordinary cases agree with Hmm + Beer + Happy + Food - LectSleep + Knowledge * Health / 100 *
// factor, the factor being 11.5 in the first semester, 12.5 in the second and 22.5 in the tenth.
// FirstSemester: 220 - 12 + 40 * 11.5 = 668. HalfToEvenDown: 3 * 11.5 = 34.5, which gives 34. The
// result is held to 0..65535, the range of its 16 bits. The sum needs more than 32 bits, since 0 -
// INT_MIN does not fit in a 32-bit integer.
INSTANTIATE_TEST_SUITE_P(
    Score, ScoreTest,
    ::testing::Values(
        ScoreCase{"FirstSemester", 1, 1, 50, 80, 60, 50, 70, 40, 12, 668},
        ScoreCase{"SecondSemesterRoundsDown", 2, 1, 37, 55, 61, 44, 59, 33, 17, 434},
        ScoreCase{"NoKnowledge", 1, 1, 0, 80, 60, 50, 70, 40, 12, 208},
        ScoreCase{"NoHealth", 1, 1, 50, 0, 60, 50, 70, 40, 12, 208},
        ScoreCase{"NegativeGivesZero", 1, 1, 0, 80, 20, 30, 40, 50, 300, 0},
        ScoreCase{"LastSemester", 10, 5, 300, 100, 100, 100, 100, 100, 0, 7150},
        // In extended precision these land exactly on a half, which goes to the even neighbour;
        // in double precision the first two would come out a hair above it.
        ScoreCase{"HalfToEvenDown", 1, 1, 3, 100, 0, 0, 0, 0, 0, 34},
        ScoreCase{"HalfToEvenDownAgain", 1, 1, 7, 100, 0, 0, 0, 0, 0, 80},
        ScoreCase{"HalfToEvenUp", 1, 1, 1, 100, 0, 0, 0, 0, 0, 12},
        ScoreCase{"TopOfTheRange", 1, 1, 0, 0, 0, 0, 0, 0, -65535, 65535},
        ScoreCase{"AboveTheRangeClamps", 1, 1, 0, 0, 0, 0, 0, 0, -65536, 65535},
        // Values only a crafted save can hold must still give a defined score.
        ScoreCase{"HugeKnowledgeClamps", 1, 1, INT_MAX, 100, 0, 0, 0, 0, 0, 65535},
        ScoreCase{"HugeKnowledgeNoHealth", 1, 1, INT_MAX, 0, 10, 10, 10, 10, 0, 40},
        ScoreCase{"HugeKnowledgeNegativeHealth", 1, 1, INT_MAX, INT_MIN, 0, 0, 0, 0, 0, 0},
        ScoreCase{"HugeLectSleepGivesZero", 10, 5, 1000, 100, 100, 100, 100, 100, INT_MAX, 0},
        ScoreCase{"HugeNegativeLectSleepClamps", 1, 1, 0, 0, 0, 0, 0, 0, INT_MIN, 65535}),
    [](const auto &p) { return std::string(p.param.Name); });

} // namespace
