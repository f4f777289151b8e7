// Removing a probe while the audio thread ticks: once remove returns the probe may go at once;
// a tick never feeds a probe that was removed (the probe is freed right after the removal, so
// the address sanitizer or ThreadSanitizer sees any late feed).
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

#include "rezi/ModProbeInterface.h"
#include "rezi/ProbeLink.h"

namespace {

struct CountingProbe : rezi::ModProbeInterface {
  std::atomic<long> ticks{0};
  void tick(int, float, float) override { ticks.fetch_add(1, std::memory_order_relaxed); }
};

TEST(ProbeLink, RemoveWaitsOutATickInProgress) {
  rezi::ProbeLink link;
  std::atomic<bool> run{true};
  std::thread audio([&] {
    while (run.load(std::memory_order_relaxed)) link.tick(64, 0.5f, 1.0f);
  });
  long fed = 0;
  for (int i = 0; i < 2000; ++i) {
    auto probe = std::make_unique<CountingProbe>();
    link.set(*probe);
    while (probe->ticks.load(std::memory_order_relaxed) == 0) std::this_thread::yield();
    link.remove();
    const long at_removal = probe->ticks.load(std::memory_order_relaxed);
    std::this_thread::yield();
    EXPECT_EQ(probe->ticks.load(std::memory_order_relaxed), at_removal);
    fed += at_removal;
    probe.reset();  // freed while the other thread keeps ticking
  }
  run.store(false);
  audio.join();
  EXPECT_GE(fed, 2000);
  EXPECT_EQ(link.get(), nullptr);
}

}  // namespace
