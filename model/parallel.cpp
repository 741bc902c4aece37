#include "parallel.h"

#include <algorithm>
#include <thread>
#include <vector>

unsigned Cores() { return std::max(1u, std::thread::hardware_concurrency()); }

void OnThreads(unsigned threads, const std::function<void(unsigned worker)> &body) {
  threads = std::max(1u, threads);
  std::vector<std::thread> others;
  others.reserve(threads - 1);
  for (unsigned w = 1; w < threads; ++w)
    others.emplace_back(body, w);
  body(0);
  for (std::thread &t : others)
    t.join();
}
