// The cost of the game's rules: one game hour, one whole career, and one date line.
#include <benchmark/benchmark.h>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "calendar.h"
#include "career.h"

namespace {

std::string Folder() {
  static std::string dir = [] {
    char tmpl[] = "/dev/shm/qo-bench-XXXXXX"; // the rating file is written each session
    const char *d = mkdtemp(tmpl);
    return std::string(d ? d : "/tmp");
  }();
  return dir;
}

void BM_GameHour(benchmark::State &state) {
  TCareer c(Folder());
  for (auto _ : state)
    c.Hour();
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GameHour);

void BM_Career(benchmark::State &state) {
  std::int64_t hours = 0;
  for (auto _ : state) {
    TCareer c(Folder());
    hours += c.Run();
  }
  state.counters["hours"] =
      benchmark::Counter(static_cast<double>(hours), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_Career)->Unit(benchmark::kMillisecond);

// The date line of a day: every day of the first ten semesters, then days far before and past
// them such as a save file can hold, up to both ends of the Day's range.
void BM_Calendar(benchmark::State &state) {
  struct TDay {
    std::int32_t Day, Semester;
  };
  std::vector<TDay> days;
  for (std::int32_t semester = 1; semester <= 10; ++semester)
    for (std::int32_t day = 0; day <= SessionDay; ++day)
      days.push_back({day, semester});
  std::uint32_t x = 1;
  for (int i = 0; i < 256; ++i) {
    x = x * 1664525U + 1013904223U;
    days.push_back({static_cast<std::int32_t>(x), 1 + i % 2});
  }
  for (std::int32_t semester : {1, 2, INT32_MIN, INT32_MAX})
    for (std::int32_t day : {INT32_MIN, INT32_MIN + 1, -1, INT32_MAX - 1, INT32_MAX})
      days.push_back({day, semester});
  std::size_t length = 0;
  for (auto _ : state) {
    for (const TDay &d : days)
      length += DateText(CalendarFor(d.Day, d.Semester)).size();
    benchmark::DoNotOptimize(length);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(days.size()));
  state.counters["ns_per_day"] =
      benchmark::Counter(static_cast<double>(state.iterations() * days.size()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Calendar);

} // namespace

BENCHMARK_MAIN();
