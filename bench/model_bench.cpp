// The cost of the game's rules: one game hour, and one whole career.
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <string>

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

} // namespace

BENCHMARK_MAIN();
