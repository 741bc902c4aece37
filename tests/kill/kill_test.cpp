// Kills a program that saves in a loop at random moments, a few hundred times for every way the
// game writes a file, and after every kill reads what it left as the game would: the save and
// the rating file must be whole, load, and hold a value that was written, no older than the last
// seen; the backups must be whole, at most ten, the newest holding the newest save; and the next
// save must remove whatever temporary or journal a kill left.
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <random>
#include <sstream>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "model_fixture.h"

namespace {

namespace fs = std::filesystem;

constexpr int kKillsPerWay = 150;
constexpr uid_t kNobody = 65534;

// The ways a save reaches the disk.
enum class TWay { Unnamed, Named, HardLinks, ClosedFolder, Backups };
struct TWayInfo {
  TWay Way;
  const char *Name;
};
constexpr TWayInfo kWays[] = {
    {TWay::Unnamed, "unnamed temporary"},
    {TWay::Named, "named temporary"},
    {TWay::HardLinks, "in place, hard links"},
    {TWay::ClosedFolder, "in place, closed folder"},
    {TWay::Backups, "backups"},
};

// A folder that takes no new file keeps root out only when the saving program is no root.
bool AsAnotherUser(TWay way) { return way == TWay::ClosedFolder && geteuid() == 0; }

// Starts the saving program and returns once it has begun to save; its pid.
pid_t Start(const std::string &folder, TWay way, bool once = false) {
  int out[2];
  if (pipe(out) != 0)
    return -1;
  const pid_t child = fork();
  if (child == 0) {
    dup2(out[1], STDOUT_FILENO);
    close(out[0]);
    close(out[1]);
    if (AsAnotherUser(way) && (setgid(kNobody) != 0 || setuid(kNobody) != 0))
      _exit(126);
    const char *args[] = {QO_SAVE_LOOP,
                          folder.c_str(),
                          way == TWay::Named ? "named" : "unnamed",
                          way == TWay::Backups ? "backups" : "plain",
                          once ? "once" : nullptr,
                          nullptr};
    execv(QO_SAVE_LOOP, const_cast<char *const *>(args));
    _exit(127);
  }
  close(out[1]);
  char started = 0;
  const bool ok = read(out[0], &started, 1) == 1;
  close(out[0]);
  if (!ok) {
    waitpid(child, nullptr, 0);
    return -1;
  }
  return child;
}

bool RunOnce(const std::string &folder, TWay way) {
  const pid_t child = Start(folder, way, true);
  int status = 0;
  return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) &&
         WEXITSTATUS(status) == 0;
}

// What a kill left, as the game reads it: sizes as loaded (a rewrite in place that the kill cut
// short is settled by the read), the values, and the backups.
struct TLook {
  long long SaveSize = 0, TableSize = 0, Money = -1, Points = -1;
  long long Backups = 0, TornBackups = 0, NewestBackup = -1, HighestBackup = -1;
};

TLook LookNow(const std::string &folder) {
  TLook l;
  const std::string slot = folder + "/slot.qo", records = folder + "/records.sdt";
  const auto load = [](const std::string &file) -> long long {
    try {
      TStudent s;
      s.CreateActions();
      s.LoadFromFile(file);
      return s.Money;
    } catch (const TFileError &) {
      return -1;
    }
  };
  try {
    l.SaveSize = static_cast<long long>(ReadFileStart(slot, 1 << 20).size());
  } catch (const TFileError &) {
  }
  try {
    l.TableSize = static_cast<long long>(ReadFileStart(records, 1 << 20).size());
  } catch (const TFileError &) {
  }
  if (l.SaveSize == 3040)
    l.Money = load(slot);
  if (l.TableSize == TRating::FileSize) {
    TRating r;
    r.LoadRating(records);
    l.Points = r.Entries[0].Points;
  }
  std::error_code ec;
  std::vector<std::string> copies;
  for (const auto &e : fs::directory_iterator(folder + "/backups", ec)) {
    const std::string name = e.path().filename().string();
    if (name.starts_with("slot-"))
      copies.push_back(e.path().string());
  }
  std::sort(copies.begin(), copies.end()); // numbered in the order made
  for (const std::string &copy : copies) {
    ++l.Backups;
    const long long money = load(copy);
    l.TornBackups += money < 0;
    l.HighestBackup = std::max(l.HighestBackup, money);
    l.NewestBackup = money;
  }
  return l;
}

// The look taken by the user the saving program runs as: a journal is only ever taken from the
// user's own folders.
TLook Look(const std::string &folder, TWay way) {
  if (!AsAnotherUser(way))
    return LookNow(folder);
  int out[2];
  if (pipe(out) != 0)
    return {};
  const pid_t child = fork();
  if (child == 0) {
    close(out[0]);
    TLook l;
    if (setgid(kNobody) == 0 && setuid(kNobody) == 0)
      l = LookNow(folder);
    _exit(write(out[1], &l, sizeof l) == sizeof l ? 0 : 1);
  }
  close(out[1]);
  TLook l;
  if (read(out[0], &l, sizeof l) != sizeof l)
    ADD_FAILURE() << "the look as the player failed";
  close(out[0]);
  waitpid(child, nullptr, 0);
  return l;
}

// The game's temporaries and journals under the folders.
std::size_t CountLeftovers(const std::vector<std::string> &folders) {
  std::size_t n = 0;
  for (const std::string &folder : folders) {
    std::error_code ec;
    for (const auto &e : fs::recursive_directory_iterator(folder, ec)) {
      const std::string name = e.path().filename().string();
      n += name.starts_with(".quillo-") && (name.ends_with(".tmp") || name.ends_with(".journal"));
    }
  }
  return n;
}

TEST(KillTest, KilledSavesLeaveWholeFilesAndNoLeftovers) {
  std::random_device seed;
  const unsigned seedValue = seed();
  std::mt19937 random(seedValue);
  std::uniform_int_distribution<int> pause(0, 3000); // microseconds
  RecordProperty("seed", static_cast<int>(seedValue));

  for (const auto &[way, name] : kWays) {
    TTempDir dir, state;
    chmod(dir.Path.c_str(), 0755);
    const std::string folder = dir / "game";
    fs::create_directory(folder);
    setenv("XDG_STATE_HOME", state.Path.c_str(), 1);
    if (AsAnotherUser(way)) {
      chown(folder.c_str(), kNobody, kNobody);
      chown(state.Path.c_str(), kNobody, kNobody);
    }
    const std::string slot = folder + "/slot.qo", records = folder + "/records.sdt";
    // The in-place ways start from files that are there: linked, or in a folder then closed.
    if (way == TWay::HardLinks || way == TWay::ClosedFolder) {
      ASSERT_TRUE(RunOnce(folder, way)) << name;
      if (way == TWay::HardLinks) {
        fs::create_hard_link(slot, dir / "slot-link.qo");
        fs::create_hard_link(records, dir / "records-link.sdt");
      } else {
        chmod(folder.c_str(), 0555);
      }
    }
    const std::vector<std::string> places = {dir.Path.string(), state.Path.string()};

    int kills = 0, torn = 0, goingBack = 0, leftBehind = 0, overTen = 0;
    long long last = 0, lastTable = 0, lastBackup = 0;
    for (int round = 0; round < kKillsPerWay; ++round) {
      const pid_t child = Start(folder, way);
      ASSERT_GT(child, 0) << name << ": the saving program did not start";
      usleep(static_cast<useconds_t>(pause(random)));
      kill(child, SIGKILL);
      int status = 0;
      waitpid(child, &status, 0);
      ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
          << name << ": the saving program ended by itself, status " << status;
      ++kills;

      // Counted before the look, which settles what a journal left.
      const std::size_t leftovers = CountLeftovers(places);
      leftBehind += leftovers > 0;
      EXPECT_LE(leftovers, 2u) << name << ": leftovers pile up beyond one a file";
      const TLook l = Look(folder, way);
      // A file is whole once it has been written at all; the first run may die before that.
      const bool saveTorn = l.SaveSize != 3040 && (last > 0 || l.SaveSize != 0);
      const bool tableTorn = way != TWay::Backups && l.TableSize != TRating::FileSize &&
                             (lastTable > 0 || l.TableSize != 0);
      if (saveTorn || tableTorn || l.TornBackups > 0) {
        ++torn;
        ADD_FAILURE() << name << ", kill " << kills << ": sizes " << l.SaveSize << " and "
                      << l.TableSize << ", " << l.TornBackups << " torn backups";
        continue;
      }
      // Every value from 1 up is written to both files, the student first, and each run goes on
      // from the student's: so each file holds one no older than the last seen, and the table
      // none newer than the student. A backup is made of each save after it.
      bool back = false;
      if (l.Money >= 0) {
        back |= l.Money < last;
        last = l.Money;
      }
      if (l.Points >= 0) {
        back |= l.Points < lastTable;
        EXPECT_LE(l.Points, last) << name << ", kill " << kills << ": a value never written";
        lastTable = l.Points;
      }
      if (l.NewestBackup >= 0) {
        back |= l.NewestBackup < lastBackup || l.NewestBackup != l.HighestBackup;
        EXPECT_LE(l.NewestBackup, last) << name << ", kill " << kills << ": a backup never made";
        lastBackup = l.NewestBackup;
      }
      goingBack += back;
      EXPECT_FALSE(back) << name << ", kill " << kills << ": an older file came back";
      overTen += l.Backups > 10;
      EXPECT_LE(l.Backups, 10) << name << ", kill " << kills;
      if (way == TWay::HardLinks) {
        EXPECT_TRUE(fs::equivalent(slot, dir / "slot-link.qo") &&
                    fs::equivalent(records, dir / "records-link.sdt"))
            << name << ": a name was split from its file";
      }
    }

    ASSERT_TRUE(RunOnce(folder, way)) << name << ": the next save failed";
    const std::size_t after = CountLeftovers(places);
    EXPECT_EQ(after, 0u) << name << ": a temporary or journal outlived the next save";
    chmod(folder.c_str(), 0755);
    unsetenv("XDG_STATE_HOME");

    std::ostringstream figures;
    figures << kills << " kills, " << last << " rounds saved, " << torn << " torn, " << goingBack
            << " going back, " << leftBehind << " kills left a temporary or journal, " << after
            << " left after the next save, " << overTen << " times more than ten backups";
    std::cout << name << ": " << figures.str() << '\n';
    RecordProperty(name, figures.str());
  }
}

} // namespace
