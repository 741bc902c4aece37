/*
 * Plays a forecast on a worker thread, which shares the runs out among further threads and hands
 * the merged result to the callback. Cancelling raises a shared flag and then joins the worker, so
 * Start and Cancel must not be called from the callback itself.
 */
#include "forecast_runner.h"

#include <algorithm>
#include <vector>

TForecastRunner::~TForecastRunner() { Cancel(); }

void TForecastRunner::Cancel() {
  if (Cancelled)
    Cancelled->store(true);
  if (Worker.joinable())
    Worker.join();
}

unsigned TForecastRunner::Cores() { return std::max(1u, std::thread::hardware_concurrency()); }

bool TForecastRunner::PlayOnCores(TForecaster &f, unsigned threads,
                                  const std::atomic<bool> *cancel) {
  // A few runs a thread at the least: starting a thread costs more than playing one week.
  const int runs = f.Runs();
  // With 20 runs and 8 threads, 20 / 8 allows 2 parts; fewer than 16 runs stay on the calling
  // thread.
  const auto parts = static_cast<int>(
      std::clamp<unsigned>(threads, 1u, static_cast<unsigned>(std::max(1, runs / 8))));
  std::vector<std::thread> others;
  // Chars, since threads may write neighbouring elements at once, which the packed bits of
  // vector<bool> do not allow.
  std::vector<char> played(static_cast<std::size_t>(parts), 1);
  // Neighbouring parts share a bound, so no run is lost or doubled: 100 runs in 3 parts split at
  // 0, 33, 66 and 100.
  const auto range = [&](int part) { return runs * part / parts; };
  for (int part = 1; part < parts; ++part)
    others.emplace_back([&, part] {
      played[static_cast<std::size_t>(part)] = f.Play(range(part), range(part + 1), cancel);
    });
  played[0] = f.Play(range(0), range(1), cancel);
  for (std::thread &t : others)
    t.join();
  return std::all_of(played.begin(), played.end(), [](char p) { return p != 0; });
}

void TForecastRunner::Start(const TStudent &s, TForecastRequest request, TDone done) {
  // Assigning to a thread that is still joinable would end the program.
  Cancel();
  // The copy is taken here, on the caller's thread, while the student stands still.
  auto forecaster = std::make_shared<TForecaster>(s, request);
  auto cancelled = std::make_shared<std::atomic<bool>>(false);
  Cancelled = cancelled;
  Worker = std::thread([forecaster, cancelled, done = std::move(done)] {
    if (!PlayOnCores(*forecaster, Cores(), cancelled.get()))
      return;
    TForecast result = forecaster->Result();
    if (!cancelled->load() && done)
      done(std::move(result));
  });
}
