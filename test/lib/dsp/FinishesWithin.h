#pragma once
// Runs a call that must end (an audio loop that could stall) on its own thread. A call still
// running after the deadline ends the test program with a failure, since it cannot be stopped
// from outside.

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace dsptest {

template <class F>
void finishes_within(double seconds, const char* what, F fn) {
  std::atomic<bool> done{false};
  std::thread t([&] {
    fn();
    done.store(true);
  });
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!done.load() && std::chrono::steady_clock::now() < end) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  if (!done.load()) {
    std::fprintf(stderr, "%s did not finish within %g s\n", what, seconds);
    std::fflush(stderr);
    std::_Exit(1);
  }
  t.join();
}

}  // namespace dsptest
