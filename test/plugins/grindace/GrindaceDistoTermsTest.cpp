// The pre-distortion's stereo pass reads its shapers' terms where the stage keeps them: fresh
// processors (init, before any tick) and every pre-gain applied give it the terms the mono form's
// shapers use, bit for bit.
#include "grindace/DistoInputModule.h"

#include <gtest/gtest.h>

#include <vector>

#include "lib/dsp/SignalMeasure.h"
#include "zolt/dsp/BasicMixingAlign.h"

namespace {

struct Stage {
  Stage() {
    zolt::dsp::BasicMixingAlign::setup();
    EXPECT_EQ(mod.init(), 0);
    mod.set_sample_freq(48000);
  }
  ~Stage() { mod.restore(); }
  DistoInputModule mod;
};

TEST(GrindaceDistoTerms, TheStereoPassTakesTheTermsOfFreshAndAppliedGains) {
  Stage stereo;
  Stage mono_l;
  Stage mono_r;
  const std::vector<float> l = dsptest::make_sine(700, 48000, 4096, 0.6);
  const std::vector<float> r = dsptest::make_sine(1900, 48000, 4096, 0.2);
  // Blocks before any tick (the fresh processors' terms), a pre-gain applied at once, a glide to
  // another, then init again on a stage that has run (fresh processors again, no tick yet).
  struct Step {
    long n;
    float pre_gain;  // 0: none set
    bool tick;
    bool reinit;
  };
  const Step steps[] = {{64, 0, false, false},  {37, 0, false, false},  {64, 30, true, false},
                        {128, 0, true, false},  {64, 200, true, false}, {512, 0, true, false},
                        {512, 0, true, false},  {64, 0, false, true},   {9, 0, false, false},
                        {64, 0, true, false}};
  long pos = 0;
  for (const Step& s : steps) {
    SCOPED_TRACE(pos);
    for (Stage* st : {&stereo, &mono_l, &mono_r}) {
      if (s.reinit) {
        st->mod.restore();
        ASSERT_EQ(st->mod.init(), 0);
        st->mod.set_sample_freq(48000);
      }
      if (s.pre_gain > 0) st->mod.set_pre_gain(s.pre_gain);
      if (s.tick) st->mod.tick();
    }
    alignas(64) float b[4][512];
    for (long i = 0; i < s.n; ++i) {
      b[0][i] = b[2][i] = l[size_t(pos + i)];
      b[1][i] = b[3][i] = r[size_t(pos + i)];
    }
    stereo.mod.process_block_stereo(b[0], b[1], s.n);
    mono_l.mod.process_block_mono(b[2], s.n);
    mono_r.mod.process_block_mono(b[3], s.n);
    for (long i = 0; i < s.n; ++i) {
      ASSERT_EQ(b[0][i], b[2][i]) << "left at " << i;
      ASSERT_EQ(b[1][i], b[3][i]) << "right at " << i;
    }
    pos += s.n;
  }
}

}  // namespace
