// The day change and the exam session, run headless: windows are hooks that record what the
// session asked for, the ten draws are scripted, the files go to a folder of each test's own.
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "model_fixture.h"

namespace {

const std::string Opening =
    "info Поздравляю вас с успешным (а может и не очень) окончанием семестра!";
const std::string Expulsion = "message Студент сдал плохо сессию и был выгнан из университета!";

// Reads four bytes, low byte first, as the save file stores them. The call to at() throws on a
// file that is too short, where a plain index would read past the end.
std::int32_t Int32At(const std::string &bytes, std::size_t offset) {
  std::uint32_t v = 0;
  for (std::size_t i = 0; i < 4; ++i)
    v |= std::uint32_t{static_cast<std::uint8_t>(bytes.at(offset + i))} << (8 * i);
  return static_cast<std::int32_t>(v);
}

// A row of the rating file is 24 bytes with the points in the last two, low byte first. Rows count
// from 1, so row 5 is read at 24 * 4 + 22 = 118.
std::uint16_t PointsAt(const std::string &bytes, int row) {
  const std::size_t at = 24 * static_cast<std::size_t>(row - 1) + 22;
  return static_cast<std::uint16_t>(static_cast<std::uint8_t>(bytes.at(at)) |
                                    static_cast<std::uint8_t>(bytes.at(at + 1)) << 8);
}

using TFive = std::array<int, 5>;

struct SessionTest : StudentTest {
  TDayChange DayChange;
  TTempDir Folder;
  // Initialised from Folder and so declared after it.
  std::string Dir = Folder.Path.string();
  std::vector<TDayLabels> Runs; // labels shown after each day change, in the order the runs ended
  std::vector<std::string> Errors;

  void SetUp() override {
    StudentTest::SetUp();
    // Both files go to the temporary folder. Tests that need a failing write point one of these
    // names at a folder that does not exist.
    DayChange.AutoSaveName = Dir + "/autosave.qo";
    DayChange.RatingName = Dir + "/records.sdt";
    DayChange.Hooks.Info = [this](const std::string &t) { Rec.Log.push_back("info " + t); };
    DayChange.Hooks.Error = [this](const std::string &t) {
      Errors.push_back(t);
      Rec.Log.push_back("error");
    };
    DayChange.Hooks.ShowResults = [this] { Rec.Log.push_back("results"); };
    DayChange.Hooks.ShowRating = [this] {
      // Logs the row selected at the moment the window opens, so the log shows both when the
      // rating appeared and which entry it marked.
      Rec.Log.push_back("rating " + std::to_string(DayChange.Rating.SelectRow));
    };
    // A session sets the day to 0 from inside the day change, which fires this handler again. One
    // SetDay(120) therefore gives two runs, the second nested in the first.
    S.OnChangeDay = [this](TStudent &s) { ChangeDay(s); };
    S.Name = TShortString<20>::FromUtf8("Вася Пупкин");
    // Midnight of the last day, as the hour tick leaves it.
    S.Day = 119;
    S.Hour = 0;
  }

  // The day change as the main window runs it: the labels are those of the day it ends at.
  void ChangeDay(TStudent &s) {
    // The labels are made after the call returns and from the day as it is then. The nested run
    // finishes first and takes Runs[0]; the outer run, started for day 120, finds day 0 of the new
    // semester and takes Runs[1].
    DayChange.ChangeDay(s);
    Runs.push_back(DayLabels(s.Day, s.Semester));
  }
  // One session's ten draws: the spread of each row, then the subject of its group.
  void ScriptExams(TFive spread, TFive subject = {}) {
    for (std::size_t i = 0; i < 5; ++i)
      Rec.Script({spread[i], subject[i]});
  }
  // Day 120 arrives with this knowledge and these spreads; the log then holds the session only.
  void Session(std::int32_t knowledge, TFive spread, TFive subject = {}) {
    // Knowledge is set before the log is cleared, so nothing it causes gets into the session's
    // log.
    S.SetKnowledge(knowledge);
    ScriptExams(spread, subject);
    Rec.Log.clear();
    Runs.clear();
    // Runs the whole session, windows and nested day change included, before it returns.
    S.SetDay(SessionDay);
    EXPECT_TRUE(Rec.Draws.empty()) << "the session drew fewer than ten times";
  }
  TFive MarksOf(std::int32_t semester) const {
    TFive m{};
    // Rows count from 1 in Marks and from 0 in the result.
    for (std::size_t i = 0; i < 5; ++i)
      m[i] = S.Marks[static_cast<std::size_t>(semester)][i + 1].Mark;
    return m;
  }
};

// ---- Marks ----

TEST_F(SessionTest, MarksFollowKnowledgeAndSpread) {
  // The rows fit this sum: knowledge left, divided by four times the exams still to come, plus
  // spread minus 1, held between 2 and 5; a mark then uses up four times its value. For 60 and
  // spreads of 0: 60/20 - 1 = 2, 52/16 - 1 = 2, 44/12 - 1 = 2, 36/8 - 1 = 3, 24/4 - 1 = 5.
  const struct {
    std::int32_t Knowledge;
    TFive Spread;
    TFive Marks;
    int Failed;
  } cases[] = {
      {60, {1, 1, 1, 1, 1}, {3, 3, 3, 3, 3}, 0},
      {60, {0, 0, 0, 0, 0}, {2, 2, 2, 3, 5}, 3},
      {60, {2, 2, 2, 2, 2}, {4, 3, 3, 3, 3}, 0},
      // A 2 raised from below costs nothing; a natural 2 costs 8.
      {60, {2, 0, 1, 2, 0}, {4, 2, 3, 5, 2}, 2},
      {72, {0, 0, 0, 0, 0}, {2, 3, 3, 4, 5}, 1},
      {0, {0, 0, 0, 0, 0}, {2, 2, 2, 2, 2}, 5},
      {0, {2, 2, 2, 2, 2}, {2, 2, 2, 2, 2}, 5},
      {120, {0, 0, 0, 0, 0}, {5, 5, 5, 5, 5}, 0},
      {120, {2, 2, 2, 2, 2}, {5, 5, 5, 5, 5}, 0},
      {INT32_MAX, {0, 1, 2, 0, 1}, {5, 5, 5, 5, 5}, 0},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE("knowledge " + std::to_string(c.Knowledge));
    // Written to the field directly, past the setter and its events. INT32_MAX checks that the sum
    // does not overflow.
    S.Knowledge = c.Knowledge;
    Rec.Asked.clear();
    ScriptExams(c.Spread);
    EXPECT_EQ(MakeMarks(S), c.Failed);
    EXPECT_EQ(MarksOf(1), c.Marks);
    // The knowledge used up during the exams is not taken from the student, who must come out with
    // what he brought.
    EXPECT_EQ(S.Knowledge, c.Knowledge);
    // The bounds passed to Random, in order: 3 for each spread, and for the subjects the sizes of
    // the five groups, 4, 5, 10, 5 and 4.
    EXPECT_EQ(Rec.Asked, (std::vector<int>{3, 4, 3, 5, 3, 10, 3, 5, 3, 4}));
  }
}

// Every combination of spreads: below 32 always three 2s, from 72 never, from 120 all fives.
TEST_F(SessionTest, KnowledgeDecidesWhateverTheDraws) {
  TFive spread{};
  std::size_t next = 0;
  // Tells the two kinds of draw apart by their bound, which works because no subject group has 3
  // entries. Subjects always get the last entry of their group.
  S.Hooks.Random = [&](int n) { return n == 3 ? spread[next++] : n - 1; };
  // 243 is 3 to the power of 5. The digits of combo in base 3 are the spreads, lowest first: combo
  // 5 gives {2, 1, 0, 0, 0}.
  for (int combo = 0; combo < 243; ++combo) {
    for (std::size_t i = 0, c = static_cast<std::size_t>(combo); i < 5; ++i, c /= 3)
      spread[i] = static_cast<int>(c % 3);
    for (std::int32_t k = 0; k <= 300; ++k) {
      // Each call to MakeMarks takes five spreads. Without the reset the next call would read past
      // the end of the array.
      next = 0;
      S.Knowledge = k;
      SCOPED_TRACE("knowledge " + std::to_string(k) + ", combination " + std::to_string(combo));
      const int failed = MakeMarks(S);
      const TFive marks = MarksOf(1);
      for (int m : marks)
        ASSERT_TRUE(m >= 2 && m <= 5);
      // Between 32 and 71 nothing is asserted about the number of 2s, as there the draws may
      // decide. Three of them are the line between passing and expulsion.
      if (k < 32) {
        ASSERT_GE(failed, 3);
      }
      if (k >= 72) {
        ASSERT_LT(failed, 3);
      }
      if (k >= 120) {
        ASSERT_EQ(marks, (TFive{5, 5, 5, 5, 5}));
      }
    }
  }
}

TEST_F(SessionTest, SubjectsComeFromTheFiveGroupsByDraw) {
  // The first row takes the first entry of each group and the second row the last, so a table that
  // lost an entry at either end is noticed.
  const struct {
    TFive Draw;
    std::array<const char *, 5> Names;
  } cases[] = {
      {{0, 0, 0, 0, 0},
       {"Начертательная геометрия", "Аналитическая геометрия и начала анализа", "История Беларуси",
        "Введение в специальность", "Делопроизводство"}},
      {{3, 4, 9, 4, 3},
       {"Химия", "Теория вероятностей", "Психология", "Объектно-ориентированное программирование",
        "Менеджмент"}},
      {{1, 2, 5, 2, 1},
       {"Инженерная графика", "Физика", "Английский язык",
        "Инструментальные средства программирования", "Бухгалтерский учёт"}},
  };
  // The marks go to the rows of the current semester, 3, so the rows of 2 and 4 on either side can
  // show whether a write went astray.
  S.SetSemester(3);
  S.Marks[2][1].Subject = TShortString<50>::FromUtf8("Химия");
  S.Marks[2][1].Mark = 4;
  for (const auto &c : cases) {
    ScriptExams({1, 1, 1, 1, 1}, c.Draw);
    MakeMarks(S);
    for (std::size_t i = 0; i < 5; ++i)
      EXPECT_EQ(S.Marks[3][i + 1].Subject.Utf8(), c.Names[i]) << "row " << i + 1;
  }
  // Only the current semester's rows are written.
  EXPECT_EQ(S.Marks[2][1].Mark, 4);
  EXPECT_EQ(S.Marks[2][2].Subject.Length, 0);
  EXPECT_EQ(S.Marks[4][1].Mark, 0);
  EXPECT_EQ(S.Marks[4][1].Subject.Length, 0);
}

// ---- The session as the player meets it ----

// Score of a new game with knowledge 60: 1.15 * 600 * 0.9 + 60 + 80 + 90 + 90 = 941, between
// entries 4 (1000) and 5 (900) of the default table.
constexpr std::uint16_t NewGameScore60 = 941;

TEST_F(SessionTest, PassedSessionShowsItsWindowsAndRestartsTheClock) {
  // Set in this test only. The logs expected elsewhere do without "begins", so the session has to
  // run with this hook empty.
  DayChange.Hooks.SessionBegins = [this] { Rec.Log.push_back("begins"); };
  Session(60, {1, 1, 1, 1, 1});
  // The clock stops before the first window and starts after the last. Row 5 is where 941 points
  // belong, below 1000 and above 900.
  EXPECT_EQ(Rec.Log,
            (std::vector<std::string>{"stop", "begins", Opening, "results", "rating 5", "start"}));
  EXPECT_EQ(MarksOf(1), (TFive{3, 3, 3, 3, 3}));
  EXPECT_EQ(S.Semester, 2);
  EXPECT_TRUE(Rec.Running);
}

TEST_F(SessionTest, ExpelledStudentIsPromotedAndRatedBeforeTheGameEnds) {
  std::vector<std::string> seenAtExpulsion;
  S.Hooks.Message = [&](const std::string &t) {
    Rec.Log.push_back("message " + t);
    // Only the first message is looked at, the expulsion. The later one about the end of the game
    // finds the list filled.
    if (seenAtExpulsion.empty())
      seenAtExpulsion = {std::to_string(S.Semester),
                         std::to_string(S.Day),
                         std::to_string(S.Money),
                         std::to_string(S.Knowledge),
                         DayChange.Rating.Entries[4].Name.Utf8(),
                         std::to_string(DayChange.Rating.Entries[4].Points)};
  };
  // Any sum other than 50 will do: the 50 seen at the expulsion then proves that the promotion had
  // already reset the money.
  S.SetMoney(7);
  Session(60, {0, 0, 0, 0, 0});
  // The first stop is the session's, the second comes with the end of the game, and no start
  // follows. The entry checked below has 941 points, so the score was taken before knowledge fell
  // to 0.
  EXPECT_EQ(Rec.Log,
            (std::vector<std::string>{"stop", Opening, "results", "rating 5", Expulsion,
                                      "picture big/kapec.jpg", "stop", "message Игра окончена!"}));
  EXPECT_EQ(MarksOf(1), (TFive{2, 2, 2, 3, 5}));
  EXPECT_EQ(seenAtExpulsion, (std::vector<std::string>{"2", "0", "50", "0", "Вася Пупкин",
                                                       std::to_string(NewGameScore60)}));
  EXPECT_FALSE(Rec.Running);
  EXPECT_EQ(S.Played, 0);
}

TEST_F(SessionTest, LowKnowledgeIsExpelledWithFiveTwos) {
  // Even the highest spread does not lift a mark above 2 at this knowledge.
  Session(0, {2, 1, 0, 2, 1});
  EXPECT_EQ(MarksOf(1), (TFive{2, 2, 2, 2, 2}));
  EXPECT_EQ(Rec.Count(Expulsion), 1u);
  EXPECT_EQ(Rec.Count("start"), 0u);
}

TEST_F(SessionTest, PromotionResetsInOrderThroughTheSetters) {
  std::vector<std::string> events;
  auto note = [&](const char *name) {
    // The name is captured by value because the handler outlives this call; the list is captured
    // by reference so that all handlers append to the same one.
    return [&events, name](TStudent &) { events.push_back(name); };
  };
  S.OnChangeHour = note("Hour");
  S.OnChangeSemester = note("Semester");
  S.OnChangeCourse = note("Course");
  S.OnChangeHealth = note("Health");
  S.OnChangeBeer = note("Beer");
  S.OnChangeHmm = note("Hmm");
  S.OnChangeFood = note("Food");
  S.OnChangeHappy = note("Happy");
  S.OnChangeWas = note("Was");
  S.OnChangeLectSleep = note("LectSleep");
  S.OnChangeMoney = note("Money");
  S.OnChangeDolg = note("Dolg");
  // -1 is none of the expected values, so a handler that did not run fails the checks.
  int playedAtNestedRun = -1, leftAtKnowledge = -1, leftAtLections = -1;
  S.OnChangeKnowledge = [&](TStudent &s) {
    events.push_back("Knowledge");
    leftAtKnowledge = s.ActionLeft;
  };
  S.OnChangeLections = [&](TStudent &s) {
    events.push_back("Lections");
    leftAtLections = s.ActionLeft;
  };
  S.OnChangeDay = [&](TStudent &s) {
    // Noted before the day change is carried out, so "Day 120" stands ahead of the "Day 0" that is
    // fired from inside it.
    events.push_back("Day " + std::to_string(s.Day));
    if (s.Day == 0)
      playedAtNestedRun = s.Played;
    ChangeDay(s);
  };

  // Values that differ from those after the reset, so an omitted reset shows in the table below.
  // Dolg is the exception: its -77 has to stay.
  S.SetHappy(10);
  S.SetFood(20);
  S.SetHealth(30);
  S.SetBeer(40);
  S.SetHmm(55);
  S.SetKnowledge(130);
  S.SetMoney(999);
  S.SetDolg(-77);
  S.SetWas(25);
  S.SetLections(40);
  S.SetState(13);
  S.CurrentEffect = &TStudent::DoBeer;
  // Played is already 0 at the nested day change, while ActionLeft still has its 3 at the
  // Knowledge event and is cleared before Lections.
  S.ActionLeft = 3;
  S.Played = 1;
  const TPlan plan = S.Plan;
  const TEffect effect = S.CurrentEffect;
  ScriptExams({1, 1, 1, 1, 1});
  // Drops the events of the setters above, so that the list starts with the change to day 120.
  events.clear();
  S.SetDay(SessionDay);

  // Hour is listed though it was 0 before, so that event does not depend on a change. LectSleep
  // appears twice, ahead of Lections and after Was, just as when a file is loaded.
  EXPECT_EQ(events,
            (std::vector<std::string>{"Day 120", "Day 0", "Hour", "Semester", "Course", "Health",
                                      "Beer", "Hmm", "Food", "Happy", "Knowledge", "LectSleep",
                                      "Lections", "Was", "LectSleep", "Money"}));
  EXPECT_EQ(playedAtNestedRun, 0);
  EXPECT_EQ(leftAtKnowledge, 3);
  EXPECT_EQ(leftAtLections, 0);

  const struct {
    const char *Field;
    std::int32_t Value, Expected;
  } after[] = {
      {"Day", S.Day, 0},
      {"Hour", S.Hour, 0},
      {"Semester", S.Semester, 2},
      {"Course", S.Course, 1},
      {"Health", S.Health, 100},
      {"Beer", S.Beer, 50},
      {"Hmm", S.Hmm, 100},
      {"Food", S.Food, 100},
      {"Happy", S.Happy, 100},
      {"Knowledge", S.Knowledge, 0},
      {"ActionLeft", S.ActionLeft, 0},
      {"Lections", S.Lections, 0},
      {"Was", S.Was, 0},
      {"LectSleep", S.LectSleep, 0},
      {"Money", S.Money, 50},
      {"Dolg", S.Dolg, -77},
      {"Played", S.Played, 0},
      {"State", S.State, 13},
      {"WeekDay", S.WeekDay, 1},
  };
  for (const auto &a : after)
    EXPECT_EQ(a.Value, a.Expected) << a.Field;
  // The running action and the week's plan outlive the semester: State, CurrentEffect and the plan
  // are as they were, only the hours left are gone.
  EXPECT_TRUE(S.CurrentEffect == effect);
  EXPECT_TRUE(S.Plan == plan);
}

TEST_F(SessionTest, SemesterAdvancesUpToTheTenth) {
  const struct {
    std::int32_t From, To, Course;
    const char *Date;
  } cases[] = {
      {1, 2, 1, "5 Февраля, Понедельник"},
      {2, 3, 2, "1 Сентября, Пятница"},
      {9, 10, 5, "5 Февраля, Понедельник"},
      {10, 10, 5, "5 Февраля, Понедельник"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE("semester " + std::to_string(c.From));
    S.SetSemester(c.From);
    // Two semesters make a year: 1 and 2 give course 1, 9 and 10 give course 5.
    S.SetCourse((c.From + 1) / 2);
    // Clears the rows so that the fives checked below must come from this session.
    for (auto &row : S.Marks[static_cast<std::size_t>(c.From)])
      row.Mark = 0;
    // Knowledge of 200 is past 120, where the spreads no longer matter, so each pass through the
    // loop is a passed session.
    Session(200, {0, 1, 2, 0, 1});
    EXPECT_EQ(S.Semester, c.To);
    EXPECT_EQ(S.Course, c.Course);
    EXPECT_EQ(MarksOf(c.From), (TFive{5, 5, 5, 5, 5}));
    ASSERT_EQ(Runs.size(), 2u);
    // Odd semesters start on 1 September and even ones on 5 February. The tenth is the last: its
    // session leads back to its own first day.
    EXPECT_EQ(Runs.back().Date, c.Date);
  }
}

TEST_F(SessionTest, LabelsDescribeDayZeroOfTheNewSemester) {
  Session(60, {1, 1, 1, 1, 1});
  ASSERT_EQ(Runs.size(), 2u);
  // The nested run, from inside the session, still sees the semester just finished.
  EXPECT_EQ(Runs[0].Date, "1 Сентября, Пятница");
  EXPECT_EQ(Runs[1].Verb, "До сессии осталось");
  EXPECT_EQ(Runs[1].Days, "120 дней");
  EXPECT_EQ(Runs[1].Date, "5 Февраля, Понедельник");
  EXPECT_EQ(S.WeekDay, 1);
}

TEST_F(SessionTest, OrdinaryDayWritesLabelsAndWeekDay) {
  // 120 - 29 leaves 91 days, which takes the singular in Russian. Day 0 is Friday, 1 September, so
  // day 29 is the 30th, four weeks and a day later, a Saturday.
  S.SetDay(29);
  ASSERT_EQ(Runs.size(), 1u);
  EXPECT_EQ(Runs[0].Verb, "До сессии остался");
  EXPECT_EQ(Runs[0].Days, "91 день");
  EXPECT_EQ(Runs[0].Date, "30 Сентября, Суббота");
  EXPECT_EQ(S.WeekDay, 6);
  // An ordinary day opens no window and leaves the clock alone, even though it writes the
  // automatic save.
  EXPECT_TRUE(Rec.Log.empty());
  // Shown again without a new day: the same labels.
  ChangeDay(S);
  ASSERT_EQ(Runs.size(), 2u);
  EXPECT_EQ(Runs[1].Date, Runs[0].Date);
}

// ---- Rating ----

TEST_F(SessionTest, RatingEntryGoesBelowEqualScores) {
  using TPoints = std::array<std::uint16_t, 10>;
  // The new score is 941 each time. Against two entries of 941 it goes below both, to row 4, and
  // when the last entry has 941 as well it is not entered at all.
  const struct {
    const char *Case;
    TPoints Before;
    int Row; // 0: not entered
  } cases[] = {
      {"default table", {1500, 1400, 1200, 1000, 900, 800, 700, 600, 500, 250}, 5},
      {"ties above", {1500, 941, 941, 900, 800, 700, 600, 500, 400, 300}, 4},
      {"tie at the bottom", {2000, 1900, 1800, 1700, 1600, 1500, 1400, 1300, 1200, 941}, 0},
      {"all higher", {2000, 1900, 1800, 1700, 1600, 1500, 1400, 1300, 1200, 1100}, 0},
      {"all lower", {940, 800, 700, 600, 500, 400, 300, 200, 100, 0}, 1},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Case);
    for (std::size_t k = 0; k < 10; ++k)
      DayChange.Rating.Entries[k] = {TShortString<20>::FromUtf8("Старый " + std::to_string(k + 1)),
                                     c.Before[k]};
    // A score that is not entered leaves the selection as it was, so the window is then expected
    // to open at row 1.
    DayChange.Rating.SelectRow = 1;
    const TRating before = DayChange.Rating;
    // Removed so that the file read below can only be this session's. Removing a file that is not
    // there is no error.
    std::filesystem::remove(DayChange.RatingName);
    // The previous pass ended with a promotion that changed these levels, and the score depends on
    // them. They go back to the values of a new game, or 941 would no longer come out.
    S.SetSemester(1);
    S.SetCourse(1);
    S.SetHealth(90);
    S.SetBeer(80);
    S.SetHmm(60);
    S.SetFood(90);
    S.SetHappy(90);
    Session(60, {1, 1, 1, 1, 1});

    EXPECT_EQ(Rec.Count("rating " + std::to_string(c.Row == 0 ? 1 : c.Row)), 1u);
    for (int k = 1; k <= 10; ++k) {
      const TRatingEntry &e = DayChange.Rating.Entries[static_cast<std::size_t>(k - 1)];
      // Entries below the new one moved down by one: with the new entry in row 4, entry 6 is the
      // old entry 5, and the old entry 10 has dropped out.
      const int from = c.Row == 0 || k < c.Row ? k : k - 1; // where this entry stood before
      if (k == c.Row) {
        EXPECT_EQ(e.Name.Utf8(), "Вася Пупкин");
        EXPECT_EQ(e.Points, NewGameScore60);
      } else {
        const TRatingEntry &old = before.Entries[static_cast<std::size_t>(from - 1)];
        EXPECT_EQ(e.Name, old.Name) << "entry " << k;
        EXPECT_EQ(e.Points, old.Points) << "entry " << k;
      }
    }
    // Written whether or not the table changed.
    const std::string file = ReadAll(DayChange.RatingName);
    // Has to hold before the loop reads at fixed offsets.
    ASSERT_EQ(file.size(), TRating::FileSize);
    for (int k = 1; k <= 10; ++k)
      EXPECT_EQ(PointsAt(file, k),
                DayChange.Rating.Entries[static_cast<std::size_t>(k - 1)].Points);
  }
}

TEST_F(SessionTest, UnwritableRatingFileIsReportedAndTheEntryKept) {
  DayChange.RatingName = Dir + "/missing/records.sdt";
  Session(60, {1, 1, 1, 1, 1});
  // The error comes after the rating window and while the clock is already stopped, so it brings
  // no stop or start of its own. The session then goes on to the promotion.
  EXPECT_EQ(Rec.Log,
            (std::vector<std::string>{"stop", Opening, "results", "rating 5", "error", "start"}));
  ASSERT_EQ(Errors.size(), 1u);
  EXPECT_FALSE(Errors[0].empty());
  EXPECT_EQ(DayChange.Rating.Entries[4].Name.Utf8(), "Вася Пупкин");
  EXPECT_EQ(S.Semester, 2);
}

// ---- Automatic save ----

TEST_F(SessionTest, AutoSaveAfterSessionIsTheNestedRunsFile) {
  // Differs from the 50 that the reset sets, so the file shows on which side of the reset it was
  // written.
  S.SetMoney(321);
  std::string atResults;
  // Reads the file in the middle of the session, before the nested run writes over it.
  DayChange.Hooks.ShowResults = [&] {
    Rec.Log.push_back("results");
    atResults = ReadAll(DayChange.AutoSaveName);
  };
  Session(60, {1, 1, 1, 1, 1});

  // The outer run saved day 120 before the session began.
  ASSERT_EQ(atResults.size(), 3040u);
  EXPECT_EQ(Int32At(atResults, 28), 120);
  EXPECT_EQ(Int32At(atResults, 40), 1);

  // The nested run saved day 0 of the semester just finished, levels from before the reset.
  const std::string file = ReadAll(DayChange.AutoSaveName);
  ASSERT_EQ(file.size(), 3040u);
  // Offsets in the 3040-byte record. Day is already 0, but Semester is still 1 and Knowledge 60,
  // so the nested save falls between the change of day and the rest of the promotion.
  const struct {
    std::size_t Offset;
    const char *Field;
    std::int32_t Expected;
  } fields[] = {{0, "Happy", 90}, {8, "Health", 90},   {20, "Knowledge", 60},
                {28, "Day", 0},   {40, "Semester", 1}, {44, "Money", 321}};
  for (const auto &f : fields)
    EXPECT_EQ(Int32At(file, f.Offset), f.Expected) << f.Field;
}

TEST_F(SessionTest, LoadingADaySessionSaveHoldsTheSessionAndAnExpulsionStaysOver) {
  // autosave.qo written at the start of day 120 holds that day; loading it holds the session.
  S.AutoSave = 0;
  // Day and Knowledge are written directly: SetDay(SessionDay) would hold a session here instead
  // of merely preparing the file.
  S.Day = SessionDay;
  S.Knowledge = 0;
  const std::string save = Dir + "/day120.qo";
  S.SaveToFile(save);
  // Moves the student away from what was saved, so that day 120 and knowledge 0 can only come back
  // through the load.
  S.Day = 3;
  S.SetKnowledge(50);
  S.Hooks.StopClock();
  ScriptExams({0, 0, 0, 0, 0});
  Rec.Log.clear();
  // The load starts the clock before it fires the day change. The session inside that change stops
  // it for good, and nothing after it may start it again.
  S.LoadFromFile(save);
  EXPECT_EQ(Rec.Count(Expulsion), 1u);
  EXPECT_FALSE(Rec.Running) << "the load must not start an ended game again";
  EXPECT_EQ(S.Day, 0);
  EXPECT_EQ(S.Semester, 2);
}

TEST_F(SessionTest, AutoSaveOffWritesNothing) {
  S.AutoSave = 0;
  // Covers an ordinary day as well; the session after it adds the outer and the nested run.
  S.SetDay(5);
  Session(60, {1, 1, 1, 1, 1});
  EXPECT_FALSE(std::filesystem::exists(DayChange.AutoSaveName));
  EXPECT_EQ(S.Semester, 2);
}

TEST_F(SessionTest, FailingAutoSaveIsReportedOnceAndTheDayGoesOn) {
  const std::string good = DayChange.AutoSaveName;
  DayChange.AutoSaveName = Dir + "/missing/autosave.qo";
  // Emptied so that its refill to 1 shows that the work of the day continues after the error.
  S.Actions[1]->Bonus = 0;

  S.SetDay(5);
  // A running clock is stopped while the error box is open and started again afterwards.
  EXPECT_EQ(Rec.Log, (std::vector<std::string>{"stop", "error", "start"}));
  ASSERT_EQ(Errors.size(), 1u);
  EXPECT_FALSE(Errors[0].empty());
  ASSERT_EQ(Runs.size(), 1u);
  EXPECT_EQ(Runs[0].Days, "115 дней");
  EXPECT_EQ(Runs[0].Date, "6 Сентября, Среда");
  EXPECT_EQ(S.WeekDay, 3);
  EXPECT_EQ(S.Actions[1]->Bonus, 1);

  // The second failure in a row is silent, so a folder that stays unwritable does not bring up a
  // box every day.
  Rec.Log.clear();
  S.SetDay(6);
  EXPECT_TRUE(Rec.Log.empty());
  EXPECT_EQ(S.WeekDay, 4);

  // A save that succeeds arms the report again, and the failure on day 8 is the second one shown.
  DayChange.AutoSaveName = good;
  S.SetDay(7);
  EXPECT_TRUE(std::filesystem::exists(good));
  DayChange.AutoSaveName = Dir + "/missing/autosave.qo";
  S.SetDay(8);
  EXPECT_EQ(Rec.Log, (std::vector<std::string>{"stop", "error", "start"}));
  EXPECT_EQ(Errors.size(), 2u);
}

TEST_F(SessionTest, FailingAutoSaveLeavesAStoppedClockStopped) {
  DayChange.AutoSaveName = Dir + "/missing/autosave.qo";
  // With the clock already stopped, the error box must neither stop it nor, above all, start it
  // afterwards.
  Rec.Running = false;
  S.SetDay(5);
  EXPECT_EQ(Rec.Log, (std::vector<std::string>{"error"}));
}

TEST_F(SessionTest, FailingAutoSaveStillHoldsTheSession) {
  DayChange.AutoSaveName = Dir + "/missing/autosave.qo";
  Session(60, {1, 1, 1, 1, 1});
  // Reported by the outer run; the nested run fails again without a second box.
  EXPECT_EQ(Rec.Log, (std::vector<std::string>{"stop", "error", "start", "stop", Opening, "results",
                                               "rating 5", "start"}));
  EXPECT_EQ(S.Semester, 2);
  ASSERT_EQ(Runs.size(), 2u);
  EXPECT_EQ(Runs[1].Date, "5 Февраля, Понедельник");
}

TEST_F(SessionTest, AutoSaveFailingInsideTheSessionKeepsTheClockStopped) {
  // The name is broken only after the outer save has succeeded, so the first failure is that of
  // the nested run. The clock is already stopped by then, and the one start at the end is the
  // session's.
  DayChange.Hooks.ShowResults = [this] {
    Rec.Log.push_back("results");
    DayChange.AutoSaveName = Dir + "/missing/autosave.qo";
  };
  Session(60, {1, 1, 1, 1, 1});
  EXPECT_EQ(Rec.Log,
            (std::vector<std::string>{"stop", Opening, "results", "rating 5", "error", "start"}));
}

// ---- Bonus ----

TEST_F(SessionTest, DayChangeRefillsBonus) {
  using TBonus = std::array<int, 3>; // actions 1, 7, 16
  // Bonus grows by one up to a limit of 2. Action 16 gains on day 6 but not on days 5 and 119. Day
  // 120 counts twice, once for itself and once for the nested day 0, so 0 becomes 2.
  const struct {
    std::int32_t Day;
    TBonus Before, After;
  } cases[] = {
      {5, {0, 1, 0}, {1, 2, 0}},          {6, {0, 1, 0}, {1, 2, 1}},
      {6, {2, 2, 2}, {2, 2, 2}},          {119, {0, 0, 1}, {1, 1, 1}},
      {SessionDay, {0, 0, 0}, {2, 2, 2}}, {SessionDay, {1, 0, 2}, {2, 2, 2}},
  };
  const std::size_t actions[] = {1, 7, 16};
  for (const auto &c : cases) {
    SCOPED_TRACE("day " + std::to_string(c.Day));
    for (std::size_t i = 0; i < 3; ++i)
      S.Actions[actions[i]]->Bonus = static_cast<std::uint8_t>(c.Before[i]);
    // Only a session uses draws; queued for another day they would be left over for a later one.
    if (c.Day == SessionDay)
      ScriptExams({1, 1, 1, 1, 1});
    // The previous session left knowledge at 0, which would end in expulsion. With 60 and spreads
    // of 1 each session is passed.
    S.Knowledge = 60;
    S.SetDay(c.Day);
    for (std::size_t i = 0; i < 3; ++i)
      EXPECT_EQ(S.Actions[actions[i]]->Bonus, c.After[i]) << "action " << actions[i];
  }
}

} // namespace
