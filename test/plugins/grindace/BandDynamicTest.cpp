#include "grindace/BandDynamic.h"

#include <gtest/gtest.h>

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

// Two bands' dynamics and limiters through the pair forms (their four followers as one) against
// each band alone, bit for bit, with the meters: noise at a level swept over 60 dB, each channel
// its own, the bands at their own settings and edges, blocks of lengths with and without a
// remainder of four; a linked band sends both through their own forms.
TEST(BandDynamicTest, TwoBandsAsOneAreEachBandAlone) {
  struct Band {
    float character;
    float intensity;
    float high_edge;
    bool link;
  };
  const Band cases[][2] = {
      {{0.2f, 0.7f, 800, false}, {0.9f, 0.3f, 5000, false}},
      {{0.7f, 0.9f, 200, false}, {0.1f, 0.9f, 20000, false}},
      {{0.2f, 0.7f, 800, true}, {0.9f, 0.3f, 5000, false}},
      {{0.2f, 0.7f, 800, false}, {0.9f, 0.3f, 5000, true}},
  };
  for (const auto& c : cases) {
    auto shared = std::make_unique<AlignedBufs>();
    auto own = std::make_unique<AlignedBufs[]>(2);
    rezi::test::StubDsp plugin[4];
    BandDynamic dyn[2];
    BandDynamic ref[2];
    for (int k = 0; k < 4; ++k) {
      BandDynamic& d = (k < 2) ? dyn[k] : ref[k - 2];
      const Band& band = c[k % 2];
      ASSERT_EQ(d.init(plugin[k], (k < 2) ? shared->arr : own[k - 2].arr, k % 2), 0);
      d.set_sample_freq(44100);
      d.notify_band_cutoff(5, band.high_edge);
      d.set_default_state();
      plugin[k].use_param(0).set_val(band.character);
      plugin[k].use_param(1).set_val(band.intensity);
      d.set_comp_link(band.link);
      d.set_rms_flag(true);
      d.tick(128);
      d.clear_buffers();  // settles the smoothers on the new values
      d.tick(128);
    }
    std::vector<float> x[4];
    for (int ch = 0; ch < 4; ++ch) {
      x[ch] = dsptest::noise(8000, 11 + unsigned(ch));
      for (std::size_t i = 0; i < x[ch].size(); ++i) {
        x[ch][i] *= std::pow(10.0f, -3.0f * float((i + 2000 * std::size_t(ch)) % 8000) / 8000.0f);
      }
    }
    std::vector<float> y[4] = {x[0], x[1], x[2], x[3]};
    std::vector<float> r[4] = {x[0], x[1], x[2], x[3]};
    const long len_arr[] = {128, 7, 64, 101, 1, 128, 30};
    long pos = 0;
    for (int round = 0; pos + 128 <= 8000; ++round) {
      const long n = len_arr[round % std::size(len_arr)];
      for (int k = 0; k < 2; ++k) {
        dyn[k].tick(n);
        ref[k].tick(n);
      }
      float* const p[4] = {&y[0][std::size_t(pos)], &y[1][std::size_t(pos)], &y[2][std::size_t(pos)],
                           &y[3][std::size_t(pos)]};
      float* const q[4] = {&r[0][std::size_t(pos)], &r[1][std::size_t(pos)], &r[2][std::size_t(pos)],
                           &r[3][std::size_t(pos)]};
      BandDynamic::process_dynamics_stereo_pair(dyn[0], p[0], p[1], dyn[1], p[2], p[3], n);
      const float meter_dyn[2] = {dyn[0].use_rms_dynamic()->get_cur_level(), dyn[1].use_rms_dynamic()->get_cur_level()};
      BandDynamic::process_limiter_stereo_pair(dyn[0], p[0], p[1], dyn[1], p[2], p[3], n);
      for (int k = 0; k < 2; ++k) {
        ref[k].process_dynamics_stereo(q[2 * k], q[2 * k + 1], n);
        ASSERT_EQ(meter_dyn[k], ref[k].use_rms_dynamic()->get_cur_level()) << "band " << k << " at " << pos;
        ref[k].process_limiter_stereo(q[2 * k], q[2 * k + 1], n);
        ASSERT_EQ(dyn[k].use_rms_limiter()->get_cur_level(), ref[k].use_rms_limiter()->get_cur_level())
            << "band " << k << " at " << pos;
      }
      pos += n;
    }
    for (int ch = 0; ch < 4; ++ch) {
      ASSERT_EQ(std::memcmp(y[ch].data(), r[ch].data(), std::size_t(pos) * sizeof(float)), 0) << "channel " << ch;
      EXPECT_NE(std::memcmp(y[ch].data(), x[ch].data(), std::size_t(pos) * sizeof(float)), 0)
          << "case " << (&c - cases) << " channel " << ch;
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
