#include "grindace/DistoInputModule.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>

#include "zolt/dsp/BasicMixingAlign.h"

namespace {

struct Rig {
  Rig() {
    zolt::dsp::BasicMixingAlign::setup();
    EXPECT_EQ(mod.init(), 0);
    mod.set_sample_freq(44100);
    mod.set_pre_gain(3);
    mod.tick();
    mod.clear_buffers();
  }
  ~Rig() { mod.restore(); }
  DistoInputModule mod;
};

enum Kind { loud, faint, silent, nan_burst, inf_burst };

// Sample i of a block at t of a signal of the kind: a sine, the same 1e-12 as loud (its output
// level far under the 1e-9 the gain needs), zeros, or the sine with the block's samples 3 to 5
// not numbers or infinite.
float sample(Kind kind, long t, long i) {
  const float s = 0.6f * std::sin(0.05f * float(t + i));
  if (kind == faint) return 1e-12f * s;
  if (kind == silent) return 0.0f;
  if (i >= 3 && i <= 5) {
    if (kind == nan_burst) return std::numeric_limits<float>::quiet_NaN();
    if (kind == inf_burst)
      return (i == 4) ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
  }
  return s;
}

// The stereo form works out both channels' compensation gains at once: where a channel's output
// level is under 1e-9 its gain is 0, and otherwise the quotient of the levels, one that is not a
// number or infinite included (the bursts make the input level so; the shaper keeps its output a
// number). Each channel comes out as the mono form gives it alone, bit for bit, on blocks whose
// levels reach those ends, the channels at different ones, a clear after the bursts (which leave
// the input detectors so).
TEST(DistoInputGainEdges, EachStereoChannelIsTheMonoFormAloneAtTheGainsEnds) {
  Rig stereo;
  Rig mono_l;
  Rig mono_r;
  struct Step {
    Kind l;
    Kind r;
    long n;
    bool clear;
  };
  const Step steps[] = {
      {loud, faint, 64, false},          {faint, loud, 8, false},  {faint, faint, 13, false},
      {silent, loud, 8, false},          {loud, silent, 7, false}, {silent, silent, 16, false},
      {nan_burst, loud, 8, false},       {faint, loud, 8, false},  {loud, faint, 12, true},
      {loud, inf_burst, 8, false},       {loud, loud, 9, false},   {faint, silent, 8, true},
      {inf_burst, nan_burst, 11, false}, {loud, loud, 8, false},   {loud, faint, 100, true}};
  long t = 0;
  for (const Step& st : steps) {
    SCOPED_TRACE(t);
    if (st.clear) {
      for (Rig* rig : {&stereo, &mono_l, &mono_r}) rig->mod.clear_buffers();
    }
    for (Rig* rig : {&stereo, &mono_l, &mono_r}) rig->mod.tick();
    alignas(64) float b[4][128];
    for (long i = 0; i < st.n; ++i) {
      b[0][i] = b[2][i] = sample(st.l, t, i);
      b[1][i] = b[3][i] = sample(st.r, t, i);
    }
    stereo.mod.process_block_stereo(b[0], b[1], st.n);
    mono_l.mod.process_block_mono(b[2], st.n);
    mono_r.mod.process_block_mono(b[3], st.n);
    ASSERT_EQ(std::memcmp(b[0], b[2], sizeof(float) * size_t(st.n)), 0) << "left";
    ASSERT_EQ(std::memcmp(b[1], b[3], sizeof(float) * size_t(st.n)), 0) << "right";
    t += st.n;
  }
}

}  // namespace
