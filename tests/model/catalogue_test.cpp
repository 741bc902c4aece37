// The action catalogue: texts, limits, start windows, bonus.
#include <filesystem>
#include <functional>

#include "model_fixture.h"

namespace {

// Spot-checks nine of the actions in full; the test after this one holds all 23 to the general
// rules.
TEST_F(StudentTest, CatalogueRowsAsTheGameShowsThem) {
  struct Row {
    int N;
    const char *Caption, *StateText;
    TEffect Effect;
    int Min, Def, Max, From, To;
  } rows[] = {
      {1, "Сходить на вечеринку", "На вечерине", &TStudent::DoParty, 3, 4, 8, 0, 23},
      {3, "Сходить на дискач в Реактор", "Отрывается на дискаче в Реакторе", &TStudent::DoDisco, 3,
       7, 7, 22, 2},
      {8, "Слазить в интернет(по беспарольке:))", "В интернете", &TStudent::DoInternet, 2, 5, 16, 0,
       23},
      {9, "Поспать", "Спит", &TStudent::DoSleep, 1, 8, 12, 0, 23},
      {11, "Посетить библиотеку", "В библиотеке", &TStudent::DoLibrary, 1, 3, 8, 10, 19},
      {16, "Навестить друга и покушать у него", "Кушает супчик у своего дружбана",
       &TStudent::DoVisitFriend, 2, 3, 3, 0, 23},
      {21, "Оддолжить денег у друзей", "Просит денег у друга", &TStudent::DoBorrow, 1, 3, 5, 0, 23},
      {22, "Отдать долг", "Оддаёт долг", &TStudent::DoRepay, 1, 1, 2, 0, 23},
      {23, "Сходить на пары", "Сидит на парах", &TStudent::DoLectures, 7, 7, 7, 0, 23},
  };
  for (const Row &r : rows) {
    // An action's number is its index in Actions, so row 3 is compared with Actions[3].
    const TAction &a = *S.Actions[static_cast<size_t>(r.N)];
    EXPECT_EQ(a.Caption.Utf8(), r.Caption);
    EXPECT_EQ(a.StateText.Utf8(), r.StateText);
    EXPECT_EQ(a.Effect, r.Effect) << r.N;
    EXPECT_EQ(a.MinHours, r.Min) << r.N;
    EXPECT_EQ(a.DefHours, r.Def) << r.N;
    EXPECT_EQ(a.MaxHours, r.Max) << r.N;
    EXPECT_EQ(a.StartFrom, r.From) << r.N;
    EXPECT_EQ(a.StartTo, r.To) << r.N;
  }
}

TEST_F(StudentTest, EveryActionIsCompleteAndStartsWithFullBonus) {
  // Numbers run from 1 to 23; index 0 is not an action checked here.
  for (int n = 1; n <= 23; ++n) {
    const TAction &a = *S.Actions[static_cast<size_t>(n)];
    EXPECT_EQ(a.Bonus, 2) << n;
    EXPECT_NE(a.Effect, nullptr) << n;
    EXPECT_FALSE(a.Caption.Empty()) << n;
    EXPECT_LE(a.MinHours, a.DefHours) << n;
    EXPECT_LE(a.DefHours, a.MaxHours) << n;
    // Equal ends make a window that never opens, as StartWindows shows with 5 to 5, so such an
    // action could not be started at any hour.
    EXPECT_NE(a.StartFrom, a.StartTo) << n;
    // A question mark stands in for a character that the conversion to Windows-1251 could not
    // represent, and no caption has one of its own.
    EXPECT_EQ(a.Caption.Utf8().find('?'), std::string::npos) << "text lost in Windows-1251";
  }
}

TEST(ActionBonus, AddAndUse) {
  // The bonus starts at 0 here, the third argument from the end; the last two are the start
  // window.
  TAction a(1, 1, 1, "x", "y", nullptr, 0, 0, 23);
  a.AddBonus(1);
  EXPECT_EQ(a.Bonus, 1);
  a.AddBonus(1);
  EXPECT_EQ(a.Bonus, 2);
  // The bonus stays within 0 to 2: a third add leaves it at 2, and a third use leaves it at 0.
  a.AddBonus(1);
  EXPECT_EQ(a.Bonus, 2);
  a.UseBonus();
  a.UseBonus();
  a.UseBonus();
  EXPECT_EQ(a.Bonus, 0);
}

// Both ends of a window count, so action 1 (0 to 23) may start at 0 and action 22 at 23. A window
// whose start is later than its end runs over midnight: action 3, from 22 to 2, may start at 23
// and at 1, but not at 3 or 21.
TEST_F(StudentTest, StartWindows) {
  struct {
    int Action, Hour;
    bool May;
  } cases[] = {{3, 23, true},  {4, 23, true},   {5, 23, false}, {11, 23, false},
               {3, 1, true},   {4, 1, true},    {4, 3, true},   {3, 3, false},
               {11, 10, true}, {11, 20, false}, {3, 21, false}, {5, 16, true},
               {5, 21, true},  {5, 22, false},  {1, 0, true},   {22, 23, true}};
  for (const auto &c : cases)
    EXPECT_EQ(S.Actions[static_cast<size_t>(c.Action)]->MayStartAt(c.Hour), c.May)
        << "action " << c.Action << " at " << c.Hour;
  // With both ends counted, hour 5 would fit a window of 5 to 5, but equal ends mean never.
  TAction never(1, 1, 1, "x", "y", nullptr, 2, 5, 5);
  EXPECT_FALSE(never.MayStartAt(5));
}

TEST_F(StudentTest, StartActionInsideAndOutsideItsWindow) {
  // One hour before action 3's window opens at 22; the refusal must leave the state alone and
  // raise no event.
  S.Hour = 21;
  int stateEvents = 0;
  S.OnChangeState = [&](TStudent &) { ++stateEvents; };
  EXPECT_FALSE(S.StartAction(3));
  EXPECT_EQ(S.State, 9);
  EXPECT_EQ(stateEvents, 0);
  S.Hour = 23;
  EXPECT_TRUE(S.StartAction(3));
  EXPECT_EQ(S.State, 3);
  EXPECT_EQ(S.ActionLeft, 7);
  EXPECT_EQ(S.CurrentEffect, &TStudent::DoDisco);
  EXPECT_EQ(stateEvents, 1);
  // Lowered from the default 7 so that the restart shows.
  S.ActionLeft = 2;
  EXPECT_TRUE(S.StartAction(3)) << "pressing again restarts it";
  EXPECT_EQ(S.ActionLeft, 7);
  EXPECT_EQ(stateEvents, 2);
}

// A dead or expelled student does nothing more until a new game or a load.
TEST_F(StudentTest, NoActionStartsOnceTheGameIsOver) {
  const std::string save = (std::filesystem::temp_directory_path() / "over_test.qo").string();
  // Saved before the first GameOver, so loading it brings back a student who can still act.
  S.SaveToFile(save);
  const struct {
    const char *Name;
    std::function<void(TStudent &)> Then;
    bool Starts;
  } cases[] = {
      {"game over", [](TStudent &) {}, false},
      {"new game", [](TStudent &s) { s.NewGame(); }, true},
      {"load", [&save](TStudent &s) { s.LoadFromFile(save); }, true},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Name);
    S.SetState(9);
    S.GameOver();
    int stateEvents = 0;
    S.OnChangeState = [&](TStudent &) { ++stateEvents; };
    c.Then(S);
    // Only events raised by StartAction are to count, not those from a new game or a load.
    stateEvents = 0;
    // Differs from action 1's default of 4 hours, so a refused start (still 3) can be told from
    // one that went through (4).
    S.ActionLeft = 3;
    // Action 1 may start at any hour, so the hour cannot be the reason for a refusal.
    S.Hour = 14;
    EXPECT_EQ(S.StartAction(1), c.Starts);
    EXPECT_EQ(S.State, c.Starts ? 1 : 9);
    EXPECT_EQ(S.ActionLeft, c.Starts ? 4 : 3);
    EXPECT_EQ(stateEvents, c.Starts ? 1 : 0);
    // The handler refers to this pass's stateEvents and must not outlive it.
    S.OnChangeState = {};
  }
  std::filesystem::remove(save);
}

} // namespace
