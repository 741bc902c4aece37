// The days ahead played forward by the game's own rules: many runs of a copy of the student,
// each with a generator of its own, following his plan hour by hour through the day change and
// the exam session. Nothing of the real student is touched: no event fires, no draw is taken
// from his generator, no file is written.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "student.h"

// What a forecast follows, in this order: the five vital levels, knowledge and money.
enum class TSeries { Happy, Food, Beer, Hmm, Health, Knowledge, Money };
constexpr int SeriesCount = 7;

// The cause of a death is the vital level that reached 0 (TSeries::Happy .. TSeries::Health).
constexpr int NoDeath = -1;

constexpr int WeekHours = 7 * 24;

struct TForecastRequest {
  int Hours = WeekHours;
  int Runs = 256;
  std::uint64_t Seed = 1;
};

struct TSpread {
  std::int32_t P10 = 0, P50 = 0, P90 = 0;
};

struct TSessionOutlook {
  int Sat = 0;      // runs that lived to the session
  int Expelled = 0; // of those, runs that failed three exams or more
  // Marks[row 1..5][mark 2..5]: how many runs got that mark in that row; 0 and 1 unused.
  std::array<std::array<int, 6>, 6> Marks{};
  // The middle mark of a row among the runs that sat the session; 0 when none did.
  int MedianMark(int row) const;
};

struct TForecast {
  int Runs = 0;
  int Hours = 0;
  // Where the forecast starts: the student as he stood.
  std::int32_t Hour = 0, Day = 0, Semester = 1;
  // [h][series] for h = 0 (now) .. Hours: the spread over the runs at the end of hour h; a dead
  // or expelled run keeps the values it ended with.
  std::vector<std::array<TSpread, SeriesCount>> Spread;
  // [h][cause]: runs dead by the end of hour h from that level.
  std::vector<std::array<int, VitalCount>> Dead;
  // Per run: the hour it died in (0 when dead before it started) and from what, or NoDeath.
  std::vector<int> DeathHour, DeathCause;
  int SessionHour = 0; // the hour ahead in which the session is held; 0 when out of reach
  TSessionOutlook Session;

  int DeadBy(int h) const; // all causes
};

// The seed of run `run` of a forecast seeded with `seed`.
std::uint64_t RunSeed(std::uint64_t seed, int run);

// The hours from the student's present hour until the session's first hour; 0 when no session
// lies ahead (a day past 120, from a crafted save).
int HoursToSession(const TStudent &s);

// A forecast in the making. The start is a copy taken when it is made, so the real student
// may go on living meanwhile; Play and PlayShared may run on several threads at once (each run
// played once), and Result reads them all once every Play has returned; after a cancelled
// Play it is good for nothing but throwing away. What it keeps grows with the hours, not with
// the runs: for every hour and series, how many runs held each value.
class TForecaster {
public:
  TForecaster(const TStudent &from, TForecastRequest request);
  ~TForecaster();
  TForecaster(const TForecaster &) = delete;
  TForecaster &operator=(const TForecaster &) = delete;

  int Runs() const { return Request.Runs; }
  int Hours() const { return Request.Hours; }

  // Plays runs first..last-1; stops early and returns false once `cancel` is set.
  bool Play(int first, int last, const std::atomic<bool> *cancel = nullptr);
  // Plays the runs that `next` hands out, a few at a time, until none is left, so that the
  // threads sharing one counter finish together however long their runs live.
  bool PlayShared(std::atomic<int> &next, const std::atomic<bool> *cancel = nullptr);
  // Plays every run on up to `threads` threads, the calling one among them.
  bool PlayOn(unsigned threads, const std::atomic<bool> *cancel = nullptr);
  // The percentiles of the hours are read off on up to `threads` threads.
  TForecast Result(unsigned threads = 1) const;

private:
  struct TWindows;
  struct TTally;
  bool PlayRuns(TTally &t, int first, int last, const std::atomic<bool> *cancel);
  TTally &TakeTally();
  void GiveBack(TTally &t);
  void Fold(TTally &t);

  TForecastRequest Request;
  TStudent Start;
  // Every thread that plays counts into a tally of its own, so that none waits for another
  // or writes where another writes; Result adds them up.
  std::mutex Lock; // guards the tallies' list and what is folded
  std::vector<std::unique_ptr<TTally>> Tallies;
  std::vector<TTally *> Idle;
  // The levels' counts of tallies that filled up: [(h * VitalCount + level) * 101 + value].
  std::vector<std::uint32_t> Folded;
  std::unique_ptr<TWindows> FoldedOthers; // and their knowledge and money
  std::vector<int> DeathHour, DeathCause;
  std::vector<std::array<int, 6>> SessionMarks; // per run: [0] 1 when sat, 2 when expelled
};

// The whole forecast on `threads` threads, the calling one among them.
TForecast PlayForecast(const TStudent &from, TForecastRequest request, unsigned threads);
// The forecast of the student on another plan, up to the session when one lies ahead, else over
// the coming week: how the adviser's window and the command line set a proposal beside the
// player's own plan.
TForecast PlanForecast(const TStudent &s, const TPlan &plan, unsigned threads,
                       int runs = TForecastRequest{}.Runs,
                       std::uint64_t seed = TForecastRequest{}.Seed);

// The whole forecast on the calling thread.
TForecast Forecast(const TStudent &from, TForecastRequest request = {});

// One run as the adviser judges a plan by it.
struct TRunVerdict {
  // He sat the session and was not expelled; with no session within the hours, he lived
  // through them.
  bool Through = false;
  int Lived = 0;          // hours lived, the whole horizon when he lives through it
  int Marks = 0;          // the sum of the session's five marks; 0 when he did not sit it
  int Lowest = 0;         // the lowest vital level over the hours he lived
  std::int64_t Money = 0; // money less debt at the end
};
// Plays runs first..last-1 of the forecast of `hours` seeded with `seed` (the very runs a
// TForecaster with that seed plays) into out[0..last-first-1]; false once `cancel` is set.
bool JudgeRuns(const TStudent &from, int hours, std::uint64_t seed, int first, int last,
               TRunVerdict *out, const std::atomic<bool> *cancel = nullptr);

// What an hour of action n does on average when it is started now and runs its default
// length: over many draws, each series' change per hour from its 10th to its 90th percentile.
struct TActionHour {
  std::array<std::int32_t, SeriesCount> Low{}, High{};
};
TActionHour ActionHour(const TStudent &from, int n, int runs = 64, std::uint64_t seed = 1);
