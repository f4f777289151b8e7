// The band-pass frequency's LFO running alone takes its sweep in the quick tick, the width left as
// the whole tick took it: widths set between its blocks (another width, the band-pass off, on
// again) render as under the tick that always looks.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "DriftlingTestSupport.h"
#include "OneVoiceRig.h"
#include "driftling/PhasedVoice.h"
#include "lib/rezi/mod/StubDsp.h"

namespace {

enum { K_GAIN = 0, K_FDBK_LVL = 15, K_FREQ = 23, K_FREQ_LFO_PER = 24, K_FREQ_LFO_AMT = 25, K_BW = 27 };

constexpr long FRAMES = 12000;

struct Render {
  std::vector<float> out;  // left, then right
  long whole_ticks = 0;
};

// Widths (normalised) set at the frames given, the frequency LFO sweeping from the start.
Render render(const std::vector<std::pair<long, float>>& widths, long blk, bool full) {
  driftling_test::OneVoice rig;
  auto& [dsp, tmp, voice] = rig;
  voice.clear_buffers();
  dsp.use_param(K_GAIN).set_val_norm(0.6f);
  dsp.use_param(K_FDBK_LVL).set_val_norm(0.4f);
  dsp.use_param(K_BW).set_val_norm(0.5f);
  dsp.use_param(K_FREQ).set_val_norm(0.5f);
  dsp.use_param(K_FREQ_LFO_PER).set_val_norm(0.1f);
  dsp.use_param(K_FREQ_LFO_AMT).set_val_norm(0.7f);
  voice.set_full_ticks(full);
  const std::vector<float> in = driftling_test::noise(FRAMES, 23);
  std::vector<float> l(std::size_t(FRAMES), 0.0f);
  std::vector<float> r(std::size_t(FRAMES), 0.0f);
  std::size_t next = 0;
  for (long pos = 0; pos < FRAMES;) {
    for (; next < widths.size() && widths[next].first <= pos; ++next) {
      dsp.use_param(K_BW).set_val_norm(widths[next].second);
    }
    const long n = std::min(blk, FRAMES - pos);
    const std::size_t p = std::size_t(pos);
    voice.tick_and_mix(&l[p], &r[p], &in[p], n);
    pos += n;
  }
  Render o;
  o.out = l;
  o.out.insert(o.out.end(), r.begin(), r.end());
  o.whole_ticks = voice.get_nbr_whole_ticks();
  return o;
}

TEST(PhasedVoiceBandPassWidthTick, WidthsSetUnderTheFrequencySweepRenderAsTheWholeTick) {
  const std::vector<std::pair<long, float>> widths = {{2000, 0.2f}, {4000, 0.9f}, {6000, 0.0f}, {9000, 0.4f}};
  for (const long blk : {8L, 5L, 64L}) {
    SCOPED_TRACE("blocks of " + std::to_string(blk));
    const Render full = render(widths, blk, true);
    const Render quick = render(widths, blk, false);
    EXPECT_TRUE(quick.out == full.out);
    // The quick ticks ran: a whole tick at each width set and a few more.
    EXPECT_LT(quick.whole_ticks, 40);
    // The first width set is heard: the render parts from one whose width stood.
    const Render still = render({}, blk, false);
    EXPECT_TRUE(std::equal(full.out.begin(), full.out.begin() + 1990, still.out.begin()));
    EXPECT_FALSE(std::equal(full.out.begin() + 2000, full.out.begin() + 3000, still.out.begin() + 2000));
    double sum = 0;
    for (float v : full.out) sum += double(v) * double(v);
    EXPECT_GT(sum, 1.0);
  }
}

}  // namespace
