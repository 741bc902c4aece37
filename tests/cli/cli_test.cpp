// qo --forecast and qo --advise: what they print, what they write and their exit status, for
// good saves and bad ones, run in a folder of the test's own.
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <random>
#include <thread>

#include "adviser.h"
#include "model_fixture.h"

namespace {

// Status stays -1 when the program could not be started or ended without an exit code.
struct TRun {
  int Status = -1;
  std::string Out, Err;
};

// Each test gets a folder of its own, so a listing of it shows exactly which files a command left
// behind.
struct CommandLineTest : ::testing::Test {
  TTempDir Folder;

  // Runs qo with these arguments in the test's folder.
  TRun Qo(const std::string &args) {
    // popen hands back only standard output, so errors go through a file, which is removed again
    // below to keep it out of the folder listings.
    const std::string err = Folder / "stderr.txt";
    // The paths are quoted but args is not: the shell splits it into separate parameters, so a
    // file name in it must not contain spaces.
    const std::string command =
        "cd '" + Folder.Path.string() + "' && '" QO_PROGRAM "' " + args + " 2>'" + err + "'";
    TRun r;
    FILE *out = popen(command.c_str(), "r");
    if (!out) {
      ADD_FAILURE() << "popen";
      return r;
    }
    char buffer[4096];
    // The output is read to its end before pclose; a child with more to print than the pipe holds
    // would otherwise block or be cut off.
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, out)) > 0;)
      r.Out.append(buffer, n);
    const int status = pclose(out);
    r.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.Err = ReadAll(err);
    std::remove(err.c_str());
    return r;
  }

  // A new student's save, changed by `craft`.
  std::string Save(const std::string &name, const std::function<void(TStudent &)> &craft = {}) {
    // The catalogue comes first because NewGame plans lectures and sleep with the lengths of its
    // actions. NewGame leaves HourSeconds alone, so it is set here.
    TStudent s;
    s.CreateActions();
    s.NewGame();
    s.HourSeconds = 3;
    // craft runs last and writes fields directly, so it can store values the setters would refuse
    // or change. The returned name is relative, which suits Qo because it runs inside the folder.
    if (craft)
      craft(s);
    s.SaveToFile(Folder / name);
    return name;
  }

  // The student of a save as the command reads it.
  static void Load(TStudent &s, const std::string &file) {
    s.CreateActions();
    s.LoadFromFile(file);
    // The week day is worked out from day and semester, as the day change does it.
    s.WeekDay = WeekDayFor(s.Day, s.Semester);
  }
};

TEST_F(CommandLineTest, HelpInRussianAndEnglish) {
  const TRun r = Qo("--help");
  EXPECT_EQ(r.Status, 0);
  for (const char *words : {"--forecast", "--advise", "--to-session", "--seconds", "Подобрать план",
                            "Find a weekly plan", "Число прогонов", "Number of runs"})
    EXPECT_NE(r.Out.find(words), std::string::npos) << words;
}

TEST_F(CommandLineTest, BadArgumentsAndBadFiles) {
  Save("new.qo");
  WriteAll(Folder / "short.qo", std::string(100, 'x'));
  Save("late.qo", [](TStudent &s) { s.Day = 130; });
  // The expected message comes from loading the same file name in this process, so the test does
  // not repeat the wording. If the load succeeds, the text "loads" makes the case fail.
  const auto loadError = [&](const std::string &file) {
    TStudent s;
    s.CreateActions();
    try {
      s.LoadFromFile(file);
    } catch (const std::exception &e) {
      return std::string(e.what()) + "\n";
    }
    return std::string("loads");
  };
  // The full path is needed because this process does not change into the folder, and both loads
  // must name the file alike for their messages to match.
  const std::string damaged = Folder / "short.qo";
  // Status 1 means a file that could not be loaded, 2 a request that cannot be carried out.
  // late.qo belongs to the second kind: day 130 is past the session on day 120.
  struct {
    std::string Args;
    int Status;
    std::string Err; // the start of stderr
  } cases[] = {
      {"--forecast missing.qo", 1, loadError("missing.qo")},
      {"--forecast " + damaged, 1, loadError(damaged)},
      {"--advise " + damaged + " --output out.qo", 1, loadError(damaged)},
      {"--forecast new.qo --hours 0", 2, "qo: --hours ждёт целое число от 1"},
      {"--forecast new.qo --runs many", 2, "qo: --runs ждёт целое число"},
      {"--forecast new.qo --hours 24 --to-session", 2, "qo: --hours и --to-session вместе"},
      {"--forecast late.qo --to-session", 2, "qo: сессии впереди нет"},
      {"--forecast new.qo --advise new.qo", 2, "qo: нужен ровно один"},
      {"--advise new.qo", 2, "qo: для --advise нужен --output"},
      {"--advise new.qo --output out.qo --seconds 0", 2, "qo: --seconds ждёт"},
      {"--forecast new.qo --runs 8 extra.qo", 2, "qo: лишние параметры: extra.qo"},
      {"--forecast new.qo --colour", 2, "qo: "},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Args);
    const TRun r = Qo(c.Args);
    EXPECT_EQ(r.Status, c.Status);
    // rfind with position 0 matches only at the start, so further text after the expected words is
    // allowed.
    EXPECT_EQ(r.Err.rfind(c.Err, 0), 0u) << r.Err;
    EXPECT_EQ(r.Out, "");
  }
  EXPECT_EQ(ReadAll(Folder / "short.qo"), std::string(100, 'x'));
  EXPECT_EQ(Folder.List(), (std::vector<std::string>{"late.qo", "new.qo", "short.qo"}))
      << "no copy, no automatic save, no rating";
}

TEST_F(CommandLineTest, ForecastPrintsTheSentencesAndTheTable) {
  Save("new.qo");
  TStudent s;
  Load(s, Folder / "new.qo");
  // The empty case pins the defaults. A new student stands at day 0, so the way to the session is
  // 120 * 24 = 2880 hours.
  struct {
    const char *Args;
    int Hours, Runs;
  } cases[] = {{"", WeekHours, 256},
               {"--runs 64 --hours 48", 48, 64},
               {"--to-session --runs 32", SessionDay * 24, 32}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Args);
    const TRun r = Qo(std::string("--forecast new.qo ") + c.Args);
    ASSERT_EQ(r.Status, 0) << r.Err;
    EXPECT_EQ(r.Err, "");
    // The forecast is played again in this process with the same hours and runs; the texts agree
    // only if the draws are reproducible.
    const TForecast f = PlayForecast(s, {c.Hours, c.Runs, 1}, 1);
    EXPECT_EQ(
        r.Out.rfind(ForecastSentences(f) + "\n\nКонец дня   Живы (из 100)\n1           100\n", 0),
        0u)
        << r.Out;
    // The table has a row per day: 48 hours must reach row 2, and 2880 hours row 120.
    EXPECT_NE(r.Out.find("\n" + std::to_string(c.Hours / 24) + " "), std::string::npos)
        << "a row for the last day";
    EXPECT_NE(r.Out.find("\nУмерли (из 100): "), std::string::npos);
    EXPECT_NE(r.Out.find("\nПервая опасность: "), std::string::npos);
  }
  EXPECT_EQ(Folder.List(), std::vector<std::string>{"new.qo"});
}

TEST_F(CommandLineTest, AdviseWritesACopyWithTheProposedPlanOnly) {
  Save("new.qo");
  const std::string before = ReadAll(Folder / "new.qo");
  const TRun r = Qo("--advise new.qo --output proposed.qo --seed 5");
  ASSERT_EQ(r.Status, 0) << r.Err;
  EXPECT_EQ(r.Out.rfind("Свой план: живы на сессии 0 из 100", 0), 0u) << r.Out;
  EXPECT_NE(r.Out.find("\nПредложенный план: живы на сессии "), std::string::npos) << r.Out;
  EXPECT_NE(r.Out.find("\nПонедельник:\n"), std::string::npos);
  EXPECT_NE(r.Out.find("\nЗаписано: proposed.qo\n"), std::string::npos);
  EXPECT_EQ(ReadAll(Folder / "new.qo"), before) << "the save itself stays";

  TStudent own, proposed;
  Load(own, Folder / "new.qo");
  Load(proposed, Folder / "proposed.qo");
  EXPECT_EQ(HandMadeFault(proposed.Plan, proposed), "");
  EXPECT_NE(proposed.Plan, own.Plan);
  // Everything but the plan is the save's own.
  own.Plan = proposed.Plan;
  // Saving the original student with only the plan exchanged gives the exact bytes to expect, so a
  // change to any other saved field shows up.
  own.SaveToFile(Folder / "expected.qo");
  EXPECT_EQ(ReadAll(Folder / "proposed.qo"), ReadAll(Folder / "expected.qo"));
  // The same seed, the same plan.
  ASSERT_EQ(Qo("--advise new.qo --output again.qo --seed 5").Status, 0);
  EXPECT_EQ(ReadAll(Folder / "again.qo"), ReadAll(Folder / "proposed.qo"));
  // expected.qo was written by the test itself; the other two new files are the outputs asked for.
  EXPECT_EQ(Folder.List(),
            (std::vector<std::string>{"again.qo", "expected.qo", "new.qo", "proposed.qo"}));
}

TEST_F(CommandLineTest, AdviseTellsWhenNothingSavesHim) {
  // A vital level at 0 is a death, so no plan can help. The command then ends with status 3,
  // distinct from the errors 1 and 2, and does not create out.qo.
  Save("dead.qo", [](TStudent &s) { s.Hmm = 0; });
  const TRun r = Qo("--advise dead.qo --output out.qo");
  EXPECT_EQ(r.Status, 3);
  EXPECT_NE(r.Out.find("\nСпасти студента не удаётся: он уже умер.\n"), std::string::npos) << r.Out;
  EXPECT_EQ(Folder.List(), std::vector<std::string>{"dead.qo"}) << "nothing written";
}

// Killed at any moment, --advise leaves the file it writes to as it was or whole with the new
// plan, never empty or torn.
TEST_F(CommandLineTest, AKilledAdviseLeavesTheOldFileOrTheNewOne) {
  Save("new.qo");
  // The odd sum marks the old file: a new game has 50, so 777 tells the two apart after a kill.
  Save("out.qo", [](TStudent &s) { s.Money = 777; });
  const std::string old = ReadAll(Folder / "out.qo");
  const std::string input = Folder / "new.qo", output = Folder / "out.qo";
  std::mt19937 random(std::random_device{}());
  // A search of a second at the most, and a little after it for the write.
  std::uniform_int_distribution<int> when(0, 1300);
  int replaced = 0;
  for (int kill = 0; kill < 12; ++kill) {
    // Started by fork and exec instead of Qo, so that the signal hits the program itself and not a
    // shell around it.
    const pid_t child = fork();
    if (child == 0) {
      execl(QO_PROGRAM, QO_PROGRAM, "--advise", input.c_str(), "--output", output.c_str(),
            "--seconds", "1", static_cast<char *>(nullptr));
      // Reached only if exec fails; _exit ends the child without running the test program's own
      // exit handlers.
      _exit(127);
    }
    // Must precede the kill: a failed fork returns -1, and kill with -1 signals every process the
    // user may signal.
    ASSERT_GT(child, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(when(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    // Waiting reaps the child and makes sure it has stopped writing before the file is read.
    waitpid(child, &status, 0);
    if (ReadAll(output) == old)
      continue;
    // Whole, and the copy it was to be: the save's own student with a plan made by hand.
    TStudent s;
    ASSERT_NO_THROW(Load(s, output)) << "kill " << kill << ": torn or empty";
    EXPECT_NE(s.Money, 777) << "the copy of new.qo, not the old out.qo";
    EXPECT_EQ(HandMadeFault(s.Plan, s), "");
    ++replaced;
    // The old file is put back so that the next round can again tell a replaced file from an
    // untouched one.
    WriteAll(output, old);
  }
  // Recorded, not asserted: the count depends on when the kills fall, and even 0 is a valid
  // outcome.
  RecordProperty("replaced", replaced);
}

} // namespace
