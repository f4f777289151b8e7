#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "../RecordingHost.h"
#include "rezi/PMorpherDspPart.h"
#include "test_product/TesttoneDsp.h"

// Morphs run on the audio thread while the main thread's background pass reports the moving
// values and changes the rate: the ring and the parameter values are the only meeting points.
TEST(MorphThreads, RenderAgainstTheBackgroundPass) {
  TesttoneDsp::ExtraParams extra(100);
  TesttoneDsp dsp;
  auto* host = new zolt::test::RecordingHost;
  host->dsp = &dsp;
  dsp.set_host(*host);
  ASSERT_EQ(dsp.init(), 0);
  dsp.set_sample_freq(44100);
  rezi::ProgramSlot a, b;
  a.set_nbr_param(dsp.get_nbr_param());
  b.set_nbr_param(dsp.get_nbr_param());
  for (int i = 0; i < dsp.get_nbr_param(); ++i) {
    a.set_param(i, 0.2f);
    b.set_param(i, 0.8f);
  }
  std::atomic<bool> stop{false};
  std::thread main_thread([&] {
    int k = 0;
    while (!stop.load()) {
      dsp.use_preset_morpher_bkg().process();
      if (++k % 50 == 0) dsp.set_param_change_freq(k % 100 == 0 ? 10000.0f : 30000.0f);
      host->host_changes.clear();
    }
  });
  std::vector<float> l(256), r(256);
  float* out[2] = {l.data(), r.data()};
  for (int n = 0; n < 400; ++n) {
    if (n % 40 == 0) dsp.use_preset_morpher_cmd()->do_start(n % 80 == 0 ? b : a, 0.01f);
    dsp.do_process_replacing(out, nullptr, 256, false);
    if (host->pi_changes.size() > 60000) host->pi_changes.clear();
  }
  stop.store(true);
  main_thread.join();
  dsp.use_preset_morpher_bkg().process();
  EXPECT_FALSE(dsp.use_preset_morpher().is_morphing());
  EXPECT_FLOAT_EQ(dsp.use_param(0).get_val_norm(), 0.2f);
}
