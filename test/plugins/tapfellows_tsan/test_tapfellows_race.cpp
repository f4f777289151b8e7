// The audio thread renders with every LFO running while the main thread changes parameters,
// loads programs and asks for clears: the values that cross are atomics, so ThreadSanitizer
// finds no race, and the audio stays finite.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

#include "rezi/ProgramSlot.h"
#include "support/HostDspDouble.h"
#include "tapfellows/Algo.h"

namespace {

TEST(TapfellowsRace, RenderingBesideMainThreadEdits) {
  zolt::test::HostDspDouble& host = *new zolt::test::HostDspDouble;  // the DSP object deletes it
  host.can_tempo = 1.0;
  Algo dsp;
  dsp.set_host(host);
  ASSERT_EQ(dsp.init(), 0);
  dsp.set_default_state();
  dsp.set_sample_freq(44100);
  rezi::ProgramSlot prog;
  dsp.do_get_program(prog);
  for (int i = 5; i < 121; i += 4) dsp.get_param_ref(i).set_val_norm(0.3f);

  std::atomic<bool> done{false};
  std::atomic<bool> finite{true};
  std::thread audio([&] {
    std::vector<float> in(256), l(256), r(256);
    for (int i = 0; i < 256; ++i) in[std::size_t(i)] = (i % 32 == 0) ? 0.5f : 0.0f;
    float* out[2] = {l.data(), r.data()};
    const float* src[2] = {in.data(), in.data()};
    for (int k = 0; k < 600; ++k) {
      if (k % 50 == 0) dsp.set_tempo(float(90 + k % 7));
      if (k % 40 == 0) dsp.send_scalar_msg(121 + k % 27, 0.25f);
      dsp.do_process_replacing(out, src, 256, false);
      for (float v : l) {
        if (!std::isfinite(v)) finite = false;
      }
    }
    done = true;
  });
  int step = 0;
  while (!done) {
    const int i = (step * 37) % 121;
    dsp.get_param_ref(i).set_val_norm(float((step * 13) % 100) / 100);
    if (step % 97 == 0) dsp.do_set_program(prog);
    if (step % 131 == 0) dsp.clear_buffers();
    if (step % 61 == 0) dsp.get_param_ref(0).set_val(64 + 32 * (step % 2));
    ++step;
    std::this_thread::yield();
  }
  audio.join();
  EXPECT_TRUE(finite);
  dsp.restore();
}

}  // namespace
