#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "fourbrine/EventGeneratorUnit.h"
#include "plugins/fourbrine/ModRig.h"

namespace {

using fourbrine::EventGeneratorState;
using fourbrine::EventGeneratorUnit;
using fourbrine::test::ModRig;

}  // namespace

// The editor polls the state while the audio thread publishes on and off events: every on
// event that ends before a read starts is reported by that read or an earlier one.
TEST(ModThreads, EventStateReadsLoseNoOnEvent) {
  EventGeneratorState s;
  std::atomic<int> pairs_done{0};
  std::atomic<int> pairs_seen{0};
  std::atomic<bool> stop{false};
  constexpr int NBR_PAIRS = 2000;
  std::thread editor([&] {
    int seen = 0;
    bool reported = false;
    while (!stop.load(std::memory_order_acquire)) {
      const int done = pairs_done.load(std::memory_order_acquire);
      reported = (s.get_state() == 1) || reported;
      if (done > seen) {
        // Pair "done" ended before this read began: it must have been reported by now.
        EXPECT_TRUE(reported) << "pair " << done;
        reported = false;
        seen = done;
        pairs_seen.store(seen, std::memory_order_release);
      }
    }
  });
  for (int k = 1; k <= NBR_PAIRS; ++k) {
    s.set_state(EventGeneratorState::State_ON);
    s.set_state(EventGeneratorState::State_OFF);
    pairs_done.store(k, std::memory_order_release);
    while (pairs_seen.load(std::memory_order_acquire) < k) std::this_thread::yield();
  }
  stop.store(true, std::memory_order_release);
  editor.join();
}

// The host changes the block parameters while the audio thread runs the generator.
TEST(ModThreads, EventParameterChangesRaceNoSubBlock) {
  ModRig rig;
  EventGeneratorUnit gen;
  gen.init(rig.dsp, rig.buf_mgr, rig.buf_ptrs.data(), 0);
  gen.set_sample_freq(ModRig::FS);
  gen.set_default_state();
  gen.set_cur_input(0);
  rig.listener.listen(gen.use_mod_src());
  const auto sig = ModRig::burst(0.5f, 0.0f, 1.0f);
  std::atomic<bool> stop{false};
  std::thread audio([&] {
    long t = 0;
    while (!stop.load(std::memory_order_acquire)) {
      gen.tick(64);
      rig.fill(0, t, sig);
      gen.process_block(64);
      t += 64;
    }
  });
  for (int i = 0; i < 5000; ++i) {
    rig.dsp.use_param(0).set_val_norm(float(i % 10) / 10);
    rig.dsp.use_param(1).set_val_norm(float(i % 7) / 7);
  }
  stop.store(true, std::memory_order_release);
  audio.join();
  SUCCEED();
}
