#include "forecast.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "calendar.h"
#include "numerals.h"
#include "parallel.h"
#include "session.h"

namespace {

// The student's field each series follows, in the order of TSeries.
constexpr std::int32_t TStudent::*SeriesField[SeriesCount] = {
    &TStudent::Happy,  &TStudent::Food,      &TStudent::Beer, &TStudent::Hmm,
    &TStudent::Health, &TStudent::Knowledge, &TStudent::Money};

std::int32_t Value(const TStudent &s, int series) {
  return s.*SeriesField[static_cast<std::size_t>(series)];
}

// The first series are the vital levels, in the same order.
constexpr bool SeriesStartWithVitals() {
  for (std::size_t i = 0; i < std::size(Vitals); ++i)
    if (SeriesField[i] != Vitals[i].Level)
      return false;
  return true;
}
static_assert(SeriesStartWithVitals());

// The level a death is told by: the first that the death check reports.
int CauseOfDeath(const TStudent &s) {
  for (const int i : DeathOrder)
    if (s.*Vitals[static_cast<std::size_t>(i)].Level == 0)
      return i;
  return NoDeath;
}

// A copy of the student with everything the world outside would see cut off: its clock is a
// flag that the death check and the session stop and start, its day change one of its own
// that writes no file and opens no window.
struct TSandbox {
  TStudent S;
  TDayChange DayChange;
  bool Running = true;
  // The first session of the run: the semester it closed, seen from inside the day change.
  bool Sat = false, Expelled = false;
  // Not cleared by Reset; it is read only when Sat is set.
  int SatSemester = 0;

  TSandbox() {
    DayChange.AutoSaveName.clear();
    DayChange.RatingName.clear();
    S.Hooks.StopClock = [this] { Running = false; };
    S.Hooks.StartClock = [this] { Running = true; };
    S.Hooks.ClockRunning = [this] { return Running; };
    S.OnChangeDay = [this](TStudent &s) {
      const bool session = s.Day == SessionDay;
      const int semester = s.Semester;
      DayChange.ChangeDay(s);
      if (session && !Sat) {
        Sat = true;
        SatSemester = semester;
        Expelled = !Running;
      }
    };
  }
  TSandbox(const TSandbox &) = delete;
  TSandbox &operator=(const TSandbox &) = delete;

  void Reset(const TStudent &from, std::uint64_t seed) {
    S.AssignGame(from);
    // Seeded after the copy, so the run's draws follow its own seed whatever generator state the
    // copy brought.
    S.Seed(seed);
    Running = true;
    Sat = Expelled = false;
  }
};

// Nearest rank: the smallest value with at least p percent of the runs at or below it.
std::size_t Rank(int p, std::size_t n) {
  // The share is rounded up and turned into an index from 0: for 256 runs the 10th, 50th and 90th
  // percentiles sit at 25, 127 and 230. The guard keeps n = 0 from wrapping below zero.
  const std::size_t r = (static_cast<std::size_t>(p) * n + 99) / 100;
  return r == 0 ? 0 : r - 1;
}

} // namespace

// Walks the mark counts from 2 upwards until they pass the middle rank. With 10 runs that sat, the
// rank is 4: three twos give 3, four threes bring it to 7, so the mark is 3.
int TSessionOutlook::MedianMark(int row) const {
  if (row < 1 || row > 5 || Sat == 0)
    return 0;
  const auto &m = Marks[static_cast<std::size_t>(row)];
  const auto rank = static_cast<int>(Rank(50, static_cast<std::size_t>(Sat)));
  int seen = 0;
  for (int mark = 2; mark <= 5; ++mark) {
    seen += m[static_cast<std::size_t>(mark)];
    if (seen > rank)
      return mark;
  }
  return 5;
}

// Dead already accumulates over the hours, so the causes of one hour are summed, not the hours
// before it. An hour outside the forecast gives 0.
int TForecast::DeadBy(int h) const {
  if (h < 0 || h >= static_cast<int>(Dead.size()))
    return 0;
  int n = 0;
  for (int c : Dead[static_cast<std::size_t>(h)])
    n += c;
  return n;
}

std::uint64_t RunSeed(std::uint64_t seed, int run) {
  // SplitMix64 over the pair: neighbouring runs get unrelated generators.
  std::uint64_t z = seed + 0x9E3779B97F4A7C15ULL * (static_cast<std::uint64_t>(run) + 1);
  // The + 1 above keeps seed 0 with run 0 from entering as zero, which these steps would leave at
  // zero. Each step is reversible, so two runs of one forecast never share a seed. As only the
  // run's number counts, the split among threads changes nothing.
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

TForecast PlanForecast(const TStudent &s, const TPlan &plan, unsigned threads, int runs,
                       std::uint64_t seed) {
  TStudent on;
  on.AssignGame(s);
  on.Plan = plan;
  const int toSession = HoursToSession(on);
  return PlayForecast(on, {toSession > 0 ? toSession : WeekHours, runs, seed}, threads);
}

int HoursToSession(const TStudent &s) {
  if (s.Day >= SessionDay || s.Day < 0)
    return 0;
  // A crafted save may hold any hour.
  const std::int64_t hours = std::int64_t{SessionDay - s.Day} * 24 - s.Hour;
  return static_cast<int>(std::clamp<std::int64_t>(hours, 0, SessionDay * 24));
}

// Nearest rank over `total` runs, as a sort of their values would give it, from how many runs
// held each value base, base + 1, ...
TSpread SpreadOf(std::int64_t base, const std::uint32_t *n, std::size_t size, std::size_t total) {
  TSpread s;
  if (total == 0)
    return s;
  const std::size_t ranks[3] = {Rank(10, total), Rank(50, total), Rank(90, total)};
  std::int32_t *out[3] = {&s.P10, &s.P50, &s.P90};
  std::size_t seen = 0;
  int k = 0;
  for (std::size_t i = 0; i < size && k < 3; ++i) {
    seen += n[i];
    while (k < 3 && seen > ranks[k])
      *out[k++] = static_cast<std::int32_t>(base + static_cast<std::int64_t>(i));
  }
  return s;
}

// How many runs held each value, for many hours of a series: a window of values for each,
// widened when a run brings a value outside it, all in one arena, so that widening costs no
// allocation of its own. Knowledge and money keep to a spread that grows slowly with the hours.
template <typename TCount> struct TCountWindows {
  struct TSlot {
    std::int64_t Base = 0;
    std::size_t At = 0, Size = 0;
  };
  std::vector<TSlot> Slots;
  std::vector<TCount> Arena;
  static constexpr std::int64_t Slack = 4;

  explicit TCountWindows(std::size_t slots) : Slots(slots) {
    Arena.reserve(slots * (2 * Slack + 1));
  }

  void Add(std::size_t slot, std::int32_t v, TCount n = 1) {
    TSlot &w = Slots[slot];
    if (v < w.Base || v >= w.Base + static_cast<std::int64_t>(w.Size))
      Widen(w, v);
    Arena[w.At + static_cast<std::size_t>(v - w.Base)] += n;
  }

  void Widen(TSlot &w, std::int32_t v) {
    const auto size = static_cast<std::int64_t>(w.Size);
    const std::int64_t slack = std::max<std::int64_t>(Slack, size / 2);
    std::int64_t lo = w.Base, hi = w.Base + size;
    if (w.Size == 0)
      lo = hi = v;
    if (v <= lo)
      lo = std::int64_t{v} - slack;
    if (v >= hi - 1)
      hi = std::int64_t{v} + 1 + slack;
    const std::size_t at = Arena.size();
    Arena.resize(at + static_cast<std::size_t>(hi - lo));
    std::copy_n(Arena.begin() + static_cast<std::ptrdiff_t>(w.At), w.Size,
                Arena.begin() +
                    static_cast<std::ptrdiff_t>(at + static_cast<std::size_t>(w.Base - lo)));
    w = {lo, at, static_cast<std::size_t>(hi - lo)};
  }

  // Adds these counts to `to` and starts afresh.
  template <typename TWide> void MoveInto(TCountWindows<TWide> &to) {
    for (std::size_t slot = 0; slot < Slots.size(); ++slot) {
      const TSlot &w = Slots[slot];
      for (std::size_t i = 0; i < w.Size; ++i)
        if (const TCount n = Arena[w.At + i])
          to.Add(slot, static_cast<std::int32_t>(w.Base + static_cast<std::int64_t>(i)), n);
    }
    std::fill(Slots.begin(), Slots.end(), TSlot{});
    Arena.clear();
  }
};

struct TForecaster::TWindows : TCountWindows<std::uint32_t> {
  using TCountWindows::TCountWindows;
};

namespace {
// Runs played side by side, a stretch of hours at a time, so that the counts of those hours
// stay in the core's cache while every run of the group adds to them.
constexpr int RunsAtATime = 4;
constexpr int HoursAtATime = 32;
constexpr std::size_t LevelValues = 101;
constexpr int OtherSeries = SeriesCount - VitalCount; // knowledge, money
// A tally's byte counts are folded into the forecaster's before they can wrap.
constexpr int TallyRuns = 255;
} // namespace

// One thread's counts, a byte each: the levels' values 0..100, knowledge and money in windows;
// and the rare level outside 0..100 that a crafted save starts with, one by one.
struct TForecaster::TTally {
  std::array<TSandbox, RunsAtATime> Sandboxes;
  int Runs = 0;                     // since the levels were last folded
  std::vector<std::uint8_t> Levels; // [(h * VitalCount + level) * LevelValues + value]
  // [h * VitalCount + level]: the lowest and highest value counted, so that adding the tallies
  // up reads only what a few runs filled in.
  std::vector<std::array<std::uint8_t, 2>> Range;
  TCountWindows<std::uint8_t> Others; // slot h * OtherSeries + series - VitalCount
  std::vector<std::pair<std::uint32_t, std::int32_t>> Odd; // (h * SeriesCount + level, value)

  explicit TTally(int points)
      : Levels(static_cast<std::size_t>(points) * VitalCount * LevelValues),
        Range(static_cast<std::size_t>(points) * VitalCount, Empty),
        Others(static_cast<std::size_t>(points) * OtherSeries) {}
  static constexpr std::array<std::uint8_t, 2> Empty{LevelValues, 0};

  void Count(std::size_t h, const TStudent &s) {
    std::uint8_t *levels = &Levels[h * VitalCount * LevelValues];
    for (std::size_t g = 0; g < VitalCount; ++g) {
      const std::int32_t v = Value(s, static_cast<int>(g));
      if (v >= 0 && v < static_cast<std::int32_t>(LevelValues)) {
        ++levels[g * LevelValues + static_cast<std::size_t>(v)];
        auto &range = Range[h * VitalCount + g];
        range[0] = std::min(range[0], static_cast<std::uint8_t>(v));
        range[1] = std::max(range[1], static_cast<std::uint8_t>(v));
      } else
        Odd.emplace_back(static_cast<std::uint32_t>(h * SeriesCount + g), v);
    }
    for (std::size_t g = 0; g < OtherSeries; ++g)
      Others.Add(h * OtherSeries + g, Value(s, static_cast<int>(VitalCount + g)));
  }
};

TForecaster::TForecaster(const TStudent &from, TForecastRequest request) : Request(request) {
  Request.Hours = std::max(0, Request.Hours);
  Request.Runs = std::max(0, Request.Runs);
  Start.AssignGame(from);
  const auto runs = static_cast<std::size_t>(Request.Runs);
  DeathHour.assign(runs, NoDeath);
  DeathCause.assign(runs, NoDeath);
  SessionMarks.assign(runs, {});
}

TForecaster::~TForecaster() = default;

TForecaster::TTally &TForecaster::TakeTally() {
  const std::lock_guard<std::mutex> lock(Lock);
  if (!Idle.empty()) {
    TTally *t = Idle.back();
    Idle.pop_back();
    return *t;
  }
  Tallies.push_back(std::make_unique<TTally>(Request.Hours + 1));
  return *Tallies.back();
}

void TForecaster::GiveBack(TTally &t) {
  const std::lock_guard<std::mutex> lock(Lock);
  Idle.push_back(&t);
}

void TForecaster::Fold(TTally &t) {
  const std::lock_guard<std::mutex> lock(Lock);
  Folded.resize(t.Levels.size());
  for (std::size_t i = 0; i < t.Levels.size(); ++i)
    Folded[i] += t.Levels[i];
  if (!FoldedOthers)
    FoldedOthers = std::make_unique<TWindows>(t.Others.Slots.size());
  t.Others.MoveInto(*FoldedOthers);
  std::fill(t.Levels.begin(), t.Levels.end(), std::uint8_t{0});
  std::fill(t.Range.begin(), t.Range.end(), TTally::Empty);
  t.Runs = 0;
}

bool TForecaster::Play(int first, int last, const std::atomic<bool> *cancel) {
  TTally &t = TakeTally();
  const bool played = PlayRuns(t, first, last, cancel);
  GiveBack(t);
  return played;
}

bool TForecaster::PlayShared(std::atomic<int> &next, const std::atomic<bool> *cancel) {
  TTally &t = TakeTally();
  bool played = true;
  for (;;) {
    const int first = next.fetch_add(RunsAtATime, std::memory_order_relaxed);
    if (first >= Request.Runs)
      break;
    if (!PlayRuns(t, first, std::min(first + RunsAtATime, Request.Runs), cancel)) {
      played = false;
      break;
    }
  }
  GiveBack(t);
  return played;
}

bool TForecaster::PlayRuns(TTally &t, int first, int last, const std::atomic<bool> *cancel) {
  first = std::max(first, 0);
  last = std::min(last, Request.Runs);
  struct TRun {
    int Hour = 0; // played up to
    int Cause = NoDeath;
    bool Over = false;
  };
  std::array<TRun, RunsAtATime> runs;
  for (int group = first; group < last; group += RunsAtATime) {
    const int size = std::min(RunsAtATime, last - group);
    if (t.Runs + size > TallyRuns)
      Fold(t);
    t.Runs += size;
    for (int i = 0; i < size; ++i) {
      TSandbox &sandbox = t.Sandboxes[static_cast<std::size_t>(i)];
      TRun &run = runs[static_cast<std::size_t>(i)];
      sandbox.Reset(Start, RunSeed(Request.Seed, group + i));
      t.Count(0, sandbox.S);
      run = {};
      run.Cause = CauseOfDeath(sandbox.S);
      run.Over = run.Cause != NoDeath;
    }
    for (int from = 0; from < Request.Hours; from += HoursAtATime) {
      if (cancel && cancel->load(std::memory_order_relaxed))
        return false;
      const int to = std::min(Request.Hours, from + HoursAtATime);
      for (int i = 0; i < size; ++i) {
        TSandbox &sandbox = t.Sandboxes[static_cast<std::size_t>(i)];
        TStudent &s = sandbox.S;
        TRun &run = runs[static_cast<std::size_t>(i)];
        for (int h = from + 1; h <= to; ++h) {
          if (!run.Over) {
            run.Hour = h;
            s.PlayHour();
            if (!sandbox.Running) {
              run.Over = true;
              run.Cause = CauseOfDeath(s);
            }
          }
          // The end stays as it was for the hours a finished run does not live.
          t.Count(static_cast<std::size_t>(h), s);
        }
      }
    }
    for (int i = 0; i < size; ++i) {
      const TSandbox &sandbox = t.Sandboxes[static_cast<std::size_t>(i)];
      const TRun &run = runs[static_cast<std::size_t>(i)];
      const auto r = static_cast<std::size_t>(group + i);
      if (run.Cause != NoDeath) {
        DeathHour[r] = run.Hour;
        DeathCause[r] = run.Cause;
      }
      std::array<int, 6> &marks = SessionMarks[r];
      marks = {};
      if (sandbox.Sat) {
        marks[0] = sandbox.Expelled ? 2 : 1;
        const auto &rows = sandbox.S.Marks[static_cast<std::size_t>(sandbox.SatSemester)];
        for (std::size_t row = 1; row <= 5; ++row)
          marks[row] = rows[row].Mark;
      }
    }
  }
  return true;
}

TForecast TForecaster::Result(unsigned threads) const {
  TForecast f;
  f.Runs = Request.Runs;
  f.Hours = Request.Hours;
  f.Hour = Start.Hour;
  f.Day = Start.Day;
  f.Semester = Start.Semester;
  const int toSession = HoursToSession(Start);
  f.SessionHour = toSession <= Request.Hours ? toSession : 0;

  const auto runs = static_cast<std::size_t>(Request.Runs);
  const auto points = static_cast<std::size_t>(Request.Hours + 1);
  f.Spread.resize(points);
  std::vector<std::pair<std::uint32_t, std::int32_t>> odd;
  for (const auto &t : Tallies)
    odd.insert(odd.end(), t->Odd.begin(), t->Odd.end());
  std::sort(odd.begin(), odd.end());
  // A thread for every few dozen hours at the most: starting one costs as much as reading
  // that many.
  threads = std::clamp<unsigned>(threads, 1u, static_cast<unsigned>(points / 64 + 1));
  OnThreads(threads, [&](unsigned worker) {
    constexpr std::size_t hourLevels = VitalCount * LevelValues;
    std::array<std::uint32_t, hourLevels> sum{};
    std::vector<std::uint32_t> wide;
    // Hours in one stretch a thread, so that no two write into one line of the result.
    const std::size_t end = points * (worker + 1) / threads;
    for (std::size_t h = points * worker / threads; h < end; ++h) {
      const std::size_t at = h * hourLevels;
      if (Folded.empty())
        sum.fill(0);
      else
        std::copy_n(Folded.begin() + static_cast<std::ptrdiff_t>(at), hourLevels, sum.begin());
      for (const auto &t : Tallies)
        for (std::size_t g = 0; g < VitalCount; ++g) {
          const auto range = t->Range[h * VitalCount + g];
          const std::size_t from = at + g * LevelValues;
          for (std::size_t v = range[0]; v <= range[1]; ++v)
            sum[g * LevelValues + v] += t->Levels[from + v];
        }
      for (std::size_t g = 0; g < VitalCount; ++g) {
        const std::uint32_t *n = &sum[g * LevelValues];
        const auto key = static_cast<std::uint32_t>(h * SeriesCount + g);
        const auto first = std::lower_bound(odd.begin(), odd.end(), std::pair{key, INT32_MIN});
        auto last = first;
        while (last != odd.end() && last->first == key)
          ++last;
        if (first == last) {
          f.Spread[h][g] = SpreadOf(0, n, LevelValues, runs);
          continue;
        }
        // Sorted, so the first and last odd values are the ends.
        const std::int64_t lo = std::min<std::int64_t>(0, first->second);
        const std::int64_t hi = std::max<std::int64_t>(LevelValues, std::prev(last)->second + 1);
        wide.assign(static_cast<std::size_t>(hi - lo), 0);
        std::copy_n(n, LevelValues, wide.begin() + static_cast<std::ptrdiff_t>(-lo));
        for (auto o = first; o != last; ++o)
          ++wide[static_cast<std::size_t>(o->second - lo)];
        f.Spread[h][g] = SpreadOf(lo, wide.data(), wide.size(), runs);
      }
      for (std::size_t g = 0; g < OtherSeries; ++g) {
        const std::size_t slot = h * OtherSeries + g;
        std::int64_t lo = INT64_MAX, hi = INT64_MIN;
        const auto span = [&](const auto &windows) {
          const auto &w = windows.Slots[slot];
          if (w.Size > 0) {
            lo = std::min(lo, w.Base);
            hi = std::max(hi, w.Base + static_cast<std::int64_t>(w.Size));
          }
        };
        const auto add = [&](const auto &windows) {
          const auto &w = windows.Slots[slot];
          for (std::size_t i = 0; i < w.Size; ++i)
            wide[static_cast<std::size_t>(w.Base - lo) + i] += windows.Arena[w.At + i];
        };
        for (const auto &t : Tallies)
          span(t->Others);
        if (FoldedOthers)
          span(*FoldedOthers);
        if (lo > hi) {
          f.Spread[h][VitalCount + g] = {};
          continue;
        }
        wide.assign(static_cast<std::size_t>(hi - lo), 0);
        for (const auto &t : Tallies)
          add(t->Others);
        if (FoldedOthers)
          add(*FoldedOthers);
        f.Spread[h][VitalCount + g] = SpreadOf(lo, wide.data(), wide.size(), runs);
      }
    }
  });

  f.Dead.assign(points, {});
  f.DeathHour = DeathHour;
  f.DeathCause = DeathCause;
  for (std::size_t r = 0; r < runs; ++r)
    if (DeathCause[r] != NoDeath)
      ++f.Dead[static_cast<std::size_t>(DeathHour[r])][static_cast<std::size_t>(DeathCause[r])];
  for (std::size_t h = 1; h < points; ++h)
    for (std::size_t c = 0; c < VitalCount; ++c)
      f.Dead[h][c] += f.Dead[h - 1][c];

  for (const auto &m : SessionMarks) {
    if (m[0] == 0)
      continue;
    ++f.Session.Sat;
    f.Session.Expelled += m[0] == 2;
    for (std::size_t row = 1; row <= 5; ++row)
      if (m[row] >= 2 && m[row] <= 5)
        ++f.Session.Marks[row][static_cast<std::size_t>(m[row])];
  }
  return f;
}

TForecast Forecast(const TStudent &from, TForecastRequest request) {
  TForecaster f(from, request);
  // No cancel flag is passed, so Play cannot stop early and its result needs no check.
  f.Play(0, f.Runs());
  return f.Result();
}

bool TForecaster::PlayOn(unsigned threads, const std::atomic<bool> *cancel) {
  // A few runs a thread at the least: starting a thread costs more than playing one week.
  threads = std::clamp<unsigned>(threads, 1u, static_cast<unsigned>(std::max(1, Runs() / 8)));
  std::atomic<int> next{0};
  std::atomic<bool> played{true};
  OnThreads(threads, [&](unsigned) {
    if (!PlayShared(next, cancel))
      played = false;
  });
  return played;
}

TForecast PlayForecast(const TStudent &from, TForecastRequest request, unsigned threads) {
  TForecaster f(from, request);
  f.PlayOn(threads);
  return f.Result(threads);
}

bool JudgeRuns(const TStudent &from, int hours, std::uint64_t seed, int first, int last,
               TRunVerdict *out, const std::atomic<bool> *cancel) {
  const int toSession = HoursToSession(from);
  const bool session = toSession > 0 && toSession <= hours;
  if (session)
    hours = toSession;
  TSandbox sandbox;
  TStudent &s = sandbox.S;
  const auto lowest = [&s] { return std::min({s.Happy, s.Food, s.Beer, s.Hmm, s.Health}); };
  for (int run = first; run < last; ++run) {
    sandbox.Reset(from, RunSeed(seed, run));
    TRunVerdict &v = out[run - first];
    v = {};
    v.Lowest = lowest();
    bool over = CauseOfDeath(s) != NoDeath;
    int h = 0;
    while (!over && h < hours) {
      ++h;
      s.PlayHour();
      v.Lowest = std::min(v.Lowest, lowest());
      over = !sandbox.Running;
      if (h % 24 == 0 && cancel && cancel->load(std::memory_order_relaxed))
        return false;
    }
    const bool dead = CauseOfDeath(s) != NoDeath;
    v.Lived = dead ? h : hours;
    v.Through = session ? sandbox.Sat && !sandbox.Expelled && !dead : !over;
    if (sandbox.Sat) {
      const auto &rows = s.Marks[static_cast<std::size_t>(sandbox.SatSemester)];
      for (std::size_t row = 1; row <= 5; ++row)
        v.Marks += rows[row].Mark;
    }
    v.Money = std::int64_t{s.Money} - s.Dolg;
  }
  return true;
}

TActionHour ActionHour(const TStudent &from, int n, int runs, std::uint64_t seed) {
  TActionHour out;
  if (n < 1 || n > Act::Count || !from.Actions[static_cast<std::size_t>(n)] || runs <= 0)
    return out;
  const TAction &a = *from.Actions[static_cast<std::size_t>(n)];
  const auto count = static_cast<std::size_t>(runs);
  std::vector<double> change(count * SeriesCount);
  TSandbox sandbox;
  TStudent &s = sandbox.S;
  for (std::size_t r = 0; r < count; ++r) {
    sandbox.Reset(from, RunSeed(seed, static_cast<int>(r)));
    // Started as the panel starts it, with no plan entry to take over: its default length,
    // or less when it ends early (the friends have lent) or the game does.
    s.Plan = {};
    s.CurrentEffect = a.Effect;
    s.ActionLeft = a.DefHours;
    s.State = n;
    std::array<std::int32_t, SeriesCount> before{};
    for (int g = 0; g < SeriesCount; ++g)
      before[static_cast<std::size_t>(g)] = Value(s, g);
    int hours = 0;
    do {
      s.PlayHour();
      ++hours;
    } while (hours < a.DefHours && s.ActionLeft > 0 && sandbox.Running);
    for (int g = 0; g < SeriesCount; ++g)
      change[static_cast<std::size_t>(g) * count + r] =
          static_cast<double>(std::int64_t{Value(s, g)} - before[static_cast<std::size_t>(g)]) /
          hours;
  }
  const std::size_t lo = Rank(10, count), hi = Rank(90, count);
  for (int g = 0; g < SeriesCount; ++g) {
    double *v = &change[static_cast<std::size_t>(g) * count];
    std::nth_element(v, v + lo, v + count);
    out.Low[static_cast<std::size_t>(g)] = static_cast<std::int32_t>(std::nearbyint(v[lo]));
    std::nth_element(v, v + hi, v + count);
    out.High[static_cast<std::size_t>(g)] = static_cast<std::int32_t>(std::nearbyint(v[hi]));
  }
  return out;
}
