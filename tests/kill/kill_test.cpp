// Kills a program that saves in a loop at random moments, a few hundred times, and after every
// kill reads what it left: the save and the rating file must be whole, load, and hold a value
// that was written, no later than what the next run writes; the next save removes whatever
// temporary a kill left.
#include <csignal>
#include <cstdint>
#include <iostream>
#include <random>

#include <sys/wait.h>
#include <unistd.h>

#include "model_fixture.h"

namespace {

constexpr int kKillsPerWay = 150;

// Starts the saving program and returns once it has begun to save; its pid.
pid_t Start(const std::string &folder, bool named, bool once = false) {
  int out[2];
  if (pipe(out) != 0)
    return -1;
  const pid_t child = fork();
  if (child == 0) {
    dup2(out[1], STDOUT_FILENO);
    close(out[0]);
    close(out[1]);
    const char *args[] = {QO_SAVE_LOOP, folder.c_str(), named ? "named" : "unnamed",
                          once ? "once" : nullptr, nullptr};
    execv(QO_SAVE_LOOP, const_cast<char *const *>(args));
    _exit(127);
  }
  close(out[1]);
  char started = 0;
  const bool ok = read(out[0], &started, 1) == 1;
  close(out[0]);
  return ok ? child : -1;
}

std::size_t CountTemporaries(const TTempDir &dir) {
  std::size_t n = 0;
  for (const std::string &name : dir.List())
    n += name.starts_with(".quillo-") && name.ends_with(".tmp");
  return n;
}

TEST(KillTest, KilledSavesLeaveWholeFilesAndNoTemporaries) {
  std::random_device seed;
  const unsigned seedValue = seed();
  std::mt19937 random(seedValue);
  std::uniform_int_distribution<int> pause(0, 3000); // microseconds
  RecordProperty("seed", static_cast<int>(seedValue));

  for (const bool named : {false, true}) {
    const char *way = named ? "named temporary" : "unnamed temporary";
    TTempDir dir;
    const std::string slot = dir / "slot.qo", records = dir / "records.sdt";
    int kills = 0, torn = 0, leftBehind = 0;
    std::size_t mostAtOnce = 0;
    std::int32_t last = 0;
    int lastTable = 0;
    for (int round = 0; round < kKillsPerWay; ++round) {
      const pid_t child = Start(dir.Path.string(), named);
      ASSERT_GT(child, 0) << way << ": the saving program did not start";
      usleep(static_cast<useconds_t>(pause(random)));
      kill(child, SIGKILL);
      int status = 0;
      waitpid(child, &status, 0);
      ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
          << way << ": the saving program ended by itself, status " << status;
      ++kills;

      // A file is whole once it has been written at all; the first run may die before that.
      const std::string save = ReadAll(slot), table = ReadAll(records);
      const bool saveWhole = save.size() == 3040, tableWhole = table.size() == TRating::FileSize;
      if ((!saveWhole && (last > 0 || !save.empty())) ||
          (!tableWhole && (lastTable > 0 || !table.empty()))) {
        ++torn;
        ADD_FAILURE() << way << ", kill " << kills << ": sizes " << save.size() << " and "
                      << table.size();
        continue;
      }
      // Every value from 1 up is written to both files, the student first, and each run goes on
      // from the student's: so each file holds one no older than the last seen, and the table
      // none newer than the student.
      if (saveWhole) {
        TStudent s;
        s.CreateActions();
        s.LoadFromFile(slot);
        EXPECT_GE(s.Money, last) << way << ", kill " << kills << ": an older save came back";
        last = s.Money;
      }
      if (tableWhole) {
        TRating r;
        r.LoadRating(records);
        const int points = r.Entries[0].Points;
        EXPECT_GE(points, lastTable) << way << ", kill " << kills << ": an older table came back";
        EXPECT_LE(points, last) << way << ", kill " << kills << ": a value never written";
        lastTable = points;
      }
      const std::size_t temporaries = CountTemporaries(dir);
      leftBehind += temporaries > 0;
      mostAtOnce = std::max(mostAtOnce, temporaries);
      EXPECT_LE(temporaries, 2u) << way << ": leftovers pile up beyond one a file";
    }

    const pid_t last_run = Start(dir.Path.string(), named, true);
    ASSERT_GT(last_run, 0);
    int status = 0;
    waitpid(last_run, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(dir.List(), (std::vector<std::string>{"records.sdt", "slot.qo"}))
        << way << ": a temporary outlived the next save";

    std::cout << way << ": " << kills << " kills, " << last << " rounds saved, " << torn
              << " torn files, " << leftBehind << " kills left a temporary (at most " << mostAtOnce
              << " at once), " << CountTemporaries(dir) << " left after the next save\n";
    RecordProperty(named ? "named" : "unnamed", std::to_string(kills) + " kills, " +
                                                    std::to_string(torn) + " torn, " +
                                                    std::to_string(leftBehind) + " left over");
  }
}

} // namespace
