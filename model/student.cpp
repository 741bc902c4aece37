/*
 * Changes the student's state: copying a game, the setters, a new game and the start of an action.
 * A setter stores its value before firing the matching event, so a handler reads the new value.
 * NewGame goes through these setters so that listeners follow the reset, while AssignGame writes
 * the fields directly and fires nothing. NewGame and StartAction only choose the current effect
 * and its hours; neither runs the effect.
 */
#include "student.h"

#include <chrono>

namespace {

void Fire(const TNotifyEvent &e, TStudent &s) {
  if (e)
    e(s);
}

std::int32_t Level(std::int32_t v) { return v < 0 ? 0 : v > 100 ? 100 : v; }

} // namespace

TStudent::TStudent()
    : Generator(
          static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count() ^
                                     std::chrono::system_clock::now().time_since_epoch().count())) {
}

void TStudent::Seed(std::uint64_t seed) { Generator = TRandom(seed); }

void TStudent::AssignGame(const TStudent &o) {
  Happy = o.Happy;
  Food = o.Food;
  Health = o.Health;
  Beer = o.Beer;
  Hmm = o.Hmm;
  Knowledge = o.Knowledge;
  Hour = o.Hour;
  Day = o.Day;
  HourSeconds = o.HourSeconds;
  Course = o.Course;
  Semester = o.Semester;
  Money = o.Money;
  Dolg = o.Dolg;
  Lections = o.Lections;
  Was = o.Was;
  LectSleep = o.LectSleep;
  State = o.State;
  AltState = o.AltState;
  // A pointer to a member function, so the copied effect acts on whichever student it is called
  // for, not on the one it came from.
  CurrentEffect = o.CurrentEffect;
  // An action that exists on both sides is assigned in place, which keeps pointers to it valid.
  for (std::size_t n = 0; n < Actions.size(); ++n) {
    if (!o.Actions[n])
      Actions[n].reset();
    else if (Actions[n])
      *Actions[n] = *o.Actions[n];
    else
      Actions[n] = std::make_unique<TAction>(*o.Actions[n]);
  }
  Plan = o.Plan;
  Marks = o.Marks;
  Played = o.Played;
  Over = o.Over;
  Name = o.Name;
  Univer = o.Univer;
  ActionLeft = o.ActionLeft;
  WeekDay = o.WeekDay;
  Sound = o.Sound;
  AutoSave = o.AutoSave;
  NoTip = o.NoTip;
}

// The five levels and knowledge compare the argument before clamping: 150 at 100 stores 100
// and fires, 100 at 100 fires nothing.
void TStudent::SetVital(std::int32_t &level, const TNotifyEvent &changed, std::int32_t v) {
  if (v == level)
    return;
  level = Level(v);
  Fire(changed, *this);
}

void TStudent::SetHappy(std::int32_t v) { SetVital(Happy, OnChangeHappy, v); }

void TStudent::SetFood(std::int32_t v) { SetVital(Food, OnChangeFood, v); }

void TStudent::SetHealth(std::int32_t v) { SetVital(Health, OnChangeHealth, v); }

void TStudent::SetBeer(std::int32_t v) { SetVital(Beer, OnChangeBeer, v); }

void TStudent::SetHmm(std::int32_t v) { SetVital(Hmm, OnChangeHmm, v); }

// There is a floor but no ceiling: 250 stays 250, while -5 at 0 stores 0 and still fires.
void TStudent::SetKnowledge(std::int32_t v) {
  if (v == Knowledge)
    return;
  Knowledge = v < 0 ? 0 : v;
  Fire(OnChangeKnowledge, *this);
}

void TStudent::SetHour(std::int32_t v) {
  Hour = v % 24;
  Fire(OnChangeHour, *this);
}

void TStudent::SetDay(std::int32_t v) {
  if (v >= 0)
    Day = v;
  Fire(OnChangeDay, *this);
}

void TStudent::SetCourse(std::int32_t v) {
  if (v >= 1 && v <= 5)
    Course = v;
  Fire(OnChangeCourse, *this);
}

// A session in semester 10 asks for 11; that is refused, so 10 stays, but the event fires all the
// same.
void TStudent::SetSemester(std::int32_t v) {
  if (v >= 1 && v <= 10)
    Semester = v;
  Fire(OnChangeSemester, *this);
}

// A negative sum is refused, not clamped: at 50, a call with -10 leaves 50.
void TStudent::SetMoney(std::int32_t v) {
  if (v >= 0)
    Money = v;
  Fire(OnChangeMoney, *this);
}

void TStudent::SetDolg(std::int32_t v) {
  Dolg = v;
  Fire(OnChangeDolg, *this);
}

// LectSleep is derived here from Was, but SetWas does not derive it again, so a caller that
// changes both sets Was first or sets LectSleep itself afterwards.
void TStudent::SetLections(std::int32_t v) {
  Lections = v;
  SetLectSleep(Sat32(std::int64_t{v} - Was));
  Fire(OnChangeLections, *this);
}

void TStudent::SetWas(std::int32_t v) {
  Was = v;
  Fire(OnChangeWas, *this);
}

void TStudent::SetLectSleep(std::int32_t v) {
  LectSleep = v;
  Fire(OnChangeLectSleep, *this);
}

void TStudent::SetState(std::int32_t v) {
  if (v >= 1 && v <= 23)
    State = v;
  Fire(OnChangeState, *this);
}

void TStudent::SetAltState(const TShortString<255> &v) {
  AltState = v;
  Fire(OnChangeAltState, *this);
}

void TStudent::NewGame() {
  Over = false;
  for (auto &day : Plan)
    day.fill(TPlanCell{});
  // Day 0 is Sunday, which gets night sleep but no lectures.
  for (int day = 0; day < 7; ++day) {
    if (day != 0)
      PlanLectures(day, true);
    PlanNightSleep(day, true);
  }
  for (int sem = 1; sem <= 10; ++sem)
    for (int row = 1; row <= 5; ++row)
      Marks[static_cast<std::size_t>(sem)][static_cast<std::size_t>(row)].Mark = 0;

  SetHappy(90);
  SetFood(90);
  SetBeer(80);
  SetHmm(60);
  SetHealth(90);
  SetWas(0);
  SetLectSleep(0);
  SetLections(0);
  SetMoney(50);
  SetDolg(0);
  SetCourse(1);
  SetSemester(1);
  SetKnowledge(0);

  // Hours and effect are in place before SetState fires, so a state handler sees the complete
  // action.
  ActionLeft = 7;
  CurrentEffect = &TStudent::DoSleep;
  SetState(Act::Sleep);
}

// The range test comes before the catalogue is indexed, and a refusal leaves the current action
// running unchanged.
bool TStudent::StartAction(int n) {
  if (Over || n < 1 || n > Act::Count || !Actions[static_cast<std::size_t>(n)])
    return false;
  const TAction &a = *Actions[static_cast<std::size_t>(n)];
  if (!a.MayStartAt(Hour))
    return false;
  CurrentEffect = a.Effect;
  ActionLeft = a.DefHours;
  SetState(n);
  return true;
}

std::string TStudent::MainCaption() const {
  std::string c = "Студент " + Name.Utf8() + " из " + Univer.Utf8();
  if (Univer.Utf8() == "КИТЕП")
    c += "а";
  return c;
}
