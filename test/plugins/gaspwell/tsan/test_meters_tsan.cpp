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
  std::thread audio([&] {
    std::vector<float> l(256), r(256);
    float* dst[2] = {l.data(), r.data()};
    const float* src[2] = {in.data(), in.data()};
    while (!stop.load()) dsp.do_process_replacing(dst, src, 256, false);
  });
  float lv[2];
  bool seen = false;
  for (int k = 0; k < 300; ++k) {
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
