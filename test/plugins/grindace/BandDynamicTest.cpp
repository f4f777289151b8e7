#include "grindace/BandDynamic.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "../../lib/rezi/mod/StubDsp.h"
#include "grindace/ParamBandDyn.h"
#include "lib/dsp/SignalMeasure.h"

namespace {

struct alignas(64) AlignedBufs {
  WorkBufArray arr;
};

class DynRig {
public:
  DynRig(float character, float intensity, bool link = false) {
    EXPECT_EQ(dyn.init(plugin, bufs->arr, 0), 0);
    dyn.set_sample_freq(44100);
    dyn.notify_band_cutoff(5, 20000);
    dyn.set_default_state();
    plugin.use_param(0).set_val(character);
    plugin.use_param(1).set_val(intensity);
    dyn.set_comp_link(link);
    dyn.tick(128);
    dyn.clear_buffers();  // settles the smoothers on the new values
    dyn.tick(128);
  }
  enum Stage { DYN, LIM };
  // Steady signals through the stage; returns the last gain of each channel.
  std::pair<float, float> run(Stage st, const std::vector<float>& l, const std::vector<float>& r, long len = 8192) {
    alignas(64) float bl[128];
    alignas(64) float br[128];
    for (long pos = 0; pos < len; pos += 128) {
      for (int j = 0; j < 128; ++j) {
        bl[j] = l[size_t((pos + j) % long(l.size()))];
        br[j] = r[size_t((pos + j) % long(r.size()))];
      }
      dyn.tick(128);
      if (st == DYN) {
        dyn.process_dynamics_stereo(bl, br, 128);
      } else {
        dyn.process_limiter_stereo(bl, br, 128);
      }
    }
    last_l = bl[127];
    last_r = br[127];
    return {bufs->arr[10][127], link_gain() ? bufs->arr[10][127] : bufs->arr[11][127]};
  }
  bool link_gain() const { return _link; }

  rezi::test::StubDsp plugin;
  std::unique_ptr<AlignedBufs> bufs = std::make_unique<AlignedBufs>();
  BandDynamic dyn;
  float last_l = 0;
  float last_r = 0;
  bool _link = false;
};

std::vector<float> dc(float v) { return std::vector<float>(1, v); }

TEST(BandDynamicTest, DynamicsGainOnSteadyLevels) {
  struct Case {
    float character;
    float intensity;
    float level;
    double gain;
    double tol;
  };
  const Case cases[] = {
      {0.5f, 0, 0.5f, 1, 1e-6},                                      // neutral
      {0.5f, 1, 0.02f, 1, 1e-6},                                     // neutral
      {0.5f, 0, 1e-5f, 0.1, 1e-3},                                   // below 1e-4: in proportion
      {0.5f, 0, 0, 1, 0},                                            // silence
      {0, 0, std::exp2(-13.0f), std::exp2(2.8125), 0.02},            // T = -10, o = 1/16
      {0, 0, std::exp2(-22.0f), 1024 * std::exp2(-22.0) * 1e4, 0.05},  // raised by at most 2^10
      {0, 0, 0.5f, 1, 1e-6},                                         // above T: untouched
      {1, 1, std::exp2(-10.0f), std::exp2(-6.5066667), 0.004},        // constant gain below T = -8
      {1, 1, 0.6f, 1 / 0.6, 0.015},                                  // 0.6 brought to about 1
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "character " << c.character << " intensity " << c.intensity << " level "
                                    << c.level);
    DynRig rig(c.character, c.intensity);
    const auto g = rig.run(DynRig::DYN, dc(c.level), dc(c.level));
    EXPECT_NEAR(g.first, c.gain, c.tol * c.gain + 1e-9);
    EXPECT_NEAR(rig.last_l, c.level * g.first, 1e-6 * c.level + 1e-12);
  }
}

// A stage left at rest for a while still takes a Shape change at its next tick, glides to it
// and ends at the new setting's gain.
TEST(BandDynamicTest, AChangeAfterARestIsTaken) {
  const float level = std::exp2(-13.0f);
  DynRig rig(0.5f, 0);
  EXPECT_NEAR(rig.run(DynRig::DYN, dc(level), dc(level)).first, 1, 1e-6);
  rig.plugin.use_param(0).set_val(0);
  const double want = std::exp2(2.8125);
  EXPECT_NEAR(rig.run(DynRig::DYN, dc(level), dc(level), 16384).first, want, 0.02 * want);
}

TEST(BandDynamicTest, NeutralStageLeavesASineAlone) {
  DynRig rig(0.5f, 0.3f);
  const std::vector<float> s = dsptest::make_sine(441, 44100, 100, 0.3);
  const auto g = rig.run(DynRig::DYN, s, s);
  EXPECT_FLOAT_EQ(g.first, 1.0f);
  EXPECT_FLOAT_EQ(g.second, 1.0f);
}

TEST(BandDynamicTest, LinkedDynamicsUseTheMeanLevel) {
  // Left silent, right at 1e-5: unlinked, the left gain is 1 and the right one 0.1; linked,
  // the mean level 5e-6 is below 1e-5 and both get 0.5.
  DynRig unlinked(0.5f, 0);
  auto g = unlinked.run(DynRig::DYN, dc(0), dc(1e-5f));
  EXPECT_FLOAT_EQ(g.first, 1);
  EXPECT_NEAR(g.second, 0.1, 1e-4);
  DynRig linked(0.5f, 0, true);
  linked._link = true;
  g = linked.run(DynRig::DYN, dc(0), dc(1e-5f));
  EXPECT_NEAR(g.first, 0.5, 1e-3);
  EXPECT_NEAR(linked.last_r, 0.5e-5, 1e-8);
}

TEST(BandDynamicTest, LimiterAboveItsThreshold) {
  struct Case {
    float character;
    float intensity;
    float level;
    double out;
  };
  const Case cases[] = {
      {0.5f, 0, 2, 2},                               // threshold 4 at intensity 0
      {0.5f, 0, 8, std::exp2(2 + 1.0 / 8)},          // 8:1 above 4
      {0.5f, 0.25f, 2, std::exp2(1.0 / 8)},          // threshold 1 from intensity 0.25
      {0, 1, 2, std::exp2(1.0 / 64)},                // 64:1 at character 0
      {0.5f, 1, 0.9f, 0.9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.character << " " << c.intensity << " " << c.level);
    DynRig rig(c.character, c.intensity);
    rig.run(DynRig::LIM, dc(c.level), dc(c.level));
    EXPECT_NEAR(rig.last_l, c.out, 0.005 * c.out);
    EXPECT_NEAR(rig.last_r, c.out, 0.005 * c.out);
  }
}

TEST(BandDynamicTest, GainMetersFollowTheGain) {
  DynRig rig(1, 1);
  rig.dyn.set_rms_flag(true);
  rig.run(DynRig::DYN, dc(std::exp2(-10.0f)), dc(std::exp2(-10.0f)));
  EXPECT_NEAR(rig.dyn.use_rms_dynamic()->get_cur_level(), std::exp2(-6.5066667), 1e-4);
  rig.dyn.process_bypass(4410);
  EXPECT_LT(rig.dyn.use_rms_dynamic()->get_cur_level(), 1e-3);
}

// Two bands' dynamics and limiters through the pair forms (their four followers as one), three
// through the triple forms (six as one) and four through the quad forms (eight as one), against
// each band alone, bit for bit, with the meters: noise at a level swept over 60 dB, each channel
// its own, the bands at their own settings and edges, blocks of lengths with and without a
// remainder of four, and longer than a triple's share of the gain buffers; a linked band sends the
// bands through their own forms (three: the first two as a pair where they can). Louder input
// (gain) takes the limiters over their thresholds, which differ from band to band at low
// intensities; bands with their Shape at its middle take their dynamics in one loop, with the
// meters off.
TEST(BandDynamicTest, TwoBandsAsOneAreEachBandAlone) {
  struct Band {
    float character;
    float intensity;
    float high_edge;
    bool link;
  };
  struct Case {
    int nbr_bands;
    Band band[4];
    float gain = 1;
    bool meters = true;
  };
  const Band third = {0.85f, 0.35f, 12000, false};
  const Case cases[] = {
      {2, {{0.2f, 0.7f, 800, false}, {0.9f, 0.3f, 5000, false}}},
      {2, {{0.7f, 0.9f, 200, false}, {0.1f, 0.9f, 20000, false}}},
      {2, {{0.2f, 0.7f, 800, true}, {0.9f, 0.3f, 5000, false}}},
      {2, {{0.2f, 0.7f, 800, false}, {0.9f, 0.3f, 5000, true}}},
      {3, {{0.2f, 0.7f, 800, false}, {0.9f, 0.3f, 5000, false}, third}},
      {3, {{0.7f, 0.9f, 200, false}, {0.1f, 0.9f, 20000, false}, {0.15f, 0.85f, 3000, false}}},
      {3, {{0.2f, 0.7f, 800, false}, {0.9f, 0.3f, 5000, false}, {0.85f, 0.35f, 12000, true}}},
      {3, {{0.2f, 0.7f, 800, true}, {0.9f, 0.3f, 5000, false}, third}},
      {2, {{0.3f, 0.05f, 800, false}, {0.8f, 0.15f, 5000, false}}, 8},
      {3, {{0.3f, 0.05f, 800, false}, {0.8f, 0.15f, 5000, false}, {0.6f, 0.2f, 12000, false}}, 8},
      {4, {{0.2f, 0.7f, 800, false}, {0.9f, 0.3f, 5000, false}, third, {0.4f, 0.6f, 16000, false}}},
      {4, {{0.3f, 0.05f, 300, false}, {0.8f, 0.15f, 2000, false}, {0.6f, 0.2f, 6000, false}, {0.1f, 0.0f, 18000, false}},
       8},
      {4, {{0.2f, 0.7f, 800, false}, {0.9f, 0.3f, 5000, true}, third, {0.4f, 0.6f, 16000, false}}},
      // Two, three and four bands with their Shape at its middle (their dynamics in one loop) or
      // one shaped band among them, the meters off (on for one pair): loud, and quiet below the
      // proportional part's corner.
      {2, {{0.5f, 0.1f, 800, false}, {0.5f, 0.2f, 5000, false}}, 8, false},
      {2, {{0.5f, 0.2f, 300, false}, {0.5f, 0.7f, 18000, false}}, 8},
      {2, {{0.5f, 0.3f, 300, false}, {0.5f, 0.9f, 6000, false}}, 0.001f, false},
      {2, {{0.5f, 0.1f, 800, false}, {0.85f, 0.35f, 5000, false}}, 8, false},
      {3, {{0.5f, 0.1f, 800, false}, {0.5f, 0.0f, 5000, false}, {0.5f, 0.2f, 12000, false}}, 8, false},
      {4,
       {{0.5f, 0.1f, 300, false}, {0.5f, 0.0f, 2000, false}, {0.5f, 0.2f, 6000, false}, {0.5f, 0.7f, 18000, false}},
       8,
       false},
      {3, {{0.5f, 0.3f, 300, false}, {0.5f, 0.5f, 2000, false}, {0.5f, 0.9f, 6000, false}}, 0.001f, false},
      {4,
       {{0.5f, 0.3f, 300, false}, {0.5f, 0.5f, 2000, false}, {0.5f, 0.9f, 6000, false}, {0.5f, 0.7f, 18000, false}},
       0.001f,
       false},
      {3, {{0.5f, 0.1f, 800, false}, {0.85f, 0.35f, 5000, false}, {0.5f, 0.2f, 12000, false}}, 8, false},
      {4,
       {{0.5f, 0.1f, 300, false}, {0.5f, 0.0f, 2000, false}, {0.5f, 0.2f, 6000, false}, {0.2f, 0.7f, 18000, false}},
       0.001f,
       false},
  };
  for (const Case& c : cases) {
    const int nb = c.nbr_bands;
    auto shared = std::make_unique<AlignedBufs>();
    auto own = std::make_unique<AlignedBufs[]>(4);
    rezi::test::StubDsp plugin[8];
    BandDynamic dyn[4];
    BandDynamic ref[4];
    for (int k = 0; k < 2 * nb; ++k) {
      BandDynamic& d = (k < nb) ? dyn[k] : ref[k - nb];
      const Band& band = c.band[k % nb];
      ASSERT_EQ(d.init(plugin[k], (k < nb) ? shared->arr : own[k - nb].arr, k % nb), 0);
      d.set_sample_freq(44100);
      d.notify_band_cutoff(5, band.high_edge);
      d.set_default_state();
      plugin[k].use_param(0).set_val(band.character);
      plugin[k].use_param(1).set_val(band.intensity);
      d.set_comp_link(band.link);
      d.set_rms_flag(c.meters);
      d.tick(128);
      d.clear_buffers();  // settles the smoothers on the new values
      d.tick(128);
    }
    std::vector<float> x[8];
    for (int ch = 0; ch < 2 * nb; ++ch) {
      x[ch] = dsptest::noise(8000, 11 + unsigned(ch));
      for (std::size_t i = 0; i < x[ch].size(); ++i) {
        x[ch][i] *= c.gain * std::pow(10.0f, -3.0f * float((i + 2000 * std::size_t(ch)) % 8000) / 8000.0f);
      }
    }
    std::vector<float> y[8] = {x[0], x[1], x[2], x[3], x[4], x[5], x[6], x[7]};
    std::vector<float> r[8] = {x[0], x[1], x[2], x[3], x[4], x[5], x[6], x[7]};
    const long len_arr[] = {128, 7, 64, 101, 1, 128, 30, 200};
    long pos = 0;
    for (int round = 0; pos + 200 <= 8000; ++round) {
      const long n = len_arr[round % std::size(len_arr)];
      for (int k = 0; k < nb; ++k) {
        dyn[k].tick(n);
        ref[k].tick(n);
      }
      float* p[8];
      float* q[8];
      for (int ch = 0; ch < 2 * nb; ++ch) {
        p[ch] = &y[ch][std::size_t(pos)];
        q[ch] = &r[ch][std::size_t(pos)];
      }
      float meter_dyn[4];
      BandDynamic* const d[4] = {&dyn[0], &dyn[1], &dyn[2], &dyn[3]};
      // Band k's gains from offset[k] of the shared gain buffers: past each band's block, up to
      // the end of its last group of four, they stay as they were.
      const long off2[4] = {0, work_buf_len / 2};
      const long off3[4] = {0, work_buf_len / 2, 3 * work_buf_len / 4};
      const long off4[4] = {0, work_buf_len / 4, work_buf_len / 2, 3 * work_buf_len / 4};
      const long* const off = (nb == 4) ? off4 : (nb == 3) ? off3 : off2;
      const auto mark_past = [&] {
        for (int b = 10; b < 12; ++b) std::fill(&shared->arr[b][0], &shared->arr[b][0] + work_buf_len, -7.0f);
      };
      const auto check_past = [&](const char* stage) {
        for (int k = 0; k < nb; ++k) {
          for (long j = off[k] + n; j < off[k] + ((n + 3) & ~3L); ++j) {
            ASSERT_EQ(shared->arr[10][j], -7.0f) << stage << " band " << k << " at " << pos << " + " << n;
            ASSERT_EQ(shared->arr[11][j], -7.0f) << stage << " band " << k << " at " << pos << " + " << n;
          }
        }
      };
      mark_past();
      if (nb == 4) {
        BandDynamic::process_dynamics_stereo_quad(d, p, n);
      } else if (nb == 3) {
        BandDynamic::process_dynamics_stereo_triple(dyn[0], p[0], p[1], dyn[1], p[2], p[3], dyn[2], p[4], p[5], n);
      } else {
        BandDynamic::process_dynamics_stereo_pair(dyn[0], p[0], p[1], dyn[1], p[2], p[3], n);
      }
      check_past("dynamics");
      for (int k = 0; k < nb; ++k) meter_dyn[k] = dyn[k].use_rms_dynamic()->get_cur_level();
      mark_past();
      if (nb == 4) {
        BandDynamic::process_limiter_stereo_quad(d, p, n);
      } else if (nb == 3) {
        BandDynamic::process_limiter_stereo_triple(dyn[0], p[0], p[1], dyn[1], p[2], p[3], dyn[2], p[4], p[5], n);
      } else {
        BandDynamic::process_limiter_stereo_pair(dyn[0], p[0], p[1], dyn[1], p[2], p[3], n);
      }
      check_past("limiter");
      for (int k = 0; k < nb; ++k) {
        ref[k].process_dynamics_stereo(q[2 * k], q[2 * k + 1], n);
        ASSERT_EQ(meter_dyn[k], ref[k].use_rms_dynamic()->get_cur_level()) << "band " << k << " at " << pos;
        ref[k].process_limiter_stereo(q[2 * k], q[2 * k + 1], n);
        ASSERT_EQ(dyn[k].use_rms_limiter()->get_cur_level(), ref[k].use_rms_limiter()->get_cur_level())
            << "band " << k << " at " << pos;
      }
      pos += n;
    }
    for (int ch = 0; ch < 2 * nb; ++ch) {
      ASSERT_EQ(std::memcmp(y[ch].data(), r[ch].data(), std::size_t(pos) * sizeof(float)), 0)
          << "case " << (&c - cases) << " channel " << ch;
      // (a band at the middle of its Shape leaves a quiet input as it is)
      if (c.gain < 1) continue;
      EXPECT_NE(std::memcmp(y[ch].data(), x[ch].data(), std::size_t(pos) * sizeof(float)), 0)
          << "case " << (&c - cases) << " channel " << ch;
    }
  }
}

// The block laws against the per-sample ones, bit for bit, gains and scaled samples: neutral,
// near-neutral and shaped settings, the Shape moving away from the middle and back through
// its smoothing, both level forms, blocks of every remainder of four at odd offsets. The levels
// are noise swept over 140 dB with the laws' edges put in: 0, -0, a negative value, a
// denormal, the proportional parts' corners, the limiter thresholds 1 and 4 and their
// neighbours, infinity and NaN. Each setting must see limiter vectors wholly below the
// threshold and ones partly above it, and the dynamics both gains of 1 and others.
TEST(BandDynamicTest, BlockLawsAreTheSampleLawsBitForBit) {
  const float specials[] = {0.0f,
                            -0.0f,
                            -0.25f,
                            1e-40f,
                            1e-5f,
                            std::nextafter(1e-5f, 0.0f),
                            1e-4f,
                            std::nextafter(1e-4f, 0.0f),
                            std::nextafter(1e-4f, 1.0f),
                            1,
                            std::nextafter(1.0f, 2.0f),
                            4,
                            std::nextafter(4.0f, 0.0f),
                            std::nextafter(4.0f, 8.0f),
                            1e30f,
                            INFINITY,
                            NAN};
  const std::vector<float> noise = dsptest::noise(4096, 5);
  std::vector<float> lvl(noise.size());
  for (std::size_t i = 0; i < lvl.size(); ++i) {
    lvl[i] = std::fabs(noise[i]) * 8 * std::pow(10.0f, -7.0f * float(i % 1024) / 1024.0f);
  }
  for (std::size_t k = 0; k < std::size(specials); ++k) lvl[50 * k + 3] = specials[k];
  // The squared form: each level squared, a negative one or -0 kept as it is (its square root
  // NaN or -0).
  std::vector<float> sqr(lvl.size());
  std::vector<float> sqr_lvl(lvl.size());
  for (std::size_t i = 0; i < lvl.size(); ++i) {
    sqr[i] = std::signbit(lvl[i]) ? lvl[i] : lvl[i] * lvl[i];
    sqr_lvl[i] = std::sqrt(sqr[i]);
  }

  auto same = [](float a, float b) { return std::memcmp(&a, &b, sizeof(a)) == 0; };
  struct Setting {
    float character;
    float intensity;
    float moved_to;  // a Shape the stage moves to and back from, or -1
  };
  const Setting settings[] = {{0.5f, 0, -1},         {0.5f, 0.25f, -1}, {0.5f, 1, -1}, {0.5f, 0, 0.3f},
                              {0.5f, 0.6f, 0.8f},    {0.2f, 0.7f, -1},  {0.9f, 0.3f, -1},
                              {0.5f + 1e-6f, 0, -1}, {0.5f - 1e-6f, 0.1f, -1}};
  for (const Setting& st : settings) {
    SCOPED_TRACE(testing::Message() << "shape " << st.character << " body " << st.intensity << " moved to "
                                    << st.moved_to);
    DynRig rig(st.character, st.intensity);
    const int rounds = (st.moved_to < 0) ? 1 : 24;
    bool partly_over = false;
    bool wholly_under = false;
    bool unit = false;
    bool shaped = false;
    for (int round = 0; round < rounds; ++round) {
      if (st.moved_to >= 0 && round % 12 == 0) rig.plugin.use_param(0).set_val(round == 0 ? st.moved_to : st.character);
      rig.dyn.tick(441);
      for (int sqr_form = 0; sqr_form < 2; ++sqr_form) {
        const std::vector<float>& src = sqr_form ? sqr : lvl;
        long pos = 1;
        for (long n : {1L, 2L, 3L, 4L, 5L, 7L, 13L, 64L, 101L, 333L}) {
          for (int law = 0; law < 2; ++law) {
            std::vector<float> g(src.begin() + pos, src.begin() + pos + n);
            std::vector<float> x(noise.begin() + pos, noise.begin() + pos + n);
            if (law == 0) {
              sqr_form ? rig.dyn.dyn_gains<true>(g.data(), x.data(), n, 1e-4f, 10000)
                       : rig.dyn.dyn_gains<false>(g.data(), nullptr, n, 1e-5f, 100000);
            } else {
              sqr_form ? rig.dyn.lim_gains<true>(g.data(), x.data(), n) : rig.dyn.lim_gains<false>(g.data(), nullptr, n);
            }
            for (long j = 0; j < n; ++j) {
              const float l = (sqr_form ? sqr_lvl : lvl)[std::size_t(pos + j)];
              const float want = (law == 0) ? rig.dyn.dyn_gain(l, sqr_form ? 1e-4f : 1e-5f, sqr_form ? 10000 : 100000)
                                            : rig.dyn.lim_gain(l);
              ASSERT_TRUE(same(g[std::size_t(j)], want))
                  << "law " << law << " form " << sqr_form << " block " << n << " level " << l << ": "
                  << g[std::size_t(j)] << " for " << want;
              if (sqr_form) {
                ASSERT_TRUE(same(x[std::size_t(j)], noise[std::size_t(pos + j)] * want)) << "law " << law;
              }
            }
            if (sqr_form) {
              // Both channels of a band in one loop (dyn_gains_2, lim_gains_2), the second on
              // another stretch of levels (the specials in other lanes): each as alone.
              const long at[2] = {pos, pos + 241};
              std::vector<float> g2[2];
              std::vector<float> x2[2];
              for (int c = 0; c < 2; ++c) {
                g2[c].assign(src.begin() + at[c], src.begin() + at[c] + n);
                x2[c].assign(noise.begin() + at[c], noise.begin() + at[c] + n);
              }
              float* const gp[2] = {g2[0].data(), g2[1].data()};
              float* const xp[2] = {x2[0].data(), x2[1].data()};
              law == 0 ? rig.dyn.dyn_gains_2(gp, xp, n) : rig.dyn.lim_gains_2(gp, xp, n);
              for (int c = 0; c < 2; ++c) {
                for (long j = 0; j < n; ++j) {
                  const std::size_t i = std::size_t(at[c] + j);
                  const float want = (law == 0) ? rig.dyn.dyn_gain(sqr_lvl[i], 1e-4f, 10000) : rig.dyn.lim_gain(sqr_lvl[i]);
                  ASSERT_TRUE(same(g2[c][std::size_t(j)], want))
                      << "two channels, law " << law << " channel " << c << " block " << n << " level " << sqr_lvl[i];
                  ASSERT_TRUE(same(x2[c][std::size_t(j)], noise[i] * want)) << "two channels, law " << law;
                }
              }
            }
            if (law == 1) {
              for (long j = 0; j + 3 < n; j += 4) {
                const bool over = std::any_of(g.begin() + j, g.begin() + j + 4, [](float v) { return v != 1; });
                (over ? partly_over : wholly_under) = true;
              }
            } else {
              for (const float v : g) (v == 1 ? unit : shaped) = true;
            }
          }
          pos += n + 3;
        }
      }
    }
    EXPECT_TRUE(partly_over);
    EXPECT_TRUE(wholly_under);
    EXPECT_TRUE(unit);
    EXPECT_TRUE(shaped);
  }
}

// A linked band's dynamics and limiter against the band's followers run sample by sample (each
// channel's own, copied at the start of every block) with the mean of their levels through the
// sample laws, bit for bit: the outputs, the gains left for the meter and the followers' states.
// Noise whose level climbs over 80 dB to well above the limiter's threshold, each channel its
// own and one stretch silent, blocks of every remainder of four up to the full buffer, the Shape
// moving through its smoothing and the link going off and back on between blocks.
TEST(BandDynamicTest, LinkedStagesAreTheirFollowersSampleBySampleBitForBit) {
  struct Setting {
    float character;
    float intensity;
    float high_edge;
    float moved_to;  // a Shape the stage moves to and back from
  };
  const Setting settings[] = {{0.5f, 0.6f, 20000, 0.2f}, {0.2f, 0.7f, 800, 0.6f}, {0.9f, 0.1f, 5000, 0.5f}};
  constexpr long len = 12000;
  std::vector<float> x[2];
  for (int ch = 0; ch < 2; ++ch) {
    x[ch] = dsptest::noise(len, 21 + unsigned(ch));
    for (long i = 0; i < len; ++i) {
      const long at = (i + 1500 * ch) % len;
      x[ch][std::size_t(i)] *= (ch == 1 && at > 3000 && at < 4000) ? 0 : 10 * std::pow(10.0f, -4.0f + 4.0f * float(at) / len);
    }
  }
  auto same = [](float a, float b) { return std::memcmp(&a, &b, sizeof(a)) == 0; };
  const long len_arr[] = {1, 7, 512, 2, 13, 64, 3, 101, 4, 333, 5, 128};
  for (const Setting& st : settings) {
    SCOPED_TRACE(testing::Message() << "shape " << st.character << " body " << st.intensity);
    for (const DynRig::Stage stage : {DynRig::DYN, DynRig::LIM}) {
      SCOPED_TRACE(stage == DynRig::DYN ? "dynamics" : "limiter");
      DynRig rig(st.character, st.intensity, true);
      rig.dyn.notify_band_cutoff(5, st.high_edge);
      rig.dyn.tick(128);
      std::vector<float> y[2] = {x[0], x[1]};
      bool shaped = false;
      long pos = 0;
      for (int round = 0; pos < len; ++round) {
        const long n = std::min(len_arr[round % std::size(len_arr)], len - pos);
        if (round % 9 == 3) rig.plugin.use_param(0).set_val(round % 18 == 3 ? st.moved_to : st.character);
        const bool link = (round % 11 != 6);
        rig.dyn.set_comp_link(link);
        rig.dyn.tick(n);
        auto env = [&](int ch) {
          return stage == DynRig::DYN ? rig.dyn.use_tools(ch)._env_dyn : rig.dyn.use_tools(ch)._env_lim;
        };
        dsp::EnvFollowerRms f[2] = {env(0), env(1)};
        float* const l = &y[0][std::size_t(pos)];
        float* const r = &y[1][std::size_t(pos)];
        const std::vector<float> in_l(l, l + n);
        const std::vector<float> in_r(r, r + n);
        if (stage == DynRig::DYN) {
          rig.dyn.process_dynamics_stereo(l, r, n);
        } else {
          rig.dyn.process_limiter_stereo(l, r, n);
        }
        if (link) {
          for (long j = 0; j < n; ++j) {
            const float lvl = (f[0].process_sample(in_l[std::size_t(j)]) + f[1].process_sample(in_r[std::size_t(j)])) * 0.5f;
            const float g = (stage == DynRig::DYN) ? rig.dyn.dyn_gain(lvl, 1e-5f, 100000) : rig.dyn.lim_gain(lvl);
            shaped = shaped || g != 1;
            ASSERT_TRUE(same(rig.bufs->arr[10][std::size_t(j)], g)) << "gain at " << pos + j << " of block " << n;
            ASSERT_TRUE(same(l[j], in_l[std::size_t(j)] * g)) << "left at " << pos + j;
            ASSERT_TRUE(same(r[j], in_r[std::size_t(j)] * g)) << "right at " << pos + j;
          }
          for (int ch = 0; ch < 2; ++ch) {
            ASSERT_TRUE(same(env(ch).sqr_env, f[ch].sqr_env)) << "channel " << ch << " after " << pos + n;
            ASSERT_EQ(env(ch).hold_count, f[ch].hold_count);
          }
        }
        pos += n;
      }
      EXPECT_TRUE(shaped);
    }
  }
}

TEST(BandDynamicTest, ParameterTexts) {
  ParamBandCharacter shape;
  shape.init(0.5, 0, 0);
  char txt[64];
  shape.get_name(txt, sizeof(txt));
  EXPECT_STREQ(txt, "B1 Shape");
  struct Print {
    double v;
    const char* txt;
  };
  for (const Print p : {Print{0.503, "neutral"}, Print{0.506, "Sharp 1"}, Print{0.494, "Phat 1"}, Print{0.75, "Sharp 50"},
                        Print{0, "Phat 100"}}) {
    shape.print_val(txt, sizeof(txt), p.v);
    EXPECT_STREQ(txt, p.txt) << p.v;
  }
  struct Scan {
    const char* txt;
    bool ok;
    double v;
  };
  for (const Scan s : {Scan{"neutral", true, 0.5}, Scan{"n", true, 0.5}, Scan{"none", true, 0.5},
                       Scan{"30s", true, 0.65}, Scan{"40 P", true, 0.3}, Scan{"Sharp 30", false, 0},
                       Scan{"nan s", true, 0.5}, Scan{"xyz", false, 0}}) {
    bool ok = false;
    const double v = shape.scan_val(s.txt, ok);
    EXPECT_EQ(ok, s.ok) << s.txt;
    if (s.ok) {
      EXPECT_NEAR(v, s.v, 1e-9) << s.txt;
    }
  }
  ParamBandIntensity body;
  body.init(0, 0, 2);
  body.get_name(txt, sizeof(txt));
  EXPECT_STREQ(txt, "B3 Body");
  body.print_val(txt, sizeof(txt), 0.123);
  EXPECT_STREQ(txt, "12.3");
  body.print_val(txt, sizeof(txt), 1);
  EXPECT_STREQ(txt, "100.0");
  bool ok = false;
  EXPECT_EQ(body.scan_val("-5", ok), 0);
  EXPECT_TRUE(ok);
}

}  // namespace
