// Threads that meet the shared step table of the band-limited sample-and-hold and the shaping
// function's constants for the first time in the process, all at once. Each test runs first in
// its own process (CTest starts one per test), so the first use really is concurrent.

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "dsp/Interpolator.h"
#include "dsp/SampleAndHold.h"
#include "dsp/WavetablePolyphaseData.h"
#include "dsp/WsInterFtorAsym1.h"

namespace {

using Table = dsp::WavetablePolyphaseData<16, 8, float>;
using Hold = dsp::SampleAndHold<dsp::Interpolator::Linear, Table>;

constexpr int nbr_threads = 8;

// Starts fn(index) on every thread at the same moment and waits for all.
template <class F>
void run_together(F fn) {
  std::atomic<int> ready{0};
  std::vector<std::thread> th;
  for (int t = 0; t < nbr_threads; ++t) {
    th.emplace_back([&, t] {
      ready.fetch_add(1);
      while (ready.load() < nbr_threads) {
        std::this_thread::yield();
      }
      fn(t);
    });
  }
  for (auto& t : th) {
    t.join();
  }
}

}  // namespace

TEST(SharedInitThreads, SampleAndHoldsBuiltTogetherShareOneTable) {
  const Table* tables[nbr_threads] = {};
  float out[nbr_threads] = {};
  run_together([&](int t) {
    Hold h;
    h.period = 2.5f;
    std::vector<float> x(256, 0.5f);
    h.process_block(x.data(), 256);
    tables[t] = h.table;
    out[t] = x[255];
    for (const auto& s : h.slots) {
      EXPECT_EQ(s.table, h.table);
    }
  });
  for (int t = 0; t < nbr_threads; ++t) {
    EXPECT_EQ(tables[t], &Hold::use_shared_table());
    EXPECT_EQ(out[t], 0.5f);
  }
  EXPECT_NEAR(Hold::use_shared_table().use_phase(0)[8], 0.4855, 1e-4);
}

TEST(SharedInitThreads, ShaperConstantsOnFirstConcurrentUse) {
  double y[nbr_threads][3] = {};
  run_together([&](int t) {
    const dsp::WsInterFtorAsym1 f;
    y[t][0] = f(0.0);
    y[t][1] = f(3.0);
    y[t][2] = f(-2.0);
  });
  for (int t = 0; t < nbr_threads; ++t) {
    EXPECT_EQ(y[t][0], 0.0);
    EXPECT_NEAR(y[t][1], 1.30132, 1e-5);
    EXPECT_NEAR(y[t][2], -0.80193, 1e-5);
  }
}
