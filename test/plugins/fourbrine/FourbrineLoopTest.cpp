// The multi-band effect's block loop through rezi::DspInterface: sub-blocks and MIDI cuts,
// master volume, tempo and sample rate, host buffers, meters, and no allocation while rendering.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "FourbrineRig.h"
#include "fourbrine/FullFourbParamBase.h"
#include "rezi/ModSrc.h"
#include "support/AllocCounter.h"
#include "support/NonFiniteState.h"

namespace {

using fourbrine::FourbMidiModFiltersMgr;
using fourbrine::FullFourbParamBase;
using fourbrine::test::FourbRig;
using fourbrine::test::Stereo;
using fourbrine::test::noise;

std::vector<long> sub_blocks(const FourbRig& rig) {
  std::vector<long> v;
  for (int i = 0; i < rig.owner->get_nbr_sub_blocks(); ++i) v.push_back(rig.owner->get_sub_block_len(i));
  return v;
}

float midi_pitch(const FourbRig& rig) {
  return rig.owner->use_midi_filters_mgr().use_filter_channel(FourbMidiModFiltersMgr::FILTER_PITCH).get_src()->get_val();
}

// Cosines of one period of 64 frames (689 Hz at 44.1 kHz): every sub-block starts on a peak.
// The distortion stage's 10 Hz high-pass takes DC out, so levels are measured on tones.
Stereo tone(long n, float amp_l, float amp_r) {
  Stereo s(n);
  for (long i = 0; i < n; ++i) {
    const float c = float(std::cos(2 * M_PI * double(i) / 64.0));
    s.l[std::size_t(i)] = amp_l * c;
    s.r[std::size_t(i)] = amp_r * c;
  }
  return s;
}

// The largest magnitude within the window of 64 frames.
float window_peak(const std::vector<float>& x, long w) {
  float p = 0;
  for (long i = 64 * w; i < 64 * (w + 1); ++i) p = std::max(p, std::fabs(x[std::size_t(i)]));
  return p;
}

// Index of the largest magnitude of the channel.
long peak_pos(const std::vector<float>& x) {
  long best = 0;
  for (long i = 1; i < long(x.size()); ++i) {
    if (std::fabs(x[std::size_t(i)]) > std::fabs(x[std::size_t(best)])) best = i;
  }
  return best;
}

// Renders in, the same on both channels, into l and r.
void render_on_both(FourbRig& rig, const std::vector<float>& in, std::vector<float>& l, std::vector<float>& r) {
  Stereo x(0);
  x.l = in;
  x.r = in;
  const Stereo out = rig.render(x);
  l = out.l;
  r = out.r;
}

TEST(FourbrineLoop, HostBlocksAreCutIntoSubBlocksAtMidiStamps) {
  const struct {
    long frames;
    long stamp;  // of a note-on of key 72; none when below -100
    std::vector<long> expected;
  } cases[] = {
      {200, -1000, {64, 64, 64, 8}}, {0, -1000, {0}},  {64, 10, {10, 54}}, {64, 0, {64}},
      {64, -5, {64}},                {64, 100, {64}}, {130, 70, {64, 6, 60}},
  };
  for (const auto& c : cases) {
    FourbRig rig;
    Stereo buf(256);
    rig.process(buf, buf, 64);
    if (c.stamp > -100) {
      rig.owner->do_set_time_stamp(c.stamp);
      rig.owner->do_send_midi_note_on(0, 72, 72, 0, 1.0f, true);
    }
    rig.process(buf, buf, c.frames);
    EXPECT_EQ(sub_blocks(rig), c.expected) << c.frames << " " << c.stamp;
    // Every event is dispatched by the end of its block, late ones after the last sub-block.
    EXPECT_FLOAT_EQ(midi_pitch(rig), c.stamp > -100 ? 0.25f : 0.0f) << c.frames << " " << c.stamp;
    // The next block counts its stamps from its own start again.
    rig.owner->do_set_time_stamp(10);
    rig.owner->do_send_midi_note_on(0, 60, 60, 0, 1.0f, true);
    rig.process(buf, buf, 64);
    EXPECT_EQ(sub_blocks(rig), (std::vector<long>{10, 54})) << c.frames << " " << c.stamp;
  }
}

TEST(FourbrineLoop, FirstOutputFadesInFromSilence) {
  FourbRig rig;
  const Stereo out = rig.render(tone(2048, 0.5f, 0.5f), 64);
  const float steady = window_peak(out.l, 31);
  EXPECT_GT(steady, 0.4f);
  EXPECT_LT(window_peak(out.l, 0), 0.1f * steady);
  for (long w = 0; w < 3; ++w) EXPECT_LT(window_peak(out.l, w), window_peak(out.l, w + 1)) << w;
  EXPECT_LT(window_peak(out.l, 3), steady);
  for (long w = 6; w < 32; ++w) EXPECT_NEAR(window_peak(out.l, w), steady, 1e-3f * steady) << w;
}

TEST(FourbrineLoop, MasterVolumeRampsOver256FramesAndChangesWaitForTheRamp) {
  FourbRig rig, ref;
  const Stereo warm = tone(2048, 0.5f, 0.5f);
  rig.render(warm, 64);
  ref.render(warm, 64);
  const Stereo in = tone(1024, 0.5f, 0.5f);
  const Stereo want = ref.render(in, 64);
  const int master = fourbrine::FourbrineDsp::Param_MASTER_VOL;
  rig.param(master).set_val(0.0);
  Stereo head(64);
  rig.process(head, in, 64);
  rig.param(master).set_val(1.0);  // during the ramp: taken when it ends
  Stereo tail(1024);
  float* dst[2] = {tail.l.data() + 64, tail.r.data() + 64};
  const float* src[2] = {in.l.data() + 64, in.r.data() + 64};
  for (long pos = 0; pos < 1024 - 64; pos += 64) {
    float* d[2] = {dst[0] + pos, dst[1] + pos};
    const float* x[2] = {src[0] + pos, src[1] + pos};
    rig.dsp.do_process_replacing(d, x, 64, false);
  }
  std::copy(head.l.begin(), head.l.end(), tail.l.begin());
  const struct {
    long frame;
    float gain;
  } cases[] = {{0, 1.0f}, {64, 0.75f}, {128, 0.5f}, {192, 0.25f}, {256, 0.0f}, {384, 0.5f}, {512, 1.0f}, {960, 1.0f}};
  for (const auto& c : cases) {
    ASSERT_GT(std::fabs(want.l[std::size_t(c.frame)]), 0.3f) << c.frame;
    EXPECT_NEAR(tail.l[std::size_t(c.frame)] / want.l[std::size_t(c.frame)], c.gain, 1e-3f) << c.frame;
  }
}

TEST(FourbrineLoop, AHostResetDuringAMasterRampRestartsItsCount) {
  FourbRig rig, ref;
  rig.render(tone(2048, 0.5f, 0.5f), 64);
  ref.render(tone(2048, 0.5f, 0.5f), 64);
  rig.param(fourbrine::FourbrineDsp::Param_MASTER_VOL).set_val(0.0);
  rig.render(tone(128, 0.5f, 0.5f), 64);  // half way down
  ref.render(tone(128, 0.5f, 0.5f), 64);
  rig.dsp.clear_buffers();
  ref.dsp.clear_buffers();
  // Both fade in from the clear; the master ramp counts 256 frames again from its start.
  const Stereo out = rig.render(tone(512, 0.5f, 0.5f), 64);
  const Stereo want = ref.render(tone(512, 0.5f, 0.5f), 64);
  const struct {
    long frame;
    float gain;
  } cases[] = {{64, 0.75f}, {128, 0.5f}, {192, 0.25f}, {256, 0.0f}, {448, 0.0f}};
  for (const auto& c : cases) {
    ASSERT_GT(std::fabs(want.l[std::size_t(c.frame)]), 0.05f) << c.frame;
    EXPECT_NEAR(out.l[std::size_t(c.frame)] / want.l[std::size_t(c.frame)], c.gain, 2e-3f) << c.frame;
  }
}

TEST(FourbrineLoop, TempoFoldsIntoSixtyToTwoHundredForty) {
  FourbRig rig;
  const struct {
    float bpm;
    double expected;
  } cases[] = {{50, 100},
               {30, 60},
               {250, 125},
               {500, 125},
               {480, 240},
               {240, 240},
               {0, 240},
               {-10, 240},
               {std::numeric_limits<float>::quiet_NaN(), 240},
               {std::numeric_limits<float>::infinity(), 240},
               {-std::numeric_limits<float>::infinity(), 240}};
  for (const auto& c : cases) {
    rig.dsp.set_tempo(c.bpm);
    EXPECT_NEAR(rig.param(0).get_val(), c.expected, 1e-3) << c.bpm;
  }
}

TEST(FourbrineLoop, SampleRateOutsideTheRangeOrWithoutMemoryIsRefused) {
  FourbRig rig;
  rig.dsp.set_tempo(240);
  rig.param(167).set_val(0.0625);  // band 1: a sixteenth of a beat, 15.625 ms
  const auto lag = [&]() {
    rig.dsp.clear_buffers();
    Stereo in(4096);
    in.l[0] = in.r[0] = 1.0f;
    return peak_pos(rig.render(in, 256).l);
  };
  EXPECT_NEAR(lag(), 689, 4);
  const struct {
    float fs;
    float kept;
  } cases[] = {{11025, 11025},
               {11024, 11025},
               {384001, 11025},
               {0, 11025},
               {std::numeric_limits<float>::quiet_NaN(), 11025},
               {384000, 384000},
               {44100, 44100}};
  for (const auto& c : cases) {
    rig.dsp.set_sample_freq(c.fs);
    EXPECT_EQ(rig.owner->get_sample_freq(), c.kept) << c.fs;
  }
  EXPECT_NEAR(lag(), 689, 4);
  {
    zolt::test::AllocFailer fail(1);
    rig.dsp.set_sample_freq(96000);
  }
  EXPECT_EQ(rig.owner->get_sample_freq(), 44100.0f);
  EXPECT_NEAR(lag(), 689, 4);
  rig.dsp.set_sample_freq(11025);
  EXPECT_NEAR(lag(), 172, 4);
}

TEST(FourbrineLoop, MixAddsAndReplacingOverwrites) {
  const Stereo in = noise(3000, 1);
  FourbRig a, b;
  const Stereo ref = a.render(in, 300);
  const Stereo mixed = b.render(in, 300, true, Stereo(in.size(), 0.5f));
  double e = 0;
  for (long i = 0; i < in.size(); ++i) {
    e = std::max(e, double(std::fabs(mixed.l[std::size_t(i)] - 0.5f - ref.l[std::size_t(i)])));
    e = std::max(e, double(std::fabs(mixed.r[std::size_t(i)] - 0.5f - ref.r[std::size_t(i)])));
  }
  EXPECT_LT(e, 1e-6);
  EXPECT_GT(fourbrine::test::rms(ref.l, 1000, 3000), 0.05);
}

TEST(FourbrineLoop, UnalignedHostBuffersGiveTheAlignedResult) {
  const Stereo in = noise(2001, 2);
  FourbRig a, b;
  const Stereo ref = a.render(in, 200);
  Stereo in_off(in.size() + 1), out_off(in.size() + 1);
  std::copy(in.l.begin(), in.l.end(), in_off.l.begin() + 1);
  std::copy(in.r.begin(), in.r.end(), in_off.r.begin() + 1);
  for (long pos = 0; pos < in.size(); pos += 200) {
    const long m = std::min(200L, in.size() - pos);
    float* dst[2] = {&out_off.l[std::size_t(pos + 1)], &out_off.r[std::size_t(pos + 1)]};
    const float* src[2] = {&in_off.l[std::size_t(pos + 1)], &in_off.r[std::size_t(pos + 1)]};
    b.dsp.do_process_replacing(dst, src, m, false);
  }
  for (long i = 0; i < in.size(); ++i) {
    ASSERT_EQ(out_off.l[std::size_t(i + 1)], ref.l[std::size_t(i)]) << i;
    ASSERT_EQ(out_off.r[std::size_t(i + 1)], ref.r[std::size_t(i)]) << i;
  }
}

TEST(FourbrineLoop, ProcessModeAndConnectionsShapeTheOutput) {
  const struct {
    bool right_in;
    bool right_out;
    float mode_norm;
    float out_l;
    float out_r;  // below -5: the right output must stay untouched
  } cases[] = {
      {true, true, 0.5f, 0.5f, 0.1f},     // stereo
      {true, true, 0.0f, 0.3f, 0.3f},     // mono processing of a stereo input, panned centre
      {false, true, 0.5f, 0.5f, 0.5f},    // mono input, both outputs
      {true, false, 0.5f, 0.3f, -10.0f},  // mono output: channel 1 left alone
  };
  // The band's path (4 kHz low-pass, distortion off) passes the tone at a gain g near 1; the
  // first case measures it on the left channel alone.
  float g = 0;
  for (const auto& c : cases) {
    FourbRig rig(c.right_in, c.right_out);
    rig.param(5).set_val_norm(c.mode_norm);
    rig.owner->activate_signal_detection(true);
    const Stereo out = rig.render(tone(2048, 0.5f, 0.1f), 512, false, Stereo(2048, 7.0f));
    if (g == 0) g = window_peak(out.l, 31) / c.out_l;
    ASSERT_GT(g, 0.8f);
    const float tol = 0.005f;
    EXPECT_NEAR(window_peak(out.l, 31) / g, c.out_l, tol) << c.mode_norm << c.right_in << c.right_out;
    if (c.out_r < -5) {
      for (float v : out.r) ASSERT_EQ(v, 7.0f);
      EXPECT_EQ(rig.owner->get_peak_output(1), rig.owner->get_peak_output(0));
    } else {
      EXPECT_NEAR(window_peak(out.r, 31) / g, c.out_r, tol) << c.mode_norm << c.right_in << c.right_out;
      EXPECT_NEAR(rig.owner->get_peak_output(1) / g, c.out_r, tol);
    }
    EXPECT_NEAR(rig.owner->get_peak_output(0) / g, c.out_l, tol);
  }
}

// With the pairs in series and bands 1 and 2 parallel, bands 3 and 4 hear the sum of bands 1
// and 2. Band 1 passes a tone burst at once, band 2 some 2,205 frames later; neither reaches the
// output itself, band 3 (no delay) alone does: both copies come out of it at the same level.
// A routing that stops band 3's input after one of the two sources leaves one window silent
// (below -40 dB: band 2's delay starts from 0 and cross-fades to its time in the first frames).
TEST(FourbrineLoop, BandsAfterASerialPairsSumHearBothParallelBands) {
  const struct {
    bool mute_1;
    bool mute_2;
    bool early;  // band 1's copy expected
    bool late;   // band 2's copy expected
  } cases[] = {{false, false, true, true}, {true, false, false, true}, {false, true, true, false},
               {true, true, true, false}};  // both off: band 1 passes the input on
  for (const auto& c : cases) {
    FourbRig rig;
    rig.param(fourbrine::FourbrineDsp::Param_SERIAL_12_34).set_val(1.0);
    const double gain[4] = {0, 0, 1, 0};
    for (int b = 0; b < 4; ++b) rig.param(7 + 31 * b).set_val(gain[b]);
    rig.param(6).set_val(c.mute_1 ? 1.0 : 0.0);
    rig.param(6 + 31).set_val(c.mute_2 ? 1.0 : 0.0);
    rig.param(167 + 15).set_val(0.1);  // 0.1 beat at 120 BPM: 2,205 frames
    Stereo in = tone(8192, 0.5f, 0.5f);
    for (long i = 1024; i < in.size(); ++i) in.l[std::size_t(i)] = in.r[std::size_t(i)] = 0;
    const Stereo out = rig.render(in, 512);
    const double early = fourbrine::test::rms(out.l, 512, 1024);
    const double late = fourbrine::test::rms(out.l, 2205 + 512, 2205 + 1024);
    const double tone_rms = 0.5 / std::sqrt(2.0);
    const auto msg = ::testing::Message() << "mute " << c.mute_1 << c.mute_2 << " early " << early << " late " << late;
    EXPECT_EQ(early > 0.5 * tone_rms, c.early) << msg;
    EXPECT_EQ(late > 0.5 * tone_rms, c.late) << msg;
    if (!c.early) {
      EXPECT_LT(early, 1e-2 * tone_rms) << msg;
    }
    if (!c.late) {
      EXPECT_LT(late, 1e-2 * tone_rms) << msg;
    }
    if (c.early && c.late) {
      EXPECT_NEAR(late / early, 1.0, 0.05) << msg;
    }
  }
}

// State gone non-finite (a NaN fed past the adapters' guard into the bands' delay lines,
// filters and distortion): cleared at the next sub-block, and the bands sound again.
// A cutoff changed in one band alone reaches that band's filters at the next sub-block: the
// bands' cutoffs fall one after the other (4 kHz to the bottom of the range), each taking its
// band's share of the tone away, until the four pass next to nothing of it.
TEST(FourbrineLoop, OneBandsCutoffAloneReachesItsFilter) {
  FourbRig rig;
  // All four bands heard, at 0 dB as band 1 is by default.
  const char* const gains[4] = {"B1 Gain", "B2 Gain", "B3 Gain", "B4 Gain"};
  for (int band = 1; band < 4; ++band) {
    ASSERT_EQ(rig.name(7 + 31 * band), gains[band]);
    rig.param(7 + 31 * band).set_val_norm(rig.param(7).get_val_norm());
  }
  const Stereo in = tone(4096, 0.5f, 0.5f);
  auto level = [&] {
    const Stereo out = rig.render(in, 64);
    return window_peak(out.l, 63);
  };
  const float start = level();
  ASSERT_GT(start, 0.1f);
  float last = start;
  for (int band = 0; band < 4; ++band) {
    const int frq = 245 + 46 * band;
    const char* const names[4] = {"B1 Flt Frq", "B2 Flt Frq", "B3 Flt Frq", "B4 Flt Frq"};
    ASSERT_EQ(rig.name(frq), names[band]);
    rig.param(frq).set_val_norm(0.0f);
    const float now = level();
    EXPECT_LT(now, last - 0.1f * start) << "band " << band + 1;
    last = now;
  }
  EXPECT_LT(last, 0.02f * start);
}

TEST(FourbrineLoop, ANonFiniteStateIsClearedAtTheNextSubBlock) {
  const auto render = [](const std::vector<float>& in, std::vector<float>& l, std::vector<float>& r) {
    FourbRig rig;
    render_on_both(rig, in, l, r);
  };
  zolt::test::expect_non_finite_state_cleared(render, dsptest::noise(88200, 5),
                                              fourbrine::FourbrineDsp::MAX_SUB_BLOCK);
}

// The same, the bad sample reaching only the second band of a stereo pair side by side (bands 3
// and 4 off): the first band's delay holds it back past the render's end, so nothing but the
// second band's own check can clear its state (its distortion would hold it silent).
TEST(FourbrineLoop, ANonFiniteStateInThePairsSecondBandAloneIsCleared) {
  const auto render = [](const std::vector<float>& in, std::vector<float>& l, std::vector<float>& r) {
    FourbRig rig;
    rig.dsp.set_tempo(240);
    rig.param(167).set_val(12.0);  // band 1: 12 beats at 240 bpm, 3 s
    ASSERT_EQ(rig.param(167).get_val(), 12.0);
    rig.param(6 + 31 * 2).set_val(1.0);
    rig.param(6 + 31 * 3).set_val(1.0);
    render_on_both(rig, in, l, r);
  };
  zolt::test::expect_non_finite_state_cleared(render, dsptest::noise(88200, 5),
                                              fourbrine::FourbrineDsp::MAX_SUB_BLOCK);
}

// The same with the four bands in series, each band's filter running in its distortion's pass:
// the bad sample reaches the filters' output there, with the distortions bypassed and driven.
TEST(FourbrineLoop, ANonFiniteStateInSerialBandsIsCleared) {
  for (const double level : {0.0, 0.4}) {
    SCOPED_TRACE(testing::Message() << "distortion level " << level);
    const auto render = [level](const std::vector<float>& in, std::vector<float>& l, std::vector<float>& r) {
      FourbRig rig;
      for (int p : {fourbrine::FourbrineDsp::Param_SERIAL_12_34, fourbrine::FourbrineDsp::Param_SERIAL_1_2,
                    fourbrine::FourbrineDsp::Param_SERIAL_3_4}) {
        rig.param(p).set_val(1.0);
      }
      for (int b = 0; b < 4; ++b) rig.param(443 + 45 * b).set_val(level);
      render_on_both(rig, in, l, r);
    };
    zolt::test::expect_non_finite_state_cleared(render, dsptest::noise(88200, 5),
                                                fourbrine::FourbrineDsp::MAX_SUB_BLOCK);
  }
}

// A band switched off beside one that runs, in each pair side by side: the band that runs still
// has its non-finite state cleared, and the off band's meters fall (they are fed silence while
// the editor shows them) and hold with the meters off, while the running band's stay up.
TEST(FourbrineLoop, ABandOffBesideARunningOneInAPair) {
  for (const int off : {1, 2}) {
    SCOPED_TRACE(testing::Message() << "band off " << off);
    const auto render = [off](const std::vector<float>& in, std::vector<float>& l, std::vector<float>& r) {
      FourbRig rig;
      rig.param(6 + 31 * off).set_val(1.0);
      render_on_both(rig, in, l, r);
    };
    zolt::test::expect_non_finite_state_cleared(render, dsptest::noise(88200, 5),
                                                fourbrine::FourbrineDsp::MAX_SUB_BLOCK);
    const int on = off ^ 1;
    FourbRig rig;
    rig.owner->activate_signal_detection(true);
    rig.render(noise(8192, 3), 64);
    const float lvl = rig.owner->get_rms_band(off, 0);
    ASSERT_GT(lvl, 0.05f);
    rig.param(6 + 31 * off).set_val(1.0);
    rig.render(noise(22050, 4), 64);
    const float fallen = rig.owner->get_rms_band(off, 1);
    EXPECT_LT(fallen, 0.25f * lvl);
    EXPECT_GT(rig.owner->get_rms_band(on, 0), 0.5f * lvl);
    rig.owner->activate_signal_detection(false);
    rig.render(noise(4096, 5), 64);
    EXPECT_EQ(rig.owner->get_rms_band(off, 1), fallen);
  }
}

TEST(FourbrineLoop, AllBandsOffIsSilent) {
  FourbRig rig;
  for (int b = 0; b < 4; ++b) rig.param(6 + 31 * b).set_val(1.0);
  const Stereo out = rig.render(noise(1024, 3), 128);
  for (long i = 0; i < out.size(); ++i) {
    ASSERT_EQ(out.l[std::size_t(i)], 0.0f) << i;
    ASSERT_EQ(out.r[std::size_t(i)], 0.0f) << i;
  }
}

TEST(FourbrineLoop, RenderingAllocatesNothing) {
  FourbRig rig;
  // Modulation on band 1's gain and cutoff, a second band, distortion, a delay.
  rig.param(7 + FullFourbParamBase::Index_LFO_DEPTH).set_val_norm(0.5f);
  rig.param(245 + FullFourbParamBase::Index_LFO_DEPTH).set_val_norm(0.7f);
  rig.param(245 + FullFourbParamBase::Index_ADSR_AMT).set_val_norm(0.8f);
  rig.param(245 + FullFourbParamBase::Index_EF_AMT).set_val_norm(0.9f);
  rig.param(38).set_val(0.5);
  rig.param(443).set_val(0.6);
  rig.param(182).set_val(0.25);
  rig.param(130).set_val(6);  // block 1 listens to MIDI pitch
  const Stereo in = noise(256, 4);
  Stereo out(256);
  rig.process(out, in, 256);
  zolt::test::AllocCounter count;
  for (int blk = 0; blk < 200; ++blk) {
    rig.owner->do_set_time_stamp(blk % 200);
    if (blk % 2 == 0) {
      rig.owner->do_send_midi_note_on(0, 48 + blk % 30, 0, 0, 0.8f, true);
    } else {
      rig.owner->do_send_midi_note_off(0, 48 + (blk - 1) % 30, 0);
    }
    rig.param(245).set_val_norm(float(blk % 10) * 0.1f);
    rig.param(1).set_val_norm(float(blk % 7) * 0.1f);
    if (blk == 100) rig.dsp.clear_buffers();
    rig.process(out, in, 256);
  }
  EXPECT_EQ(count.count(), 0);
}

}  // namespace
