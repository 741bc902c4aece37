// Backups of the automatic save: the copies' names and content, the newest ten, and which
// automatic saves keep one.
#include <filesystem>

#include <sys/stat.h>

#include "model_fixture.h"

namespace {

namespace fs = std::filesystem;

// 24 December 2026, 04:15:00 UTC.
constexpr std::time_t kMorning = 1798085700;

struct BackupTest : ::testing::Test {
  TTempDir Dir;
  std::string Auto = Dir / "autosave.qo";
  void SetUp() override {
    // Pins the zone so that a name made from local time reads 041500 on every machine; tzset makes
    // the C library take up the change.
    setenv("TZ", "UTC0", 1);
    tzset();
  }
  std::vector<std::string> Backups() const {
    std::vector<std::string> names;
    // Iterating a folder that does not exist would throw, and before the first backup there is
    // none.
    if (fs::exists(Dir.Path / "backups"))
      for (const auto &e : fs::directory_iterator(Dir.Path / "backups"))
        names.push_back(e.path().filename().string());
    // Directory order is unspecified; sorted names can be compared with a fixed list, and for the
    // copies it is also the order of time.
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST_F(BackupTest, NothingToKeepWithoutTheFile) {
  // An empty result means that no copy was made. The folder listing shows that no empty backups
  // folder was created either.
  EXPECT_EQ(KeepBackup(Auto, kMorning), "");
  EXPECT_EQ(Dir.List(), std::vector<std::string>{});
}

TEST_F(BackupTest, CopyIsNamedByTimeAndKeepsBytesAndMode) {
  const std::string record(3040, '\x2A');
  WriteAll(Auto, record);
  // A mode narrower than the usual default, so a copy made without carrying the mode over would
  // show.
  chmod(Auto.c_str(), 0600);
  EXPECT_EQ(KeepBackup(Auto, kMorning), Dir / "backups/autosave-20261224-041500.qo");
  // The same second again: the name moves on, so the newer copy still sorts last.
  WriteAll(Auto, "newer");
  EXPECT_EQ(KeepBackup(Auto, kMorning), Dir / "backups/autosave-20261224-041501.qo");
  EXPECT_EQ(Backups(), (std::vector<std::string>{"autosave-20261224-041500.qo",
                                                 "autosave-20261224-041501.qo"}));
  EXPECT_EQ(ReadAll(Dir / "backups/autosave-20261224-041500.qo"), record);
  EXPECT_EQ(ReadAll(Dir / "backups/autosave-20261224-041501.qo"), "newer");
  struct stat st {};
  ASSERT_EQ(stat((Dir / "backups/autosave-20261224-041500.qo").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u) << "a private save keeps private copies";
  EXPECT_EQ(ReadAll(Auto), "newer") << "the file itself is left alone";
}

TEST_F(BackupTest, TheNewestTenStayAndNothingElseIsTouched) {
  fs::create_directory(Dir.Path / "backups");
  // Near misses of a copy's name: a date cut short, another prefix, a trailing tilde, a letter
  // among the digits. Several carry dates older than the copies, so a looser match would remove
  // them first.
  const std::vector<std::string> others = {
      "notes.txt", "autosave-2026.qo", "slot-20200101-000000.qo", "autosave-20200101-000000.qo~",
      "autosave-2020010a-000000.qo"};
  for (const auto &name : others)
    WriteAll(Dir / ("backups/" + name), "the player's");
  // The name fits exactly and is the oldest, but it is a folder: it must neither be removed nor
  // take one of the ten places.
  fs::create_directory(Dir.Path / "backups/autosave-20000101-000000.qo");

  WriteAll(Auto, "save");
  std::vector<std::string> made;
  // Steps of 86400 seconds keep the clock time in UTC. Twelve copies run from 24 December to 4
  // January, 11 days on.
  for (int i = 0; i < 12; ++i)
    made.push_back(fs::path(KeepBackup(Auto, kMorning + 86400 * i)).filename().string());
  EXPECT_EQ(made.front(), "autosave-20261224-041500.qo");
  EXPECT_EQ(made.back(), "autosave-20270104-041500.qo") << "across the year's end";

  // Twelve made less ten kept leaves two to go, the copies of 24 and 25 December.
  std::vector<std::string> want(made.begin() + 2, made.end());
  want.insert(want.end(), others.begin(), others.end());
  want.push_back("autosave-20000101-000000.qo");
  std::sort(want.begin(), want.end());
  EXPECT_EQ(Backups(), want);
}

TEST_F(BackupTest, CopiesLoadAsSaves) {
  TStudent s;
  s.CreateActions();
  s.NewGame();
  s.SetMoney(777);
  s.SaveToFile(Auto);
  TStudent back;
  back.CreateActions();
  // This student has not started a new game, so the 777 below comes from the copy.
  back.LoadFromFile(KeepBackup(Auto, kMorning));
  EXPECT_EQ(back.Money, 777);
}

// The day keeper: the automatic saves that keep a backup.
struct AutoSaveBackupTest : StudentTest {
  TDayKeeper Keeper;
  TTempDir Dir;
  std::vector<std::string> Errors;

  void SetUp() override {
    StudentTest::SetUp();
    Keeper.AutoSaveName = Dir / "autosave.qo";
    Keeper.RatingName = Dir / "records.sdt";
    Keeper.Hooks.Error = [this](const std::string &t) { Errors.push_back(t); };
    // SetDay reaches the keeper through this hook, so each test drives backup and automatic save
    // just by moving the day.
    S.OnChangeDay = [this](TStudent &s) { Keeper.ChangeDay(s); };
  }
  std::size_t CountBackups() const {
    const fs::path folder = Dir.Path / "backups";
    // Asks for a folder, not mere existence: one test puts a plain file under this name, which
    // must count as no backups.
    if (!fs::is_directory(folder))
      return 0;
    return static_cast<std::size_t>(
        std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
  }
  // Returns the first entry in no particular order, so it means something only while there is a
  // single copy.
  std::string OnlyBackup() const {
    for (const auto &e : fs::directory_iterator(Dir.Path / "backups"))
      return ReadAll(e.path().string());
    return "";
  }
};

TEST_F(AutoSaveBackupTest, FirstAutomaticSaveKeepsYesterdaysCareer) {
  // Plain text will do, as the old file is copied and not parsed. The copy has to come before the
  // save that replaces it, or it would hold the new 3040-byte record.
  WriteAll(Keeper.AutoSaveName, "yesterday's career");
  S.SetDay(1);
  EXPECT_EQ(CountBackups(), 1u);
  EXPECT_EQ(OnlyBackup(), "yesterday's career");
  EXPECT_EQ(ReadAll(Keeper.AutoSaveName).size(), 3040u);
  S.SetDay(2);
  S.SetDay(3);
  EXPECT_EQ(CountBackups(), 1u) << "later days keep no copy";
  EXPECT_TRUE(Errors.empty());
}

TEST_F(AutoSaveBackupTest, NewGameOrOpenKeepsOneAgain) {
  WriteAll(Keeper.AutoSaveName, "old");
  S.SetDay(1);
  Keeper.BackupPending = true; // as a new game or an open does
  S.SetDay(2);
  S.SetDay(3);
  // One copy of "old" and one of the save from day 1. Both may fall within the same second; the
  // second name then moves on, so they still count as two.
  EXPECT_EQ(CountBackups(), 2u);
}

TEST_F(AutoSaveBackupTest, NothingIsKeptWithoutAnAutosave) {
  S.SetDay(1);
  EXPECT_FALSE(fs::exists(Dir.Path / "backups"));
  // By now the first day's save exists and could be copied, so this day shows that the request was
  // dropped and not merely unmet.
  S.SetDay(2);
  EXPECT_FALSE(fs::exists(Dir.Path / "backups")) << "the pending backup went with the first save";
}

TEST_F(AutoSaveBackupTest, WithAutoSaveOffTheBackupWaitsForTheFirstAutomaticSave) {
  WriteAll(Keeper.AutoSaveName, "old");
  S.AutoSave = 0;
  // No automatic save happens on this day, so the request for a backup stays pending.
  S.SetDay(1);
  EXPECT_EQ(CountBackups(), 0u);
  S.AutoSave = 1;
  S.SetDay(2);
  EXPECT_EQ(OnlyBackup(), "old");
}

TEST_F(AutoSaveBackupTest, AFailedBackupKeepsTheOldFileAndIsTriedAgain) {
  WriteAll(Keeper.AutoSaveName, "old");
  // A plain file where the folder should be makes the backup fail.
  WriteAll(Dir / "backups", "in the way");
  S.SetDay(1);
  ASSERT_EQ(Errors.size(), 1u);
  EXPECT_NE(Errors[0].find("backups"), std::string::npos) << Errors[0];
  EXPECT_EQ(ReadAll(Keeper.AutoSaveName), "old") << "the career is not replaced unkept";
  // Day 0 of the first semester is a Friday, 5, so day 1 is 6, Saturday.
  EXPECT_EQ(S.WeekDay, 6) << "the day goes on";

  fs::remove(Dir.Path / "backups");
  // With the obstacle gone, the request still pending from day 1 makes the copy first, and only
  // then is the old file replaced.
  S.SetDay(2);
  EXPECT_EQ(OnlyBackup(), "old");
  EXPECT_EQ(ReadAll(Keeper.AutoSaveName).size(), 3040u);
}

} // namespace
