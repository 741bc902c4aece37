// What the main window's day change runs: the automatic save, the exam session on day 120,
// the week day and the bonus refill. The windows only show what this decides.
#pragma once

#include <functional>
#include <string>

#include "rating.h"
#include "student.h"

struct TSessionHooks {
  std::function<void()> SessionBegins;                // before the session's first box
  std::function<void(const std::string &text)> Info;  // information box with OK
  std::function<void(const std::string &text)> Error; // error box: a file that failed
  std::function<void()> ShowResults;                  // semester results, modal
  std::function<void()> ShowRating;                   // rating window, modal, at SelectRow
};

struct TDayLabels {
  std::string Verb; // "До сессии осталось"
  std::string Days; // "120 дней"
  std::string Date; // "1 Сентября, Пятница"
};

// The days-to-session line and the date of that day of the semester: what the main window shows
// for the day a day change leaves the student at.
TDayLabels DayLabels(std::int32_t day, std::int32_t semester);

struct TSubjectGroup {
  int Size;
  const char *const *Names; // UTF-8
};
// Row i (1..5) of every semester draws its subject from group i.
const TSubjectGroup &SubjectGroup(int row);

// Marks of the current semester from the student's knowledge (ten draws); returns the number
// of failing marks.
int MakeMarks(TStudent &s);

class TDayChange {
public:
  TRating Rating;
  TSessionHooks Hooks;
  // An empty name writes no file: a day change that plays a copy of the student forward keeps
  // everything in memory.
  std::string AutoSaveName = "autosave.qo";
  std::string RatingName = "records.sdt";
  // The next automatic save first keeps the file it replaces in backups/ (KeepBackup): set at
  // start-up, and by the main window for a new game and an open.
  bool BackupPending = true;

  // One run of the day change. It makes no label text: a window that shows the labels takes
  // DayLabels of the student's Day and Semester once it returns (after a session, day 0 of the
  // next semester).
  void ChangeDay(TStudent &s);
  // The exam session; entered by ChangeDay when Day is 120.
  void HoldSession(TStudent &s);

private:
  bool AutoSaveFailing = false; // reported once until a save succeeds

  // Step 1 of the day change: writes AutoSaveName, with its backup when one is pending; a
  // failure is reported through Hooks.Error, and a failed backup leaves the old file in place.
  void AutoSaveNow(TStudent &s);
};
