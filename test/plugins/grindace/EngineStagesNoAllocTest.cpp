// The engine's signal stages on the audio thread's road: splitting, pre-distortion, feedback
// mixing and recording, dynamics, gate, tone filter, meters and spectrum taps allocate nothing.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "../../lib/rezi/mod/StubDsp.h"
#include "grindace/BandDynamic.h"
#include "grindace/BandGate.h"
#include "grindace/BandSplitter.h"
#include "grindace/DistoInputModule.h"
#include "grindace/FeedbackLine2.h"
#include "grindace/FftDataMgr.h"
#include "grindace/LevelDetector.h"
#include "grindace/ToneFilter.h"
#include "lib/dsp/SignalMeasure.h"
#include "support/AllocCounter.h"
#include "zolt/dsp/BasicMixingAlign.h"

namespace {

// The heap copy made below takes its 64-byte alignment from this type, so the work buffers start
// aligned wherever they are allocated.
struct alignas(64) AlignedBufs {
  WorkBufArray arr;
};

TEST(EngineStagesNoAlloc, ARenderAllocatesNothing) {
  zolt::dsp::BasicMixingAlign::setup();
  rezi::test::StubDsp plugin;
  auto bufs = std::make_unique<AlignedBufs>();
  WorkBufArray& buf = bufs->arr;

  BandSplitter split;
  ASSERT_EQ(split.init(&buf), 0);
  const float splits[3] = {500, 2000, 8000};
  split.set_split_freq(splits);
  split.set_sample_freq(44100);
  DistoInputModule pre;
  ASSERT_EQ(pre.init(), 0);
  pre.set_sample_freq(44100);
  pre.set_pre_gain(10);
  auto fbk = std::make_unique<FeedbackLine2>();
  ASSERT_EQ(fbk->init(plugin, buf), 0);
  fbk->set_default_state();
  BandDynamic dyn;
  ASSERT_EQ(dyn.init(plugin, buf, 0), 0);
  dyn.set_sample_freq(44100);
  dyn.set_rms_flag(true);
  Gate gate;
  gate.init(&buf, 1e-5f);
  gate.set_sample_freq(44100);
  gate.update_settings(0.05f, 0.005f, 0.03f, 0.5f, true);
  ToneFilter tone;
  tone.set_sample_freq(44100);
  LevelDetector meter;
  meter.init(&buf);
  meter.set_sample_freq(44100);
  auto fft = std::make_unique<FftDataMgr<4096>>();
  fft->set_enabled(true);
  std::vector<float> spectrum(4096);
  plugin.use_param(4 + 1).set_val(200);  // band 1 feedback frequency
  const std::vector<float> x = dsptest::noise(128, 4);

  // Counting starts only here, once the stages, the vectors and the noise are built, so their
  // allocations stay out. The parameter and filter changes made at pass 10 are counted.
  zolt::test::AllocCounter count;
  for (int sub = 0; sub < 100; ++sub) {
    // The first ten passes run with the band's feedback amount still unset, the rest with it on,
    // so both roads are counted. The change comes before this pass's fbk->tick(), which is what
    // turns the line on.
    if (sub == 10) {
      plugin.use_param(4).set_val(0.7);  // band 1 feedback on
      plugin.use_param(16).set_val(0.8);  // shape
      tone.set_color(0.7f);
      tone.set_freq(3000);
      tone.update();
      split.update();
    }
    std::copy_n(x.data(), 128, &buf[0][0]);
    std::copy_n(x.data(), 128, &buf[1][0]);
    pre.tick();
    pre.process_block_stereo(&buf[0][0], &buf[1][0], 128);
    fbk->tick();
    dyn.tick(128);
    // The feedback line decides how much may be rendered at once: with grants of 42 the 128
    // samples go as 42, 42, 42 and 2. Input is read at pos, while each piece's results start at
    // index 0 of the work buffers.
    for (long pos = 0; pos < 128;) {
      const long k = fbk->start_block(128 - pos);
      split.split_block_stereo(&buf[0][pos], &buf[1][pos], int(k));
      // The stages below work in place, so they get a copy of the band.
      float* band[2] = {&buf[14][0], &buf[15][0]};
      std::copy_n(&buf[4][0], k, band[0]);
      std::copy_n(&buf[5][0], k, band[1]);
      if (fbk->is_active(1)) {
        fbk->mix_feedback_stereo(band, k, 1);
      }
      gate.process_block_stereo(band[0], band[1], &buf[0][pos], &buf[1][pos], k);
      dyn.process_dynamics_stereo(band[0], band[1], k);
      dyn.process_limiter_stereo(band[0], band[1], k);
      split.combine_block_stereo(&buf[12][0], &buf[13][0], int(k));
      float* out[2] = {&buf[12][0], &buf[13][0]};
      tone.process_block_stereo(out, int(k));
      // Recording asks whether the line as a whole is on, mixing whether band 1 is. It takes the
      // finished output and must come before end_block closes the piece.
      if (fbk->is_active()) {
        const float* rec[2] = {out[0], out[1]};
        fbk->read_feedback_stereo(rec, k);
      }
      fbk->end_block(k);
      meter.process_stereo(out[0], out[1], int(k));
      fft->push_block(out[0], k);
      pos += k;
    }
    // The 100 passes push 12800 samples, over three times 4096.
    fft->update_spectrum(spectrum.data());
  }
  EXPECT_EQ(count.count(), 0);
  // A count of zero would mean little if the stages had idled, so the feedback must be on and the
  // meter must have seen signal.
  EXPECT_TRUE(fbk->is_active());
  EXPECT_GT(meter.get_cur_level(), 0);
}

}  // namespace
