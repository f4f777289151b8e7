// The editor's thread switches the meters, reads the levels and asks for clears while the
// audio thread renders: no data race, and levels read 0 as soon as the meters are off.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "gaspwell/GaspwellDsp.h"
#include "support/EffectDspRig.h"
#include "support/Signals.h"

TEST(GaspwellThreads, MetersAndClearsBesideTheRender) {
  zolt::test::EffectDspRig<GaspwellDsp, true> rig;
  GaspwellDsp& dsp = *rig.owner;
  const auto in = zolt::sig::sine(440, 256, 0.5);
  std::atomic<bool> stop{false};
  std::atomic<long> blocks{0};
  std::thread audio([&] {
    std::vector<float> l(256), r(256);
    float* dst[2] = {l.data(), r.data()};
    const float* src[2] = {in.data(), in.data()};
    for (long b = 1; !stop.load(); ++b) {
      dsp.do_process_replacing(dst, src, 256, false);
      blocks.store(b);
    }
  });
  // The reads must overlap the render: they start once the audio thread renders, and go on past
  // their 300 rounds until a level was seen (an audio thread left unscheduled for the few
  // milliseconds the rounds take metered nothing), or a bound far beyond.
  while (blocks.load() == 0) std::this_thread::yield();
  float lv[2];
  bool seen = false;
  for (int k = 0; k < 300 || (!seen && k < 100000); ++k) {
    dsp.activate_vumeters(true);
    for (int i = 0; i < 20; ++i) {
      dsp.get_output_level(lv);
      seen = seen || lv[0] > 0;
      std::this_thread::yield();
    }
    if (k % 10 == 0) dsp.clear_buffers();
    dsp.activate_vumeters(false);
    dsp.get_output_level(lv);
    ASSERT_EQ(lv[0], 0.0f);
    ASSERT_EQ(lv[1], 0.0f);
    (void)dsp.use_clip_detector().fetch_and_clear();
  }
  stop.store(true);
  audio.join();
  EXPECT_TRUE(seen);
}
