// Backups of the automatic save: the copies' names and content, the newest ten, and which
// automatic saves keep one.
#include <filesystem>

#include <sys/stat.h>

#include "model_fixture.h"

namespace {

namespace fs = std::filesystem;

// 24 December 2026, 04:15:00 UTC.
constexpr std::time_t kMorning = 1798085700;

// Gives each test its own folder and starts it in UTC. TZ belongs to the whole process, so without
// this reset a zone set by one test would carry over into the next.
struct BackupTest : ::testing::Test {
  TTempDir Dir;
  // Built from Dir, so Dir has to stay declared above it: members are initialised in the order of
  // their declaration.
  std::string Auto = Dir / "autosave.qo";
  void SetUp() override {
    setenv("TZ", "UTC0", 1);
    tzset();
  }
  // Names are sorted because a directory is read in no particular order. A folder not yet made
  // counts as empty.
  std::vector<std::string> Backups() const {
    std::vector<std::string> names;
    if (fs::exists(Dir.Path / "backups"))
      for (const auto &e : fs::directory_iterator(Dir.Path / "backups"))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
};

// With no file to copy, KeepBackup returns an empty path instead of throwing, and must leave
// nothing behind.
TEST_F(BackupTest, NothingToKeepWithoutTheFile) {
  EXPECT_EQ(KeepBackup(Auto, kMorning), "");
  EXPECT_EQ(Dir.List(), std::vector<std::string>{});
}

// Minsk is three hours ahead of UTC, so a stamp taken from local time would read 071500 instead of
// 041500Z.
TEST_F(BackupTest, CopyIsNumberedAndStampedInUtcAndKeepsBytesAndMode) {
  setenv("TZ", "Europe/Minsk", 1);
  tzset();
  // The bytes are no real save, and the next copy has only five of them: a backup is a plain copy
  // that does not depend on the content being loadable.
  const std::string record(3040, '\x2A');
  WriteAll(Auto, record);
  // The mode is narrowed before the first copy, which is the one checked below, so a copy created
  // with default rights would show up.
  chmod(Auto.c_str(), 0600);
  EXPECT_EQ(KeepBackup(Auto, kMorning), Dir / "backups/autosave-000001-20261224-041500Z.qo");
  // The same second again: the number alone tells the copies apart.
  WriteAll(Auto, "newer");
  EXPECT_EQ(KeepBackup(Auto, kMorning), Dir / "backups/autosave-000002-20261224-041500Z.qo");
  EXPECT_EQ(ReadAll(Dir / "backups/autosave-000001-20261224-041500Z.qo"), record);
  EXPECT_EQ(ReadAll(Dir / "backups/autosave-000002-20261224-041500Z.qo"), "newer");
  struct stat st {};
  ASSERT_EQ(stat((Dir / "backups/autosave-000001-20261224-041500Z.qo").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u) << "a private save keeps private copies";
  EXPECT_EQ(ReadAll(Auto), "newer") << "the file itself is left alone";
}

// Which copies stay is decided by the order they were made in, whatever the clock and the time
// zone said meanwhile; the copies of older versions of the game, named by local time, are the
// oldest and go first.
TEST_F(BackupTest, TheNewestTenStayWhateverTheClockSays) {
  // Each case makes the clock or the names disagree with the order of making, so that sorting by
  // either would drop the wrong copies.
  struct {
    const char *What;
    std::vector<std::string> Old;                           // copies an older version made
    std::vector<std::pair<const char *, std::time_t>> Made; // time zone, clock, one per copy
  } cases[] = {
      {"ten in Tokyo, then three in New York", {}, {}},
      {"the clock put back by a day after each copy", {}, {}},
      {"older copies named by local time",
       {"autosave-20261230-120000.qo", "autosave-20240101-000000.qo",
        "autosave-20991231-235959.qo"},
       {}},
  };
  // Ten copies a minute apart, stamped 13:15 to 13:24 on the 24th by Tokyo time.
  for (int i = 0; i < 10; ++i)
    cases[0].Made.push_back({"Asia/Tokyo", kMorning + 60 * i});
  // These repeat the first three instants, but local time in New York is still 23:15 on the 23rd.
  // Ordered by local time they would look the oldest, though they were made last and must stay.
  for (int i = 0; i < 3; ++i)
    cases[0].Made.push_back({"America/New_York", kMorning + 60 * i});
  // The last of the thirteen is dated 12 December, twelve days before the first, so pruning by
  // date would remove the newest copies.
  for (int i = 0; i < 13; ++i)
    cases[1].Made.push_back({"UTC0", kMorning - 86400 * i});
  // Nine new copies and three older ones make twelve, so two must go. As plain text
  // "autosave-000001" sorts before "autosave-2024", so an ordinary sort of names would take the
  // older copies for the newest.
  for (int i = 0; i < 9; ++i)
    cases[2].Made.push_back({"Europe/Minsk", kMorning + i});

  for (const auto &c : cases) {
    TTempDir dir;
    const std::string file = dir / "autosave.qo";
    // The older copies are written before the first KeepBackup, so the folder has to be there
    // already.
    fs::create_directory(dir.Path / "backups");
    for (const auto &name : c.Old)
      WriteAll(dir / ("backups/" + name), "old " + name);
    std::vector<std::string> contents;
    for (std::size_t i = 0; i < c.Made.size(); ++i) {
      setenv("TZ", c.Made[i].first, 1);
      tzset();
      // The text carries the copy's place in the order, which lets the check below ignore names
      // and stamps.
      contents.push_back("career " + std::to_string(i));
      WriteAll(file, contents.back());
      KeepBackup(file, c.Made[i].second);
    }
    std::vector<std::string> kept;
    for (const auto &e : fs::directory_iterator(dir.Path / "backups"))
      kept.push_back(ReadAll(e.path().string()));
    std::sort(kept.begin(), kept.end());
    // The last ten made are expected: of thirteen, careers 3 to 12. The min keeps the iterator
    // from going before the start when only nine were made.
    std::vector<std::string> want(
        contents.end() - std::min<std::ptrdiff_t>(10, std::ssize(contents)), contents.end());
    // True for the third case alone: 3 + 9 is over ten, and the nine new copies leave one place
    // for an older one.
    if (c.Old.size() + contents.size() > 10 && contents.size() < 10)
      want.push_back("old autosave-20991231-235959.qo"); // the newest name of the older ones
    // Both lists are sorted as text, where "career 10" comes before "career 2"; only the same
    // order on both sides matters.
    std::sort(want.begin(), want.end());
    EXPECT_EQ(kept, want) << c.What;
  }
}

// Pruning deletes files from a folder the player can also use, so a name that misses the pattern
// in a single place must be left alone.
TEST_F(BackupTest, OnlyTheFilesOwnCopiesArePruned) {
  fs::create_directory(Dir.Path / "backups");
  // Near misses: another save's copy, a trailing tilde, a number of five digits, a numbered name
  // without the Z, and a letter inside the date.
  const std::vector<std::string> others = {"notes.txt",
                                           "autosave-2026.qo",
                                           "slot-000001-20200101-000000Z.qo",
                                           "autosave-000001-20200101-000000Z.qo~",
                                           "autosave-00001-20200101-000000Z.qo",
                                           "autosave-000001-20200101-000000.qo",
                                           "autosave-2020010a-000000.qo"};
  for (const auto &name : others)
    WriteAll(Dir / ("backups/" + name), "the player's");
  // A folder with a fitting name uses up number 1, yet it is neither counted among the ten nor
  // removed.
  fs::create_directory(Dir.Path / "backups/autosave-000001-20000101-000000Z.qo");

  WriteAll(Auto, "save");
  std::vector<std::string> made;
  for (int i = 0; i < 12; ++i)
    made.push_back(fs::path(KeepBackup(Auto, kMorning + 86400 * i)).filename().string());
  EXPECT_EQ(made.front(), "autosave-000002-20261224-041500Z.qo")
      << "numbers go on after the folder in the way";
  EXPECT_EQ(made.back(), "autosave-000013-20270104-041500Z.qo") << "across the year's end";

  // Twelve copies numbered 2 to 13 were made. Numbers 2 and 3 are pruned, and 4 to 13 stay beside
  // the other files and the folder.
  std::vector<std::string> want(made.begin() + 2, made.end());
  want.insert(want.end(), others.begin(), others.end());
  want.push_back("autosave-000001-20000101-000000Z.qo");
  std::sort(want.begin(), want.end());
  EXPECT_EQ(Backups(), want);
}

// Feeds the path returned by KeepBackup straight to the loader, so the returned name and the
// copied content are checked together.
TEST_F(BackupTest, CopiesLoadAsSaves) {
  TStudent s;
  s.CreateActions();
  s.NewGame();
  s.SetMoney(777);
  s.SaveToFile(Auto);
  TStudent back;
  back.CreateActions();
  back.LoadFromFile(KeepBackup(Auto, kMorning));
  EXPECT_EQ(back.Money, 777);
}

// The day change: the automatic saves that keep a backup.
struct AutoSaveBackupTest : StudentTest {
  TDayChange DayChange;
  TTempDir Dir;
  std::vector<std::string> Errors;

  // Connects the student to the day change, so that a test only has to call SetDay to run the
  // backup and the automatic save. The handler is set after the base fixture's SetUp, which could
  // otherwise replace it.
  void SetUp() override {
    StudentTest::SetUp();
    DayChange.AutoSaveName = Dir / "autosave.qo";
    DayChange.RatingName = Dir / "records.sdt";
    // Messages are collected, so a test can check both that a failure was reported and that none
    // was.
    DayChange.Hooks.Error = [this](const std::string &t) { Errors.push_back(t); };
    S.OnChangeDay = [this](TStudent &s) { DayChange.ChangeDay(s); };
  }
  // Asks for a directory and not mere existence, because directory_iterator throws on a missing
  // path or a plain file.
  std::size_t CountBackups() const {
    const fs::path folder = Dir.Path / "backups";
    if (!fs::is_directory(folder))
      return 0;
    return static_cast<std::size_t>(
        std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
  }
  // Returns whichever copy is read first, so it means something only when there is exactly one. An
  // empty folder gives an empty string, and a missing one throws.
  std::string OnlyBackup() const {
    for (const auto &e : fs::directory_iterator(Dir.Path / "backups"))
      return ReadAll(e.path().string());
    return "";
  }
};

// The copy has to be made before the save replaces the file: the backup holds the old text while
// the file has grown to 3040 bytes.
TEST_F(AutoSaveBackupTest, FirstAutomaticSaveKeepsYesterdaysCareer) {
  WriteAll(DayChange.AutoSaveName, "yesterday's career");
  S.SetDay(1);
  EXPECT_EQ(CountBackups(), 1u);
  EXPECT_EQ(OnlyBackup(), "yesterday's career");
  EXPECT_EQ(ReadAll(DayChange.AutoSaveName).size(), 3040u);
  S.SetDay(2);
  S.SetDay(3);
  EXPECT_EQ(CountBackups(), 1u) << "later days keep no copy";
  EXPECT_TRUE(Errors.empty());
}

// Day 1 uses up the first pending backup. Setting the flag again makes day 2 copy the save of day
// 1, and day 3 adds none.
TEST_F(AutoSaveBackupTest, NewGameOrOpenKeepsOneAgain) {
  WriteAll(DayChange.AutoSaveName, "old");
  S.SetDay(1);
  DayChange.BackupPending = true; // as a new game or an open does
  S.SetDay(2);
  S.SetDay(3);
  EXPECT_EQ(CountBackups(), 2u);
}

// Day 1 finds no file but still clears the flag. Otherwise day 2 would back up the save that day 1
// had just written.
TEST_F(AutoSaveBackupTest, NothingIsKeptWithoutAnAutosave) {
  S.SetDay(1);
  EXPECT_FALSE(fs::exists(Dir.Path / "backups"));
  S.SetDay(2);
  EXPECT_FALSE(fs::exists(Dir.Path / "backups")) << "the pending backup went with the first save";
}

// A day without an automatic save leaves both the file and the flag as they were, so day 2 still
// finds "old" to copy.
TEST_F(AutoSaveBackupTest, WithAutoSaveOffTheBackupWaitsForTheFirstAutomaticSave) {
  WriteAll(DayChange.AutoSaveName, "old");
  S.AutoSave = 0;
  S.SetDay(1);
  EXPECT_EQ(CountBackups(), 0u);
  S.AutoSave = 1;
  S.SetDay(2);
  EXPECT_EQ(OnlyBackup(), "old");
}

// A plain file named backups keeps the folder from being made. The failure must skip the save and
// leave the backup pending, as saving anyway would destroy the only copy of "old".
TEST_F(AutoSaveBackupTest, AFailedBackupKeepsTheOldFileAndIsTriedAgain) {
  WriteAll(DayChange.AutoSaveName, "old");
  WriteAll(Dir / "backups", "in the way");
  S.SetDay(1);
  ASSERT_EQ(Errors.size(), 1u);
  EXPECT_NE(Errors[0].find("backups"), std::string::npos) << Errors[0];
  EXPECT_EQ(ReadAll(DayChange.AutoSaveName), "old") << "the career is not replaced unkept";
  // Day 1 of an odd semester is a Saturday, so 6 shows that the failed backup did not hold up the
  // calendar.
  EXPECT_EQ(S.WeekDay, 6) << "the day goes on";

  // With the obstacle gone, the next day change makes the copy first and only then replaces the
  // file.
  fs::remove(Dir.Path / "backups");
  S.SetDay(2);
  EXPECT_EQ(OnlyBackup(), "old");
  EXPECT_EQ(ReadAll(DayChange.AutoSaveName).size(), 3040u);
}

} // namespace
