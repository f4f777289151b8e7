#include "grindace/BandDynamic.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "../../lib/rezi/mod/StubDsp.h"
#include "lib/dsp/SignalMeasure.h"

namespace {

struct alignas(64) FollowBufs {
  WorkBufArray arr;
};

// A band's dynamics stage with its own parameters, on the given work buffers.
struct FollowBand {
  FollowBand(WorkBufArray& bufs, int band, float character, float intensity, float high_edge) {
    EXPECT_EQ(dyn.init(plugin, bufs, band), 0);
    dyn.set_sample_freq(44100);
    dyn.notify_band_cutoff(5, high_edge);
    dyn.set_default_state();
    plugin.use_param(0).set_val(character);
    plugin.use_param(1).set_val(intensity);
    dyn.set_comp_link(false);
    dyn.tick(128);
    dyn.clear_buffers();  // settles the smoothers on the new values
    dyn.tick(128);
  }
  rezi::test::StubDsp plugin;
  BandDynamic dyn;
};

bool same(float a, float b) { return std::memcmp(&a, &b, sizeof(a)) == 0; }

}  // namespace

// An unlinked band's dynamics and limiter against its followers run sample by sample (each
// channel's own, copied at the start of every block) through the sample laws, bit for bit: the
// outputs, the gains left for the meter and the followers' states. Noise whose level climbs over
// 110 dB (from below the dynamics' proportional part) to well above the limiter's threshold, each channel its own and one stretch silent,
// blocks of every remainder of four up to the full buffer, the Shape moving off its setting
// (the middle, where the law is neutral, among them) and back through its smoothing, and
// stretches where the band runs beside another as a pair, whose lanes then hold its followers
// until a block alone takes them back.
TEST(BandDynamicFollowTest, UnlinkedStagesAreTheirFollowersSampleBySampleBitForBit) {
  struct Setting {
    float character;
    float intensity;
    float high_edge;
    float moved_to;  // a Shape the stage moves to and back from
  };
  const Setting settings[] = {{0.5f, 0.6f, 20000, 0.2f}, {0.2f, 0.7f, 800, 0.5f}, {0.9f, 0.1f, 5000, 0.6f}};
  constexpr long len = 20000;
  std::vector<float> x[4];
  for (int ch = 0; ch < 4; ++ch) {
    x[ch] = dsptest::noise(len, 31 + unsigned(ch));
    for (long i = 0; i < len; ++i) {
      const long at = (i + 1500 * ch) % len;
      x[ch][std::size_t(i)] *=
          (ch == 1 && at > 3000 && at < 4000) ? 0 : 10 * std::pow(10.0f, -5.5f + 5.5f * float(at) / len);
    }
  }
  const long len_arr[] = {1, 7, 512, 2, 13, 64, 3, 101, 4, 333, 5, 128, 8, 6, 16};
  for (const Setting& st : settings) {
    SCOPED_TRACE(testing::Message() << "shape " << st.character << " body " << st.intensity);
    for (const bool dyn_stage : {true, false}) {
      SCOPED_TRACE(dyn_stage ? "dynamics" : "limiter");
      // The band under test shares its work buffers with a second band it runs beside at times;
      // the reference runs alone throughout, on buffers of its own.
      auto shared = std::make_unique<FollowBufs>();
      auto own = std::make_unique<FollowBufs>();
      FollowBand band(shared->arr, 0, st.character, st.intensity, st.high_edge);
      FollowBand beside(shared->arr, 1, 0.3f, 0.4f, 9000);
      FollowBand ref(own->arr, 0, st.character, st.intensity, st.high_edge);
      std::vector<float> y[4] = {x[0], x[1], x[2], x[3]};
      std::vector<float> r[2] = {x[0], x[1]};
      bool shaped = false;
      bool paired = false;
      bool neutral_block = false;
      int moves = 0;
      long pos = 0;
      for (int round = 0; pos < len; ++round) {
        const long n = std::min(len_arr[round % std::size(len_arr)], len - pos);
        // The Shape moves at 40 % of the signal and back at 70 %, each glide over by the next
        // move, with pairs before, between and after the glides (a glide's tick settles the
        // followers at every block).
        if (moves < 2 && pos * 10 >= len * (4 + 3 * moves)) {
          const float c = (moves == 0) ? st.moved_to : st.character;
          band.plugin.use_param(0).set_val(c);
          ref.plugin.use_param(0).set_val(c);
          ++moves;
        }
        band.dyn.tick(n);
        beside.dyn.tick(n);
        ref.dyn.tick(n);
        auto env = [&](const BandDynamic& d, int ch) {
          return dyn_stage ? d.use_tools(ch)._env_dyn : d.use_tools(ch)._env_lim;
        };
        // The reference is never held in lanes: its followers' state is their own.
        dsp::EnvFollowerRms f[2] = {env(ref.dyn, 0), env(ref.dyn, 1)};
        float* const p[4] = {&y[0][std::size_t(pos)], &y[1][std::size_t(pos)], &y[2][std::size_t(pos)],
                             &y[3][std::size_t(pos)]};
        float* const q[2] = {&r[0][std::size_t(pos)], &r[1][std::size_t(pos)]};
        const std::vector<float> in_l(q[0], q[0] + n);
        const std::vector<float> in_r(q[1], q[1] + n);
        const bool pair = (round % 7 == 2 || round % 7 == 3) && n <= work_buf_len / 2;
        paired = paired || pair;
        if (dyn_stage) {
          if (pair) {
            BandDynamic::process_dynamics_stereo_pair(band.dyn, p[0], p[1], beside.dyn, p[2], p[3], n);
          } else {
            band.dyn.process_dynamics_stereo(p[0], p[1], n);
          }
          ref.dyn.process_dynamics_stereo(q[0], q[1], n);
        } else {
          if (pair) {
            BandDynamic::process_limiter_stereo_pair(band.dyn, p[0], p[1], beside.dyn, p[2], p[3], n);
          } else {
            band.dyn.process_limiter_stereo(p[0], p[1], n);
          }
          ref.dyn.process_limiter_stereo(q[0], q[1], n);
        }
        neutral_block = neutral_block || (dyn_stage && band.plugin.use_param(0).get_val() == 0.5);
        for (long j = 0; j < n; ++j) {
          const float in[2] = {in_l[std::size_t(j)], in_r[std::size_t(j)]};
          for (int ch = 0; ch < 2; ++ch) {
            const float lvl = f[ch].process_sample(in[ch]);
            const float g = dyn_stage ? ref.dyn.dyn_gain(lvl, 1e-4f, 10000) : ref.dyn.lim_gain(lvl);
            shaped = shaped || g != 1;
            const std::size_t k = std::size_t(j);
            ASSERT_TRUE(same(own->arr[10 + ch][k], g)) << "channel " << ch << " gain at " << pos + j << " of " << n;
            ASSERT_TRUE(same(shared->arr[10 + ch][k], g)) << "channel " << ch << " band's gain at " << pos + j;
            ASSERT_TRUE(same(q[ch][j], in[ch] * g)) << "channel " << ch << " at " << pos + j << " of " << n;
            ASSERT_TRUE(same(p[ch][j], in[ch] * g)) << "channel " << ch << " band at " << pos + j;
          }
        }
        for (int ch = 0; ch < 2; ++ch) {
          ASSERT_TRUE(same(env(ref.dyn, ch).sqr_env, f[ch].sqr_env)) << "channel " << ch << " after " << pos + n;
          ASSERT_EQ(env(ref.dyn, ch).hold_count, 0);
          if (!pair) {
            ASSERT_TRUE(same(env(band.dyn, ch).sqr_env, f[ch].sqr_env)) << "band's " << ch << " after " << pos + n;
            ASSERT_EQ(env(band.dyn, ch).hold_count, 0);
          }
        }
        pos += n;
      }
      EXPECT_TRUE(shaped);
      EXPECT_TRUE(paired);
      if (dyn_stage && st.character == 0.5f) {
        EXPECT_TRUE(neutral_block);
      }
    }
  }
}
