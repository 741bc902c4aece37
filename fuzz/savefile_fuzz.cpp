// Any file may be offered to "Открыть": loading it either refuses it with a TFileError or
// gives a student the game can run, save and load again to the same record.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "QoClasses.h"
#include "fuzz_support.h"

namespace {

// A student as the main window sets one up, with hooks that do nothing visible. The draws come
// from a fixed sequence so that a crash replays exactly.
void SetUp(TStudent &s, std::uint64_t &seed) {
  s.CreateActions();
  s.HourSeconds = 3;
  s.AutoSave = 1;
  s.Sound = 1;
  s.Hooks.ShowPicture = [](const std::string &) {};
  s.Hooks.StopClock = [] {};
  s.Hooks.StartClock = [] {};
  s.Hooks.Message = [](const std::string &) {};
  s.Hooks.Beep = [] {};
  s.Hooks.Random = [&seed](int n) {
    seed = seed * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<int>((seed >> 33) % static_cast<std::uint64_t>(n));
  };
  // The week day follows the calendar, as the main window's day change sets it.
  s.OnChangeDay = [](TStudent &st) { st.WeekDay = CalendarFor(st.Day, st.Semester).WeekDay; };
  s.NewGame();
}

[[noreturn]] void Fail(const char *what) {
  std::fprintf(stderr, "%s\n", what);
  std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  static const TFuzzFolder folder;
  const std::string in = folder / "in.qo", out = folder / "out.qo", again = folder / "again.qo";
  WriteBytes(in, std::string(reinterpret_cast<const char *>(data), size));

  std::uint64_t seed = size;
  TStudent s;
  SetUp(s, seed);
  try {
    s.LoadFromFile(in);
  } catch (const TFileError &) {
    return 0;
  }

  // Far apart stamps: every tick passes a game hour unless HourSeconds is above 3599.
  int stamp = 0;
  s.Hooks.WallStamp = [&stamp] { return stamp; };
  LastStamp = 0;
  for (int i = 0; i < 30; ++i) {
    stamp = i % 2 == 0 ? 3599 : 0;
    s.HourTick();
  }

  s.SaveToFile(out);
  const std::string saved = ReadBytes(out);
  if (saved.size() != 3040)
    Fail("a save is not 3040 bytes");

  TStudent t;
  SetUp(t, seed);
  try {
    t.LoadFromFile(out);
  } catch (const TFileError &e) {
    std::fprintf(stderr, "%s\n", e.what());
    Fail("a file the game saved does not load");
  }
  t.SaveToFile(again);
  if (ReadBytes(again) != saved)
    Fail("a saved student does not load back to the same record");
  return 0;
}
