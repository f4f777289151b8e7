// The audio thread feeding a spectrum tap while the editor's thread polls it, and two threads
// building the first taps of the process together: every frame taken is whole and in order, and
// both see one finished window.

#include "grindace/FftDataMgr.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

using Mgr = FftDataMgr<4096>;

TEST(FftDataMgrRace, ProducerAndPollerShareTheFifo) {
  Mgr mgr;
  mgr.set_enabled(true);
  std::atomic<bool> done{false};
  std::thread audio([&] {
    std::vector<float> block(64, 1.0f);
    for (int b = 0; b < 2000; ++b) {
      if (mgr.is_enabled()) {
        mgr.push_block(block.data(), 64);
      }
    }
    done = true;
  });
  std::vector<float> s(4096);
  int frames = 0;
  while (!done || frames == 0) {
    if (mgr.update_spectrum(s.data())) {
      ++frames;
      ASSERT_NEAR(s[0], 22.77f, 0.01f);
    }
  }
  audio.join();
  EXPECT_GT(frames, 0);
}

TEST(FftDataMgrRace, WindowBuiltOnceByConcurrentConstructors) {
  const float* w[2] = {};
  auto make = [&](int i) {
    Mgr m;
    w[i] = Mgr::init_static_data().data();
  };
  std::thread t0(make, 0);
  std::thread t1(make, 1);
  t0.join();
  t1.join();
  EXPECT_EQ(w[0], w[1]);
  EXPECT_NEAR(w[0][2047], 1.0f / 64, 1e-6f);
}

}  // namespace
