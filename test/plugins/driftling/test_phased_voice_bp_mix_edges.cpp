// A steady voice whose band-pass is swept in short blocks shapes its frames four at a time: a loud
// input drives the output shaper past both ends of its range, and a burst of NaN into the voice
// leaves frames the shaper silences. In blocks whose sizes leave every count of frames over the
// fours, the outputs (zero to begin with, the pan centred: each side the shaper's own value) are
// the whole path's bit for bit, and they reach both ends.

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstring>
#include <iterator>
#include <limits>
#include <vector>

#include "DriftlingTestSupport.h"
#include "OneVoiceRig.h"
#include "driftling/PhasedVoice.h"
#include "lib/rezi/mod/StubDsp.h"

namespace {

enum { K_GAIN = 0, K_PAN = 1, K_FDBK_LVL = 15, K_FREQ = 23, K_FREQ_LFO_PER = 24, K_FREQ_LFO_AMT = 25, K_BW = 27 };

struct Out {
  std::vector<float> l;
  std::vector<float> r;
  long steady = 0;
};

Out render(bool whole) {
  driftling_test::OneVoice rig;
  auto& [dsp, tmp, voice] = rig;
  voice.clear_buffers();
  voice.set_full_blocks(whole);
  dsp.use_param(K_GAIN).set_val_norm(1.0f);
  dsp.use_param(K_PAN).set_val_norm(0.5f);
  dsp.use_param(K_FDBK_LVL).set_val_norm(0.3f);
  dsp.use_param(K_BW).set_val_norm(0.3f);
  dsp.use_param(K_FREQ).set_val_norm(0.5f);
  dsp.use_param(K_FREQ_LFO_PER).set_val_norm(0.1f);
  dsp.use_param(K_FREQ_LFO_AMT).set_val_norm(0.8f);
  std::vector<float> in = driftling_test::noise(24000, 7);
  for (float& x : in) x *= 400.0f;
  for (std::size_t i = 20000; i < 20040; ++i) in[i] = std::numeric_limits<float>::quiet_NaN();
  Out o;
  o.l.assign(in.size(), 0.0f);
  o.r.assign(in.size(), 0.0f);
  const long sizes[] = {8, 4, 9, 6, 11, 8, 3, 64, 5, 2, 7, 1, 10};
  long pos = 0;
  for (long b = 0;; ++b) {
    const long n = sizes[b % long(std::size(sizes))];
    if (pos + n > long(in.size())) break;
    const std::size_t p = std::size_t(pos);
    voice.tick_and_mix(&o.l[p], &o.r[p], &in[p], n);
    pos += n;
  }
  o.steady = voice.get_nbr_steady_blocks();
  return o;
}

TEST(PhasedVoiceBandPassMixEdges, ShapesLoudAndNanFramesAsTheWholePath) {
  const Out whole = render(true);
  const Out fast = render(false);
  EXPECT_EQ(std::memcmp(fast.l.data(), whole.l.data(), whole.l.size() * sizeof(float)), 0);
  EXPECT_EQ(std::memcmp(fast.r.data(), whole.r.data(), whole.r.size() * sizeof(float)), 0);
  EXPECT_GT(fast.steady, 2000);
  // Both ends of the shaper reached on each side, and the frames after the NaN burst silenced.
  const float lo = PhasedVoice::OutputTable::get_val_minus_inf();
  const float hi = PhasedVoice::OutputTable::get_val_plus_inf();
  for (const std::vector<float>* side : {&whole.l, &whole.r}) {
    long at_lo = 0;
    long at_hi = 0;
    for (float v : *side) {
      at_lo += v == lo;
      at_hi += v == hi;
    }
    EXPECT_GT(at_lo, 20);
    EXPECT_GT(at_hi, 20);
    long zero = 0;
    for (std::size_t i = 20040; i < side->size(); ++i) zero += (*side)[i] == 0.0f;
    EXPECT_GT(zero, 1000);
  }
}

}  // namespace
