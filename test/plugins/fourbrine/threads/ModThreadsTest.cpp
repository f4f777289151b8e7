#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "fourbrine/EventGeneratorUnit.h"
#include "fourbrine/FullFourbParamBase.h"
#include "rezi/ModChannelContainer.h"
#include "plugins/fourbrine/FourbrineRig.h"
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
using EventThreads = fourbrine::test::GenFixture<EventGeneratorUnit, 0>;

TEST_F(EventThreads, ParameterChangesRaceNoSubBlock) {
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

// The host moves a modulated value and its modulation settings while the audio thread ticks
// it: the notifications only hand the change over, the tick takes it.
TEST(ModThreads, ValueChangesAreTakenByTheAudioTick) {
  fourbrine::test::Host host;
  host.set_tempo(120);
  rezi::ModChannelContainer<6> ef_chn;
  rezi::ModChannelContainer<6> event_chn;
  fourbrine::FullFourbParam<fourbrine::test::AddModifier> p;
  fourbrine::test::ValParam* val_ptr = nullptr;
  basic::SharedPtr<rezi::NormalizedParamInterface> v(val_ptr = new fourbrine::test::ValParam);
  val_ptr->init(40, 7, "B1 Gain");
  p.init(v, host, 100, ef_chn, event_chn);
  p.set_sample_freq(44100);
  p.set_inertia_time(0.01f);
  p.set_default_state(40);
  std::atomic<bool> stop{false};
  std::thread audio([&] {
    while (!stop.load(std::memory_order_acquire)) {
      p.tick(64);
      const double r = p.get_result();
      ASSERT_TRUE(r >= 0 && r <= 100);
    }
  });
  for (int i = 0; i < 5000; ++i) {
    val_ptr->set_val_norm(float(i % 9) / 8);
    host.use_param(fourbrine::FullFourbParamBase::Index_LFO_DEPTH).set_val_norm(float(i % 3) / 2);
    host.use_param(fourbrine::FullFourbParamBase::Index_EF_AMT).set_val_norm(float(i % 5) / 4);
  }
  host.use_param(fourbrine::FullFourbParamBase::Index_LFO_DEPTH).set_val(0);
  host.use_param(fourbrine::FullFourbParamBase::Index_EF_AMT).set_val(0);
  val_ptr->set_val_norm(0.25f);
  stop.store(true, std::memory_order_release);
  audio.join();
  for (int i = 0; i < 20; ++i) p.tick(64);
  EXPECT_NEAR(p.get_result(), 25, 1e-4);
}

// The routing put every band behind the one before, a switch at a time, by the main thread
// while the audio thread renders: the rings are made beside the render and handed over, and the
// engine takes the routing once its rings are there.
TEST(FourbrineThreads, RingsMadeBesideTheRenderReachTheEngine) {
  fourbrine::test::FourbRig rig;
  std::atomic<bool> stop{false};
  std::thread audio([&] {
    fourbrine::test::Stereo buf(64, 0.25f);
    while (!stop.load(std::memory_order_acquire)) rig.process(buf, buf, 64);
  });
  for (int p : {3, 4, 2}) {
    rig.param(p).set_val(1.0);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  stop.store(true, std::memory_order_release);
  audio.join();
  EXPECT_EQ(rig.owner->get_nbr_delay_rings(), 4);
  fourbrine::test::Stereo buf(64, 0.25f);
  for (int k = 0; k < 8; ++k) rig.process(buf, buf, 64);
  EXPECT_EQ(rig.owner->use_buf_mgr().use_band_connection(3)._input, fourbrine::BufMgr::BUF_BAND_1 + 4);
}
