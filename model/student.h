// The one simulated student: levels, counters, clock, current action, weekly plan, record book,
// options and the action catalogue. Setters clamp or refuse and then fire their change event.
//
// Where the methods live: student.cpp (construction, copying a game, the setters, a new game,
// starting an action, the caption), catalogue.cpp (the actions and their table), clock.cpp
// (the game hour), effects.cpp (each action's hourly effect and idling), plan.cpp (the weekly
// plan), death.cpp (the death check, the game's end, the score), savefile.cpp (the save file).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "action.h"
#include "random.h"
#include "shortstring.h"

class TStudent;
using TNotifyEvent = std::function<void(TStudent &)>;

// One row of a day as the plan shows it: the entry that starts at StartHour of StartDay, shown
// from From to To o'clock of the day (To is at most 24 for an entry of the day itself; the entry
// carried over from the day before shows from 0 to where it ends).
struct TDayRow {
  int StartDay = 0, StartHour = 0, Action = 0, From = 0, To = 0;
  friend bool operator==(const TDayRow &, const TDayRow &) = default;
};

struct TPlanCell {
  std::uint8_t Action = 0; // 1..23 on a start cell, 0 otherwise
  std::uint8_t Hours = 0;  // length on a start cell, hours since the start on a continuation
  friend bool operator==(const TPlanCell &, const TPlanCell &) = default;
};

struct TMarkRow {
  TShortString<50> Subject;
  std::uint8_t Mark = 0; // 0 = not examined yet, 2..5 otherwise
};

using TPlan = std::array<std::array<TPlanCell, 24>, 7>; // [day 0..6, 0 = Sunday][hour]
// The rows of plan day `day`, as the plan window, the adviser's window and the command line
// show them: first the entry carried over from the day before (the latest that runs past
// midnight), if any; then the day's own entries by start hour.
std::vector<TDayRow> DayRows(const TPlan &plan, int day);
using TMarks = std::array<std::array<TMarkRow, 6>, 11>; // [semester 1..10][row 1..5]; 0 unused

// Everything the model asks of the world outside it. Empty hooks are skipped, except WallStamp
// and Random, which fall back to the local clock and the student's own generator.
struct TStudentHooks {
  std::function<void(const std::string &path)> ShowPicture; // "big/raznoe.jpg", ...
  std::function<void()> StopClock;
  std::function<void()> StartClock;
  std::function<bool()> ClockRunning; // whether the game clock runs; empty counts as stopped
  std::function<void(const std::string &text)> Message; // plain OK box, UTF-8
  std::function<void()> Beep;
  // A death, with the cause the message box tells; comes before the game-over boxes, so that
  // a player away from the window hears of it.
  std::function<void(const std::string &cause)> Died;
  std::function<int()> WallStamp;   // 60 * minute + second of local time
  std::function<int(int n)> Random; // uniform 0..n-1; replaces the generator when set
};

// The wall-clock stamp of the last game hour; 0 at program start, never saved.
extern std::uint16_t LastStamp;

class TStudent {
public:
  std::int32_t Happy = 0;
  std::int32_t Food = 0;
  std::int32_t Health = 0;
  std::int32_t Beer = 0;
  std::int32_t Hmm = 0;
  std::int32_t Knowledge = 0;
  std::int32_t Hour = 0;
  std::int32_t Day = 0;
  std::int32_t HourSeconds = 0;
  std::int32_t Course = 0;
  std::int32_t Semester = 0;
  std::int32_t Money = 0;
  std::int32_t Dolg = 0;
  std::int32_t Lections = 0;
  std::int32_t Was = 0;
  std::int32_t LectSleep = 0;
  std::int32_t State = 0;
  TShortString<255> AltState;

  TNotifyEvent OnChangeHappy, OnChangeFood, OnChangeHealth, OnChangeBeer, OnChangeHmm,
      OnChangeKnowledge, OnChangeHour, OnChangeDay, OnChangeSemester, OnChangeCourse, OnChangeMoney,
      OnChangeDolg, OnChangeLections, OnChangeWas, OnChangeLectSleep;
  TEffect CurrentEffect = nullptr;
  TNotifyEvent OnChangeState, OnChangeAltState;

  std::array<std::unique_ptr<TAction>, 24> Actions; // [1..23]; 0 unused
  TPlan Plan{};
  TMarks Marks{};
  std::uint8_t Played = 0;
  // Set by GameOver, cleared by a new game or a load: a dead or expelled student does nothing
  // more. Never saved.
  bool Over = false;
  // Over and every vital level above 0: the session ended the game, no death did.
  bool Expelled() const;
  TShortString<20> Name;
  TShortString<6> Univer;
  std::uint8_t ActionLeft = 0;
  std::uint8_t WeekDay = 0;
  std::uint8_t Sound = 0;
  std::uint8_t AutoSave = 0;
  std::uint8_t NoTip = 0;

  TStudentHooks Hooks;

  // Seeds the generator from the clock; everything else starts at zero.
  TStudent();
  TStudent(const TStudent &) = delete;
  TStudent &operator=(const TStudent &) = delete;

  // Takes over another student's whole game: every field, the plan, the record book, the
  // options and the catalogue with its bonuses; never his events, hooks or generator, so the
  // copy can be played on without anyone seeing it.
  void AssignGame(const TStudent &other);
  // Starts the generator afresh from a seed: the same seed replays the same draws.
  void Seed(std::uint64_t seed);

  void NewGame();
  void CreateActions();

  void SetHappy(std::int32_t v);
  void SetFood(std::int32_t v);
  void SetHealth(std::int32_t v);
  void SetBeer(std::int32_t v);
  void SetHmm(std::int32_t v);
  void SetKnowledge(std::int32_t v);
  void SetHour(std::int32_t v);
  void SetDay(std::int32_t v);
  void SetCourse(std::int32_t v);
  void SetSemester(std::int32_t v);
  void SetMoney(std::int32_t v);
  void SetDolg(std::int32_t v);
  void SetLections(std::int32_t v);
  void SetWas(std::int32_t v);
  void SetLectSleep(std::int32_t v);
  void SetState(std::int32_t v);
  void SetAltState(const TShortString<255> &v);
  void SetAltState(std::string_view utf8) { SetAltState(TShortString<255>::FromUtf8(utf8)); }

  // The game clock: called once a second by the main window's timer; passes a game hour
  // when HourSeconds of wall-clock time have gone by.
  void HourTick();
  // One game hour, whatever the wall clock says.
  void PlayHour();

  // Weekly plan.
  static std::uint8_t PlanDay(int day, std::int32_t offset);
  static std::uint8_t PlanHour(std::int32_t offset);
  void PlanAction(int day, int hour, int action, std::uint8_t length);
  void UnplanAction(int day, int hour);
  // The rows of a day of his plan (::DayRows).
  std::vector<TDayRow> DayRows(int day) const { return ::DayRows(Plan, day); }
  // The two entries of a day the plan has a switch for: lectures from 8:00 and night sleep from
  // 23:00, each planned with its action's usual length. Switching one off removes the entry only
  // if that action still starts at that hour.
  static constexpr int LectureHour = 8;
  static constexpr int NightSleepHour = 23;
  bool PlansLectures(int day) const;
  void PlanLectures(int day, bool on);
  bool PlansNightSleep(int day) const;
  void PlanNightSleep(int day, bool on);

  // Hourly effects, in catalogue order, and idling.
  void DoParty();
  void DoGirls();
  void DoDisco();
  void DoNightWalk();
  void DoCinema();
  void DoDate();
  void DoMusic();
  void DoInternet();
  void DoSleep();
  void DoHospital();
  void DoLibrary();
  void DoCopyNotes();
  void DoBeer();
  void DoVodka();
  void DoSpirit();
  void DoVisitFriend();
  void DoEatHome();
  void DoWash();
  void DoCallParents();
  void DoWork();
  void DoBorrow();
  void DoRepay();
  void DoLectures();
  void DoIdle();

  void CheckDeath();
  void GameOver();
  std::uint16_t Score() const;

  // Both throw TFileError; a failed load leaves the student unchanged.
  void SaveToFile(const std::string &fileName) const;
  void LoadFromFile(const std::string &fileName);

  // The main window's caption for this student: "Студент " + Name + " из " + Univer, with
  // "а" after "КИТЕП". UTF-8.
  std::string MainCaption() const;

  // Starts action n from the action panel (which offers 1..22) when the current hour allows it
  // and the game is not over.
  bool StartAction(int n);

  // R(n): uniform 0..n-1; R(0) = R(1) = 0.
  int R(int n);

private:
  void SetVital(std::int32_t &level, const TNotifyEvent &changed, std::int32_t v);
  void SwitchEntry(int day, int hour, int action, bool on);

  TRandom Generator;
};

// In the header: a game hour draws a few numbers, and the call would cost as much as the draw.
inline int TStudent::R(int n) {
  if (n <= 1)
    return 0;
  if (Hooks.Random)
    return Hooks.Random(n);
  return static_cast<int>(Generator.Below(static_cast<std::uint32_t>(n)));
}

// Sums in the model are formed in 64 bits and brought back into the 32-bit range here, so that
// a crafted save with huge values never wraps.
constexpr std::int32_t Sat32(std::int64_t v) {
  return v > INT32_MAX ? INT32_MAX : v < INT32_MIN ? INT32_MIN : static_cast<std::int32_t>(v);
}

// The five vital levels, in the order of the main window's gauges and the forecast's series:
// each with its setter, the name its gauge is read by, the message of a death by it and the
// words of that message the forecast tells a death by.
struct TVital {
  std::int32_t TStudent::*Level;
  void (TStudent::*Set)(std::int32_t);
  const char *Name;
  const char *DeathText;
  const char *DeathWords;
};
inline constexpr TVital Vitals[] = {
    {&TStudent::Happy, &TStudent::SetHappy, "Настрой", "Студент умер от скуки :-(", "от скуки"},
    {&TStudent::Food, &TStudent::SetFood, "Жрачка", "Студент умер от голода :-(", "от голода"},
    {&TStudent::Beer, &TStudent::SetBeer, "Пиво", "Студент умер от недостатка пива в организме :-(",
     "от недостатка пива"},
    {&TStudent::Hmm, &TStudent::SetHmm, "Хм...", "Студент умер от недостатка любви :-(",
     "от недостатка любви"},
    {&TStudent::Health, &TStudent::SetHealth, "Здоровье", "Студент умер от плохой жизни :-(",
     "от плохой жизни"},
};
constexpr int VitalCount = 5;
static_assert(std::size(Vitals) == VitalCount);

// The vital levels (indices into Vitals) in the order the death check reports them: the first
// at 0 is what the student died of.
inline constexpr int DeathOrder[VitalCount] = {4, 2, 1, 3, 0};
