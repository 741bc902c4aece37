// Forecasts played off the window thread on the machine's cores. Standard C++ only, so that the
// benchmarks measure exactly what the forecast window runs.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

#include "forecast.h"

class TForecastRunner {
public:
  using TDone = std::function<void(TForecast)>;

  TForecastRunner() = default;
  TForecastRunner(const TForecastRunner &) = delete;
  TForecastRunner &operator=(const TForecastRunner &) = delete;
  // Cancels the forecast in progress and waits for it.
  ~TForecastRunner();

  // Starts a forecast of the student as he stands now and returns at once; a forecast still
  // in progress is cancelled first. `done` gets the result on the worker thread; a cancelled
  // forecast never calls it.
  void Start(const TStudent &s, TForecastRequest request, TDone done);
  void Cancel();

  // Plays every run of the forecaster on up to `threads` threads, the calling one among them;
  // false when cancelled.
  static bool PlayOnCores(TForecaster &f, unsigned threads,
                          const std::atomic<bool> *cancel = nullptr);
  static unsigned Cores();

private:
  std::thread Worker;
  std::shared_ptr<std::atomic<bool>> Cancelled;
};
