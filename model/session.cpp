#include "session.h"

#include <array>
#include <cstdint>
#include <ctime>
#include <utility>

#include "backups.h"
#include "calendar.h"
#include "file_error.h"

namespace {

const char *const Group1[] = {"Начертательная геометрия", "Инженерная графика",
                              "Сопротивление материалов", "Химия"};
const char *const Group2[] = {"Аналитическая геометрия и начала анализа", "Математический анализ",
                              "Физика", "Математическая статистика", "Теория вероятностей"};
const char *const Group3[] = {
    "История Беларуси", "Философия",        "Этика",    "Логика",          "Политэкономика",
    "Английский язык",  "Белорусский язык", "Фонетика", "Устная практика", "Психология"};
const char *const Group4[] = {"Введение в специальность", "Компьютерное проектирование",
                              "Инструментальные средства программирования",
                              "Языки программирования",
                              "Объектно-ориентированное программирование"};
const char *const Group5[] = {"Делопроизводство", "Бухгалтерский учёт", "Маркетинг", "Менеджмент"};

template <std::size_t N> constexpr TSubjectGroup Group(const char *const (&names)[N]) {
  return {static_cast<int>(N), names};
}

const std::array<TSubjectGroup, 5> Groups{
    {Group(Group1), Group(Group2), Group(Group3), Group(Group4), Group(Group5)}};

const char *const SessionOpening =
    "Поздравляю вас с успешным (а может и не очень) окончанием семестра!";
const char *const Expelled = "Студент сдал плохо сессию и был выгнан из университета!";

template <typename F, typename... A> void Call(const F &f, A &&...args) {
  if (f)
    f(std::forward<A>(args)...);
}

} // namespace

const TSubjectGroup &SubjectGroup(int row) {
  static const TSubjectGroup none{0, nullptr};
  if (row < 1 || row > 5)
    return none;
  return Groups[static_cast<std::size_t>(row - 1)];
}

int MakeMarks(TStudent &s) {
  // K is formed in 64 bits: a save file may hold any Knowledge.
  std::int64_t k = s.Knowledge;
  int failed = 0;
  auto &rows = s.Marks[static_cast<std::size_t>(s.Semester)];
  for (int i = 1; i <= 5; ++i) {
    std::int64_t m = s.R(3) + k / (24 - 4 * i) - 1;
    if (m > 5) {
      m = 5;
      k += 4;
    }
    if (m < 2) {
      m = 2;
      k += 8;
    }
    if (m == 2)
      ++failed;
    k -= 4 * m;
    TMarkRow &row = rows[static_cast<std::size_t>(i)];
    row.Mark = static_cast<std::uint8_t>(m);
    const TSubjectGroup &g = SubjectGroup(i);
    row.Subject = TShortString<50>::FromUtf8(g.Names[s.R(g.Size)]);
  }
  return failed;
}

void TDayChange::AutoSaveNow(TStudent &s) {
  try {
    if (BackupPending) {
      KeepBackup(AutoSaveName, std::time(nullptr));
      BackupPending = false;
    }
    s.SaveToFile(AutoSaveName);
    AutoSaveFailing = false;
  } catch (const TFileError &e) {
    // One box per run of failures: a folder that stays write-protected would otherwise ask
    // every game day.
    if (AutoSaveFailing)
      return;
    AutoSaveFailing = true;
    // Inside the session the clock is already stopped and must stay so.
    const bool running = s.Hooks.ClockRunning && s.Hooks.ClockRunning();
    if (running)
      Call(s.Hooks.StopClock);
    Call(Hooks.Error, std::string(e.what()));
    if (running)
      Call(s.Hooks.StartClock);
  }
}

TDayLabels DayLabels(std::int32_t day, std::int32_t semester) {
  return {DaysLeftVerb(day), DaysLeftText(day), DateText(CalendarFor(day, semester))};
}

void TDayChange::ChangeDay(TStudent &s) {
  // A failed save must not cost the day its session, week day and bonus.
  if (s.AutoSave && !AutoSaveName.empty())
    AutoSaveNow(s);

  // The session sets Day to 0, which runs this method again, nested; everything below reads
  // the student afresh so that it describes day 0 of the new semester.
  if (s.Day == SessionDay)
    HoldSession(s);

  s.WeekDay = WeekDayFor(s.Day, s.Semester);

  for (const int n : {Act::Party, Act::Music})
    if (s.Actions[static_cast<std::size_t>(n)])
      s.Actions[static_cast<std::size_t>(n)]->AddBonus(1);
  if (s.Day % 2 == 0 && s.Actions[Act::VisitFriend])
    s.Actions[Act::VisitFriend]->AddBonus(1);
}

void TDayChange::HoldSession(TStudent &s) {
  Call(s.Hooks.StopClock);
  Call(Hooks.SessionBegins);
  Call(Hooks.Info, std::string(SessionOpening));

  const int failed = MakeMarks(s);
  Call(Hooks.ShowResults);

  Rating.Enter(s.Name, s.Score());
  Call(Hooks.ShowRating);
  if (!RatingName.empty()) {
    try {
      Rating.SaveRating(RatingName);
    } catch (const TFileError &e) {
      // The clock is stopped already; the entry stays in the table and is written next time.
      Call(Hooks.Error, std::string(e.what()));
    }
  }

  s.Played = 0;
  s.SetDay(0);
  s.SetHour(0);
  s.SetSemester(s.Semester + 1);
  s.SetCourse((s.Semester + 1) / 2);
  s.SetHealth(100);
  s.SetBeer(50);
  s.SetHmm(100);
  s.SetFood(100);
  s.SetHappy(100);
  s.SetKnowledge(0);
  s.ActionLeft = 0;
  s.SetLections(0);
  s.SetWas(0);
  s.SetLectSleep(0);
  s.SetMoney(50);

  if (failed >= 3) {
    Call(s.Hooks.Message, std::string(Expelled));
    s.GameOver();
  } else {
    Call(s.Hooks.StartClock);
  }
}
