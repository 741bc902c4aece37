// The cost of a forecast: the window's week on one core, for a new student who dies within it
// and for one whose plan keeps him alive, and the whole semester up to the session, on one core
// and as the window plays it, on every core.
#include <benchmark/benchmark.h>

#include "../tests/model/feeding_plan.h"
#include "../tests/model/new_student.h"
#include "QoClasses.h"
#include "forecast_runner.h"

namespace {

// Fed, entertained and paid for by the parents on Sunday and a Saturday shift: he lives
// through the whole semester, so every run plays every hour.
struct TFedStudent : TNewStudent {
  TFedStudent() { SemesterPlan(S); }
};

template <typename TWho> void BM_ForecastWeek(benchmark::State &state) {
  TWho who;
  for (auto _ : state)
    benchmark::DoNotOptimize(Forecast(who.S));
}
BENCHMARK_TEMPLATE(BM_ForecastWeek, TNewStudent)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_ForecastWeek, TFedStudent)->Unit(benchmark::kMillisecond);

void BM_ForecastToSessionOneCore(benchmark::State &state) {
  TFedStudent who;
  for (auto _ : state)
    benchmark::DoNotOptimize(Forecast(who.S, {HoursToSession(who.S), 256, 1}));
}
BENCHMARK(BM_ForecastToSessionOneCore)->Unit(benchmark::kMillisecond);

// As the window runs it: every core of the machine.
void BM_ForecastToSessionOnCores(benchmark::State &state) {
  TFedStudent who;
  for (auto _ : state) {
    TForecaster f(who.S, {HoursToSession(who.S), 256, 1});
    TForecastRunner::PlayOnCores(f, TForecastRunner::Cores());
    benchmark::DoNotOptimize(f.Result(TForecastRunner::Cores()));
  }
  state.counters["threads"] = TForecastRunner::Cores();
}
BENCHMARK(BM_ForecastToSessionOnCores)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
