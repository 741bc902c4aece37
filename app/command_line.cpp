/*
 * Runs the game's terminal commands without a window. IsCommand looks at the raw arguments, and
 * RunCommand then parses them and hands over to Forecast or Advise. Both check their options
 * first, load the save into a TStudent and print to stdout, while errors go to stderr. What they
 * return becomes the program's exit status. Only Advise writes a file, as its last step, once a
 * plan has been found.
 */
#include "command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QTranslator>
#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string>
#include <string_view>

#include "QoClasses.h"
#include "adviser.h"
#include "parallel.h"
#include "program_settings.h"

namespace {

// The help text in RunCommand spells these numbers out for users, so a change here needs one
// there.
constexpr int Done = 0, FileFailed = 1, BadArguments = 2, CannotSave = 3;
constexpr int MaxRuns = 100000;

void Out(const std::string &text) { std::fputs(text.c_str(), stdout); }
// Adds the line end itself; text given to Out has to bring its own.
void Err(const std::string &text) { std::fputs((text + "\n").c_str(), stderr); }

std::string FileName(const QString &name) { return QFile::encodeName(name).toStdString(); }

// The save as the game opens it; the week day, which the file does not hold, from its day.
bool Load(TStudent &s, const QString &name) {
  s.CreateActions();
  try {
    s.LoadFromFile(FileName(name));
  } catch (const std::exception &e) {
    Err(e.what());
    return false;
  }
  s.WeekDay = WeekDayFor(s.Day, s.Semester);
  return true;
}

// A whole number within bounds, or a message in Russian naming the option.
bool Number(const QCommandLineParser &p, const QString &option, long long low, long long high,
            long long &value) {
  // An option that was not given leaves value alone, so what the caller put there beforehand is
  // the default.
  if (!p.isSet(option))
    return true;
  bool ok = false;
  // Text that is no number, such as "12x", or one too large for long long clears ok; "--runs 0"
  // parses but then fails the lower bound of 1.
  value = p.value(option).toLongLong(&ok);
  if (ok && value >= low && value <= high)
    return true;
  Err("qo: --" + option.toStdString() + " ждёт целое число от " + std::to_string(low) + " до " +
      std::to_string(high) + ", а не «" + p.value(option).toStdString() + "».");
  return false;
}

// Pads on the right by columns, not bytes, counting each UTF-8 byte that does not continue a
// character. "Конец дня" is 17 bytes but 9 columns, so a width of 12 adds 3 spaces. Text already
// that wide comes back unchanged; the comparison keeps the unsigned subtraction from wrapping
// round.
std::string Padded(const std::string &text, std::size_t width) {
  // Cyrillic letters take two bytes and one column.
  std::size_t columns = 0;
  for (const char c : text)
    columns += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return text + std::string(width > columns ? width - columns : 0, ' ');
}

// The sentences, then the runs alive at the end of every day, what they died of and the marks.
void PrintForecast(const TForecast &f) {
  Out(ForecastSentences(f) + "\n\n");
  Out(Padded("Конец дня", 12) + "Живы (из 100)\n");
  // Only whole days get a row: 168 hours give 7, 100 hours give 4, and fewer than 24 give none.
  for (int day = 1; day * 24 <= f.Hours; ++day) {
    const int h = day * 24;
    const int alive = f.Runs - f.DeadBy(h);
    Out(Padded(std::to_string(day), 12) + std::to_string(Per100(alive, f.Runs)) + "\n");
  }
  std::string causes;
  for (int c = 0; c < VitalCount; ++c) {
    // The last entry of Dead serves as the totals for the whole forecast; with no entries every
    // cause counts as 0 and the line reads "никто".
    const int n = f.Dead.empty() ? 0 : f.Dead.back()[static_cast<std::size_t>(c)];
    if (n > 0)
      causes += (causes.empty() ? "" : ", ") + SeriesName(static_cast<TSeries>(c)) + " " +
                std::to_string(Per100(n, f.Runs));
  }
  Out("\nУмерли (из 100): " + (causes.empty() ? std::string("никто") : causes) + "\n");
  const TPlanOutlook o = Outlook(f);
  // SessionHour above 0 means that the forecast reaches the session; otherwise there are no marks
  // to speak of and the line is left out.
  if (f.SessionHour > 0)
    Out("Ожидаемые оценки: " +
        (o.Marks.empty() ? std::string("до сессии никто не доживает") : o.Marks) +
        "; на сессии живы и не отчислены " + std::to_string(o.AliveOf100) + " из 100\n");
  Out("Первая опасность: " + o.FirstDanger + "\n");
}

// What the forecast shows for both plans, side by side in a few lines.
void PrintOutlook(const char *title, const TForecast &f) {
  const TPlanOutlook o = Outlook(f);
  Out(std::string(title) + ": живы " + (f.SessionHour > 0 ? "на сессии" : "в конце") + " " +
      std::to_string(o.AliveOf100) + " из 100; оценки " + (o.Marks.empty() ? "—" : o.Marks) +
      "; первая опасность: " + o.FirstDanger + "\n  " + ForecastSentences(f) + "\n");
}

// The plan as the plan window shows it, day by day from Monday.
void PrintPlan(const TStudent &s, const TPlan &plan) {
  for (int tab = 0; tab < 7; ++tab) {
    // Days are numbered with Sunday as 0, so tab 0 gives 1 (Monday) and tab 6 gives 0.
    const int day = (tab + 1) % 7;
    Out(WeekDayName(day) + ":\n");
    // The captions come from s.Actions, indexed by the row's action, so s must have had
    // CreateActions called.
    for (const TDayRow &r : DayRows(plan, day))
      Out("  " + std::to_string(r.From) + ":00–" + std::to_string(r.To) + ":00  " +
          s.Actions[static_cast<std::size_t>(r.Action)]->Caption.Utf8() + "\n");
  }
}

int Forecast(const QCommandLineParser &p) {
  long long runs = 256, hours = WeekHours;
  // The first bad option ends the check, so only one message is printed, and no file has been
  // touched yet.
  if (!Number(p, "runs", 1, MaxRuns, runs) || !Number(p, "hours", 1, 10 * SessionDay * 24, hours))
    return BadArguments;
  if (p.isSet("hours") && p.isSet("to-session")) {
    Err("qo: --hours и --to-session вместе не задают: выберите одно.");
    return BadArguments;
  }
  TStudent s;
  if (!Load(s, p.value("forecast")))
    return FileFailed;
  if (p.isSet("to-session")) {
    hours = HoursToSession(s);
    // A save at or past the session loads well, yet counts as bad arguments, because --to-session
    // has nothing to ask of it.
    if (hours <= 0) {
      Err("qo: сессии впереди нет: день " + std::to_string(s.Day) + " уже за ней.");
      return BadArguments;
    }
  }
  PrintForecast(PlayForecast(s, {static_cast<int>(hours), static_cast<int>(runs), 1}, Cores()));
  return Done;
}

int Advise(const QCommandLineParser &p) {
  // Asked for before the search, which may take up to an hour, so that its result is not lost for
  // want of a file name.
  if (!p.isSet("output")) {
    Err("qo: для --advise нужен --output: файл, куда записать сохранение с новым планом.");
    return BadArguments;
  }
  long long seed = 1, seconds = 30;
  // With 0 as the lower bound, the seed converts to unsigned without changing its value.
  if (!Number(p, "seed", 0, INT64_MAX, seed) || !Number(p, "seconds", 1, 3600, seconds))
    return BadArguments;
  TStudent s;
  if (!Load(s, p.value("advise")))
    return FileFailed;
  TAdviceRequest request;
  request.Seed = static_cast<std::uint64_t>(seed);
  request.Seconds = static_cast<double>(seconds);
  const TAdvice advice = TAdviser(s, request).Run();
  // Printed before the result is checked, so the player sees how the present plan fares even when
  // no plan can save the student.
  PrintOutlook("Свой план", PlanForecast(s, s.Plan, Cores()));
  if (!advice.Saved) {
    Out(advice.Why + "\n");
    return CannotSave;
  }
  // The new plan goes into a second student, and s keeps its own. Both outlooks are thus played
  // from the same s and differ only in the plan passed in.
  TStudent proposed;
  proposed.CreateActions();
  proposed.AssignGame(s);
  proposed.Plan = advice.Plan;
  PrintOutlook("Предложенный план", PlanForecast(s, advice.Plan, Cores()));
  Out("\n");
  PrintPlan(proposed, advice.Plan);
  try {
    proposed.SaveToFile(FileName(p.value("output")));
  } catch (const std::exception &e) {
    Err(e.what());
    return FileFailed;
  }
  Out("\nЗаписано: " + p.value("output").toStdString() + "\n");
  return Done;
}

} // namespace

// Works on argv alone, since no application object exists yet. One exact match anywhere is enough.
// An option added to the parser below must be listed here too, or a start with it alone opens the
// game.
bool IsCommand(int argc, char **argv) {
  // Qt's own options (-platform, -style) still go to the game.
  static const std::string_view ours[] = {"--forecast", "--advise",     "--output", "--runs",
                                          "--hours",    "--to-session", "--seed",   "--seconds",
                                          "--help",     "--help-all",   "-h",       "-?"};
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg(argv[i]);
    // Cuts "--runs=50" to "--runs"; without an equals sign find gives npos and the whole argument
    // is kept.
    const std::string_view name = arg.substr(0, arg.find('='));
    if (std::find(std::begin(ours), std::end(ours), name) != std::end(ours))
      return true;
  }
  return false;
}

int RunCommand(int argc, char **argv) {
  // The core application needs no display, so the commands also work over a plain terminal
  // connection.
  QCoreApplication app(argc, argv);
  SetProgramNames();
  // Set after SetProgramNames so that "qo" is the name that stands.
  QCoreApplication::setApplicationName(QStringLiteral("qo"));
  // Qt's own words of the help ("Использование", "Параметры") in Russian.
  QTranslator qtRussian;
  // Has to come before addHelpOption, which fetches its translated description when called. If the
  // file is not found, those words stay in English.
  if (qtRussian.load(QStringLiteral("qtbase_ru"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QCoreApplication::installTranslator(&qtRussian);

  QCommandLineParser p;
  p.setApplicationDescription(QStringLiteral(
      "Квилло: прогноз сохранения и подбор плана на неделю, без окна.\n"
      "Quillo: the forecast of a save and a weekly plan found for it, with no window.\n\n"
      "  qo --forecast FILE.qo [--runs N] [--hours H | --to-session]\n"
      "  qo --advise FILE.qo --output NEW.qo [--seed S] [--seconds T]\n\n"
      "Коды выхода / exit status: 0 готово / done, 1 ошибка файла / a file failed,\n"
      "2 неверные параметры / bad arguments, 3 студента не спасти / the student cannot be "
      "saved."));
  p.addHelpOption();
  p.addOptions({
      {"forecast",
       "Напечатать прогноз сохранения: предложения, живых по дням, причины, оценки.\n"
       "Print the forecast of a save: sentences, alive by day, causes, marks.",
       "FILE.qo"},
      {"runs", "Число прогонов (256). / Number of runs (256).", "N"},
      {"hours", "На сколько часов вперёд (168: неделя). / Hours ahead (168: a week).", "H"},
      {"to-session", "До сессии. / Up to the session."},
      {"advise",
       "Подобрать план на неделю и записать копию сохранения с ним в --output.\n"
       "Find a weekly plan and write a copy of the save with it to --output.",
       "FILE.qo"},
      {"output", "Куда записать копию с новым планом. / Where the copy goes.", "NEW.qo"},
      {"seed", "Зерно поиска (1): то же зерно — тот же план. / Search seed (1).", "S"},
      {"seconds", "Предел времени поиска, секунд (30). / Search time limit, seconds (30).", "T"},
  });
  // parse, unlike process, neither prints nor exits by itself, so errors and help are handled here
  // with the program's own statuses.
  if (!p.parse(QCoreApplication::arguments())) {
    Err("qo: " + p.errorText().toStdString() + "\nСм. / See: qo --help");
    return BadArguments;
  }
  // Comes before the checks below, as "qo --help" alone names no command and would be refused by
  // them.
  if (p.isSet("help")) {
    Out(p.helpText().toStdString());
    return Done;
  }
  if (!p.positionalArguments().isEmpty()) {
    Err("qo: лишние параметры: " + p.positionalArguments().join(' ').toStdString() +
        "\nСм. / See: qo --help");
    return BadArguments;
  }
  // Equal means both or neither were given; past this point exactly one is set, which the choice
  // at the end relies on.
  if (p.isSet("forecast") == p.isSet("advise")) {
    Err("qo: нужен ровно один из --forecast и --advise.\nСм. / See: qo --help");
    return BadArguments;
  }
  return p.isSet("forecast") ? Forecast(p) : Advise(p);
}
