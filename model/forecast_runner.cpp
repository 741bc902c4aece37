/*
 * Plays one forecast at a time on a background thread, which watches a cancel flag shared with the
 * runner and hands its result to the callback.
 */
#include "forecast_runner.h"

#include "parallel.h"

TForecastRunner::~TForecastRunner() { Cancel(); }

void TForecastRunner::Cancel() {
  if (Cancelled)
    Cancelled->store(true);
  if (Worker.joinable())
    Worker.join();
}

unsigned TForecastRunner::Cores() { return ::Cores(); }

bool TForecastRunner::PlayOnCores(TForecaster &f, unsigned threads,
                                  const std::atomic<bool> *cancel) {
  return f.PlayOn(threads, cancel);
}

void TForecastRunner::Start(const TStudent &s, TForecastRequest request, TDone done) {
  // Also leaves Worker joined: assigning over a joinable std::thread would end the program.
  Cancel();
  // The copy is taken here, on the caller's thread, while the student stands still.
  auto forecaster = std::make_shared<TForecaster>(s, request);
  auto cancelled = std::make_shared<std::atomic<bool>>(false);
  Cancelled = cancelled;
  Worker = std::thread([forecaster, cancelled, done = std::move(done)] {
    if (!PlayOnCores(*forecaster, Cores(), cancelled.get()))
      return;
    TForecast result = forecaster->Result(Cores());
    // Checked again, since a cancel may come after the runs are played, while the result is worked
    // out.
    if (!cancelled->load() && done)
      done(std::move(result));
  });
}
