// The audio thread renders with all four bands metered and the clipping scan on while the
// main thread polls the band levels and the clipping flag as the editor does, switches the
// meters and changes parameters: what crosses is atomic, so ThreadSanitizer finds no race, and
// the readings stay finite.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

#include "clawmere/ClawmereDsp.h"
#include "support/HostDspDouble.h"

namespace {

TEST(ClawmereRace, MeterAndClipReadsBesideRendering) {
  ClawmereDsp dsp;
  dsp.set_host(*new zolt::test::HostDspDouble);  // the DSP object's to delete
  ASSERT_EQ(dsp.init(), 0);
  dsp.set_default_state();
  dsp.set_sample_freq(44100);
  for (int k = 0; k < 3; ++k) dsp.get_param_ref(ClawmereDsp::PARAM_SPLIT_0 + k).set_val(200.0 * (k + 1) * (k + 1));
  dsp.get_param_ref(ClawmereDsp::PARAM_MASTER_VOL).set_val(2);
  dsp.enable_rms(true);
  dsp.enable_output_clipping_detection(true);

  std::atomic<bool> done{false};
  std::thread audio([&] {
    std::vector<float> in(256), l(256), r(256);
    for (int i = 0; i < 256; ++i) in[std::size_t(i)] = 0.9f * std::sin(0.07f * float(i));
    float* out[2] = {l.data(), r.data()};
    const float* src[2] = {in.data(), in.data()};
    for (int k = 0; k < 400; ++k) dsp.do_process_replacing(out, src, 256, false);
    done = true;
  });
  bool finite = true;
  int step = 0;
  while (!done) {
    for (int b = 0; b < ClawmereDsp::NBR_BANDS; ++b) finite = finite && std::isfinite(dsp.get_rms_val(b));
    (void)dsp.is_output_clipping();
    if (step % 50 == 0) dsp.enable_output_clipping_detection(true);
    if (step % 70 == 0) dsp.enable_rms(step % 140 == 0);
    if (step % 30 == 0) dsp.get_param_ref(ClawmereDsp::PARAM_BAND_0 + 5 + 7 * (step % 4)).set_val(step % 60 == 0);
    if (step % 90 == 0) dsp.clear_buffers();
    ++step;
    std::this_thread::yield();
  }
  audio.join();
  EXPECT_TRUE(finite);
  // The loud signal clips: one more block latches it.
  std::vector<float> in(256, 0.9f), l(256), r(256);
  float* out[2] = {l.data(), r.data()};
  const float* src[2] = {in.data(), in.data()};
  dsp.enable_output_clipping_detection(true);
  dsp.do_process_replacing(out, src, 256, false);
  EXPECT_TRUE(dsp.is_output_clipping());
  dsp.restore();
}

}  // namespace
