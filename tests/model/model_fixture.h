// Shared test helpers: a student with its catalogue, hooks that record what the model asked
// of the windows, scripted random draws and a hand-set wall clock.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "QoClasses.h"

// A folder of its own for a test, removed afterwards whatever the test did to it.
struct TTempDir {
  std::filesystem::path Path;
  TTempDir() {
    std::string t = (std::filesystem::temp_directory_path() / "quillo-test-XXXXXX").string();
    if (!mkdtemp(t.data()))
      ADD_FAILURE() << "mkdtemp failed";
    Path = t;
  }
  TTempDir(const TTempDir &) = delete;
  TTempDir &operator=(const TTempDir &) = delete;
  ~TTempDir() {
    namespace fs = std::filesystem;
    std::error_code ec;
    for (const auto &e : fs::recursive_directory_iterator(Path, ec))
      fs::permissions(e.path(), fs::perms::owner_all, fs::perm_options::add, ec);
    fs::permissions(Path, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(Path, ec);
  }
  std::string operator/(const std::string &name) const { return (Path / name).string(); }
  std::vector<std::string> List() const {
    std::vector<std::string> names;
    for (const auto &e : std::filesystem::directory_iterator(Path))
      names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
};

// Creates or replaces a file with exactly these bytes.
inline void WriteAll(const std::string &name, const std::string &bytes) {
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  ASSERT_TRUE(out.good()) << name;
}

// The whole file as bytes; empty when it cannot be read.
inline std::string ReadAll(const std::string &name) {
  std::ifstream in(name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Subscribes every event of the student to a log of event names, in firing order.
struct TEventLog {
  std::vector<std::string> Fired;
  void Attach(TStudent &s) {
    auto on = [this](const char *name) {
      return [this, name](TStudent &) { Fired.push_back(name); };
    };
    s.OnChangeHappy = on("Happy");
    s.OnChangeFood = on("Food");
    s.OnChangeHealth = on("Health");
    s.OnChangeBeer = on("Beer");
    s.OnChangeHmm = on("Hmm");
    s.OnChangeKnowledge = on("Knowledge");
    s.OnChangeHour = on("Hour");
    s.OnChangeDay = on("Day");
    s.OnChangeSemester = on("Semester");
    s.OnChangeCourse = on("Course");
    s.OnChangeMoney = on("Money");
    s.OnChangeDolg = on("Dolg");
    s.OnChangeLections = on("Lections");
    s.OnChangeWas = on("Was");
    s.OnChangeLectSleep = on("LectSleep");
    s.OnChangeState = on("State");
    s.OnChangeAltState = on("AltState");
  }
};

struct TRecorder {
  // "picture big/x.jpg", "stop", "start", "message ...", "beep", "died ..."
  std::vector<std::string> Log;
  std::deque<int> Draws;   // scripted R(n) results, taken from the front
  std::vector<int> Asked;  // the n of every R(n) the model drew (n > 1)
  int Stamp = 0;           // the wall clock, 60 * minute + second
  bool StrictDraws = true; // fail when the model draws more than the script holds
  bool Running = true;     // the game clock as StopClock and StartClock left it

  void Attach(TStudent &s) {
    s.Hooks.ShowPicture = [this](const std::string &p) { Log.push_back("picture " + p); };
    s.Hooks.StopClock = [this] {
      Running = false;
      Log.push_back("stop");
    };
    s.Hooks.StartClock = [this] {
      Running = true;
      Log.push_back("start");
    };
    s.Hooks.ClockRunning = [this] { return Running; };
    s.Hooks.Message = [this](const std::string &t) { Log.push_back("message " + t); };
    s.Hooks.Beep = [this] { Log.push_back("beep"); };
    s.Hooks.Died = [this](const std::string &c) { Log.push_back("died " + c); };
    s.Hooks.WallStamp = [this] { return Stamp; };
    s.Hooks.Random = [this](int n) {
      Asked.push_back(n);
      if (Draws.empty()) {
        if (StrictDraws)
          ADD_FAILURE() << "unscripted draw R(" << n << ")";
        return 0;
      }
      const int v = Draws.front();
      Draws.pop_front();
      EXPECT_GE(v, 0);
      EXPECT_LT(v, n) << "scripted draw out of range for R(" << n << ")";
      return v;
    };
  }
  void Script(std::initializer_list<int> draws) { Draws.insert(Draws.end(), draws); }
  size_t Count(const std::string &entry) const {
    size_t n = 0;
    for (const auto &e : Log)
      n += e == entry;
    return n;
  }
};

// A student as the main window leaves it after start-up, without any window: catalogue,
// default options, a new game; hooks recorded.
struct StudentTest : ::testing::Test {
  TStudent S;
  TRecorder Rec;
  void SetUp() override {
    S.CreateActions();
    S.HourSeconds = 3;
    S.AutoSave = 1;
    S.Sound = 1;
    Rec.Attach(S);
    S.NewGame();
    LastStamp = 0;
  }
  // Passes one game hour: moves the wall clock on by HourSeconds and ticks.
  void Hour() {
    Rec.Stamp = (Rec.Stamp + 3) % 3600;
    S.HourTick();
  }
};
