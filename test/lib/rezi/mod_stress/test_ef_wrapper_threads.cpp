#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>

#include "lib/rezi/mod/StubDsp.h"
#include "rezi/EfModWrapper.h"
#include "rezi/ModChannel.h"
#include "rezi/ModSrc.h"

using namespace rezi;

// The host changes the amount on the main thread while the audio thread ticks the wrapper:
// the change only raises the wrapper's flag, the tick takes it.
TEST(EfModWrapperThreads, AmountChangesRaceNoTick) {
  test::StubDsp dsp;
  EfModWrapper w;
  w.init("B1 Gain", dsp, 0);
  ModSrc src;
  ModChannel chn;
  chn.set_src(src);
  chn.add_dest(&w.use_dest(0));
  src.set_val(0.5f, -1);
  std::atomic<bool> stop{false};
  std::thread audio([&] {
    while (!stop.load(std::memory_order_acquire)) {
      w.tick(64);
      ASSERT_TRUE(std::fabs(w._mod_val) <= 0.5f);
    }
  });
  for (int i = 0; i < 20000; ++i) w._amt_ptr->set_val_norm(float(i % 11) / 10.0f);
  w._amt_ptr->set_val(1.0);
  stop.store(true, std::memory_order_release);
  audio.join();
  w.tick(64);
  EXPECT_FLOAT_EQ(w._mod_val, 0.5f);
}
