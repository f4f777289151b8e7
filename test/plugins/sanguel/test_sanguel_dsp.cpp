// The frequency shifter's DSP object through rezi::DspInterface: identity, the shift measured
// on rendered sines, the envelope, the dry/wet mix, the routings and the delay line.

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "SanguelRig.h"
#include "dsp/EnvFollowerRms.h"
#include "lib/dsp/SignalMeasure.h"
#include "rezi/ProductDescriptor.h"
#include "support/AllocCounter.h"
#include "support/NonFiniteState.h"
#include "support/RecordedRenders.h"
#include "support/Signals.h"

namespace {

using sanguel_test::Rig;
using S = SanguelDsp;

constexpr double FS = 44100;

using zolt::sig::sine;

double amp_at(const std::vector<float>& x, long from, double freq, double fs = FS) {
  return dsptest::tone_amp(x.data() + from, long(x.size()) - from, freq, fs);
}

// Frequency of the strongest component between lo and hi, in steps of df.
double peak_freq(const std::vector<float>& x, long from, double lo, double hi, double df) {
  double best_f = lo, best = -1;
  for (double f = lo; f <= hi; f += df) {
    const double a = amp_at(x, from, f);
    if (a > best) {
      best = a;
      best_f = f;
    }
  }
  return best_f;
}

TEST(SanguelDsp, IdentityPinsAndProperties) {
  const rezi::PluginInfo::Values& info = rezi::ProductDescriptor::use_instance().info;
  EXPECT_EQ(info.company_fcc_id, rezi::PluginInfo::make_fcc("ZoWe"));
  EXPECT_EQ(info.plugin_fcc_id, 1515415404);
  EXPECT_EQ(info.version_au, 0x10402);
  EXPECT_EQ(info.version_int, 142);
  EXPECT_EQ(info.version_float, 1.42f);
  EXPECT_STREQ(rezi::ProductDescriptor::use_instance().view_factory_name, "CocoaViewFactory_Sanguel_1_4_2");
  Rig rig;
  EXPECT_EQ(rig.host.nbr_init, 1);
  EXPECT_EQ(rig.dsp.get_min_sample_freq(), 22050);
  EXPECT_EQ(rig.dsp.get_max_sample_freq(), 384000);
  EXPECT_EQ(rig.dsp.get_nbr_in_pin(), 1);
  EXPECT_EQ(rig.dsp.get_nbr_out_pin(), 1);
  EXPECT_EQ(rig.dsp.get_input_pin_prop(5).get_chn_name(1), "Right input");
  EXPECT_EQ(rig.dsp.get_output_pin_prop(0).get_name(), "Output");
  EXPECT_EQ(rig.dsp.get_property("can_mono"), 1.0);
  EXPECT_EQ(rig.dsp.get_property("can_scaled_val"), 0.0);
  EXPECT_EQ(rig.dsp.get_property("plugin_version"), double(1.42f));
  EXPECT_EQ(rig.dsp.get_property("hide_parameters"), 0.0);
  EXPECT_EQ(rig.dsp.get_string_property("plugin_name"), "Sanguel");
  EXPECT_EQ(rig.dsp.get_string_property("plugin_category"), "effect");
  EXPECT_EQ(rig.dsp.get_string_property("manufacturer"), "Zolt Werks");
  EXPECT_EQ(rig.dsp.get_string_property("Plugin_name"), "");
  EXPECT_EQ(rig.dsp.get_program_name(), "Sanguel default");
}

TEST(SanguelDsp, TwelveParametersInRegistrationOrder) {
  Rig rig;
  ASSERT_EQ(rig.dsp.get_nbr_param(), 12);
  const char* names[12] = {"Tempo",      "Dry/Wet mix",  "Amount",       "Amount LFO Per",
                           "Amount LFO Amt", "Amount LFO WF", "Env amnt",  "Env Atk Time",
                           "Env Rel Time", "Delay routing", "Delay Time", "Delay Fdbk"};
  for (int i = 0; i < 12; ++i) {
    char txt[129];
    rig.param(i).get_name(txt, 128);
    EXPECT_STREQ(txt, names[i]) << i;
  }
  EXPECT_EQ(rig.param(S::PARAM_AMOUNT_LFO_WF).get_range_type(), 1);
  EXPECT_EQ(rig.owner->get_nbr_full_lfo(), 1);
  EXPECT_THROW(rig.dsp.get_param_ref(12), std::out_of_range);
  EXPECT_THROW(rig.dsp.get_param_ref(-1), std::out_of_range);
}

TEST(SanguelDsp, HostTempoIsFoldedIntoTheParameterRange) {
  Rig rig;
  const struct {
    float bpm;
    double tempo;
  } cases[] = {{30, 60},
               {250, 125},
               {480, 240},
               {100, 100},
               // Ignored: the tempo stays the last one.
               {0, 100},
               {-20, 100},
               {std::numeric_limits<float>::quiet_NaN(), 100},
               {std::numeric_limits<float>::infinity(), 100}};
  for (const auto& c : cases) {
    rig.dsp.set_tempo(c.bpm);
    EXPECT_DOUBLE_EQ(rig.owner->get_time_unit().get_tempo(), c.tempo) << c.bpm;
    EXPECT_NEAR(rig.param(S::PARAM_TEMPO).get_val(), c.tempo, 1e-3) << c.bpm;
  }
}

TEST(SanguelDsp, ASineMovesByTheAmountWithTheOtherSidebandSuppressed) {
  const struct {
    double amount;
    double wanted;
    double image;
  } cases[] = {{100, 1100, 900}, {-100, 900, 1100}, {1000, 2000, 0}};
  for (const auto& c : cases) {
    Rig rig;
    rig.set_now(S::PARAM_AMOUNT, c.amount);
    const long len = 16384;
    const auto out = rig.render_mono_in(sine(1000, len, 0.5));
    const long from = 4096;
    EXPECT_NEAR(peak_freq(out, from, 200, 4000, 10), c.wanted, 0.1) << c.amount;
    const double a_wanted = amp_at(out, from, c.wanted);
    EXPECT_NEAR(a_wanted, 0.5, 0.01) << c.amount;
    if (c.image > 0) {
      EXPECT_LT(dsptest::to_db(amp_at(out, from, c.image) / a_wanted), -38) << c.amount;
    }
    EXPECT_LT(dsptest::to_db(amp_at(out, from, 1000) / a_wanted), -38) << c.amount;
    EXPECT_FLOAT_EQ(rig.owner->get_ssb_freq(), float(c.amount));
  }
}

TEST(SanguelDsp, TheHighPassFollowsADownwardShift) {
  const struct {
    double amount;
    float hpf;
  } cases[] = {{-500, 500}, {500, 20}, {-10, 20}, {0, 20}};
  for (const auto& c : cases) {
    Rig rig;
    rig.set_now(S::PARAM_AMOUNT, c.amount);
    rig.render_mono_in(std::vector<float>(256, 0.0f));
    EXPECT_NEAR(rig.owner->get_hpf_freq(), c.hpf, 1e-3f) << c.amount;
  }
}

TEST(SanguelDsp, ShiftAndHighPassFollowEachNewAmountInOneRun) {
  // One instance, the amount moved while it runs (gliding, no clear): the rotator and the
  // high-pass take every new value, and back again, though both are redesigned only when the
  // shift changes. A 1 kHz sine; under -1500 Hz the high-pass at 1500 Hz takes most of it.
  const struct {
    double amount;
    double out_freq;
    float hpf;
    double amp_lo, amp_hi;
  } steps[] = {{300, 1300, 20, 0.47, 0.53},   {-500, 500, 500, 0.40, 0.53}, {-1500, 500, 1500, 0, 0.30},
               {300, 1300, 20, 0.47, 0.53},   {-500, 500, 500, 0.40, 0.53}, {-1500, 500, 1500, 0, 0.30}};
  Rig rig;
  const long len = 22050;
  for (const auto& st : steps) {
    rig.param(S::PARAM_AMOUNT).set_val(st.amount);
    // 500 whole periods a step: the sine runs on without a seam.
    const auto out = rig.render_mono_in(sine(1000, len, 0.5), 64);
    const long from = len - 8192;
    EXPECT_NEAR(rig.owner->get_hpf_freq(), st.hpf, 1e-3f) << st.amount;
    EXPECT_FLOAT_EQ(rig.owner->get_ssb_freq(), float(st.amount));
    if (st.amp_lo > 0) {
      EXPECT_NEAR(peak_freq(out, from, 200, 4000, 10), st.out_freq, 0.1) << st.amount;
    }
    const double a = amp_at(out, from, st.out_freq);
    EXPECT_GE(a, st.amp_lo) << st.amount;
    EXPECT_LE(a, st.amp_hi) << st.amount;
  }
}

TEST(SanguelDsp, AShiftThatFlipsSignStaysClickFree) {
  // A square LFO of full depth swings the shift between +5000 and -5000 Hz, and the high-pass
  // between 5000 and 20 Hz, twice a beat; with and without the loop the level stays the input's.
  for (double fdbk : {0.0, 0.9}) {
    Rig rig;
    rig.param(S::PARAM_AMOUNT_LFO_AMT).set_val(1);
    rig.param(S::PARAM_AMOUNT_LFO_WF).set_val(2);
    rig.param(S::PARAM_AMOUNT_LFO_PER).set_val(0.25);
    rig.param(S::PARAM_DLY_FDBK).set_val(fdbk);
    rig.dsp.clear_buffers();
    const auto out = rig.render_mono_in(dsptest::noise(44100, 12));
    double peak = 0;
    for (float v : out) peak = std::max(peak, double(std::fabs(v)));
    EXPECT_LT(peak, 4) << fdbk;
  }
}

// State gone non-finite (a NaN fed past the adapters' guard into the envelope, the shifter's
// oscillator, its filters and the delay line): cleared at the next sub-block, and the shifter
// sounds again.
TEST(SanguelDsp, ANonFiniteStateIsClearedAtTheNextSubBlock) {
  const auto render = [](const std::vector<float>& in, std::vector<float>& l, std::vector<float>& r) {
    Rig rig;
    rig.set_now(S::PARAM_AMOUNT, 250);
    rig.set_now(S::PARAM_ENV_AMOUNT, 300);
    rig.set_now(S::PARAM_DLY_FDBK, 0.7);
    rig.set_now(S::PARAM_DRY_WET, 1);  // wet alone
    rig.render(l, r, in, in);
  };
  zolt::test::expect_non_finite_state_cleared(render, dsptest::noise(88200, 5), S::MAX_BLOCK);
}

TEST(SanguelDsp, EnvAmountAddsTheEnvelopeLevel) {
  Rig rig;
  rig.set_now(S::PARAM_ENV_AMOUNT, 1000);
  const long len = 16384;
  const auto out = rig.render_mono_in(sine(1000, len, 1.0));
  // A full-scale sine has an RMS level of 0.707: about 707 Hz more.
  EXPECT_NEAR(rig.owner->get_env_level(), 0.7071, 0.02);
  EXPECT_NEAR(rig.owner->get_ssb_freq(), 707, 20);
  EXPECT_NEAR(peak_freq(out, 8192, 1200, 2200, 5), 1707, 25);
  // Back at 0 the followers stop and the shift is the Amount alone.
  rig.param(S::PARAM_ENV_AMOUNT).set_val(0);
  rig.render_mono_in(sine(1000, 512, 1.0));
  EXPECT_EQ(rig.owner->get_env_level(), 0.0f);
  EXPECT_EQ(rig.owner->get_ssb_freq(), 0.0f);
}

// The two channels' envelope followers run side by side: after every host block the level is
// the mean of two followers run alone on the same blocks, bit for bit, from noise into a fade
// through subnormal levels (no flush to zero here). Catches a lane taking the other's input or
// coefficient, the wrong coefficient for a rise or a fall, and the clean-up of a subnormal
// envelope before a block's last sample left out or moved.
TEST(SanguelDsp, TheEnvelopeLevelIsThatOfTwoFollowersRunAlone) {
  Rig rig;
  rig.set_now(S::PARAM_ENV_AMOUNT, 400);
  rig.set_now(S::PARAM_ENV_ATK_TIME, 0.002);
  rig.set_now(S::PARAM_ENV_REL_TIME, 0.004);
  dsp::EnvFollowerRms ref[2];
  for (dsp::EnvFollowerRms& f : ref) {
    f.set_sample_freq(44100);
    f.set_hold_time(0);
    f.set_attack_time(float(rig.param(S::PARAM_ENV_ATK_TIME).get_val()));
    f.set_release_time(float(rig.param(S::PARAM_ENV_REL_TIME).get_val()));
    f.clear_buffers();
  }
  const long len = 40000;
  std::vector<float> in_l = zolt::sig::noise(len, 5);
  std::vector<float> in_r = zolt::sig::noise(len, 6);
  for (long i = 0; i < len; ++i) {
    const float g = i < 3000 ? 1.0f : (i < 6000 ? 0.02f : 0.0f);  // loud, quiet, then silence
    in_l[i] *= g;
    in_r[i] *= g * 0.5f;
  }
  const long blk_arr[] = {7, 1, 8, 3, 16, 5, 2, 31};
  long mismatch = 0;
  std::vector<float> l, r;
  for (long pos = 0, k = 0; pos < len; ++k) {
    const long n = std::min(blk_arr[k % std::size(blk_arr)], len - pos);
    const std::vector<float> bl(in_l.begin() + pos, in_l.begin() + pos + n);
    const std::vector<float> br(in_r.begin() + pos, in_r.begin() + pos + n);
    rig.render(l, r, bl, br, n);
    const float a = ref[0].analyse_block(bl.data(), n);
    const float b = ref[1].analyse_block(br.data(), n);
    ref[0].clear_denormal();
    ref[1].clear_denormal();
    mismatch += std::bit_cast<std::uint32_t>(rig.owner->get_env_level()) != std::bit_cast<std::uint32_t>((a + b) * 0.5f);
    pos += n;
  }
  EXPECT_EQ(mismatch, 0);
  EXPECT_EQ(rig.owner->get_env_level(), 0.0f);  // the fade ran all the way down
}

TEST(SanguelDsp, DryInputComesThroughUntouched) {
  const struct {
    double dry_wet;
    double routing;
    double fdbk;
    double tol;
  } cases[] = {
      {0, S::Routing_DIRECT, 0, 0},       // dry only: the input exactly
      {0, S::Routing_FEEDBACK, 0.7, 0},   // the same with a loop running
      {1, S::Routing_FEEDBACK, 0, 1e-6},  // the shifter only in the (unread) loop
      {0.4, S::Routing_FEEDBACK, 0, 1e-6},
  };
  const auto in_l = dsptest::noise(3000, 4);
  const auto in_r = dsptest::noise(3000, 5);
  for (const auto& c : cases) {
    Rig rig;
    rig.param(S::PARAM_AMOUNT).set_val(300);
    rig.param(S::PARAM_DRY_WET).set_val(c.dry_wet);
    rig.param(S::PARAM_DLY_ROUTING).set_val(c.routing);
    rig.param(S::PARAM_DLY_FDBK).set_val(c.fdbk);
    rig.dsp.clear_buffers();
    std::vector<float> l, r;
    rig.render(l, r, in_l, in_r, 300);
    double err = 0;
    for (std::size_t i = 0; i < l.size(); ++i) {
      err = std::max({err, double(std::fabs(l[i] - in_l[i])), double(std::fabs(r[i] - in_r[i]))});
    }
    EXPECT_LE(err, c.tol) << c.dry_wet << " " << c.routing;
  }
}

// Long blocks and a host's short ones, in both routings with the loop running (the feedback
// routing's short blocks mix the dry signal with the loop's input as they read it).
TEST(SanguelDsp, AccumulatingRenderAddsToTheOutput) {
  const struct {
    double routing;
    double fdbk;
    long blk;
  } cases[] = {
      {S::Routing_DIRECT, 0, 512},
      {S::Routing_DIRECT, 0.5, 8},
      {S::Routing_FEEDBACK, 0.5, 512},
      {S::Routing_FEEDBACK, 0.5, 8},
      {S::Routing_FEEDBACK, 0.5, 13},
  };
  const auto in = dsptest::noise(1500, 6);
  for (const auto& c : cases) {
    Rig a, b;
    for (Rig* rig : {&a, &b}) {
      rig->param(S::PARAM_DRY_WET).set_val(0.6);
      rig->param(S::PARAM_DLY_ROUTING).set_val(c.routing);
      rig->param(S::PARAM_DLY_TIME).set_val(0.05);
      rig->param(S::PARAM_DLY_FDBK).set_val(c.fdbk);
      rig->set_now(S::PARAM_AMOUNT, 250);
    }
    std::vector<float> la, ra, lb(in.size(), 0.25f), rb(in.size(), -0.5f);
    a.render(la, ra, in, in, c.blk);
    b.render(lb, rb, in, in, c.blk, true);
    for (std::size_t i = 0; i < in.size(); ++i) {
      ASSERT_EQ(lb[i], la[i] + 0.25f) << i << ", routing " << c.routing << ", blocks of " << c.blk;
      ASSERT_EQ(rb[i], ra[i] - 0.5f) << i << ", routing " << c.routing << ", blocks of " << c.blk;
    }
  }
}

TEST(SanguelDsp, OneInputFeedsBothChainsAndOneOutputTakesTheMeanOfTwo) {
  const auto in_l = dsptest::noise(2000, 7);
  const auto in_r = dsptest::noise(2000, 8);
  std::vector<float> mean(in_l.size());
  for (std::size_t i = 0; i < mean.size(); ++i) mean[i] = (in_l[i] + in_r[i]) * 0.5f;
  std::vector<float> l, r, ref_l, ref_r;
  {
    Rig rig(44100, false, true);
    rig.set_now(S::PARAM_AMOUNT, 400);
    rig.render(l, r, in_l, in_r);
    EXPECT_EQ(l, r);
  }
  {
    Rig ref;
    ref.set_now(S::PARAM_AMOUNT, 400);
    ref.render(ref_l, ref_r, mean, mean);
  }
  Rig mono(44100, true, false);
  mono.set_now(S::PARAM_AMOUNT, 400);
  std::vector<float> out(in_l.size()), unused(in_l.size(), 9.0f);
  mono.render(out, unused, in_l, in_r);
  EXPECT_EQ(out, ref_l);
}

// The output's right channel cut and connected again now and then, at odd block lengths, with
// shifts that move the high-passes (a downward one takes them up) and the echo loop on: the left
// channel is the all-stereo render's bit for bit (both inputs are the same signal, so the
// one-output path hears what the stereo left channel hears), whichever path each block takes
// and however often the left high-pass moves between the two.
TEST(SanguelDsp, ARightOutputCutNowAndThenLeavesTheLeftChannelAsInStereo) {
  struct Block {
    long _len;
    bool _one_out;
    double _amount;  // the Amount from this block on (NaN keeps it)
  };
  constexpr double KEEP = std::numeric_limits<double>::quiet_NaN();
  const Block block_arr[] = {
      {7, false, -400}, {1, true, KEEP}, {64, true, KEEP},   {3, false, KEEP}, {255, true, 1500},
      {512, false, KEEP}, {9, true, -2000}, {1, false, KEEP}, {300, true, KEEP}, {511, false, 250},
  };
  const auto in = dsptest::noise(4096, 9);
  Rig ref, cut;
  for (Rig* r : {&ref, &cut}) {
    r->set_now(S::PARAM_DLY_FDBK, 0.5);
    r->set_now(S::PARAM_DLY_TIME, 0.25);
  }
  bool one_out = false;
  bool stereo = false;
  float hpf_top = 0;
  std::size_t pos = 0;
  for (int round = 0; pos < in.size(); ++round) {
    const Block& b = block_arr[std::size_t(round) % std::size(block_arr)];
    if (!std::isnan(b._amount)) {
      for (Rig* r : {&ref, &cut}) r->param(S::PARAM_AMOUNT).set_val(b._amount);
    }
    const std::vector<float> seg(in.begin() + long(pos), in.begin() + long(std::min(in.size(), pos + std::size_t(b._len))));
    std::vector<float> ref_l, ref_r, l, r;
    ref.render(ref_l, ref_r, seg, seg, b._len);
    cut.host.out_right = !b._one_out;
    cut.render(l, r, seg, seg, b._len);
    one_out = one_out || b._one_out;
    stereo = stereo || !b._one_out;
    hpf_top = std::max(hpf_top, cut.owner->get_hpf_freq());
    for (std::size_t i = 0; i < seg.size(); ++i) {
      ASSERT_EQ(std::bit_cast<std::uint32_t>(l[i]), std::bit_cast<std::uint32_t>(ref_l[i]))
          << "round " << round << " at " << pos + i;
    }
    pos += seg.size();
  }
  EXPECT_TRUE(one_out && stereo);
  EXPECT_GE(hpf_top, 400.0f);  // a downward shift took the high-passes up
}

// The delay ----------------------------------------------------------------------------------------

TEST(SanguelDsp, EchoesArriveOneDelayLengthLater) {
  // "Feedback" routing: the direct sound is the input itself, the first echo the shifter's
  // image of it, which a "Direct" render without feedback gives alone.
  const struct {
    float fs;
    float bpm;
    double beats;
    long dly_len;
    long sub_block;
  } cases[] = {{44100, 120, 0.75, 16538, 256}, {44100, 240, 1.0 / 128, 86, 86}, {22050, 60, 2, 44100, 256}};
  for (const auto& c : cases) {
    Rig loop(c.fs), once(c.fs);
    for (Rig* rig : {&loop, &once}) {
      rig->dsp.set_tempo(c.bpm);
      rig->param(S::PARAM_DLY_TIME).set_val(c.beats);
      rig->param(S::PARAM_AMOUNT).set_val(150);
      rig->dsp.clear_buffers();
    }
    loop.param(S::PARAM_DLY_ROUTING).set_val(S::Routing_FEEDBACK);
    loop.param(S::PARAM_DLY_FDBK).set_val(0.5);
    std::vector<float> in(std::size_t(c.dly_len + 1024), 0.0f);
    in[0] = 1;
    const auto echo = loop.render_mono_in(in);
    const auto image = once.render_mono_in(in);
    EXPECT_EQ(loop.owner->get_dly_len(), c.dly_len);
    EXPECT_EQ(loop.owner->get_sub_block_len(), c.sub_block);
    EXPECT_EQ(echo[0], 1.0f);
    // Up to the second echo.
    double err = 0, level = 0;
    for (long i = 0; i < std::min(1024L, c.dly_len); ++i) {
      err = std::max(err, double(std::fabs(echo[std::size_t(c.dly_len + i)] - 0.5f * image[std::size_t(i)])));
      level = std::max(level, double(std::fabs(image[std::size_t(i)])));
    }
    EXPECT_GT(level, 0.1);
    EXPECT_LT(err, 1e-6) << c.dly_len;
    for (long i = 1; i < c.dly_len; ++i) ASSERT_LT(std::fabs(echo[std::size_t(i)]), 1e-6f) << i;
  }
}

TEST(SanguelDsp, DirectRoutingShiftsEveryEchoOnceMore) {
  Rig rig;
  rig.dsp.set_tempo(240);
  rig.param(S::PARAM_DLY_TIME).set_val(1);  // 0.25 s: 11025 samples
  rig.param(S::PARAM_DLY_FDBK).set_val(0.5);
  rig.set_now(S::PARAM_AMOUNT, 100);
  const long d = 11025;
  auto in = sine(1000, 3 * d, 0.5);
  std::fill(in.begin() + d, in.end(), 0.0f);
  const auto out = rig.render_mono_in(in);
  ASSERT_EQ(rig.owner->get_dly_len(), d);
  const struct {
    long from;
    double freq;
    double amp;
  } windows[] = {{0, 1100, 0.5}, {d, 1200, 0.25}, {2 * d, 1300, 0.125}};
  for (const auto& w : windows) {
    std::vector<float> seg(out.begin() + w.from + 1024, out.begin() + w.from + d - 1024);
    EXPECT_NEAR(peak_freq(seg, 0, 500, 2000, 10), w.freq, 0.1) << w.from;
    EXPECT_NEAR(amp_at(seg, 0, w.freq), w.amp, 0.02 * w.amp + 0.002) << w.from;
  }
}

TEST(SanguelDsp, RingsHoldFourSecondsAndOneSubBlock) {
  const struct {
    float fs;
    long len;
  } cases[] = {{22050, 131072}, {44100, 262144}, {48000, 262144}, {96000, 524288}, {192000, 1048576}, {384000, 2097152}};
  for (const auto& c : cases) {
    Rig rig(c.fs);
    EXPECT_EQ(rig.owner->get_dly_buf_len(), c.len) << c.fs;
  }
}

TEST(SanguelDsp, ARateChangeTakesTheDelayLengthAgain) {
  Rig rig(44100);
  rig.render_mono_in(std::vector<float>(512, 0.0f));
  ASSERT_EQ(rig.owner->get_dly_len(), 16538);
  rig.dsp.set_sample_freq(22050);
  EXPECT_EQ(rig.owner->get_dly_len(), 8269);
  rig.dsp.set_tempo(60);
  rig.param(S::PARAM_DLY_TIME).set_val(4);
  rig.dsp.set_sample_freq(384000);
  rig.render_mono_in(std::vector<float>(512, 0.0f));
  rig.dsp.set_sample_freq(22050);
  // 4 s at 22050 Hz, which a ring of 131072 samples holds.
  EXPECT_EQ(rig.owner->get_dly_len(), 88200);
  EXPECT_LT(rig.owner->get_dly_len(), rig.owner->get_dly_buf_len());
}

TEST(SanguelDsp, AShortenedDelayNeverReplaysAudioOneRingOld) {
  // Noise at the very start, then silence for exactly one ring: the ring positions just ahead
  // of the writer hold that noise when the delay drops from 2 beats to 1/128 beat.
  Rig rig(22050);
  rig.dsp.set_tempo(240);
  rig.param(S::PARAM_DLY_TIME).set_val(2);
  rig.param(S::PARAM_DLY_ROUTING).set_val(S::Routing_FEEDBACK);
  rig.param(S::PARAM_DLY_FDBK).set_val(0.3);
  rig.dsp.clear_buffers();
  const long ring = rig.owner->get_dly_buf_len();
  std::vector<float> in(std::size_t(ring), 0.0f);
  const auto burst = dsptest::noise(2048, 9);
  std::copy(burst.begin(), burst.end(), in.begin());
  rig.render_mono_in(in);
  rig.param(S::PARAM_DLY_TIME).set_val(1.0 / 128);
  const auto after = rig.render_mono_in(std::vector<float>(1024, 0.0f));
  EXPECT_EQ(rig.owner->get_dly_len(), 43);
  double peak = 0;
  for (float v : after) peak = std::max(peak, double(std::fabs(v)));
  EXPECT_LT(peak, 1e-4);
}

// A clear after the rings were written all round (it no longer zeroes them): the output is the
// input alone until the first echo of what came after the clear, and a shorter delay then set
// reads nothing of the old audio either.
TEST(SanguelDsp, AClearOfFullRingsLeavesNothingToHear) {
  Rig rig(22050);
  rig.dsp.set_tempo(240);
  rig.param(S::PARAM_DLY_TIME).set_val(2);  // 0.5 s: 11025 samples
  rig.param(S::PARAM_DLY_ROUTING).set_val(S::Routing_FEEDBACK);
  rig.param(S::PARAM_DLY_FDBK).set_val(0.5);
  rig.dsp.clear_buffers();
  const long ring = rig.owner->get_dly_buf_len();
  rig.render_mono_in(dsptest::noise(2 * ring + 777, 4));
  rig.dsp.clear_buffers();
  std::vector<float> in(std::size_t(30000), 0.0f);
  in[5000] = 1;
  const auto out = rig.render_mono_in(in);
  for (long i = 0; i < 5000 + 11025; ++i) ASSERT_NEAR(out[std::size_t(i)], i == 5000 ? 1.0f : 0.0f, 1e-9f) << i;
  double echo = 0;
  for (long i = 5000 + 11025; i < 30000; ++i) echo = std::max(echo, double(std::fabs(out[std::size_t(i)])));
  EXPECT_GT(echo, 0.1);
  rig.dsp.clear_buffers();
  rig.param(S::PARAM_DLY_TIME).set_val(1.0 / 16);
  const auto shorter = rig.render_mono_in(std::vector<float>(4096, 0.0f));
  for (float v : shorter) ASSERT_NEAR(v, 0.0f, 1e-9f);
}

// "Feedback" routing shows the delay's read itself: output = input + Delay Fdbk x the ring. A
// reference instance that keeps the old length gives the ring's content (its echoes), so the
// sub-block after a change of Delay Time can be measured against what it should read: a glide
// from the old tap to the new one for a change of less than two sub-blocks, a linear cross-fade
// of the two taps for a larger one; from the next sub-block on the new length.
TEST(SanguelDsp, ADelayChangeGlidesOrCrossFadesBetweenTheTwoTaps) {
  const struct {
    double beats;
    long dly_len;
    bool glide;
  } cases[] = {{0.76, 16758, true}, {1, 22050, false}};
  const long d_old = 16538, n = 256, t = 100 * n;
  const float g = 0.5f;
  auto in = dsptest::noise(t + 4 * n, 13);
  for (float& v : in) v *= 0.3f;
  for (const auto& c : cases) {
    Rig ref, chg;
    for (Rig* rig : {&ref, &chg}) {
      rig->param(S::PARAM_DLY_ROUTING).set_val(S::Routing_FEEDBACK);
      rig->param(S::PARAM_DLY_FDBK).set_val(g);
      rig->dsp.clear_buffers();
    }
    const auto ref_out = ref.render_mono_in(in, n);
    std::vector<float> before(in.begin(), in.begin() + t), after(in.begin() + t, in.end());
    const auto chg_before = chg.render_mono_in(before, n);
    chg.param(S::PARAM_DLY_TIME).set_val(c.beats);
    const auto chg_after = chg.render_mono_in(after, n);
    ASSERT_EQ(chg.owner->get_dly_len(), c.dly_len);
    ASSERT_TRUE(std::equal(chg_before.begin(), chg_before.end(), ref_out.begin()));
    // What the old length reads at time x: the ring's sample x - d_old, times g.
    auto echo = [&](long x) { return double(ref_out[std::size_t(x)]) - double(in[std::size_t(x)]); };
    const long delta = c.dly_len - d_old;
    double err = 0, level = 0;
    for (long i = 0; i < n; ++i) {
      double want;
      if (c.glide) {
        const double pos = double(i) * (1 - double(delta) / double(n));
        const long k = long(std::floor(pos));
        want = echo(t + k) + (pos - double(k)) * (echo(t + k + 1) - echo(t + k));
      } else {
        const double w = double(i) / double(n);
        want = (1 - w) * echo(t + i) + w * echo(t - delta + i);
      }
      err = std::max(err, std::fabs(double(chg_after[std::size_t(i)]) - double(in[std::size_t(t + i)]) - want));
      level = std::max(level, std::fabs(want));
    }
    for (long i = n; i < 3 * n; ++i) {
      const double want = echo(t - delta + i);
      err = std::max(err, std::fabs(double(chg_after[std::size_t(i)]) - double(in[std::size_t(t + i)]) - want));
    }
    EXPECT_GT(level, 0.05) << c.beats;
    EXPECT_LT(err, 1e-5) << c.beats;
  }
}

TEST(SanguelDsp, DelayChangesGlideOrCrossFadeWithoutClicks) {
  // A steady sine through the loop; Delay Time changes by a little (glide) and a lot
  // (cross-fade): the output stays bounded and finite and no sample jumps far.
  const double new_beats[] = {0.76, 0.2, 3};
  for (double beats : new_beats) {
    Rig rig;
    rig.param(S::PARAM_DLY_FDBK).set_val(0.5);
    rig.set_now(S::PARAM_AMOUNT, 0);
    const auto in = sine(220, 44100, 0.3);
    std::vector<float> l, r;
    std::vector<float> first(in.begin(), in.begin() + 22050), second(in.begin() + 22050, in.end());
    rig.render(l, r, first, first);
    rig.param(S::PARAM_DLY_TIME).set_val(beats);
    rig.render(l, r, second, second);
    double peak = 0;
    for (float v : l) {
      ASSERT_TRUE(std::isfinite(v));
      peak = std::max(peak, double(std::fabs(v)));
    }
    EXPECT_LT(peak, 1.5) << beats;
  }
}

TEST(SanguelDsp, TheLimiterBoundsALoopAtFullFeedback) {
  Rig rig;
  rig.dsp.set_tempo(240);
  rig.param(S::PARAM_DLY_TIME).set_val(1.0 / 128);
  rig.param(S::PARAM_DLY_FDBK).set_val(1);
  rig.set_now(S::PARAM_AMOUNT, 30);
  auto in = dsptest::noise(44100, 10);
  const auto out = rig.render_mono_in(in);
  double peak = 0;
  for (float v : out) {
    ASSERT_TRUE(std::isfinite(v));
    peak = std::max(peak, double(std::fabs(v)));
  }
  EXPECT_LT(peak, 8);
  EXPECT_LT(dsptest::rms(out.data() + 22050, 22050), 3);
}

TEST(SanguelDsp, RenderAllocatesNothing) {
  Rig rig;
  rig.param(S::PARAM_AMOUNT_LFO_AMT).set_val(0.5);
  rig.param(S::PARAM_ENV_AMOUNT).set_val(500);
  rig.param(S::PARAM_DLY_FDBK).set_val(0.6);
  const auto in = dsptest::noise(4096, 11);
  std::vector<float> l(in.size()), r(in.size());
  zolt::test::AllocCounter counter;
  for (long pos = 0; pos < 4096; pos += 1024) {
    float* dst[2] = {l.data() + pos, r.data() + pos};
    const float* src[2] = {in.data() + pos, in.data() + pos};
    rig.dsp.do_process_replacing(dst, src, 1024, false);
    if (pos == 1024) rig.param(S::PARAM_DLY_TIME).set_val(0.5);
  }
  EXPECT_EQ(counter.count(), 0);
}

// A host that renders in place (its output buffers its input ones) hears what one with separate
// buffers hears, at odd block lengths, with two inputs and with one, in both routings: each
// output frame is made from its own input frame alone, before that frame is written.
TEST(SanguelDsp, InPlaceRenderIsTheSeparateBuffersRenderBitForBit) {
  const long len = 6000;
  const auto in_l = dsptest::noise(len, 31);
  const auto in_r = dsptest::noise(len, 32);
  for (double routing : {S::Routing_DIRECT, S::Routing_FEEDBACK})
  for (bool in_right : {true, false}) {
    std::vector<float> out[2][2];  // [in place][channel]
    for (int in_place = 0; in_place < 2; ++in_place) {
      Rig rig(44100, in_right, true);
      rig.param(S::PARAM_AMOUNT).set_val(180);
      rig.param(S::PARAM_DRY_WET).set_val(0.6);
      rig.param(S::PARAM_DLY_ROUTING).set_val(routing);
      rig.set_now(S::PARAM_DLY_FDBK, 0.4);
      auto [l, r] = zolt::test::render_replacing(rig.dsp, in_l, in_r, in_place != 0,
                                                 [](long k) { return k % 2 == 0 ? 7 : 1 + (k * 5) % 13; });
      out[in_place][0] = std::move(l);
      out[in_place][1] = std::move(r);
    }
    for (int c = 0; c < 2; ++c) {
      ASSERT_EQ(out[0][c].size(), out[1][c].size());
      EXPECT_EQ(std::memcmp(out[0][c].data(), out[1][c].data(), sizeof(float) * out[0][c].size()), 0)
          << (in_right ? "two inputs" : "one input") << ", routing " << routing << ", channel " << c;
    }
  }
}

// Renders at odd host block lengths, with settings changed between blocks, held bit for bit
// against the digests a reference build gave: the per-call path (sub-block cutting, parameter
// polls, ring wraps, the one-channel paths, mixing into the output) may be made cheaper, never
// different. Each recorded digest must be met by a case of the same name, so a case that goes
// missing fails too.
TEST(SanguelDsp, OddBlockRendersThroughChangesAreTheReferenceBitForBit) {
  using Set = zolt::test::ParamSet;
  struct Case {
    const char* _name;
    bool _in_right;
    bool _out_right;
    bool _mix;
    std::vector<Set> _start;   // before the first block
    std::vector<Set> _change;  // after a third of the render
    bool _wrap = false;        // long enough, at the lowest rate, to take the rings round
  };
  const Case case_arr[] = {
      {"default", true, true, false, {}, {{S::PARAM_AMOUNT, 250}}},
      {"lfo shift, dry/wet", true, true, false,
       {{S::PARAM_AMOUNT, 300}, {S::PARAM_AMOUNT_LFO_AMT, 0.4}, {S::PARAM_AMOUNT_LFO_PER, 0.25},
        {S::PARAM_DRY_WET, 0.6}},
       {{S::PARAM_AMOUNT_LFO_WF, 2}, {S::PARAM_DRY_WET, 0.3}}},
      {"feedback loop, short delay glides", true, true, false,
       {{S::PARAM_DLY_ROUTING, 0}, {S::PARAM_AMOUNT, -800}, {S::PARAM_DLY_FDBK, 0.7},
        {S::PARAM_DLY_TIME, 0.02}},
       {{S::PARAM_DLY_TIME, 0.0215}, {S::PARAM_AMOUNT, 120}}},
      {"direct, hot feedback, delay jumps", true, true, false,
       {{S::PARAM_AMOUNT, 60}, {S::PARAM_DLY_FDBK, 1}, {S::PARAM_DLY_TIME, 0.1}},
       {{S::PARAM_DLY_TIME, 0.4}, {S::PARAM_DLY_ROUTING, 0}}},
      {"envelope drive", true, true, false,
       {{S::PARAM_ENV_AMOUNT, 900}, {S::PARAM_ENV_ATK_TIME, 0.02}, {S::PARAM_ENV_REL_TIME, 0.2},
        {S::PARAM_DLY_FDBK, 0.4}},
       {{S::PARAM_ENV_AMOUNT, 0}, {S::PARAM_AMOUNT, -300}}},
      {"one input", false, true, false, {{S::PARAM_AMOUNT, -150}, {S::PARAM_DLY_FDBK, 0.5}},
       {{S::PARAM_DLY_TIME, 0.3}}},
      {"one output", true, false, false, {{S::PARAM_AMOUNT, 700}, {S::PARAM_DLY_FDBK, 0.5}},
       {{S::PARAM_DLY_TIME, 0.3}}},
      {"mixed into the output", true, true, true, {{S::PARAM_AMOUNT, 40}, {S::PARAM_DLY_FDBK, 0.3}},
       {{S::PARAM_DRY_WET, 0.5}}},
      // The delay at rest, then a loop that replays what the rings took meanwhile: the short
      // blocks' shifted frames must have gone into the rings where the loop reads them.
      {"direct at rest, then the loop", true, true, false, {{S::PARAM_AMOUNT, 200}, {S::PARAM_DRY_WET, 0.7}},
       {{S::PARAM_DLY_FDBK, 0.6}, {S::PARAM_DLY_TIME, 0.1}}},
      {"over the ring wrap", true, true, false,
       {{S::PARAM_AMOUNT, -90}, {S::PARAM_DLY_FDBK, 0.8}, {S::PARAM_DLY_TIME, 0.05}},
       {{S::PARAM_DLY_TIME, 0.07}},
       true},
  };
  // Recorded from the build before the per-call path was reworked.
  const zolt::test::RecordedDigest recorded_arr[] = {
      {"default", 0xcf416de6899d4f12ull},
      {"lfo shift, dry/wet", 0x9e54d94e8237f1b2ull},
      {"feedback loop, short delay glides", 0x362fda940cb65288ull},
      {"direct, hot feedback, delay jumps", 0xe1359602e0b14e08ull},
      {"envelope drive", 0x7010f01ba6c8ac37ull},
      {"one input", 0x6f51474b240dc7e5ull},
      {"one output", 0x80d267ee94712a5ull},
      {"mixed into the output", 0xebed947c03d5240dull},
      {"direct at rest, then the loop", 0x62a9c448100f188eull},
      {"over the ring wrap", 0x9f5e2e2926e65a7dull},
  };
  std::vector<std::pair<std::string, std::uint64_t>> rendered;
  for (const Case& c : case_arr) {
    const long len = c._wrap ? 140000 : 9000;
    const auto in_l = dsptest::noise(len, 21);
    const auto in_r = dsptest::noise(len, 22);
    Rig rig(c._wrap ? 22050 : 44100, c._in_right, c._out_right);
    if (c._wrap) {
      ASSERT_LT(rig.owner->get_dly_buf_len(), len);
    }
    rendered.emplace_back(c._name, zolt::test::digest_odd_block_render(rig.dsp, in_l, in_r, c._start, c._change,
                                                                      c._mix, c._out_right));
  }
  zolt::test::expect_recorded_digests(recorded_arr, rendered);
}

}  // namespace

// Noise, then silence, with the host's floating-point mode as it comes (no flush to zero): the
// high-passes and the 90-degree networks flush their subnormal memories, so subnormal samples
// come out only while the tail passes below the normal range (not for every sample from then
// on), and after ten seconds the output is exact zeros.
TEST(SanguelDsp, SilenceAfterNoiseHoldsNoSubnormalAndEndsAtZero) {
  Rig rig;
  std::vector<float> l, r;
  const std::vector<float> in = zolt::sig::noise(44100, 3);
  rig.render(l, r, in, in);
  const std::vector<float> quiet(44100, 0.0f);
  long subnormal = 0;
  for (int s = 0; s < 10; ++s) {
    rig.render(l, r, quiet, quiet);
    for (const auto* c : {&l, &r}) {
      for (float x : *c) subnormal += std::fpclassify(x) == FP_SUBNORMAL;
    }
  }
  EXPECT_LT(subnormal, 1024);
  EXPECT_EQ(*std::max_element(l.begin(), l.end()), 0.0f);
  EXPECT_EQ(*std::min_element(l.begin(), l.end()), 0.0f);
}
