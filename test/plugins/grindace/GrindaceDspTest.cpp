// The effect's DSP object driven as the host adapters drive it, through rezi::DspInterface
// with a host bridge double and a factory bank in a temporary bundle: identity and limits,
// tempo, sub-blocks at MIDI events, bypass and channel routes, the dry/wet law and its ramp,
// band splits and solo, clearing, oversampling, a failed init and an allocation-free render.
#include "grindace/GrindaceDsp.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "GrindaceDspRig.h"
#include "rezi/BkgInterface.h"
#include "lib/dsp/SignalMeasure.h"
#include "support/AllocCounter.h"
#include "support/NonFiniteState.h"
#include "support/TempHome.h"
#include "sys/sys_mac/ResourceManager.h"
#include "sys/sys_mac/VarMac.h"

namespace {

using grtest::FS;
using grtest::Host;
using grtest::Rig;

enum Index {
  I_TEMPO = 0, I_BYPASS, I_DRYWET, I_MASTER, I_TRIM, I_LINK, I_TONE_FREQ, I_TONE_COLOR, I_PRE_DIST,
  I_SPLIT_0 = 13, I_FBK_AMOUNT_0 = 16, I_BAND_0 = 32
};
enum BandOffset { B_SOLO = 14, B_MUTE = 15 };
int band_param(int band, int offset) { return I_BAND_0 + 17 * band + offset; }

std::vector<float> sine(double f, long n, double amp = 0.1) { return dsptest::make_sine(f, FS, n, amp); }

// Four bands, split at 500 Hz, 2 kHz and 8 kHz.
void split_four_ways(Rig& rig) {
  rig.set(I_SPLIT_0, 500);
  rig.set(I_SPLIT_0 + 1, 2000);
  rig.set(I_SPLIT_0 + 2, 8000);
}

double db_at(const std::vector<float>& x, long from, double f, double amp) {
  return dsptest::to_db(dsptest::tone_amp(x.data() + from, long(x.size()) - from, f, FS) / amp);
}

TEST(GrindaceDspTest, IdentityPinsLimitsAndDefaultState) {
  Rig rig;
  ASSERT_EQ(rig.init_result, 0);
  rezi::DspInterface& d = rig.itf();
  for (const auto& [name, val] : std::vector<std::pair<const char*, double>>{
           {"can_mono", 1}, {"can_scaled_val", 0}, {"plugin_version", 1.32}, {"force_chunk_storage", 1}, {"other", 0}}) {
    EXPECT_DOUBLE_EQ(d.get_property(name), val) << name;
  }
  EXPECT_EQ(d.get_string_property("plugin_name"), "Grindace");
  EXPECT_EQ(d.get_string_property("manufacturer"), "Zolt Werks");
  EXPECT_EQ(d.get_string_property("plugin_category"), "effect");
  EXPECT_EQ(d.get_string_property("other"), "");
  EXPECT_EQ(&d.get_input_pin_prop(5), &d.get_input_pin_prop(0));
  EXPECT_EQ(d.get_nbr_in_pin(), 1);
  EXPECT_EQ(d.get_nbr_out_pin(), 1);
  EXPECT_EQ(d.get_min_sample_freq(), 8000);
  EXPECT_EQ(d.get_max_sample_freq(), 384000);
  EXPECT_EQ(d.get_nbr_param(), 100);
  for (int bad : {-1, 100, 1000}) EXPECT_THROW(d.get_param_ref(bad), std::out_of_range) << bad;
  for (long bad : {-1L, 4L}) {
    EXPECT_EQ(rig.dsp->use_rms_band_level(bad), nullptr);
    EXPECT_EQ(rig.dsp->use_rms_band_dynamic(bad), nullptr);
    EXPECT_EQ(rig.dsp->use_rms_band_limiter(bad), nullptr);
  }
  EXPECT_NE(rig.dsp->use_rms_band_limiter(3), nullptr);
  struct NotAContainer : rezi::BkgInterface {
    void do_process() override {}
    rezi::DspInterface* do_get_dsp() const override { return nullptr; }
    void do_set_dsp(rezi::DspInterface&) override {}
  } bkg;
  EXPECT_THROW(d.set_bkg(bkg), std::bad_cast);
  char name[64];
  d.get_param_ref(band_param(3, 11)).get_name(name, sizeof(name));
  EXPECT_STREQ(name, "B4 Volume");
  rig.render_silence(256);
  EXPECT_EQ(rig.dsp->get_nbr_active_bands(), 1);
  EXPECT_DOUBLE_EQ(rig.get(I_BYPASS), 0);
  EXPECT_DOUBLE_EQ(rig.get(I_DRYWET), 1);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(rig.get(I_SPLIT_0 + i), 20480, 1e-3);
  EXPECT_EQ(rig.dsp->use_bank().get_nbr_prog(), 12);
  // The two spectrum switches follow the keyboard morph's five hidden parameters, on.
  const rezi::HPDspMgr& hp = rig.dsp->use_hp_dsp_mgr();
  ASSERT_EQ(hp.get_nbr_param(), GrindaceDsp::HP_SPECTRUM_OUTPUT + 1);
  for (int k : {GrindaceDsp::HP_SPECTRUM_INPUT, GrindaceDsp::HP_SPECTRUM_OUTPUT}) {
    EXPECT_FLOAT_EQ(hp.use_param_ref(k).get_val_norm(), 1.0f) << k;
  }
}

TEST(GrindaceDspTest, TempoFoldsByOctavesAndIgnoresWhatCannotFold) {
  Rig rig;
  ASSERT_EQ(rig.init_result, 0);
  struct Case {
    float bpm;
    double expected;
  };
  const float inf = std::numeric_limits<float>::infinity();
  for (const Case& c : {Case{30, 60}, Case{500, 125}, Case{100, 100}, Case{240, 240}, Case{0, 240}, Case{-80, 240},
                        Case{std::nanf(""), 240}, Case{inf, 240}, Case{-inf, 240}, Case{59.5f, 119}}) {
    rig.itf().set_tempo(c.bpm);
    EXPECT_NEAR(rig.get(I_TEMPO), c.expected, 1e-3) << c.bpm;
  }
}

TEST(GrindaceDspTest, SubBlocksAreCutAtMidiEvents) {
  Rig rig;
  ASSERT_EQ(rig.init_result, 0);
  struct Case {
    long n;
    long event;  // -1 none
    long nbr_sub_blocks;
    long last_len;
  };
  for (const Case& c : {Case{1000, -1, 8, 104}, Case{300, 40, 4, 4}, Case{300, 300, 3, 44}, Case{128, 0, 1, 128}}) {
    if (c.event >= 0) {
      rig.midi().do_set_time_stamp(c.event);
      rig.midi().do_send_midi_cc(0, 7, 64);
    }
    const long before = rig.dsp->get_nbr_sub_blocks();
    std::vector<float> l(size_t(c.n), 0.0f), r(size_t(c.n), 0.0f);
    rig.render(l, r, c.n);
    EXPECT_EQ(rig.dsp->get_nbr_sub_blocks() - before, c.nbr_sub_blocks) << c.n << " " << c.event;
    EXPECT_EQ(rig.dsp->get_last_sub_block_len(), c.last_len) << c.n << " " << c.event;
  }
}

TEST(GrindaceDspTest, BypassCopiesOrAddsTheInputOnEveryRoute) {
  struct Case {
    bool in_r, out_r;
  };
  for (const Case& c : {Case{true, true}, Case{false, true}, Case{true, false}, Case{false, false}}) {
    for (bool mix : {false, true}) {
      for (double bypass : {0.4, 0.5}) {
        Rig rig;
        ASSERT_EQ(rig.init_result, 0);
        rig.host->in_right = c.in_r;
        rig.host->out_right = c.out_r;
        rig.set(I_BYPASS, bypass);
        std::vector<float> l = sine(1000, 512, 0.3), r = sine(3000, 512, 0.2);
        const std::vector<float> in_l = l, in_r = r;
        rig.render(l, r, 256, mix);
        const bool on = bypass >= 0.5;
        double max_err = 0;
        for (size_t i = 0; i < l.size(); ++i) {
          const double base = mix ? 0.25 : 0.0;
          const double want_l = base + in_l[i] + (!c.out_r && c.in_r ? in_r[i] : 0.0f);
          const double want_r = base + (c.in_r ? in_r[i] : in_l[i]);
          max_err = std::max(max_err, std::fabs(l[i] - want_l));
          if (c.out_r) max_err = std::max(max_err, std::fabs(r[i] - want_r));
        }
        if (on) {
          EXPECT_LT(max_err, 1e-6) << c.in_r << c.out_r << mix;
        } else {
          EXPECT_GT(max_err, 1e-3) << c.in_r << c.out_r << mix;  // the chain runs
        }
      }
    }
  }
}

TEST(GrindaceDspTest, MonoInputRunsTheChainOnBothOutputs) {
  Rig rig;
  ASSERT_EQ(rig.init_result, 0);
  rig.host->in_right = false;
  std::vector<float> l = sine(1000, 2048, 0.3), r(2048, 0.5f);
  rig.render(l, r);
  EXPECT_GT(dsptest::rms(l.data(), 2048), 0.1);
  for (size_t i = 0; i < l.size(); ++i) ASSERT_NEAR(l[i], r[i], 1e-6) << i;
}

TEST(GrindaceDspTest, AMonoOutputProcessesTheLeftInputOnly) {
  std::vector<float> out[2];
  for (int k = 0; k < 2; ++k) {
    Rig rig;
    ASSERT_EQ(rig.init_result, 0);
    rig.set(I_DRYWET, 0.5);
    rig.host->out_right = false;
    rig.host->in_right = (k == 0);
    std::vector<float> l = sine(1000, 2048, 0.3), r = sine(3000, 2048, 0.3);
    rig.render(l, r);
    out[k] = l;
  }
  EXPECT_GT(dsptest::rms(out[0].data(), 2048), 0.05);
  for (size_t i = 0; i < out[0].size(); ++i) ASSERT_EQ(out[0][i], out[1][i]) << i;
}

TEST(GrindaceDspTest, DryWetLawAndTheDryRamp) {
  const double m = 0.5;
  Rig rig;
  ASSERT_EQ(rig.init_result, 0);
  rig.set(I_MASTER, m);
  rig.set(I_DRYWET, 0);
  rig.render_silence(1024);
  // Dry only: the host input times the master volume.
  std::vector<float> l = sine(1000, 1024, 0.3), r = sine(2000, 1024, 0.3);
  const std::vector<float> in_l = l;
  rig.render(l, r);
  for (size_t i = 0; i < l.size(); ++i) ASSERT_NEAR(l[i], m * in_l[i], 1e-6) << i;
  // With the only band muted the wet part is silent: back to wet only, the dry gain falls to 0
  // over 2 ms, linearly across sub-blocks.
  rig.set(band_param(0, B_MUTE), 1);
  rig.render_silence(1024);
  rig.set(I_DRYWET, 1);
  std::vector<float> l2(256, 1.0f), r2(256, 1.0f);
  rig.render(l2, r2, 32);
  for (long i : {0L, 22L, 44L, 66L}) EXPECT_NEAR(l2[size_t(i)], m * (1 - double(i) / (0.002 * FS)), 0.01) << i;
  for (long i : {100L, 255L}) EXPECT_LT(std::fabs(l2[size_t(i)]), 1e-6) << i;
}

// The steady output stage takes the dry input, its gain and the wet sum in one pass, and the
// input stage its trim and offsets in another: with both parts heard, blocks of 7 frames (each
// loop's tail) and the output in place of the input, the replacing render gives the same bits
// as into buffers of its own, and the accumulating one adds that output to what was there.
TEST(GrindaceDspTest, InPlaceAndAccumulatingRendersGiveTheReplacingOutput) {
  std::vector<float> out[3][2];
  for (int k = 0; k < 3; ++k) {
    Rig rig;
    ASSERT_EQ(rig.init_result, 0);
    rig.set(I_DRYWET, 0.5);
    rig.set(I_TRIM, 2.0);
    rig.render_silence(1024);
    std::vector<float> l = sine(1000, 2048, 0.3), r = sine(3000, 2048, 0.2);
    if (k == 2) {
      for (long pos = 0; pos < 2048; pos += 7) {
        float* io[2] = {l.data() + pos, r.data() + pos};
        rig.itf().do_process_replacing(io, const_cast<const float**>(io), std::min(7L, 2048 - pos), false);
      }
    } else {
      rig.render(l, r, 7, k == 1);
    }
    out[k][0] = l;
    out[k][1] = r;
  }
  EXPECT_GT(dsptest::rms(out[0][0].data(), 2048), 0.05);
  for (int c = 0; c < 2; ++c) {
    for (size_t i = 0; i < 2048; ++i) {
      ASSERT_EQ(out[2][c][i], out[0][c][i]) << c << " " << i;
      ASSERT_NEAR(out[1][c][i], out[0][c][i] + 0.25, 1e-6) << c << " " << i;
    }
  }
}

TEST(GrindaceDspTest, TheTrimDrivesTheChainWithoutChangingTheOutputLevel) {
  double level[2][2];
  for (int w = 0; w < 2; ++w) {
    for (int t = 0; t < 2; ++t) {
      Rig rig;
      ASSERT_EQ(rig.init_result, 0);
      rig.set(I_DRYWET, w);
      rig.set(I_TRIM, t == 0 ? 1.0 : 4.0);
      rig.render_silence(4096);
      std::vector<float> l = sine(1000, 8192), r = l;
      rig.render(l, r);
      level[w][t] = db_at(l, 4096, 1000, 0.1);
    }
  }
  EXPECT_NEAR(level[0][0], 0, 1e-4);  // dry only, untrimmed
  EXPECT_NEAR(level[0][1], 0, 1e-4);
  EXPECT_NEAR(level[1][1], level[1][0], 0.5);  // wet: scaled back by the inverse trim
}

TEST(GrindaceDspTest, SplitsShareA1kHzSineAmongTheBands) {
  struct Case {
    int solo;  // -1: all bands
    double db, tol;
  };
  for (const Case& c : {Case{-1, 0, 0.05}, Case{1, -0.01, 0.05}, Case{0, -30, 1}, Case{2, -30, 1}}) {
    Rig rig;
    ASSERT_EQ(rig.init_result, 0);
    split_four_ways(rig);
    if (c.solo >= 0) rig.set(band_param(c.solo, B_SOLO), 1);
    rig.render_silence(4096);
    EXPECT_EQ(rig.dsp->get_nbr_active_bands(), 4);
    std::vector<float> l = sine(1000, 8192), r = l;
    rig.render(l, r);
    EXPECT_NEAR(db_at(l, 4096, 1000, 0.1), c.db, c.tol) << c.solo;
  }
}

TEST(GrindaceDspTest, ASplitGlidesGeometricallyOver50ms) {
  Rig rig;
  ASSERT_EQ(rig.init_result, 0);
  rig.itf().get_param_ref(I_SPLIT_0).set_val_norm(0.5f);
  rig.render_silence(4096);
  EXPECT_NEAR(rig.dsp->get_split_freq(0), 640, 0.5);
  rig.itf().get_param_ref(I_SPLIT_0).set_val_norm(1.0f);
  const double ramp_len = 0.05 * FS;
  long done = 0;
  for (long k : {4L, 9L, 17L, 18L, 30L}) {
    rig.render_silence((k - done) * 128);
    done = k;
    const double x = 0.5 + 0.5 * std::min(double(k * 128) / ramp_len, 1.0);
    EXPECT_NEAR(rig.dsp->get_split_freq(0) / (20 * std::pow(1024.0, x)), 1.0, 2e-3) << k;
  }
  EXPECT_EQ(rig.dsp->get_nbr_active_bands(), 1);
}

TEST(GrindaceDspTest, LowRatesKeepTheSumFlatAndSwitchOffBandsAboveTheLimit) {
  struct Case {
    float fs;
    int nbr_bands;  // a split above 0.475 fs switches its upper band off
  };
  for (const auto [fs, nbr_bands] : {Case{8000, 3}, Case{22050, 4}, Case{32000, 4}}) {
    Rig rig(fs);
    ASSERT_EQ(rig.init_result, 0);
    split_four_ways(rig);
    rig.render_silence(8192);
    EXPECT_EQ(rig.dsp->get_nbr_active_bands(), nbr_bands) << fs;
    std::vector<float> l = dsptest::make_sine(300, fs, 16384, 0.1), r = l;
    rig.render(l, r);
    for (float v : l) ASSERT_TRUE(std::isfinite(v)) << fs;
    const double amp = dsptest::tone_amp(l.data() + 8192, 8192, 300, fs);
    EXPECT_NEAR(dsptest::to_db(amp / 0.1), 0, 0.1) << fs;
  }
}

// The stereo chain fills the buffers of two or three bands past the active ones in one pass; the
// mono chain fills each quiet band's buffer alone. Both must leave the bits of a clear and the
// denormal offsets, for every sub-block length about the groups of four and the offsets' end:
// band 1's and band 3's buffers compared, both stereo channels against the mono one.
TEST(GrindaceDspTest, InactiveBandsTakeTheQuietFillOfTheMonoChain) {
  for (int nbr_active = 1; nbr_active <= 3; ++nbr_active) {
    Rig stereo, mono;
    ASSERT_EQ(stereo.init_result, 0);
    ASSERT_EQ(mono.init_result, 0);
    mono.host->out_right = false;
    for (Rig* rig : {&stereo, &mono}) {
      rig->set_active_bands(nbr_active);
      rig->render_silence(512);
      ASSERT_EQ(rig->dsp->get_nbr_active_bands(), nbr_active);
    }
    for (long len : {1L, 2L, 3L, 4L, 5L, 6L, 7L, 8L, 9L, 10L, 11L, 12L, 13L, 64L, 127L, 128L}) {
      for (Rig* rig : {&stereo, &mono}) {
        std::vector<float> l = sine(700, len, 0.3), r = sine(1300, len, 0.2);
        rig->render(l, r, len);
      }
      for (int b : {1, 3}) {
        if (b < nbr_active) continue;
        const float* const want = mono.dsp->get_work_buf(2 + 2 * b);
        for (int c = 0; c < 2; ++c) {
          EXPECT_EQ(std::memcmp(stereo.dsp->get_work_buf(2 + 2 * b + c), want, sizeof(float) * size_t(len)), 0)
              << nbr_active << " active, band " << b << " channel " << c << ", " << len << " samples";
        }
      }
    }
  }
}

// Two equal channels through the stereo chain come out as the mono chain gives the one, and so do
// the heard bands' outputs: the heard bands take their denormal offsets with their wet paths'
// copies there, and the input with the pre-distortion's gains, alone each after its stage in the
// mono chain; one band heard, or two, takes its own road past the band loop. One to four bands
// heard, sub-blocks about the groups of four and the offsets' end, the pre-distortion steady,
// gliding to a new gain and oversampled.
TEST(GrindaceDspTest, TwoEqualChannelsTakeTheMonoChainsBits) {
  enum Stage { STEADY, GLIDE, OVERSAMPLED };
  for (Stage stage : {STEADY, GLIDE, OVERSAMPLED}) {
    for (int nbr_active = 1; nbr_active <= 4; ++nbr_active) {
      Rig stereo, mono;
      ASSERT_EQ(stereo.init_result, 0);
      ASSERT_EQ(mono.init_result, 0);
      mono.host->out_right = false;
      for (Rig* rig : {&stereo, &mono}) {
        rig->set_active_bands(nbr_active);
        if (stage == OVERSAMPLED) rig->dsp->notify_oversampling(true);
        rig->render_silence(512);
        ASSERT_EQ(rig->dsp->get_nbr_active_bands(), nbr_active);
      }
      for (long len : {1L, 3L, 6L, 7L, 8L, 10L, 13L, 64L, 128L}) {
        if (stage == GLIDE) {
          for (Rig* rig : {&stereo, &mono}) {
            rezi::NormalizedParamInterface& p = rig->itf().get_param_ref(I_PRE_DIST);
            p.set_val_norm(p.get_val_norm() > 0.5 ? 0.2f : 0.8f);
          }
        }
        std::vector<float> sl = sine(700, 4 * len, 0.3), sr = sl, ml = sl, mr = sl;
        stereo.render(sl, sr, len);
        mono.render(ml, mr, len);
        EXPECT_EQ(sl, ml) << stage << ", " << nbr_active << " active, " << len << " samples";
        EXPECT_EQ(sr, ml) << stage << ", " << nbr_active << " active, " << len << " samples";
        // The bands' outputs with their offsets, before the sum, where an offset is seen.
        for (int b = 0; b < nbr_active; ++b) {
          const float* const want = mono.dsp->get_work_buf(2 + 2 * b);
          for (int c = 0; c < 2; ++c) {
            EXPECT_EQ(std::memcmp(stereo.dsp->get_work_buf(2 + 2 * b + c), want, sizeof(float) * size_t(len)), 0)
                << stage << ", " << nbr_active << " active, band " << b << " channel " << c << ", " << len
                << " samples";
          }
        }
      }
    }
  }
}

TEST(GrindaceDspTest, SoloOfAnInactiveBandKeepsTheActiveOnesAndMuteSilences) {
  Rig rig;
  ASSERT_EQ(rig.init_result, 0);
  rig.set(band_param(3, B_SOLO), 1);
  rig.render_silence(256);
  EXPECT_EQ(rig.dsp->get_nbr_active_bands(), 1);
  EXPECT_TRUE(rig.dsp->is_band_audible(0));
  rig.set(band_param(0, B_MUTE), 1);
  rig.render_silence(4096);
  EXPECT_FALSE(rig.dsp->is_band_audible(0));
  std::vector<float> l = sine(1000, 2048, 0.3), r = l;
  rig.render(l, r);
  EXPECT_LT(dsptest::rms(l.data(), 2048), 1e-6);
}

TEST(GrindaceDspTest, ClearBuffersTakesEffectAtTheNextRender) {
  Rig rig;
  ASSERT_EQ(rig.init_result, 0);
  rig.set(I_FBK_AMOUNT_0, 0.9);
  rig.render_silence(1024);
  std::vector<float> l = sine(300, 4096, 0.5), r = l;
  rig.render(l, r);
  std::vector<float> tail(2048, 0.0f), tail_r(2048, 0.0f);
  rig.itf().clear_buffers();
  rig.render(tail, tail_r);
  EXPECT_LT(dsptest::rms(tail.data(), 2048), 1e-6);
}

// State gone non-finite (a NaN fed past the adapters' guard into band 1's feedback line, its
// distortion and the splitter): cleared at the next sub-block, and the effect sounds again.
TEST(GrindaceDspTest, ANonFiniteStateIsClearedAtTheNextSubBlock) {
  const auto render = [](const std::vector<float>& in, std::vector<float>& l, std::vector<float>& r) {
    Rig rig;
    ASSERT_EQ(rig.init_result, 0);
    rig.set(I_FBK_AMOUNT_0, 0.9);
    l = in;
    r = in;
    rig.render(l, r, 512);
  };
  zolt::test::expect_non_finite_state_cleared(render, dsptest::noise(88200, 5), GrindaceDsp::MAX_SUB_BLOCK);
}

// A change of any one global parameter, with all else at rest, is taken at the very next
// sub-block: the first block after it differs from the same render without it. (The tick reads
// the six flags behind one that each of them raises; one left out of it would wait for another
// change.) Four bands, band 0's dynamics on and the tone filter's colour at its end, so that the
// stereo link and the tone frequency are heard.
TEST(GrindaceDspTest, EachGlobalChangeAloneIsTakenAtTheNextSubBlock) {
  struct Case {
    int index;
    float norm;
  };
  const Case cases[] = {{I_BYPASS, 1},       {I_DRYWET, 0.5f},      {I_MASTER, 0.5f},    {I_TRIM, 0.9f},
                        {I_LINK, 1},         {I_TONE_FREQ, 0.2f},   {I_TONE_COLOR, 0.5f},  {I_PRE_DIST, 0.9f},
                        {I_SPLIT_0, 0.4f},   {I_SPLIT_0 + 1, 0.6f}, {I_SPLIT_0 + 2, 0.8f}};
  const std::vector<float> in_l = dsptest::noise(4096 + 64, 3), in_r = dsptest::noise(4096 + 64, 4);
  for (const Case& c : cases) {
    std::vector<float> out[2][2];
    for (int changed = 0; changed < 2; ++changed) {
      Rig rig;
      ASSERT_EQ(rig.init_result, 0);
      split_four_ways(rig);
      rig.itf().get_param_ref(band_param(0, 0)).set_val_norm(1);
      rig.itf().get_param_ref(band_param(0, 1)).set_val_norm(1);
      rig.itf().get_param_ref(I_TONE_COLOR).set_val_norm(1);
      std::vector<float> l(in_l.begin(), in_l.begin() + 4096), r(in_r.begin(), in_r.begin() + 4096);
      rig.render(l, r, 64);
      ASSERT_NE(rig.itf().get_param_ref(c.index).get_val_norm(), c.norm) << c.index;
      if (changed == 1) rig.itf().get_param_ref(c.index).set_val_norm(c.norm);
      out[changed][0].assign(in_l.begin() + 4096, in_l.end());
      out[changed][1].assign(in_r.begin() + 4096, in_r.end());
      rig.render(out[changed][0], out[changed][1], 64);
    }
    EXPECT_TRUE(out[0][0] != out[1][0] || out[0][1] != out[1][1]) << c.index;
  }
}

// Any one change that reaches a band, with all else at rest, is taken by the bands' ticks at the
// very next sub-block and its glides run on: the render after it equals the same render with a
// band parameter set to its own value before each sub-block (which makes every band tick). (The
// four ticks are skipped while one flag that each such change raises is down and no band has a
// glide left; a change left out of it would wait for another.) Four bands, each band's dynamics
// and gate on, distortion on in band 1.
TEST(GrindaceDspTest, EachChangeReachingABandIsTakenAtTheNextSubBlock) {
  enum Kind { PARAM, CLEAR, RATE, OVERSAMPLING };
  struct Case {
    Kind kind;
    int index;
    float norm;
  };
  const Case cases[] = {
      {PARAM, band_param(0, 0), 0.2f},  {PARAM, band_param(1, 1), 0.3f},  {PARAM, band_param(1, 2), 0.3f},
      {PARAM, band_param(1, 3), 0.5f},  {PARAM, band_param(1, 4), 0.7f},  {PARAM, band_param(1, 5), 0.6f},
      {PARAM, band_param(2, 6), 0.2f},  {PARAM, band_param(3, 7), 0.9f},  {PARAM, band_param(0, 8), 0.9f},
      {PARAM, band_param(1, 9), 0.2f},  {PARAM, band_param(2, 10), 0.1f}, {PARAM, band_param(3, 11), 0.3f},
      {PARAM, band_param(0, 12), 0.4f}, {PARAM, band_param(1, 13), 1},    {PARAM, band_param(2, 14), 1},
      {PARAM, band_param(3, 15), 1},    {PARAM, I_LINK, 1},               {PARAM, I_MASTER, 0.5f},
      {PARAM, I_SPLIT_0, 0.4f},         {PARAM, I_SPLIT_0 + 2, 0.8f},     {CLEAR, 0, 0},
      {RATE, 0, 0},                     {OVERSAMPLING, 0, 0}};
  const int touched = band_param(3, 2);
  const std::vector<float> in_l = dsptest::noise(16384 + 512, 3), in_r = dsptest::noise(16384 + 512, 4);
  for (const Case& c : cases) {
    std::vector<float> out[3][2];  // unchanged, changed, changed and every band ticked
    for (int run = 0; run < 3; ++run) {
      Rig rig;
      ASSERT_EQ(rig.init_result, 0);
      split_four_ways(rig);
      for (int b = 0; b < 4; ++b) {
        rig.itf().get_param_ref(band_param(b, 0)).set_val_norm(0.8f);
        rig.itf().get_param_ref(band_param(b, 1)).set_val_norm(1);
        rig.itf().get_param_ref(band_param(b, 6)).set_val_norm(0.3f);
      }
      rig.itf().get_param_ref(band_param(1, 3)).set_val_norm(0.2f);
      rig.itf().get_param_ref(band_param(1, 2)).set_val_norm(0.7f);
      std::vector<float> l(in_l.begin(), in_l.begin() + 16384), r(in_r.begin(), in_r.begin() + 16384);
      rig.render(l, r, 64);
      if (run > 0) {
        switch (c.kind) {
          case PARAM:
            ASSERT_NE(rig.itf().get_param_ref(c.index).get_val_norm(), c.norm) << c.index;
            rig.itf().get_param_ref(c.index).set_val_norm(c.norm);
            break;
          case CLEAR: rig.itf().clear_buffers(); break;
          case RATE: rig.itf().set_sample_freq(48000); break;
          case OVERSAMPLING: rig.dsp->notify_oversampling(true); break;
        }
      }
      for (long pos = 16384; pos < long(in_l.size()); pos += 64) {
        if (run == 2) {
          rezi::NormalizedParamInterface& p = rig.itf().get_param_ref(touched);
          p.set_val_norm(p.get_val_norm());
        }
        std::vector<float> bl(in_l.begin() + pos, in_l.begin() + pos + 64), br(in_r.begin() + pos, in_r.begin() + pos + 64);
        rig.render(bl, br, 64);
        out[run][0].insert(out[run][0].end(), bl.begin(), bl.end());
        out[run][1].insert(out[run][1].end(), br.begin(), br.end());
      }
    }
    const int label = c.kind == PARAM ? c.index : -c.kind;
    EXPECT_TRUE(out[0][0] != out[1][0] || out[0][1] != out[1][1]) << label;
    EXPECT_TRUE(out[1][0] == out[2][0] && out[1][1] == out[2][1]) << label;
  }
}

// At rest a sub-block's tick tests one flag, which every flag the parts' ticks read raises, and
// one word of the work the last tick left; any one change between blocks, with all else at rest,
// gives the render bit for bit of an instance whose every tick takes each part's own tests (a
// raise left out of the one flag would wait for another change). Every parameter, a clear, a new
// rate, oversampling and a program change; four bands, band 1's feedback on (its taps' delay
// times are taken at the ticks).
TEST(GrindaceDspTest, ATickAtRestTakesEachChangeAsTheWholeTickDoes) {
  enum Kind { PARAM, CLEAR, RATE, OVERSAMPLING, PROGRAM };
  struct Case {
    Kind kind;
    int index;
  };
  std::vector<Case> cases;
  for (int i = 0; i < GrindaceDsp::NBR_PARAM; ++i) cases.push_back({PARAM, i});
  for (Kind k : {CLEAR, RATE, OVERSAMPLING}) cases.push_back({k, 0});
  for (int p : {3, 7}) cases.push_back({PROGRAM, p});
  // The warm-up outlasts the splits' 50 ms glides and the feedback delay's 100 ms one.
  const long warm = 8192, after = 2048, blk = 32;
  const std::vector<float> in_l = dsptest::noise(warm + after, 5), in_r = dsptest::noise(warm + after, 6);
  for (const Case& c : cases) {
    std::vector<float> out[2][2];  // one test at rest, every tick whole
    for (int run = 0; run < 2; ++run) {
      Rig rig;
      ASSERT_EQ(rig.init_result, 0);
      if (run == 1) rig.dsp->keep_ticks_whole();
      split_four_ways(rig);
      rig.itf().get_param_ref(I_FBK_AMOUNT_0 + 4).set_val_norm(0.5f);
      std::vector<float> l(in_l.begin(), in_l.begin() + warm), r(in_r.begin(), in_r.begin() + warm);
      rig.render(l, r, blk);
      switch (c.kind) {
        case PARAM: {
          rezi::NormalizedParamInterface& p = rig.itf().get_param_ref(c.index);
          p.set_val_norm(p.get_val_norm() > 0.5 ? 0.2f : 0.8f);
          break;
        }
        case CLEAR: rig.itf().clear_buffers(); break;
        case RATE: rig.itf().set_sample_freq(48000); break;
        case OVERSAMPLING: rig.dsp->notify_oversampling(true); break;
        case PROGRAM: rig.midi().do_send_midi_program_change(0, c.index); break;
      }
      out[run][0].assign(in_l.begin() + warm, in_l.end());
      out[run][1].assign(in_r.begin() + warm, in_r.end());
      rig.render(out[run][0], out[run][1], blk);
    }
    const int label = c.kind == PARAM ? c.index : -int(c.kind) * 100 - c.index;
    EXPECT_TRUE(out[0][0] == out[1][0] && out[0][1] == out[1][1]) << label;
  }
}

TEST(GrindaceDspTest, OversamplingIsAppliedByTheAudioThread) {
  Rig rig;
  ASSERT_EQ(rig.init_result, 0);
  rig.dsp->notify_oversampling(true);
  EXPECT_TRUE(rig.dsp->get_oversampling_flag());
  EXPECT_FALSE(rig.dsp->use_band(2).get_oversampling_flag());
  rig.render_silence(128);
  for (int b = 0; b < 4; ++b) EXPECT_TRUE(rig.dsp->use_band(b).get_oversampling_flag()) << b;
}

TEST(GrindaceDspTest, SpectraCarryTheRunningRate) {
  const float fs = 96000;
  Rig rig(fs);
  ASSERT_EQ(rig.init_result, 0);
  FftDataMgrInterface& mgr = *rig.dsp->use_fft_mgr_output();
  EXPECT_FLOAT_EQ(mgr.get_sample_freq(), fs);
  rig.dsp->enable_fft_analysis_output(true);
  const long len = mgr.get_spectrum_length();
  // 12 kHz sits on bin 12000 / (96000 / 4096) = 512.
  std::vector<float> l = dsptest::make_sine(12000, fs, len, 0.3), r = l;
  rig.render(l, r);
  std::vector<float> s(static_cast<size_t>(len));
  ASSERT_TRUE(mgr.update_spectrum(s.data()));
  auto mag = [&](long k) { return std::hypot(double(s[size_t(k)]), k == len / 2 ? 0.0 : double(s[size_t(len / 2 + k)])); };
  long best = 1;
  for (long k = 1; k < len / 2; ++k) best = mag(k) > mag(best) ? k : best;
  EXPECT_EQ(best, 512);
}

TEST(GrindaceDspTest, MetersFollowTheSignal) {
  Rig rig;
  ASSERT_EQ(rig.init_result, 0);
  rig.dsp->enable_rms(true);
  std::vector<float> l = sine(1000, 8192, 0.5), r = l;
  rig.render(l, r);
  EXPECT_GT(rig.dsp->use_rms_input()->get_cur_level(), 0.2f);
  EXPECT_GT(rig.dsp->use_rms_output()->get_cur_level(), 0.2f);
  EXPECT_GT(rig.dsp->use_rms_band_level(0)->get_cur_level(), 0.2f);
}

// A band gone quiet, muted or past the active ones (alone or with others), takes silence into
// its meters, which fall; with the meters off its sub-blocks skip them.
TEST(GrindaceDspTest, TheMetersOfAQuietBandFall) {
  // Band 1 muted and bands 2 and 3 past the active ones, the first band alone active, or the
  // first two.
  enum Quiet { MUTED, ONE_BAND, TWO_BANDS };
  for (const Quiet quiet : {MUTED, ONE_BAND, TWO_BANDS}) {
    const int first_quiet = quiet == TWO_BANDS ? 2 : 1;
    for (const bool meters : {true, false}) {
      Rig rig;
      ASSERT_EQ(rig.init_result, 0);
      split_four_ways(rig);
      rig.dsp->enable_rms(true);
      std::vector<float> l = sine(1000, 8192, 0.3), r;
      const std::vector<float> high = sine(5000, 8192, 0.3), top = sine(12000, 8192, 0.3);
      for (size_t i = 0; i < l.size(); ++i) l[i] += high[i] + top[i];
      r = l;
      const std::vector<float> in = l;
      rig.render(l, r, 64);
      float before[4];
      for (int b = 1; b < 4; ++b) {
        before[b] = rig.dsp->use_rms_band_level(b)->get_cur_level();
        ASSERT_GT(before[b], 0.05f) << b;
      }
      if (!meters) rig.dsp->enable_rms(false);
      if (quiet == ONE_BAND) rig.set(I_SPLIT_0, 20480);
      if (quiet == MUTED) rig.set(band_param(1, B_MUTE), 1);
      rig.set(I_SPLIT_0 + 1, 20480);
      rig.set(I_SPLIT_0 + 2, 20480);
      l = in;
      r = in;
      rig.render(l, r, 64);
      for (int b = first_quiet; b < 4; ++b) {
        const float after = rig.dsp->use_rms_band_level(b)->get_cur_level();
        if (meters) {
          EXPECT_LT(after, 0.1f * before[b]) << quiet << ", band " << b;
        } else {
          EXPECT_EQ(after, before[b]) << quiet << ", band " << b;
        }
      }
    }
  }
}

TEST(GrindaceDspTest, RenderWithAutomationNotesAndProgramChangesAllocatesNothing) {
  Rig rig;
  ASSERT_EQ(rig.init_result, 0);
  rig.dsp->enable_rms(true);
  rig.dsp->enable_fft_analysis_input(true);
  rig.dsp->enable_fft_analysis_output(true);
  rig.set(I_SPLIT_0, 800);
  rig.set(I_FBK_AMOUNT_0, 0.5);
  std::vector<float> l = sine(440, 1 << 13, 0.4), r = l;
  std::vector<float> ol(l.size()), orr(l.size());
  rig.render_silence(512);
  zolt::test::AllocCounter count;
  for (long pos = 0, k = 0; pos < long(l.size()); pos += 200, ++k) {
    const long n = std::min(200L, long(l.size()) - pos);
    rig.itf().get_param_ref(band_param(0, 3)).set_val_norm(float(k % 7) / 7);
    rig.itf().get_param_ref(I_DRYWET).set_val_norm(float(k % 3) / 2);
    rig.itf().get_param_ref(I_SPLIT_0 + 1).set_val_norm(float(k % 5) / 5);
    if (k % 4 == 0) rig.dsp->notify_oversampling(k % 8 == 0);
    rig.midi().do_set_time_stamp(n / 2);
    rig.midi().do_send_midi_note_on(0, 60 + int(k % 12), 0, 0, 0.5f, false);
    if (k % 9 == 0) rig.midi().do_send_midi_program_change(0, k % 12);
    float* out[2] = {ol.data() + pos, orr.data() + pos};
    const float* in[2] = {l.data() + pos, r.data() + pos};
    rig.itf().do_process_replacing(out, in, n, false);
  }
  EXPECT_EQ(count.count(), 0);
  EXPECT_GT(dsptest::rms(ol.data(), long(ol.size())), 0.01);
}

TEST(GrindaceDspTest, RestoreLeavesAnInstanceReadyForAnotherInit) {
  Rig rig;
  ASSERT_EQ(rig.init_result, 0);
  rig.itf().restore();
  EXPECT_FALSE(rig.dsp->is_initialised());
  EXPECT_THROW(rig.itf().get_param_ref(0), std::out_of_range);
  ASSERT_EQ(rig.itf().init(), 0);
  rig.itf().set_default_state();
  EXPECT_EQ(rig.dsp->get_next_param_id(), 100);
  EXPECT_EQ(rig.dsp->use_hp_dsp_mgr().get_nbr_param(), GrindaceDsp::HP_SPECTRUM_OUTPUT + 1);
  std::vector<float> l = sine(1000, 4096), r = l;
  rig.render(l, r);
  EXPECT_NEAR(db_at(l, 2048, 1000, 0.1), 0, 0.05);
}

// Last: in a process that already loaded the bank, the resource cannot be missing any more.
TEST(GrindaceDspTest, WithoutTheFactoryBankInitFailsAndTheInstanceRendersSilence) {
  const std::string bundle = zolt::test::make_temp_dir("grnobank") + "/G.component";
  ::mkdir(bundle.c_str(), 0755);
  sys::VarMac::use_instance().set_plugin_path(bundle);
  sys::ResourceManager::use_instance().set_resource_method(sys::ResourceManager::ResourceMethod_ONE_FILE);
  try {
    if (sys::get_resource("ZWPB", "default_preset_bank") != nullptr) GTEST_SKIP() << "bank already loaded";
  } catch (const std::exception&) {
  }
  auto dsp = std::make_unique<GrindaceDsp>();
  rezi::DspInterface& d = *dsp;
  d.set_host(*new Host);
  EXPECT_EQ(d.init(), -1);
  EXPECT_FALSE(dsp->is_initialised());
  d.set_default_state();
  d.set_sample_freq(FS);
  EXPECT_THROW(d.get_param_ref(0), std::out_of_range);
  std::vector<float> l = sine(1000, 512, 0.5), r = l, ol(512, 1.0f), orr(512, 1.0f);
  float* out[2] = {ol.data(), orr.data()};
  const float* in[2] = {l.data(), r.data()};
  d.do_process_replacing(out, in, 512, false);
  for (size_t i = 0; i < ol.size(); ++i) {
    ASSERT_EQ(ol[i], 0.0f);
    ASSERT_EQ(orr[i], 0.0f);
  }
}

}  // namespace
