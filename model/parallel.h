// Work spread over the machine's cores with standard threads, the calling one among them.
#pragma once

#include <functional>

// The threads the machine runs at once; at least 1.
unsigned Cores();

// Runs body(worker) for worker = 0 .. threads-1 at once, worker 0 on the calling thread, and
// returns when every one has returned.
void OnThreads(unsigned threads, const std::function<void(unsigned worker)> &body);
