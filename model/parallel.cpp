#include "parallel.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// Threads kept waiting for work: starting fifteen threads costs about half a millisecond,
// as much as a tenth of a forecast to the session. One caller at a time has them; another
// that comes meanwhile (the adviser's search while the forecast window asks) starts its own.
class TPool {
public:
  static TPool &Instance() {
    static TPool pool;
    return pool;
  }

  bool TryRun(unsigned threads, const std::function<void(unsigned)> &body) {
    std::unique_lock<std::mutex> busy(Busy, std::try_to_lock);
    if (!busy.owns_lock())
      return false;
    {
      std::unique_lock<std::mutex> lock(M);
      while (Workers.size() < threads - 1) {
        const auto index = static_cast<unsigned>(Workers.size()) + 1;
        Workers.emplace_back([this, index] { Work(index); });
      }
      Body = &body;
      Want = threads;
      Left = threads - 1;
      ++Round;
    }
    Wake.notify_all();
    body(0);
    std::unique_lock<std::mutex> lock(M);
    Done.wait(lock, [this] { return Left == 0; });
    Body = nullptr;
    return true;
  }

  ~TPool() {
    {
      const std::lock_guard<std::mutex> lock(M);
      Quit = true;
    }
    Wake.notify_all();
    for (std::thread &t : Workers)
      t.join();
  }

private:
  void Work(unsigned index) {
    unsigned seen = 0;
    std::unique_lock<std::mutex> lock(M);
    for (;;) {
      Wake.wait(lock, [&] { return Quit || Round != seen; });
      if (Quit)
        return;
      seen = Round;
      if (index >= Want)
        continue;
      const std::function<void(unsigned)> *body = Body;
      lock.unlock();
      (*body)(index);
      lock.lock();
      if (--Left == 0)
        Done.notify_one();
    }
  }

  std::mutex Busy;
  std::mutex M;
  std::condition_variable Wake, Done;
  std::vector<std::thread> Workers;
  const std::function<void(unsigned)> *Body = nullptr;
  unsigned Want = 0, Left = 0, Round = 0;
  bool Quit = false;
};

} // namespace

unsigned Cores() { return std::max(1u, std::thread::hardware_concurrency()); }

void OnThreads(unsigned threads, const std::function<void(unsigned worker)> &body) {
  threads = std::max(1u, threads);
  if (threads == 1) {
    body(0);
    return;
  }
  if (TPool::Instance().TryRun(threads, body))
    return;
  std::vector<std::thread> others;
  others.reserve(threads - 1);
  for (unsigned w = 1; w < threads; ++w)
    others.emplace_back(body, w);
  body(0);
  for (std::thread &t : others)
    t.join();
}
