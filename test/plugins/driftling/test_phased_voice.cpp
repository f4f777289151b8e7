// One phaser voice, driven block by block and measured on its output.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "DriftlingTestSupport.h"
#include "VoicePairRig.h"
#include "driftling/PhasedVoice.h"
#include "lib/rezi/mod/StubDsp.h"

namespace {

using driftling_test::FS;

enum { K_GAIN = 0, K_PAN = 1, K_DEPTH = 5, K_HOLD = 6, K_PERIOD = 7, K_MAN_PH = 11, K_FDBK_LVL = 15, K_FDBK_COL = 19,
       K_FREQ = 23, K_BW = 27 };

struct Rig {
  rezi::test::StubDsp dsp;
  SharedTempBuf tmp;
  PhasedVoice voice;

  explicit Rig(int index = 0) {
    EXPECT_EQ(voice.init(index, dsp, tmp), 0);
    voice.set_sample_freq(float(FS));
    voice.set_default_state();
    voice.clear_buffers();
  }
  rezi::NormalizedParamInterface& param(int k) { return dsp.use_param(k); }
  // Sets a value and lets the 0.05 s smoothing end.
  void settle(int k, double val) {
    param(k).set_val(val);
    std::vector<float> in(256, 0.0f), l(256), r(256);
    for (int i = 0; i < 12; ++i) render_block(l.data(), r.data(), in.data(), 256);
  }
  // As the DSP object runs its voices.
  void render_block(float* l, float* r, const float* in, long n) { voice.tick_and_mix(l, r, in, n); }
  void render(std::vector<float>& l, std::vector<float>& r, const std::vector<float>& in, long blk = 256) {
    l.assign(in.size(), 0.0f);
    r.assign(in.size(), 0.0f);
    for (long pos = 0; pos < long(in.size()); pos += blk) {
      const long m = std::min(blk, long(in.size()) - pos);
      render_block(&l[std::size_t(pos)], &r[std::size_t(pos)], &in[std::size_t(pos)], m);
    }
  }
};

double db(double x) { return 20 * std::log10(x); }

TEST(PhasedVoice, RegistersItsTwentyEightParameters) {
  Rig rig(2);
  ASSERT_EQ(rig.dsp.get_nbr_param(), 28);
  const struct {
    int k;
    const char* name;
  } cases[] = {{0, "V 3 Gain"},   {1, "V 3 Pan"},          {2, "V 3 Pan LFO Per"},   {4, "V 3 Pan LFO WF"},
               {5, "V 3 Depth"},  {6, "V 3 Osc Hold"},     {7, "V 3 Period"},        {11, "V 3 Manual Phase"},
               {15, "V 3 Fdbk Lvl"}, {19, "V 3 Fdbk Col"}, {23, "V 3 BPF Freq"},     {26, "V 3 BPF Freq LFO WF"},
               {27, "V 3 BPF Q"}};
  for (const auto& c : cases) EXPECT_EQ(driftling_test::name_of(rig.param(c.k)), c.name);
  EXPECT_EQ(rig.dsp.get_nbr_full_lfo(), 6);
  EXPECT_EQ(rig.param(K_GAIN).get_val(), 0.0);
  Rig first;
  EXPECT_EQ(first.param(K_GAIN).get_val(), 0.5);
  EXPECT_NEAR(first.param(K_PERIOD).get_val(), 1.6, 1e-12);
}

TEST(PhasedVoice, AVoiceAtGainZeroAddsNothingAndKeepsTurning) {
  Rig rig(1);
  const auto in = driftling_test::sine(500, 2048, 0.5);
  std::vector<float> l, r;
  const double acc = rig.voice.get_phase_acc();
  rig.render(l, r, in);
  for (std::size_t i = 0; i < l.size(); ++i) {
    ASSERT_EQ(l[i], 0.0f);
    ASSERT_EQ(r[i], 0.0f);
  }
  EXPECT_EQ(rig.voice.get_fdbk(), 0.0f);
  EXPECT_GT(rig.voice.get_phase_acc(), acc);
}

// A silent voice keeps its phase turning but sets up no rotator; the one it wakes with starts
// at the phase reached then, whenever its silence began.
TEST(PhasedVoice, AVoiceWokenFromSilenceStartsAtThePhaseItReachedWhateverCameBefore) {
  const long blk = 64, nbr_blk = 48, wake = 20;
  const auto in = driftling_test::sine(500, blk * nbr_blk, 0.5);
  std::vector<std::vector<float>> out_l, out_r;
  for (long mute : {2, 5, 11}) {
    Rig rig;
    std::vector<float> l(in.size(), 0.0f), r(in.size(), 0.0f);
    for (long b = 0; b < nbr_blk; ++b) {
      if (b == mute) rig.param(K_GAIN).set_val(0.0);
      if (b == wake) rig.param(K_GAIN).set_val(0.5);
      const std::size_t pos = std::size_t(b * blk);
      rig.render_block(&l[pos], &r[pos], &in[pos], blk);
    }
    out_l.push_back(l);
    out_r.push_back(r);
  }
  const std::size_t from = std::size_t(wake * blk);
  ASSERT_GT(*std::max_element(out_l[0].begin() + long(from), out_l[0].end()), 0.05f);
  for (std::size_t k = 1; k < out_l.size(); ++k) {
    for (std::size_t i = from; i < in.size(); ++i) {
      ASSERT_EQ(out_l[k][i], out_l[0][i]) << "muted case " << k << ", frame " << i;
      ASSERT_EQ(out_r[k][i], out_r[0][i]) << "muted case " << k << ", frame " << i;
    }
  }
}

TEST(PhasedVoice, WithoutFeedbackASineIsShiftedUpOnTheLeftAndDownOnTheRight) {
  for (int depth : {0, 1, 2}) {
    Rig rig;
    rig.param(K_DEPTH).set_val(depth);
    rig.settle(K_PERIOD, 1.0 / 64);  // 7.8125 ms at 120 BPM: a shift of 128 Hz
    const double f = 1000, shift = 128;
    const auto in = driftling_test::sine(f, 16384, 0.1);
    std::vector<float> l, r;
    rig.render(l, r, in);
    const long from = 4096, len = 12288;
    const double up_l = driftling_test::tone_amp(&l[from], len, f + shift);
    const double dn_l = driftling_test::tone_amp(&l[from], len, f - shift);
    const double up_r = driftling_test::tone_amp(&r[from], len, f + shift);
    const double dn_r = driftling_test::tone_amp(&r[from], len, f - shift);
    const double at_f = driftling_test::tone_amp(&l[from], len, f);
    // Gain 0.5 of a 0.1 sine through the shaper (slope about 1.03 at 0).
    EXPECT_NEAR(up_l, 0.05 * 1.03, 0.005) << depth;
    EXPECT_NEAR(dn_r, 0.05 * 1.03, 0.005) << depth;
    EXPECT_LT(db(dn_l / up_l), -35) << depth;
    EXPECT_LT(db(up_r / dn_r), -35) << depth;
    EXPECT_LT(db(at_f / up_l), -35) << depth;
  }
}

TEST(PhasedVoice, OscHoldStopsTheRotation) {
  Rig rig;
  rig.settle(K_PERIOD, 1.0 / 64);
  rig.settle(K_HOLD, 1);
  const double acc = rig.voice.get_phase_acc();
  const auto in = driftling_test::sine(1000, 8192, 0.1);
  std::vector<float> l, r;
  rig.render(l, r, in);
  EXPECT_EQ(rig.voice.get_phase_acc(), acc);
  const double at_f = driftling_test::tone_amp(&l[4096], 4096, 1000);
  const double up = driftling_test::tone_amp(&l[4096], 4096, 1128);
  EXPECT_GT(at_f, 0.01);
  EXPECT_LT(db(up / at_f), -40);
}

TEST(PhasedVoice, FeedbackStaysWithinTheClipperRange) {
  Rig rig;
  rig.settle(K_FDBK_LVL, 1.0);
  rig.settle(K_FDBK_COL, 0.3);
  const auto in = driftling_test::sine(300, 4000, 4.0);
  std::vector<float> l(1), r(1);
  float peak = 0;
  for (std::size_t i = 0; i < in.size(); ++i) {
    rig.render_block(l.data(), r.data(), &in[i], 1);
    peak = std::max(peak, std::fabs(rig.voice.get_fdbk()));
  }
  EXPECT_LE(peak, 0.9993293f);
  EXPECT_GT(peak, 0.99f);
}

TEST(PhasedVoice, ShapingTablesEndsAndNan) {
  PhasedVoice v;  // builds the tables
  EXPECT_NEAR(PhasedVoice::OutputTable::eval(6.0f), 0.99963f, 1e-5f);
  EXPECT_NEAR(PhasedVoice::OutputTable::eval(1e9f), 0.99963f, 1e-5f);
  EXPECT_NEAR(PhasedVoice::OutputTable::eval(-26.0f), -2.1189f, 1e-4f);
  EXPECT_NEAR(PhasedVoice::OutputTable::eval(-1e9f), -2.1189f, 1e-4f);
  EXPECT_NEAR(PhasedVoice::OutputTable::eval(1.0f), 0.658f, 1e-3f);
  EXPECT_NEAR(PhasedVoice::OutputTable::eval(-1.0f), -0.951f, 1e-3f);
  float lowest = 0;
  for (float x = -26; x < 0; x += 0.01f) lowest = std::min(lowest, PhasedVoice::OutputTable::eval(x));
  EXPECT_NEAR(lowest, -2.618f, 2e-3f);
  EXPECT_NEAR(PhasedVoice::FdbkTable::eval(4.0f), 0.9993293f, 1e-7f);
  EXPECT_NEAR(PhasedVoice::FdbkTable::eval(-50.0f), -0.9993293f, 1e-7f);
  EXPECT_EQ(PhasedVoice::FdbkTable::eval(0.0f), 0.0f);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_EQ(PhasedVoice::FdbkTable::eval(nan), 0.0f);
  EXPECT_EQ(PhasedVoice::OutputTable::eval(nan), 0.0f);
}

TEST(PhasedVoice, BandPassCompensationOnARender) {
  EXPECT_EQ(PhasedVoice::gain_modifier(1, 40, 10), 1.0);
  EXPECT_NEAR(PhasedVoice::gain_modifier(1, 10240, 10), 11.0 * 2 / 1.5, 1e-9);
  // Hold at phase 0: both buffers carry the network's first output; the band-pass at its
  // centre passes it at 1, so the output is gain x compensation x the shaper's slope.
  const double slope = (PhasedVoice::OutputClipper()(1e-4) - PhasedVoice::OutputClipper()(-1e-4)) / 2e-4;
  for (double f : {250.0, 2000.0}) {
    Rig rig;
    rig.settle(K_HOLD, 1);
    rig.settle(K_FREQ, f);
    rig.settle(K_BW, 2.0);
    rig.settle(K_GAIN, 0.01);
    const auto in = driftling_test::sine(f, 16384, 0.1);
    std::vector<float> l, r;
    rig.render(l, r, in);
    const double out = driftling_test::tone_amp(&l[8192], 8192, f);
    EXPECT_NEAR(out / (0.1 * 0.01 * slope), PhasedVoice::gain_modifier(1, f, 2.0), 0.01 * PhasedVoice::gain_modifier(1, f, 2.0))
        << f;
  }
}

TEST(PhasedVoice, ABandPassChangeIsSpreadInChunksOf64) {
  Rig rig;
  rig.settle(K_BW, 2.0);
  std::vector<float> in(200, 0.1f), l(200), r(200);
  rig.param(K_BW).set_val(4.0);
  rig.render_block(l.data(), r.data(), in.data(), 200);
  EXPECT_EQ(rig.voice.get_nbr_bp_chunks(), 4);  // 64, 64, 64, 8
  EXPECT_NEAR(rig.voice.use_bandpass(0).get_shape_b(), 4.0f, 1e-5f);
}

TEST(PhasedVoice, MonoOutputCarriesBothChannelsWhateverThePan) {
  Rig stereo, mono;
  for (Rig* r : {&stereo, &mono}) {
    r->settle(K_PAN, 0.3);
    r->settle(K_PERIOD, 0.05);
  }
  const auto in = driftling_test::noise(1024, 3);
  std::vector<float> l, r, m(in.size(), 0.0f);
  stereo.render(l, r, in);
  for (long pos = 0; pos < 1024; pos += 256) mono.render_block(&m[std::size_t(pos)], &m[std::size_t(pos)], &in[std::size_t(pos)], 256);
  for (std::size_t i = 0; i < in.size(); ++i) ASSERT_NEAR(m[i], l[i] + r[i], 1e-6f) << i;
}

TEST(PhasedVoice, DepthOutsideTheThreeModesTakesTheNearestNetwork) {
  // A Depth value outside 0..2 would otherwise select a network beyond the three.
  for (double depth : {5.0, -3.0, 1e9}) {
    Rig rig, ref;
    rig.settle(K_DEPTH, depth);
    ref.settle(K_DEPTH, depth > 0 ? 2 : 0);
    const auto in = driftling_test::noise(512, 8);
    std::vector<float> l, r, rl, rr;
    rig.render(l, r, in);
    ref.render(rl, rr, in);
    for (std::size_t i = 0; i < in.size(); ++i) ASSERT_EQ(l[i], rl[i]) << depth << " " << i;
  }
}

// The loop that knows the current network's type renders as the one through its interface, on
// each of the three networks with feedback coloured and the oscillator turning, in blocks of 256
// and 7, and across a Depth switch (whose fade runs both networks through the interface).
TEST(PhasedVoice, EachNetworkRendersAsThroughItsInterface) {
  const auto in = driftling_test::noise(4096, 9);
  for (double depth : {0.0, 1.0, 2.0}) {
    for (long blk : {256L, 7L}) {
      SCOPED_TRACE("depth " + std::to_string(depth) + ", blocks of " + std::to_string(blk));
      Rig typed, whole;
      whole.voice.set_full_blocks(true);
      for (Rig* rig : {&typed, &whole}) {
        rig->settle(K_DEPTH, depth);
        rig->settle(K_FDBK_LVL, 0.6);
        rig->settle(K_FDBK_COL, 0.3);
      }
      std::vector<float> tl, tr, wl, wr;
      typed.render(tl, tr, in, blk);
      whole.render(wl, wr, in, blk);
      for (Rig* rig : {&typed, &whole}) rig->param(K_DEPTH).set_val(2 - depth);
      std::vector<float> tl2, tr2, wl2, wr2;
      typed.render(tl2, tr2, in, blk);
      whole.render(wl2, wr2, in, blk);
      EXPECT_GT(driftling_test::rms(tl.data(), 4096), 0.05);
      for (std::size_t i = 0; i < in.size(); ++i) {
        ASSERT_EQ(tl[i], wl[i]) << i;
        ASSERT_EQ(tr[i], wr[i]) << i;
        ASSERT_EQ(tl2[i], wl2[i]) << "after the switch, " << i;
        ASSERT_EQ(tr2[i], wr2[i]) << "after the switch, " << i;
      }
    }
  }
}

TEST(PhasedVoice, ALoadedPhaseWithHoldOnIsRestoredExactly) {
  Rig rig;
  rig.settle(K_HOLD, 1);
  rig.voice.set_osc_phase(1.25f);
  EXPECT_EQ(rig.voice.get_osc_phase(), 1.25f);
  std::vector<float> in(64, 0.0f), l(64), r(64);
  rig.render_block(l.data(), r.data(), in.data(), 64);
  EXPECT_EQ(rig.voice.get_phase_acc(), double(1.25f));
  EXPECT_EQ(rig.voice.get_osc_phase(), 1.25f);
  // With hold off the running phase replaces a loaded one.
  Rig run;
  run.settle(K_GAIN, 0.5);
  run.voice.set_osc_phase(2.5f);
  const double acc = run.voice.get_phase_acc();  // taken at the tick, before the block turns
  run.render_block(l.data(), r.data(), in.data(), 64);
  EXPECT_EQ(run.voice.get_osc_phase(), float(acc));
  EXPECT_GT(run.voice.get_phase_acc(), acc);
}

// The voice at a feedback and a band-pass that make the colour and the band-pass heard, set up
// by setup, through run_ticks's blocks with the events before theirs: both channels, one after
// the other.
template <class Setup>
std::vector<float> render_tick_case(const std::vector<driftling_test::TickCase<Rig>::Change>& events,
                                    const std::vector<float>& in, Setup setup) {
  Rig rig;
  rig.param(K_FDBK_LVL).set_val_norm(0.4f);
  rig.param(K_BW).set_val_norm(0.5f);
  rig.settle(K_GAIN, 0.5);
  setup(rig.voice);
  std::vector<float> l(in.size(), 0.0f), r(in.size(), 0.0f);
  const long len = driftling_test::run_ticks(rig, events, [&](long pos, long n) {
    rig.render_block(&l[std::size_t(pos)], &r[std::size_t(pos)], &in[std::size_t(pos)], n);
  });
  l.resize(std::size_t(len));
  l.insert(l.end(), r.begin(), r.begin() + len);
  return l;
}

// The full ticks the comparisons below take as their reference look at every tick (kept so by the
// flag they raise again), the short ones only after a change: a master volume set raises it too.
TEST(PhasedVoice, FullTicksLookAtEveryTickAndShortOnesAfterAChange) {
  for (const bool full : {true, false}) {
    SCOPED_TRACE(full ? "full ticks" : "short ticks");
    Rig rig;
    rig.settle(K_GAIN, 0.5);
    rig.voice.set_full_ticks(full);
    const auto in = driftling_test::noise(64 * 40, 9);
    std::vector<float> l(in.size()), r(in.size());
    const long before = rig.voice.get_nbr_whole_ticks();
    for (long b = 0; b < 40; ++b) {
      if (b == 20) rig.voice.set_master_vol(0.5f);
      const std::size_t pos = std::size_t(b * 64);
      rig.render_block(&l[pos], &r[pos], &in[pos], 64);
    }
    EXPECT_EQ(rig.voice.get_nbr_whole_ticks() - before, full ? 40 : 2);
  }
}

// A tick with nothing raised and every LFO resting skips the look at each flag and LFO: each
// change a voice hears of renders as with the tick that always looks.
TEST(PhasedVoice, ATickThatSkipsItsLooksRendersAsTheOneThatLooks) {
  enum { K_PAN_LFO_AMT = 3, K_PERIOD_LFO_AMT = 9, K_PERIOD_LFO_WF = 10, K_PERIOD_LFO = 1 };
  using Case = driftling_test::TickCase<Rig>;
  using Action = std::function<void(Rig&)>;
  const auto set = [](int k, float norm) { return Action([=](Rig& r) { r.param(k).set_val_norm(norm); }); };
  const std::vector<Case> cases = {
      {"gain", {{9, set(K_GAIN, 0.3f)}}},
      {"pan", {{9, set(K_PAN, 0.15f)}}},
      {"depth", {{9, set(K_DEPTH, 1.0f)}}},
      {"hold on", {{9, set(K_HOLD, 1.0f)}}},
      {"period", {{9, set(K_PERIOD, 0.3f)}}},
      {"manual phase", {{9, set(K_MAN_PH, 0.8f)}}},
      {"feedback level", {{9, set(K_FDBK_LVL, 0.7f)}}},
      {"feedback colour", {{9, set(K_FDBK_COL, 0.3f)}}},
      {"band-pass frequency", {{9, set(K_FREQ, 0.3f)}}},
      {"band-pass width", {{9, set(K_BW, 0.8f)}}},
      {"pan LFO on, then off", {{9, set(K_PAN_LFO_AMT, 0.7f)}, {25, set(K_PAN_LFO_AMT, 0.0f)}}},
      {"phase asked of a resting LFO, then its depth",
       {{9, [](Rig& r) { r.dsp.use_full_lfo(K_PERIOD_LFO).set_phase(0.25f); }}, {14, set(K_PERIOD_LFO_AMT, 0.5f)}}},
      {"phase asked of a resting LFO, then its waveform and its depth",
       {{9, [](Rig& r) { r.dsp.use_full_lfo(K_PERIOD_LFO).set_phase(0.25f); }},
        {12, set(K_PERIOD_LFO_WF, 0.5f)},
        {14, set(K_PERIOD_LFO_AMT, 0.5f)}}},
      {"tempo",
       {{9,
         [](Rig& r) {
           r.dsp.set_tempo(90);
           r.voice.report_tempo_change();
           r.dsp.update_tempo_lfos();
         }}}},
      {"master volume", {{9, [](Rig& r) { r.voice.set_master_vol(0.5f); }}}},
      {"phase loaded under hold", {{5, set(K_HOLD, 1.0f)}, {12, [](Rig& r) { r.voice.set_osc_phase(2.0f); }}}},
      {"clear", {{9, [](Rig& r) { r.voice.clear_buffers(); }}}},
      {"rate", {{9, [](Rig& r) { r.voice.set_sample_freq(48000); }}}},
  };
  const auto in = driftling_test::noise(driftling_test::TICK_FRAMES, 7);
  const auto render = [&](const std::vector<Case::Change>& events, bool full_ticks) {
    return render_tick_case(events, in, [=](PhasedVoice& v) { v.set_full_ticks(full_ticks); });
  };
  driftling_test::expect_short_ticks_render_as_full(cases, render);
}

// With nothing raised from outside, a tick only runs the LFOs that run and takes what they give:
// each change from outside while they run (their own parameters, a resting LFO's, a parameter
// without one, a phase asked, the tempo, a clear) renders as with the tick that always looks.
TEST(PhasedVoice, ATickThatTakesOnlyItsRunningLfosRendersAsTheOneThatLooks) {
  enum { K_PAN_LFO_PER = 2, K_PAN_LFO_AMT = 3, K_PAN_LFO_WF = 4, K_PERIOD_LFO_AMT = 9, K_MAN_PH_LFO_AMT = 13, K_FDBK_LVL_LFO_AMT = 17,
         K_FDBK_COL_LFO_AMT = 21, K_FREQ_LFO_AMT = 25, K_FREQ_LFO_WF = 26, K_PAN_LFO = 0, K_PERIOD_LFO = 1 };
  using Case = driftling_test::TickCase<Rig>;
  using Action = std::function<void(Rig&)>;
  const auto set = [](int k, float norm) { return Action([=](Rig& r) { r.param(k).set_val_norm(norm); }); };
  const Case::Change pan_lfo{2, set(K_PAN_LFO_AMT, 0.7f)};
  const std::vector<Case> cases = {
      {"pan LFO alone", {pan_lfo}},
      {"pan LFO, then the gain", {pan_lfo, {9, set(K_GAIN, 0.3f)}}},
      {"pan LFO, then the depth", {pan_lfo, {9, set(K_DEPTH, 2.0f)}}},
      {"pan LFO, then its own period and depth", {pan_lfo, {9, set(K_PAN_LFO_PER, 0.1f)}, {15, set(K_PAN_LFO_AMT, 0.3f)}}},
      {"pan LFO, then the pan itself", {pan_lfo, {9, set(K_PAN, 0.2f)}}},
      {"pan LFO, then a resting LFO's depth", {pan_lfo, {9, set(K_PERIOD_LFO_AMT, 0.5f)}}},
      {"pan LFO, then a resting LFO parameter's value", {pan_lfo, {9, set(K_FDBK_COL, 0.3f)}}},
      {"pan LFO switched off, then the pan", {pan_lfo, {9, set(K_PAN_LFO_AMT, 0.0f)}, {15, set(K_PAN, 0.8f)}}},
      {"pan LFO, then a phase asked of it",
       {pan_lfo, {9, [](Rig& r) { r.dsp.use_full_lfo(K_PAN_LFO).set_phase(0.6f); }}}},
      {"pan LFO, then a phase asked of a resting LFO, then its depth",
       {pan_lfo,
        {9, [](Rig& r) { r.dsp.use_full_lfo(K_PERIOD_LFO).set_phase(0.25f); }},
        {14, set(K_PERIOD_LFO_AMT, 0.5f)}}},
      {"pan and feedback level LFOs, the first switched off",
       {pan_lfo, {4, set(K_FDBK_LVL_LFO_AMT, 0.6f)}, {12, set(K_PAN_LFO_AMT, 0.0f)}}},
      {"manual phase LFO under hold, then a phase loaded",
       {{2, set(K_HOLD, 1.0f)}, {3, set(K_MAN_PH_LFO_AMT, 0.5f)}, {12, [](Rig& r) { r.voice.set_osc_phase(2.0f); }}}},
      {"feedback colour LFO", {{2, set(K_FDBK_COL_LFO_AMT, 0.8f)}}},
      {"frequency LFO, then the width and its waveform",
       {{2, set(K_FREQ_LFO_AMT, 0.6f)}, {9, set(K_BW, 0.8f)}, {15, set(K_FREQ_LFO_WF, 0.5f)}}},
      {"frequency LFO, band-pass off", {{2, set(K_FREQ_LFO_AMT, 0.6f)}, {9, set(K_BW, 0.0f)}}},
      {"pan LFO, then the tempo",
       {pan_lfo,
        {9,
         [](Rig& r) {
           r.dsp.set_tempo(90);
           r.voice.report_tempo_change();
           r.dsp.update_tempo_lfos();
         }}}},
      {"pan LFO, then a clear", {pan_lfo, {9, [](Rig& r) { r.voice.clear_buffers(); }}}},
      {"pan LFO, then the rate", {pan_lfo, {9, [](Rig& r) { r.voice.set_sample_freq(48000); }}}},
      {"pan LFO, then the master volume", {pan_lfo, {9, [](Rig& r) { r.voice.set_master_vol(0.5f); }}}},
      // Held at a side, the pan stands still under its LFO: its ticks that leave it as it was
      // take nothing, until the pan or the volume moves.
      {"pan LFO under a pan held at the left", {{1, set(K_PAN, 0.0f)}, pan_lfo}},
      {"pan LFO under a pan held at the right, then the pan inward",
       {{1, set(K_PAN, 1.0f)}, pan_lfo, {9, set(K_PAN, 0.7f)}, {15, set(K_PAN, 1.0f)}}},
      {"pan LFO under a pan held at the left, then the master volume",
       {{1, set(K_PAN, 0.0f)}, pan_lfo, {9, [](Rig& r) { r.voice.set_master_vol(0.5f); }}}},
      // An LFO running alone (the pan's here; the manual phase's, the feedback level's and the
      // frequency's above) has a tick of its own: into it and out of it as another LFO starts
      // and stops, and a pan moving off its side and back under it.
      {"pan LFO under a pan held at the right, a colour LFO on and off, then the pan inward and back",
       {{1, set(K_PAN, 1.0f)},
        pan_lfo,
        {6, set(K_FDBK_COL_LFO_AMT, 0.8f)},
        {11, set(K_FDBK_COL_LFO_AMT, 0.0f)},
        {16, set(K_PAN, 0.6f)},
        {21, set(K_PAN, 1.0f)}}},
      // Settled at a side with nothing raised, the pan's LFO only moves on at its ticks: where
      // it stands when the pan leaves the side shows (a random waveform draws as it wraps).
      {"pan LFO under a pan settled at the right, then the pan inward",
       {{0, [](Rig& r) { r.settle(K_PAN, 1.0); }}, {0, set(K_PAN_LFO_AMT, 0.8f)}, {30, set(K_PAN, 0.6f)}}},
      {"random pan LFO under a pan settled at the left, then the pan inward",
       {{0, [](Rig& r) { r.settle(K_PAN, -1.0); }},
        {0, set(K_PAN_LFO_WF, 0.778f)},
        {0, set(K_PAN_LFO_PER, 0.0f)},
        {0, set(K_PAN_LFO_AMT, 0.9f)},
        {30, set(K_PAN, 0.3f)}}},
      {"feedback level LFO under the top level, then the level lower",
       {{1, set(K_FDBK_LVL, 1.0f)}, {2, set(K_FDBK_LVL_LFO_AMT, 0.6f)}, {12, set(K_FDBK_LVL, 0.5f)}}},
  };
  const auto in = driftling_test::noise(driftling_test::TICK_FRAMES, 13);
  const auto render = [&](const std::vector<Case::Change>& events, bool full_ticks) {
    return render_tick_case(events, in, [=](PhasedVoice& v) { v.set_full_ticks(full_ticks); });
  };
  driftling_test::expect_short_ticks_render_as_full(cases, render);
}

// A band-pass change starts at the level the last one ended at without working it out again, a
// Q that stands still skips its exponential and the first band-pass's prototype (mapped again
// alone), and the second band-pass takes the first's equations: under a moving frequency, with the width, the gain or the band-pass switch
// changing on the way, the voice renders as the whole path.
TEST(PhasedVoice, ABandPassChangeReusingTheLastLevelRendersAsTheWholePath) {
  enum { K_FREQ_LFO_PER = 24, K_FREQ_LFO_AMT = 25 };
  using Case = driftling_test::TickCase<Rig>;
  using Action = std::function<void(Rig&)>;
  const auto set = [](int k, float norm) { return Action([=](Rig& r) { r.param(k).set_val_norm(norm); }); };
  const std::vector<Case> cases = {
      {"frequency LFO", {{3, set(K_FREQ_LFO_AMT, 0.6f)}}},
      {"fast frequency LFO", {{2, set(K_FREQ_LFO_PER, 0.0f)}, {3, set(K_FREQ_LFO_AMT, 1.0f)}}},
      {"frequency LFO, then the width", {{3, set(K_FREQ_LFO_AMT, 0.6f)}, {12, set(K_BW, 0.8f)}}},
      // The band-pass's own mapping at the ends of its range: the frequency swung against its
      // limits at the narrowest band (Q 10) and the widest one still on (Q 0.115), and at a rate
      // whose half the top frequency exceeds.
      {"frequency LFO at the top, narrowest",
       {{1, set(K_BW, 1.0f)}, {2, set(K_FREQ, 1.0f)}, {3, set(K_FREQ_LFO_AMT, 1.0f)}}},
      {"frequency LFO at the bottom, widest",
       {{1, set(K_BW, 0.03f)}, {2, set(K_FREQ, 0.0f)}, {3, set(K_FREQ_LFO_AMT, 1.0f)}}},
      {"frequency LFO at the top, low rate",
       {{1, Action([](Rig& r) { r.voice.set_sample_freq(8000); })}, {2, set(K_FREQ, 1.0f)},
        {3, set(K_FREQ_LFO_AMT, 1.0f)}}},
      // The rate's redesign of both band-passes, then the moving frequency's of the first alone.
      {"frequency LFO, then the rate",
       {{3, set(K_FREQ_LFO_AMT, 0.6f)}, {12, Action([](Rig& r) { r.voice.set_sample_freq(48000); })}}},
      {"frequency LFO, then the gain", {{3, set(K_FREQ_LFO_AMT, 0.6f)}, {12, set(K_GAIN, 0.3f)}}},
      {"frequency LFO, band-pass off and on",
       {{3, set(K_FREQ_LFO_AMT, 0.6f)}, {10, set(K_BW, 0.0f)}, {16, set(K_BW, 0.5f)}}},
      {"frequency, twice", {{5, set(K_FREQ, 0.3f)}, {6, set(K_FREQ, 0.7f)}}},
      {"width and frequency", {{5, set(K_BW, 0.9f)}, {7, set(K_FREQ, 0.2f)}}},
      {"width wider, then narrower", {{5, set(K_BW, 0.8f)}, {9, set(K_BW, 0.3f)}}},
      // The gain moves while the band-pass stands: the next change starts at the new gain.
      {"frequency, the gain while it stands, frequency again",
       {{0, set(K_FREQ, 0.3f)}, {36, set(K_GAIN, 0.3f)}, {39, set(K_FREQ, 0.7f)}}},
  };
  const auto in = driftling_test::noise(driftling_test::TICK_FRAMES, 11);
  const auto render = [&](const std::vector<Case::Change>& events, bool full_blocks) {
    return render_tick_case(events, in, [=](PhasedVoice& v) { v.set_full_blocks(full_blocks); });
  };
  driftling_test::expect_short_ticks_render_as_full(cases, render);
}

// The mix takes the matrix as still, without its ramp, from the block after the one that ramped
// to it until it is worked out again: the pan, its LFO, the master volume, a clear, a silence
// and the rate change it; each renders as the whole path, which ramps at every block.
TEST(PhasedVoice, AMixThatKnowsItsMatrixStillRendersAsTheWholePath) {
  enum { K_PAN_LFO_PER = 2, K_PAN_LFO_AMT = 3 };
  const auto set = driftling_test::set_norm<Rig>;
  const std::vector<driftling_test::TickCase<Rig>> cases = {
      {"pan", {{5, set(K_PAN, 0.15f)}}},
      {"pan, twice", {{5, set(K_PAN, 0.9f)}, {6, set(K_PAN, 0.3f)}}},
      {"pan LFO on, then off", {{4, set(K_PAN_LFO_PER, 0.0f)}, {5, set(K_PAN_LFO_AMT, 0.8f)}, {20, set(K_PAN_LFO_AMT, 0.0f)}}},
      {"master volume, then the pan", {{5, [](Rig& r) { r.voice.set_master_vol(0.5f); }}, {9, set(K_PAN, 0.7f)}}},
      {"pan, then a clear", {{5, set(K_PAN, 0.2f)}, {9, [](Rig& r) { r.voice.clear_buffers(); }}}},
      {"pan, a silence, the pan again",
       {{5, set(K_PAN, 0.2f)}, {8, set(K_GAIN, 0.0f)}, {12, set(K_PAN, 0.8f)}, {16, set(K_GAIN, 0.5f)}}},
      {"pan, then the rate", {{5, set(K_PAN, 0.8f)}, {9, [](Rig& r) { r.voice.set_sample_freq(48000); }}}},
  };
  const auto in = driftling_test::noise(driftling_test::TICK_FRAMES, 17);
  const auto render = [&](const std::vector<driftling_test::TickCase<Rig>::Change>& events, bool full_blocks) {
    return render_tick_case(events, in, [=](PhasedVoice& v) { v.set_full_blocks(full_blocks); });
  };
  driftling_test::expect_short_ticks_render_as_full(cases, render);
}

// A held oscillator whose start stands still takes the cosine and sine of its last block's start
// again, and a rate that stands still keeps the rotator's step: under hold, with the manual
// phase moving now and then (its brown noise LFO, set by hand), a phase loaded, the hold let go
// and taken again, a clear and the rate, the voice renders as the whole path, which works both
// out at every block.
TEST(PhasedVoice, AHeldStartKeptFromBlockToBlockRendersAsTheWholePath) {
  enum { K_MAN_PH_LFO_AMT = 13, K_MAN_PH_LFO_WF = 14, BROWN_NOISE = 8 };
  using Case = driftling_test::TickCase<Rig>;
  using Action = std::function<void(Rig&)>;
  const auto set = [](int k, float norm) { return Action([=](Rig& r) { r.param(k).set_val_norm(norm); }); };
  const Case::Change hold{2, set(K_HOLD, 1.0f)};
  const Case::Change brown{3, [](Rig& r) {
                             r.param(K_MAN_PH_LFO_WF).set_val(BROWN_NOISE);
                             r.param(K_MAN_PH_LFO_AMT).set_val_norm(0.5f);
                           }};
  const std::vector<Case> cases = {
      {"hold", {hold}},
      {"hold, the manual phase by hand", {hold, {9, set(K_MAN_PH, 0.8f)}, {20, set(K_MAN_PH, 0.3f)}}},
      {"hold, brown noise manual phase LFO", {hold, brown}},
      {"hold, a phase loaded, then the same phase again",
       {hold, {9, [](Rig& r) { r.voice.set_osc_phase(2.0f); }}, {15, [](Rig& r) { r.voice.set_osc_phase(2.0f); }}}},
      {"hold let go and taken again", {hold, brown, {12, set(K_HOLD, 0.0f)}, {24, set(K_HOLD, 1.0f)}}},
      {"hold, then a clear", {hold, brown, {14, [](Rig& r) { r.voice.clear_buffers(); }}}},
      {"hold, then the rate", {hold, brown, {14, [](Rig& r) { r.voice.set_sample_freq(48000); }}}},
  };
  const auto in = driftling_test::noise(driftling_test::TICK_FRAMES, 19);
  const auto render = [&](const std::vector<Case::Change>& events, bool full_blocks) {
    return render_tick_case(events, in, [=](PhasedVoice& v) { v.set_full_blocks(full_blocks); });
  };
  driftling_test::expect_short_ticks_render_as_full(cases, render);
}

// A silent voice with its oscillator's rate settled takes a short block that only turns its
// phase, and once settled skips its tick as well: what it is told while silent shows once it
// wakes as with the whole path.
TEST(PhasedVoice, ASilentBlockTakenShortRendersAsTheWholePath) {
  enum { MUTE = 3, WAKE = 30, K_PAN_LFO_AMT = 3, K_PERIOD_LFO_AMT = 9, K_PERIOD_LFO = 1 };
  using Case = driftling_test::TickCase<Rig>;
  using Action = std::function<void(Rig&)>;
  const auto set = [](int k, float norm) { return Action([=](Rig& r) { r.param(k).set_val_norm(norm); }); };
  const std::vector<Case> cases = {
      {"period", {{12, set(K_PERIOD, 0.3f)}}},
      {"manual phase", {{12, set(K_MAN_PH, 0.8f)}}},
      {"hold on", {{12, set(K_HOLD, 1.0f)}}},
      {"hold on, then off", {{12, set(K_HOLD, 1.0f)}, {17, set(K_HOLD, 0.0f)}}},
      {"phase loaded under hold", {{12, set(K_HOLD, 1.0f)}, {14, [](Rig& r) { r.voice.set_osc_phase(2.0f); }}}},
      {"gain up, then down again", {{12, set(K_GAIN, 0.4f)}, {16, set(K_GAIN, 0.0f)}}},
      {"tempo",
       {{12,
         [](Rig& r) {
           r.dsp.set_tempo(90);
           r.voice.report_tempo_change();
           r.dsp.update_tempo_lfos();
         }}}},
      {"clear", {{12, [](Rig& r) { r.voice.clear_buffers(); }}}},
      {"rate", {{12, [](Rig& r) { r.voice.set_sample_freq(48000); }}}},
      {"master volume", {{12, [](Rig& r) { r.voice.set_master_vol(0.5f); }}}},
      {"pan", {{12, set(K_PAN, 0.15f)}}},
      {"feedback colour", {{12, set(K_FDBK_COL, 0.3f)}}},
      {"pan LFO on", {{12, set(K_PAN_LFO_AMT, 0.7f)}}},
      {"phase asked of a resting LFO, then its depth",
       {{12, [](Rig& r) { r.dsp.use_full_lfo(K_PERIOD_LFO).set_phase(0.25f); }}, {14, set(K_PERIOD_LFO_AMT, 0.5f)}}},
  };
  const auto in = driftling_test::noise(driftling_test::TICK_FRAMES, 5);
  // The voice muted, then woken.
  const auto render = [&](std::vector<Case::Change> events, bool full_blocks) {
    events.emplace_back(MUTE, [](Rig& r) { r.param(K_GAIN).set_val(0.0); });
    events.emplace_back(WAKE, [](Rig& r) { r.param(K_GAIN).set_val(0.5); });
    return render_tick_case(events, in, [=](PhasedVoice& v) { v.set_full_blocks(full_blocks); });
  };
  driftling_test::expect_short_ticks_render_as_full(cases, render);
}

// A running oscillator's start is turned on from the last block's by the step between them, the
// library's values taken again every few blocks: over long runs of equal blocks (the start far
// from 0 by their end) and through what changes the step (the rate, its LFO, the manual phase, a
// hold, a clear, the block's length), the voice renders as the whole path, which works the start
// out at every block.
TEST(PhasedVoice, ARunningStartTurnedFromBlockToBlockRendersAsTheWholePath) {
  enum { K_PERIOD_LFO_AMT = 9 };
  struct Run {
    long blk;
    long nbr_blocks;
    std::function<void(Rig&)> before;  // none: nothing changes
  };
  const auto set = [](int k, float norm) { return std::function<void(Rig&)>([=](Rig& r) { r.param(k).set_val_norm(norm); }); };
  const std::vector<Run> runs = {
      {8, 3000, set(K_PERIOD, 0.05f)},  // a fast rate: the start reaches thousands
      {64, 400, nullptr},
      {7, 1500, set(K_MAN_PH, 0.7f)},
      {7, 1500, set(K_PERIOD, 0.6f)},
      {33, 300, set(K_PERIOD_LFO_AMT, 0.4f)},
      {33, 300, set(K_PERIOD_LFO_AMT, 0.0f)},
      {1, 4000, set(K_HOLD, 1.0f)},
      {1, 4000, set(K_HOLD, 0.0f)},
      {256, 200, [](Rig& r) { r.voice.clear_buffers(); }},
      {5, 2000, [](Rig& r) { r.voice.set_sample_freq(48000); }},
  };
  const auto render = [&](bool full_blocks, long& turns) {
    Rig rig;
    rig.voice.set_full_blocks(full_blocks);
    rig.param(K_FDBK_LVL).set_val_norm(0.4f);
    rig.settle(K_GAIN, 0.5);
    std::vector<float> out;
    unsigned seed = 3;
    for (const Run& run : runs) {
      if (run.before) run.before(rig);
      const auto in = driftling_test::noise(run.blk * run.nbr_blocks, seed++);
      std::vector<float> l(in.size(), 0.0f), r(in.size(), 0.0f);
      const long turns_before = rig.voice.get_nbr_start_turns();
      for (long b = 0; b < run.nbr_blocks; ++b) {
        const std::size_t pos = std::size_t(b * run.blk);
        rig.render_block(&l[pos], &r[pos], &in[pos], run.blk);
      }
      // The library's values again after 80 turns at most, which the turns' error bound holds
      // for: at most 80 blocks in 81 turned.
      EXPECT_LE((rig.voice.get_nbr_start_turns() - turns_before) * 81, run.nbr_blocks * 80 + 80) << run.blk;
      out.insert(out.end(), l.begin(), l.end());
      out.insert(out.end(), r.begin(), r.end());
    }
    turns = rig.voice.get_nbr_start_turns();
    return out;
  };
  long turns_whole = 0;
  long turns = 0;
  const std::vector<float> whole = render(true, turns_whole);
  EXPECT_TRUE(render(false, turns) == whole);
  EXPECT_EQ(turns_whole, 0);
  // Most blocks of the runs that hold nothing still: the turns are what ran.
  EXPECT_GT(turns, 10000);
  double sum = 0;
  for (float v : whole) sum += double(v) * double(v);
  EXPECT_GT(sum, 1.0);
}

// A voice whose last block ran with nothing moving (no fade, no rate to take, the colour, the
// feedback level, the gain and the pan standing, the band-pass off) runs its next blocks without
// the looks until something is taken: each change that ends it (every parameter, the LFOs that
// move what the block reads, a silence and the fade back in, a Depth switch's fade, a phase
// loaded under hold, the tempo, the master volume, a clear, the rate) renders as the whole path,
// and the steady blocks come back after it.
TEST(PhasedVoice, ASteadyVoiceRendersAsTheWholePath) {
  enum { K_PAN_LFO_AMT = 3, K_PERIOD_LFO_AMT = 9, K_MAN_PH_LFO_AMT = 13, K_FDBK_LVL_LFO_AMT = 17, K_FDBK_COL_LFO_AMT = 21 };
  using Case = driftling_test::TickCase<Rig>;
  using Action = std::function<void(Rig&)>;
  const auto set = [](int k, float norm) { return Action([=](Rig& r) { r.param(k).set_val_norm(norm); }); };
  const std::vector<Case> cases = {
      {"gain", {{9, set(K_GAIN, 0.3f)}}},
      {"gain to silence and back", {{9, set(K_GAIN, 0.0f)}, {16, set(K_GAIN, 0.6f)}}},
      {"pan", {{9, set(K_PAN, 0.15f)}}},
      {"depth", {{9, set(K_DEPTH, 1.0f)}}},
      {"depth, twice", {{9, set(K_DEPTH, 2.0f)}, {10, set(K_DEPTH, 0.0f)}}},
      {"hold on, then off", {{9, set(K_HOLD, 1.0f)}, {20, set(K_HOLD, 0.0f)}}},
      {"period", {{9, set(K_PERIOD, 0.3f)}}},
      {"manual phase", {{9, set(K_MAN_PH, 0.8f)}}},
      {"feedback level", {{9, set(K_FDBK_LVL, 0.7f)}}},
      {"feedback colour", {{9, set(K_FDBK_COL, 0.3f)}}},
      {"band-pass on, then off", {{9, set(K_BW, 0.8f)}, {20, set(K_BW, 0.0f)}}},
      {"pan LFO on, then off", {{9, set(K_PAN_LFO_AMT, 0.7f)}, {25, set(K_PAN_LFO_AMT, 0.0f)}}},
      {"pan LFO under a pan held at the left", {{5, set(K_PAN, 0.0f)}, {9, set(K_PAN_LFO_AMT, 0.7f)}}},
      {"period LFO", {{9, set(K_PERIOD_LFO_AMT, 0.5f)}}},
      {"manual phase LFO", {{9, set(K_MAN_PH_LFO_AMT, 0.5f)}}},
      {"feedback level LFO", {{9, set(K_FDBK_LVL_LFO_AMT, 0.6f)}}},
      {"feedback colour LFO", {{9, set(K_FDBK_COL_LFO_AMT, 0.8f)}}},
      {"phase loaded under hold", {{5, set(K_HOLD, 1.0f)}, {12, [](Rig& r) { r.voice.set_osc_phase(2.0f); }}}},
      {"tempo",
       {{9,
         [](Rig& r) {
           r.dsp.set_tempo(90);
           r.voice.report_tempo_change();
           r.dsp.update_tempo_lfos();
         }}}},
      {"master volume", {{9, [](Rig& r) { r.voice.set_master_vol(0.5f); }}}},
      {"clear", {{9, [](Rig& r) { r.voice.clear_buffers(); }}}},
      {"rate", {{9, [](Rig& r) { r.voice.set_sample_freq(48000); }}}},
  };
  const auto in = driftling_test::noise(driftling_test::TICK_FRAMES, 23);
  long steady = 0;
  const auto render = [&](const std::vector<Case::Change>& events, bool full_blocks) {
    Rig rig;
    rig.param(K_FDBK_LVL).set_val_norm(0.4f);
    rig.param(K_FDBK_COL).set_val_norm(0.1f);
    rig.settle(K_GAIN, 0.5);
    rig.voice.set_full_blocks(full_blocks);
    const long before = rig.voice.get_nbr_steady_blocks();
    std::vector<float> l(in.size(), 0.0f), r(in.size(), 0.0f);
    const long len = driftling_test::run_ticks(rig, events, [&](long pos, long n) {
      rig.render_block(&l[std::size_t(pos)], &r[std::size_t(pos)], &in[std::size_t(pos)], n);
    });
    const long ran = rig.voice.get_nbr_steady_blocks() - before;
    if (full_blocks) {
      EXPECT_EQ(ran, 0);
    } else {
      steady = ran;
    }
    l.resize(std::size_t(len));
    l.insert(l.end(), r.begin(), r.begin() + len);
    return l;
  };
  driftling_test::expect_short_ticks_render_as_full(cases, render);
  // Without a change, every block after the first is steady.
  EXPECT_EQ(steady, driftling_test::TICK_BLOCKS - 1);
}

// A run of blocks of one length, and what is changed before it (nothing where it is empty).
struct SteadyRun {
  long blk;
  long nbr_blocks;
  std::function<void(Rig&)> before;
};

// The runs one after the other on a voice that setup makes ready, on noise seeded from seed on (a
// seed a run), through the whole path and through the steady one: both render the same bits and
// are not silent, the whole path runs no steady block and the steady one more than min_steady.
// What sets parameter k to norm (normalised) before a run.
std::function<void(Rig&)> set_norm(int k, float norm) {
  return [=](Rig& r) { r.param(k).set_val_norm(norm); };
}

void expect_steady_runs_render_as_whole(const std::vector<SteadyRun>& runs, const std::function<void(Rig&)>& setup,
                                        unsigned seed, long min_steady) {
  const auto render = [&](bool full_blocks, long& steady) {
    Rig rig;
    setup(rig);
    rig.voice.set_full_blocks(full_blocks);
    const long before = rig.voice.get_nbr_steady_blocks();
    std::vector<float> out;
    unsigned run_seed = seed;
    for (const SteadyRun& run : runs) {
      if (run.before) run.before(rig);
      const auto in = driftling_test::noise(run.blk * run.nbr_blocks, run_seed++);
      std::vector<float> l(in.size(), 0.0f), r(in.size(), 0.0f);
      for (long b = 0; b < run.nbr_blocks; ++b) {
        const std::size_t pos = std::size_t(b * run.blk);
        rig.render_block(&l[pos], &r[pos], &in[pos], run.blk);
      }
      out.insert(out.end(), l.begin(), l.end());
      out.insert(out.end(), r.begin(), r.end());
    }
    steady = rig.voice.get_nbr_steady_blocks() - before;
    return out;
  };
  long steady_whole = 0;
  long steady = 0;
  const std::vector<float> whole = render(true, steady_whole);
  const std::vector<float> fast = render(false, steady);
  ASSERT_EQ(fast.size(), whole.size());
  for (std::size_t i = 0; i < whole.size(); ++i) ASSERT_EQ(fast[i], whole[i]) << i;
  EXPECT_EQ(steady_whole, 0);
  EXPECT_GT(steady, min_steady);
  double sum = 0;
  for (float v : whole) sum += double(v) * double(v);
  EXPECT_GT(sum, 1.0);
}

// A manual phase that stands under its LFO (a noise LFO between its draws) leaves a steady voice
// steady, held or running, and each draw that moves it ends the steady blocks: under the LFO's
// depth, period and waveform changed, the manual phase set by hand, the hold let go and taken
// again and the LFO switched off, the voice renders as the whole path, steady between the draws.
TEST(PhasedVoice, AManualPhaseStandingUnderItsLfoKeepsTheVoiceSteadyAndRendersAsTheWholePath) {
  enum { K_MAN_PH_LFO_PER = 12, K_MAN_PH_LFO_AMT = 13, K_MAN_PH_LFO_WF = 14, BROWN_NOISE = 8, SINE = 0 };
  const auto wf = [](double w) { return std::function<void(Rig&)>([=](Rig& r) { r.param(K_MAN_PH_LFO_WF).set_val(w); }); };
  const std::vector<SteadyRun> runs = {
      {8, 400, [](Rig& r) {
         r.param(K_HOLD).set_val_norm(1.0f);
         r.param(K_MAN_PH_LFO_WF).set_val(BROWN_NOISE);
         r.param(K_MAN_PH_LFO_AMT).set_val_norm(0.25f);
       }},
      {8, 200, set_norm(K_MAN_PH_LFO_AMT, 0.8f)},
      {5, 300, set_norm(K_MAN_PH_LFO_PER, 0.0f)},
      {8, 200, set_norm(K_MAN_PH, 0.7f)},
      {7, 100, wf(SINE)},  // moves at every block
      {8, 200, wf(BROWN_NOISE)},
      {8, 300, set_norm(K_HOLD, 0.0f)},
      {1, 600, set_norm(K_HOLD, 1.0f)},
      {33, 60, set_norm(K_MAN_PH_LFO_PER, 0.6f)},
      {8, 200, set_norm(K_MAN_PH_LFO_AMT, 0.0f)},
  };
  const auto setup = [](Rig& r) {
    r.param(K_FDBK_LVL).set_val_norm(0.6f);
    r.settle(K_GAIN, 0.5);
  };
  // A draw every 256 frames moves the phase: most blocks of the runs fall between two.
  expect_steady_runs_render_as_whole(runs, setup, 31, 1500);
}

// A feedback level moving under its LFO to levels that stand keeps a steady voice steady, each
// block ramping the level as the whole path does: under the LFO's depth, period and waveform
// changed, the level at its top (the LFO clamped), set by hand, beside a pan's and a period's LFO,
// a clear, a rate and the LFO switched off, the voice renders as the whole path, bit for bit.
TEST(PhasedVoice, AFeedbackLevelMovingUnderItsLfoKeepsTheVoiceSteadyAndRendersAsTheWholePath) {
  enum { K_PAN_LFO_AMT = 3, K_PERIOD_LFO_AMT = 9, K_FDBK_LVL_LFO_PER = 16, K_FDBK_LVL_LFO_AMT = 17, K_FDBK_LVL_LFO_WF = 18 };
  const std::vector<SteadyRun> runs = {
      {8, 400, set_norm(K_FDBK_LVL_LFO_AMT, 0.3f)},
      {8, 300, set_norm(K_FDBK_LVL_LFO_PER, 0.1f)},
      {5, 300, set_norm(K_FDBK_LVL_LFO_WF, 0.2f)},
      {7, 300, set_norm(K_FDBK_LVL_LFO_WF, 0.6f)},
      {8, 300, set_norm(K_FDBK_LVL, 1.0f)},  // clamped at the top for half the LFO's swing
      {8, 300, set_norm(K_FDBK_LVL, 0.5f)},
      {1, 600, set_norm(K_FDBK_LVL_LFO_AMT, 0.9f)},
      {33, 60, set_norm(K_PAN_LFO_AMT, 0.5f)},
      {8, 200, set_norm(K_PAN_LFO_AMT, 0.0f)},
      {8, 200, set_norm(K_PERIOD_LFO_AMT, 0.4f)},
      {8, 200, set_norm(K_PERIOD_LFO_AMT, 0.0f)},
      {64, 50, [](Rig& r) { r.voice.clear_buffers(); }},
      {8, 300, [](Rig& r) { r.voice.set_sample_freq(48000); }},
      {256, 20, nullptr},
      {8, 200, set_norm(K_FDBK_LVL_LFO_AMT, 0.0f)},
  };
  const auto setup = [](Rig& r) {
    r.param(K_FDBK_LVL).set_val_norm(0.6f);
    r.param(K_FDBK_COL).set_val_norm(0.2f);
    r.settle(K_GAIN, 0.5);
  };
  // Every block under the moving level alone is steady: all but those of the pan's and the
  // period's LFOs and the few after each change.
  expect_steady_runs_render_as_whole(runs, setup, 41, 3000);
}

// A band-pass on, standing or swept by its LFO, keeps a steady voice steady, its blocks shaped
// by the band-pass as on the whole path: under the frequency LFO's depth, period and waveform
// changed, the width and the gain set, a feedback level's LFO and a pan's beside it, blocks of 1
// to 256 (several of the band-pass's chunks), the band-pass switched off and on, a clear and a
// rate, the voice renders as the whole path, bit for bit.
TEST(PhasedVoice, ABandPassOnKeepsTheVoiceSteadyAndRendersAsTheWholePath) {
  enum { K_PAN_LFO_AMT = 3, K_FDBK_LVL_LFO_AMT = 17, K_FREQ_LFO_PER = 24, K_FREQ_LFO_AMT = 25, K_FREQ_LFO_WF = 26 };
  const std::vector<SteadyRun> runs = {
      {8, 300, set_norm(K_BW, 0.5f)},
      {8, 400, set_norm(K_FREQ_LFO_AMT, 0.6f)},
      {5, 300, set_norm(K_FREQ_LFO_PER, 0.0f)},
      {7, 300, set_norm(K_FREQ_LFO_WF, 0.5f)},
      {8, 300, set_norm(K_BW, 0.9f)},
      {8, 300, set_norm(K_GAIN, 0.3f)},
      {8, 300, set_norm(K_FDBK_LVL_LFO_AMT, 0.4f)},
      {256, 20, nullptr},
      {1, 600, set_norm(K_FDBK_LVL_LFO_AMT, 0.0f)},
      {33, 60, set_norm(K_PAN_LFO_AMT, 0.5f)},
      {8, 200, set_norm(K_PAN_LFO_AMT, 0.0f)},
      {8, 300, set_norm(K_BW, 0.0f)},
      {8, 300, set_norm(K_BW, 0.6f)},
      {64, 50, [](Rig& r) { r.voice.clear_buffers(); }},
      {8, 300, [](Rig& r) { r.voice.set_sample_freq(48000); }},
      {8, 200, set_norm(K_FREQ_LFO_AMT, 0.0f)},
  };
  const auto setup = [](Rig& r) {
    r.param(K_FDBK_LVL).set_val_norm(0.6f);
    r.param(K_FDBK_COL).set_val_norm(0.2f);
    r.settle(K_GAIN, 0.5);
  };
  // Every block under the band-pass on, still or swept, is steady: all but those of the pan's
  // LFO, of the switch's fade and the few after each change.
  expect_steady_runs_render_as_whole(runs, setup, 51, 3500);
}

// Two voices on one scratch (as the DSP object's four) at one rate take each other's starts:
// each renders what its whole path renders alone, through a rate they share, a manual phase that
// parts them, the first one silent and back (the second then turning its own starts again), a
// hold, a phase loaded and a clear.
TEST(PhasedVoice, VoicesThatShareTheirStartsRenderAsTheirWholePaths) {
  const auto set = driftling_test::set_pair_param;
  const std::vector<driftling_test::PairRun> runs = {
      {8, 600, set(1, K_GAIN, 0.8f)},
      {7, 400, set(0, K_FDBK_LVL, 0.5f)},
      {64, 60, set(1, K_MAN_PH, 0.3f)},
      {8, 300, set(1, K_MAN_PH, 0.5f)},
      {8, 200, set(0, K_GAIN, 0.0f)},
      {8, 300, set(0, K_GAIN, 0.6f)},
      {5, 400, set(1, K_HOLD, 1.0f)},
      {5, 400, set(0, K_HOLD, 1.0f)},
      {16, 100, [](rezi::test::StubDsp* const*, PhasedVoice* const v[2]) { v[1]->set_osc_phase(2.0f); }},
      {16, 100, set(1, K_HOLD, 0.0f)},
      {33, 100, set(0, K_HOLD, 0.0f)},
      {8, 300, [](rezi::test::StubDsp* const*, PhasedVoice* const v[2]) {
         v[0]->clear_buffers();
         v[1]->clear_buffers();
       }},
  };
  long turns_whole[2] = {};
  long turns[2] = {};
  driftling_test::expect_pair_renders_as_alone(runs, 21, nullptr, &PhasedVoice::get_nbr_start_turns, turns_whole, turns);
  // The first turns its starts, the second mostly takes them.
  EXPECT_GT(turns[0], 1500);
  EXPECT_LT(turns[1], turns[0] / 2);
}

}  // namespace
