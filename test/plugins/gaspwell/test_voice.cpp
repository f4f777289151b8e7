// One comb voice, rendered alone (its synth core lends it the channel groups and buffers).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <complex>
#include <cstring>
#include <iterator>
#include <limits>
#include <memory>
#include <random>
#include <type_traits>
#include <vector>

#include <xmmintrin.h>

#include "GaspwellTestSupport.h"
#include "dsp/BasicMixing.h"
#include "gaspwell/ComplexMath.h"
#include "gaspwell/FdbkFilterLanes.h"
#include "gaspwell/GainMixing.h"

using namespace gaspwell_test;

namespace {

struct Rig {
  std::unique_ptr<SynthCore> core = std::make_unique<SynthCore>();
  Voice& v = core->use_voice(0);

  explicit Rig(float fs = 44100, CombMode mode = CombMode_MIDI_MONO) {
    core->set_sample_freq(fs);
    core->set_nbr_chn(1);
    v.set_comb_mode(mode);
  }
  // The voice's own output for the input, in blocks of 64.
  std::vector<float> run(const std::vector<float>& in) {
    std::vector<float> out(in.size(), 0.0f);
    for (std::size_t p = 0; p < in.size(); p += 64) {
      const long n = long(std::min<std::size_t>(64, in.size() - p));
      float* d[2] = {&out[p], nullptr};
      const float* s[2] = {&in[p], nullptr};
      v.process_block(d, s, n);
    }
    return out;
  }
  long frames_until_inactive(long limit) {
    const std::vector<float> blk(64, 0.0f);
    long n = 0;
    while (v.is_active() && n < limit) {
      run(blk);
      n += 64;
    }
    return n;
  }
};

}  // namespace

TEST(GaspwellVoice, NoiseThroughTheCombPeaksAtTheNotesHarmonics) {
  for (bool neg : {false, true}) {
    Rig r;
    r.v.set_fdbk_amnt(0.9f);
    r.v.set_fdbk_filt_amnt(0);  // flat feedback path
    r.v.set_fdbk_polar(neg);
    r.v.set_note_on(0, 69, 69, 0, 1, true);
    EXPECT_FLOAT_EQ(r.v.get_cur_freq(), neg ? 880 : 440);
    const auto out = r.run(noise(16384));
    for (int k = 1; k <= 4; ++k) {
      const double on = band_power(out, 440.0 * k);
      const double off = band_power(out, 440.0 * (k + 0.5));
      const bool peak = !neg || (k % 2 == 1);
      if (peak) {
        EXPECT_GT(on, 10 * off) << "neg " << neg << " harmonic " << k;
      } else {
        EXPECT_LT(on, 0.2 * band_power(out, 440.0 * (k - 1))) << "neg " << neg << " harmonic " << k;
      }
    }
  }
}

TEST(GaspwellVoice, FeedbackAmountSetsGainAndInputCompensation) {
  Rig r;
  r.v.set_fdbk_amnt(1);
  r.v.set_note_on(0, 69, 69, 0, 1, true);
  EXPECT_FLOAT_EQ(r.v.get_cur_fdbk(), 0.999f);
  EXPECT_NEAR(r.v.get_cur_in_gain(), 0.134, 5e-4);
  r.v.set_fdbk_polar(true);
  EXPECT_FLOAT_EQ(r.v.get_cur_fdbk(), -0.999f);

  // No feedback: the input passes unchanged once the input gain has come up in the first block.
  Rig z;
  z.v.set_fdbk_amnt(0);
  z.v.set_note_on(0, 69, 69, 0, 1, true);
  EXPECT_EQ(z.v.get_cur_fdbk(), 0);
  EXPECT_EQ(z.v.get_cur_in_gain(), 1);
  const auto in = sine(300, 512, 0.5);
  const auto out = z.run(in);
  for (std::size_t i = 64; i < in.size(); ++i) ASSERT_NEAR(out[i], in[i], 1e-6) << i;
}

TEST(GaspwellVoice, FrequencyLimits) {
  struct Case {
    float fs;
    CombMode mode;
    float pitch_or_freq;
    float expected;
  };
  const Case cases[] = {{44100, CombMode_MIDI_MONO, 10, 20},        {44100, CombMode_MIDI_MONO, 127, 11025},
                        {96000, CombMode_MIDI_MONO, 127, 12543.85f}, {44100, CombMode_CLASSIC, 20000, 11025},
                        {96000, CombMode_CLASSIC, 20000, 20000},     {44100, CombMode_CLASSIC, 5, 20}};
  for (const Case& c : cases) {
    Rig r(c.fs, c.mode);
    r.v.set_fdbk_filt_amnt(0);  // a flat feedback path, which delays nothing
    r.v.set_comb_freq(c.mode == CombMode_CLASSIC ? c.pitch_or_freq : 440, 0);
    r.v.set_note_on(0, 60, c.mode == CombMode_CLASSIC ? 60 : c.pitch_or_freq, 0, 1, true);
    EXPECT_NEAR(r.v.get_cur_freq(), c.expected, 0.01) << c.fs << " " << c.pitch_or_freq;
    // The comb's delay is one period of that frequency (plus the interpolator's one sample).
    EXPECT_NEAR(r.v.use_comb(0).get_delay(), c.fs / c.expected + 1, 1e-2);
  }
}

TEST(GaspwellVoice, ReleaseLasts6615FramesAtEveryRate) {
  for (float fs : {44100.0f, 96000.0f, 384000.0f}) {
    Rig r(fs, CombMode_MIDI_POLY);
    r.v.set_note_on(0, 69, 69, 0, 1, true);
    r.run(noise(256));
    r.v.set_note_off(0);
    EXPECT_TRUE(r.v.is_active());
    const long n = r.frames_until_inactive(100000);
    EXPECT_GE(n, 6615) << fs;
    EXPECT_LT(n, 6615 + 64) << fs;
  }
}

TEST(GaspwellVoice, RefusedRateKeepsTheDelayLines) {
  Rig r(48000);
  const long len = r.v.use_comb(0).get_buf_len();
  for (float bad : {0.0f, 22050.0f, 1e6f, std::nanf("")}) {
    r.v.set_sample_freq(bad);
    EXPECT_EQ(r.v.use_comb(0).get_buf_len(), len) << bad;
    EXPECT_EQ(r.v.use_comb(0).get_sample_freq(), 48000) << bad;
  }
}

TEST(GaspwellVoice, FrequencyChangeGlidesOverOneBlock) {
  Rig r(44100, CombMode_CLASSIC);
  r.v.set_fdbk_filt_amnt(0);  // a flat feedback path, which delays nothing
  r.v.set_comb_freq(440, 0);
  r.v.set_note_on(0, 48, 48, 0, 1, true);
  const auto in = sine(100, 64 * 40, 0.3);
  const std::vector<float> a(in.begin(), in.begin() + 64 * 20);
  const std::vector<float> b(in.begin() + 64 * 20, in.begin() + 64 * 21);
  r.run(a);
  EXPECT_NEAR(r.v.use_comb(0).get_delay(), 44100.0 / 440 + 1, 1e-3);
  r.v.set_comb_freq(660, 0);
  // Before the block the comb still stands at the old delay; after it, at the new one.
  EXPECT_NEAR(r.v.use_comb(0).get_delay(), 44100.0 / 440 + 1, 1e-3);
  const auto out = r.run(b);
  EXPECT_NEAR(r.v.use_comb(0).get_delay(), 44100.0 / 660 + 1, 1e-3);
  for (std::size_t i = 1; i < out.size(); ++i) ASSERT_LT(std::fabs(out[i] - out[i - 1]), 0.2) << i;
}

TEST(GaspwellVoice, APolyNoteStartsWithEmptyCombs) {
  for (CombMode mode : {CombMode_MIDI_POLY, CombMode_MIDI_MONO}) {
    Rig r(44100, mode);
    r.v.set_fdbk_amnt(0.99f);
    r.v.set_note_on(0, 60, 60, 0, 1, true);
    r.run(noise(4096));
    r.v.deactivate();  // as the core does before it starts a voice again
    r.v.set_note_on(0, 60, 60, 0, 1, true);
    const auto out = r.run(std::vector<float>(1024, 0.0f));
    // "MIDI Poly" empties the delay lines and filters; the single comb of "MIDI Mono" rings on.
    if (mode == CombMode_MIDI_POLY) {
      EXPECT_LT(rms(out.data(), 1024), 1e-9);
    } else {
      EXPECT_GT(rms(out.data(), 1024), 0.01);
    }
  }
}

// A NaN that got into a comb (its delay line and feedback filters keep it for good) is gone
// after the voice's clear: the same note then rings finite again.
TEST(GaspwellVoice, AClearEmptiesCombsThatHoldANaN) {
  Rig r(44100, CombMode_MIDI_MONO);
  r.v.set_fdbk_amnt(0.9f);
  r.v.set_note_on(0, 60, 60, 0, 1, true);
  std::vector<float> in = sine(440, 4096);
  in[1000] = std::nanf("");
  const auto poisoned = r.run(in);
  ASSERT_FALSE(std::isfinite(poisoned.back()));
  r.v.clear_buffers();
  const auto out = r.run(sine(440, 4096));
  for (float x : out) ASSERT_TRUE(std::isfinite(x));
  EXPECT_GT(rms(out.data(), 4096), 0.01);
}

// The delay a sounding voice takes is worked out again only when what it depends on changed: each
// setting changed while the voice sounds must retune it as a voice started with that setting.
TEST(GaspwellVoice, ASettingChangedWhileSoundingRetunesAsAtTheNoteOn) {
  struct Case {
    const char* what;
    void (*apply)(Voice&);
  } cases[] = {
      {"feedback filter frequency", [](Voice& v) { v.set_fdbk_filt_freq(3000); }},
      {"feedback filter resonance", [](Voice& v) { v.set_fdbk_filt_reso(0.8f); }},
      {"feedback filter amount", [](Voice& v) { v.set_fdbk_filt_amnt(0.4f); }},
      {"feedback amount", [](Voice& v) { v.set_fdbk_amnt(0.5f); }},
      {"polarity", [](Voice& v) { v.set_fdbk_polar(true); }},
      {"octave", [](Voice& v) { v.set_comb_freq(440, 1); }},
      {"pitch bend",
       [](Voice& v) {
         v.use_group().set_pitch_bend(2);
         v.set_pitch_bend(2);
       }},
      {"rate", [](Voice& v) { v.set_sample_freq(48000); }},
  };
  const std::vector<float> blk(64 * 4, 0.0f);
  for (const Case& c : cases) {
    Rig changed;
    changed.v.set_note_on(0, 57, 57, 0, 1, true);
    changed.run(blk);
    const float before = changed.v.use_comb(0).get_freq();
    c.apply(changed.v);
    changed.run(blk);
    Rig fresh;
    c.apply(fresh.v);
    fresh.v.set_note_on(0, 57, 57, 0, 1, true);
    fresh.run(blk);
    EXPECT_NE(changed.v.use_comb(0).get_freq(), before) << c.what;
    EXPECT_EQ(changed.v.use_comb(0).get_freq(), fresh.v.use_comb(0).get_freq()) << c.what;
  }
}

// A feedback filter that moves block after block under a pitch that stands still finds the loop's
// delay from the points of the circle kept at its pitch: after every step the comb must ring
// where a voice started with all the settings so far rings, bit for bit, through a run of
// filter steps, then a pitch, a rate or a polarity change among them (each must take points of
// its own) and a resonance change. Catches kept points that outlive their pitch or differ from
// those worked out.
TEST(GaspwellVoice, AFilterMovingUnderAHeldPitchRetunesAsAtTheNoteOn) {
  using Step = void (*)(Voice&);
  const Step filt[] = {[](Voice& v) { v.set_fdbk_filt_freq(3000); }, [](Voice& v) { v.set_fdbk_filt_freq(3500); },
                       [](Voice& v) { v.set_fdbk_filt_freq(4200); }, [](Voice& v) { v.set_fdbk_filt_freq(2500); }};
  const Step moves[] = {[](Voice& v) { v.set_comb_freq(440, 1); }, [](Voice& v) { v.set_sample_freq(48000); },
                        [](Voice& v) { v.set_fdbk_polar(true); }, [](Voice& v) { v.set_fdbk_filt_reso(0.6f); }};
  std::vector<Step> steps;
  for (const Step m : moves) {
    steps.insert(steps.end(), std::begin(filt), std::end(filt));
    steps.push_back(m);
  }
  steps.insert(steps.end(), std::begin(filt), std::end(filt));
  const std::vector<float> blk(64 * 4, 0.0f);
  Rig moving;
  moving.v.set_note_on(0, 57, 57, 0, 1, true);
  moving.run(blk);
  for (std::size_t k = 0; k < steps.size(); ++k) {
    const float before = moving.v.use_comb(0).get_freq();
    steps[k](moving.v);
    moving.run(blk);
    Rig fresh;
    for (std::size_t j = 0; j <= k; ++j) steps[j](fresh.v);
    fresh.v.set_note_on(0, 57, 57, 0, 1, true);
    fresh.run(blk);
    EXPECT_NE(moving.v.use_comb(0).get_freq(), before) << "step " << k;
    EXPECT_EQ(moving.v.use_comb(0).get_freq(), fresh.v.use_comb(0).get_freq()) << "step " << k;
  }
}

// A voice whose settings have rested block after block takes a new note (its group's latest,
// the comb left to glide there from the pitch it rang) at once: a jump retunes it in the next
// block, a glide moves it there, and both end as a voice started on that note. Catches a
// resting voice that skips what the note-on left for its next blocks.
// The loop's delay is worked out from the feedback filters' responses on the unit circle, in
// complex_math's forms: each must give the bits of std::complex's own, the points of the circle
// at every angle the voices take (up to half a turn, and a thousandth either side of one), the
// quotients over parts of every size, sign and kind (zeros of both signs, the edges of the
// range worked out in line, subnormals, infinities, NaNs), and of the responses' own.
TEST(GaspwellComplexMath, UnitPhasorAndDivideGiveStdComplexsBits) {
  using C = std::complex<double>;
  const auto same = [](const C& x, const C& y) { return std::memcmp(&x, &y, sizeof(C)) == 0; };
  long differ = 0;
  for (int i = 0; i <= 200000; ++i) {
    const double th = 3.141592653589793 * double(i) / 200000;
    for (const double w : {th, th - th * 1e-3, th + th * 1e-3}) {
      differ += !same(complex_math::unit_phasor(-w), std::polar(1.0, -w));
    }
  }
  EXPECT_EQ(differ, 0) << "points of the circle";
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double edges[] = {0.0,     -0.0,     1.0,       -0.75,         0x1p-400,      -0x1p400,
                          0x1p-401, 0x1p401, 0x1p-1060, 1e300,         -1e-300,       inf,
                          -inf,    nan,      3.5e-17,   0x1.fffffp-400, 0x1.00001p400, 2.0,
                          0x1.0000000000001p400, -0x1.fffffffffffffp-401, 0x1.fffffffffffffp399};
  long n_edges = 0;
  for (double a : edges) {
    for (double b : edges) {
      for (double c : edges) {
        for (double d : edges) {
          differ += !same(complex_math::divide(C(a, b), C(c, d)), C(a, b) / C(c, d));
          ++n_edges;
        }
      }
    }
  }
  EXPECT_EQ(differ, 0) << "quotients of " << n_edges << " edge cases";
  std::mt19937_64 rng(5);
  std::uniform_real_distribution<double> mant(-1.0, 1.0);
  std::uniform_int_distribution<int> expo(-420, 420);
  for (int i = 0; i < 400000; ++i) {
    double v[4];
    for (double& x : v) x = std::ldexp(mant(rng), (i % 4 == 0) ? expo(rng) : expo(rng) / 60);
    differ += !same(complex_math::divide(C(v[0], v[1]), C(v[2], v[3])), C(v[0], v[1]) / C(v[2], v[3]));
  }
  EXPECT_EQ(differ, 0) << "random quotients";
  // A voice's responses: a resonant biquad over a pole pair's denominator near the circle.
  for (int i = 1; i <= 20000; ++i) {
    const C z1 = std::polar(1.0, -3.141592653589793 * double(i) / 20000);
    const C z2 = z1 * z1;
    const C num = 0.02 + 0.04 * z1 + 0.02 * z2;
    const C den = 1.0 - 1.9 * z1 + 0.95 * z2;
    differ += !same(complex_math::divide(num, den), num / den);
  }
  EXPECT_EQ(differ, 0) << "responses";
}

TEST(GaspwellVoice, ARestingVoiceTakesANewNote) {
  const std::vector<float> blk(64 * 4, 0.0f);
  Rig fresh;
  fresh.v.set_note_on(0, 64, 64, 0, 1, true);
  fresh.run(blk);
  for (const float glide : {0.0f, 0.02f}) {
    Rig rest;
    rest.v.set_note_on(0, 57, 57, 0, 1, true);
    rest.core->use_group(0).set_latest_note_on_voice(0);
    rest.run(blk);
    const float before = rest.v.use_comb(0).get_freq();
    rest.v.set_note_on(0, 64, 64, glide, 1, true);
    rest.run(std::vector<float>(64, 0.0f));
    EXPECT_NE(rest.v.use_comb(0).get_freq(), before) << "glide " << glide;
    rest.run(std::vector<float>(64 * 40, 0.0f));
    EXPECT_EQ(rest.v.use_comb(0).get_freq(), fresh.v.use_comb(0).get_freq()) << "glide " << glide;
  }
}

// A stereo voice runs its two combs side by side, its feedback filters kept in lanes from block
// to block; each channel must come out as a mono voice fed that channel alone gives it, bit for
// bit: at every block length, with the RMS limiter of the feedback path holding a loud ring
// down, through changes between blocks (a filter setting, a clear, another rate, a new note, a
// glide block) and through a release.
TEST(GaspwellVoice, EachChannelOfAStereoVoiceIsAMonoVoiceAloneBitForBit) {
  struct Case {
    const char* what;
    float fdbk, reso, amnt, level;
    bool neg;
    int note;
  } cases[] = {
      {"loud, the limiter working", 0.99f, 0.0f, 0.0f, 16.0f, false, 40},
      {"quiet, resonant filter", 0.9f, 0.8f, 0.4f, 0.05f, false, 40},
      {"negative polarity", 0.97f, 0.3f, 0.7f, 1.0f, true, 40},
      {"the highest note, read a few frames behind the write", 0.97f, 0.3f, 0.4f, 4.0f, false, 127},
  };
  const long lengths[] = {1, 2, 3, 5, 7, 13, 64, 31, 64, 4, 63, 17};
  for (const Case& c : cases) {
    Rig mono[2];
    Rig stereo;
    stereo.core->set_nbr_chn(2);
    for (Voice* v : {&mono[0].v, &mono[1].v, &stereo.v}) {
      v->set_fdbk_amnt(c.fdbk);
      v->set_fdbk_filt_reso(c.reso);
      v->set_fdbk_filt_amnt(c.amnt);
      v->set_fdbk_polar(c.neg);
      v->set_note_on(0, c.note, float(c.note), 0, 1, true);
    }
    std::vector<float> in[2] = {noise(20000, 3), noise(20000, 4)};
    for (auto& ch : in) {
      for (float& x : ch) x *= c.level;
    }
    std::vector<float> out_mono[2] = {std::vector<float>(in[0].size()), std::vector<float>(in[0].size())};
    std::vector<float> out_stereo[2] = {std::vector<float>(in[0].size()), std::vector<float>(in[0].size())};
    std::size_t p = 0;
    for (int k = 0; p < in[0].size(); ++k) {
      for (Voice* v : {&mono[0].v, &mono[1].v, &stereo.v}) {
        if (k == 40) v->set_fdbk_filt_freq(2500);
        if (k == 60) v->clear_buffers();
        if (k == 75) v->set_sample_freq(48000);
        if (k == 90) v->set_note_on(0, 45, 45, 0, 1, true);
        if (k == 100) v->set_fdbk_filt_reso(c.reso + 0.1f);
      }
      if (k == 120) {
        for (Voice* v : {&mono[0].v, &mono[1].v, &stereo.v}) v->set_note_off(0);
      }
      const long n = long(std::min<std::size_t>(std::size_t(lengths[k % 12]), in[0].size() - p));
      for (int ch = 0; ch < 2; ++ch) {
        float* d[2] = {&out_mono[ch][p], nullptr};
        const float* s[2] = {&in[ch][p], nullptr};
        mono[ch].v.process_block(d, s, n);
      }
      float* d[2] = {&out_stereo[0][p], &out_stereo[1][p]};
      const float* s[2] = {&in[0][p], &in[1][p]};
      stereo.v.process_block(d, s, n);
      p += std::size_t(n);
    }
    for (int ch = 0; ch < 2; ++ch) {
      long differ = 0;
      for (std::size_t i = 0; i < in[0].size(); ++i) {
        differ += std::memcmp(&out_mono[ch][i], &out_stereo[ch][i], sizeof(float)) != 0;
      }
      EXPECT_EQ(differ, 0) << c.what << ", channel " << ch;
      EXPECT_GT(rms(out_stereo[ch].data(), long(out_stereo[ch].size())), 0.01 * c.level) << c.what << ": the comb rang";
    }
  }
}

// Stereo voices whose combs run two by two side by side (four lanes, kept from block to block
// while the same two run together, their input and output gains taken in one pass) each give
// what they give alone, bit for bit: different notes, levels and inputs, at every block
// length, with the pairs changing (a voice left to run alone, the two of a pair swapped),
// through changes to a voice between blocks (its feedback filter's settings, a clear, another
// rate, a new note, a glide block run alone) and one voice's release (its fade, its input
// silenced). With the voices' outputs in buffers of their own, and in one pair of buffers that
// they all add to (as the synth core runs them: a pair's added by the lanes themselves while
// the gains hold, its inputs made in the lanes' loop), against the voices alone added to one
// pair in the same order. That pair holds another pair's output first, or silence: then the
// silent frames' outputs are the combs' rings of the offsets against denormals alone, which
// show an offset the lanes' inputs lose or misplace.
TEST(GaspwellVoice, TwoStereoVoicesRunSideBySideAsEachAloneBitForBit) {
  constexpr int V = 3;
  const long lengths[] = {1, 2, 3, 5, 7, 13, 64, 16, 31, 64, 4, 63, 17, 12, 16};
  // The two voices run side by side in each block (the third alone), block by block in turn.
  const int pairs[][2] = {{0, 1}, {0, 1}, {0, 1}, {1, 2}, {1, 2}, {2, 0}, {1, 0}, {0, 1}, {0, 2}};
  // Low notes, whose combs read far behind what they write, and the highest, whose combs read
  // the nodes written in the last few frames, beside a low one; flat feedback filters at first,
  // or filters shaped from the start, whose state the lanes carry from block to block.
  struct Set {
    int notes[V];
    bool shaped;
    bool shared;  // the voices' outputs in one pair of buffers
    bool prior = true;  // that pair holding another pair's output first
  };
  const Set sets[] = {{{40, 47, 52}, false, false},       {{40, 47, 52}, true, false},
                      {{127, 123, 52}, true, false},      {{40, 47, 52}, false, true},
                      {{40, 47, 52}, true, true},         {{127, 123, 52}, true, true},
                      {{40, 47, 52}, true, true, false},  {{127, 123, 52}, false, true, false}};
  for (const Set& set : sets) {
    const int* notes = set.notes;
    SCOPED_TRACE(testing::Message() << notes[0] << (set.shaped ? " shaped" : " flat")
                                    << (set.shared ? ", one output" : ", outputs apart")
                                    << (set.prior ? "" : " from silence"));
    // The output buffers voice k adds to.
    const auto out_of = [&](int k) { return set.shared ? 0 : k; };
    const float levels[V] = {16.0f, 12.0f, 14.0f};  // all loud enough for their limiters
    Rig alone[V];
    Rig both;
    Voice* side[V] = {&both.v, &both.core->use_voice(1), &both.core->use_voice(2)};
    both.core->set_nbr_chn(2);
    for (int k = 1; k < V; ++k) side[k]->set_comb_mode(CombMode_MIDI_MONO);
    for (int k = 0; k < V; ++k) {
      alone[k].core->set_nbr_chn(2);
      for (Voice* v : {&alone[k].v, side[k]}) {
        v->set_fdbk_amnt(0.99f);
        v->set_fdbk_filt_amnt(0.2f);
        if (set.shaped) {
          v->set_fdbk_filt_freq(1500.0f + 700.0f * float(k));
          v->set_fdbk_filt_reso(0.5f);
        }
        v->set_note_on(0, notes[k], float(notes[k]), 0, 1, true);
      }
    }
    const long len = 12000;
    std::vector<float> in[V][2];
    for (int k = 0; k < V; ++k) {
      for (int ch = 0; ch < 2; ++ch) {
        in[k][ch] = noise(len, unsigned(10 + 2 * k + ch));
        for (float& x : in[k][ch]) x *= levels[k];
        // Silence first, into empty lines: the combs hold only the offsets against denormals.
        std::fill_n(in[k][ch].begin(), 600, 0.0f);
      }
    }
    std::vector<float> out_alone[V][2], out_both[V][2];
    for (auto* o : {&out_alone, &out_both}) {
      for (auto& v : *o) {
        for (auto& ch : v) ch.assign(std::size_t(len), 0.0f);
      }
      // One pair of buffers holds what came before (another pair's output): where the voices
      // add theirs to it decides the sums' rounding.
      if (set.shared && set.prior) {
        for (int ch = 0; ch < 2; ++ch) (*o)[0][ch] = noise(len, unsigned(30 + ch));
      }
    }
    struct Change {
      int block, voice;
      void (*make)(Voice&);
    };
    const Change changes[] = {
        {20, 0, [](Voice& v) { v.set_fdbk_filt_reso(0.6f); }},
        {30, 1, [](Voice& v) { v.set_fdbk_filt_freq(2500); }},
        {40, 1, [](Voice& v) { v.set_fdbk_filt_amnt(0.5f); }},
        {50, 2, [](Voice& v) { v.clear_buffers(); }},  // held as the partner
        {55, 0, [](Voice& v) { v.clear_buffers(); }},  // held as the first
        {60, 1, [](Voice& v) { v.set_sample_freq(48000); }},
        {70, 0, [](Voice& v) { v.set_note_on(0, 45, 45.0f, 0, 1, true); }},
        {90, 0, [](Voice& v) { v.set_note_off(0); }},
    };
    alignas(16) float work[V][2][64];
    alignas(16) float pair_work[4][64];
    float* const pw[4] = {pair_work[0], pair_work[1], pair_work[2], pair_work[3]};
    long p = 0;
    for (int b = 0; p < len; ++b) {
      for (const Change& c : changes) {
        if (c.block == b) {
          for (Voice* v : {&alone[c.voice].v, side[c.voice]}) c.make(*v);
        }
      }
      const long n = std::min(lengths[std::size_t(b) % std::size(lengths)], len - p);
      float* w[V][2] = {{work[0][0], work[0][1]}, {work[1][0], work[1][1]}, {work[2][0], work[2][1]}};
      bool lanes[V];
      bool alone_run[V];
      const float* s[V][2];
      float* d[V][2];
      for (int k = 0; k < V; ++k) {
        s[k][0] = &in[k][0][std::size_t(p)];
        s[k][1] = &in[k][1][std::size_t(p)];
        d[k][0] = &out_both[out_of(k)][0][std::size_t(p)];
        d[k][1] = &out_both[out_of(k)][1][std::size_t(p)];
        alone_run[k] = side[k]->is_active();
        lanes[k] = alone_run[k] && side[k]->begin_settings(n);
      }
      const int* pair = pairs[b % 9];
      const bool paired = lanes[pair[0]] && lanes[pair[1]];
      // The voices alone in the order the others add theirs: the pair's first.
      int order[V] = {0, 1, 2};
      if (paired) {
        order[0] = pair[0];
        order[1] = pair[1];
        order[2] = 3 - pair[0] - pair[1];
      }
      for (const int k : order) {
        float* da[2] = {&out_alone[out_of(k)][0][std::size_t(p)], &out_alone[out_of(k)][1][std::size_t(p)]};
        if (alone[k].v.is_active()) alone[k].v.process_block(da, s[k], n);
      }
      if (paired) {
        Voice::run_pair(*side[pair[0]], s[pair[0]], d[pair[0]], *side[pair[1]], s[pair[1]], d[pair[1]], pw, n);
        alone_run[pair[0]] = alone_run[pair[1]] = false;
      }
      for (int k = 0; k < V; ++k) {
        if (!alone_run[k]) continue;
        side[k]->write_input(w[k], s[k], n);
        side[k]->run_combs(w[k], n);
        side[k]->end_block(d[k], w[k], n);
      }
      p += n;
    }
    for (int k = 0; k < (set.shared ? 1 : V); ++k) {
      for (int ch = 0; ch < 2; ++ch) {
        EXPECT_EQ(std::memcmp(out_alone[k][ch].data(), out_both[k][ch].data(), sizeof(float) * std::size_t(len)), 0)
            << "voice " << k << ", channel " << ch;
        EXPECT_GT(rms(out_both[k][ch].data(), len), 0.01 * levels[k]) << "voice " << k << " rang";
      }
    }
  }
}

// A stereo voice run alone in its usual block (fed, its gains held) has its combs take their
// input as it is made and add their output straight to the buffers; it must give what its
// three passes (input written, combs in place, output added) give, bit for bit: at every block
// length, a low note and the highest (read a few frames behind the write), loud enough for the
// limiters or quiet, into buffers holding another voice's output or silence (where the output
// is the rings of the offsets against denormals alone), through blocks that are not the usual
// one (an input gain moving, a glide, a release) and changes between blocks.
TEST(GaspwellVoice, AStereoVoiceAloneInItsUsualBlockGivesItsThreePassesBitForBit) {
  struct Case {
    int note;
    float level;
    bool shaped;
    bool prior;  // the buffers holding another voice's output first
  };
  const Case cases[] = {{40, 16.0f, true, true}, {127, 16.0f, false, true}, {40, 0.05f, false, false},
                        {127, 4.0f, true, false}};
  const long lengths[] = {1, 2, 3, 4, 5, 7, 8, 12, 13, 16, 64, 31, 8, 8, 63, 17};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "note " << c.note << ", level " << c.level);
    Rig fast;
    Rig ref;
    for (Rig* r : {&fast, &ref}) {
      r->core->set_nbr_chn(2);
      r->v.set_fdbk_amnt(0.99f);
      r->v.set_fdbk_filt_amnt(0.2f);
      if (c.shaped) {
        r->v.set_fdbk_filt_freq(1800.0f);
        r->v.set_fdbk_filt_reso(0.5f);
      }
      r->v.set_note_on(0, c.note, float(c.note), 0, 0.8f, true);
    }
    const long len = 12000;
    std::vector<float> in[2] = {noise(len, 21), noise(len, 22)};
    for (auto& ch : in) {
      for (float& x : ch) x *= c.level;
      std::fill_n(ch.begin(), 500, 0.0f);
    }
    std::vector<float> out[2][2];
    for (auto& o : out) {
      for (int ch = 0; ch < 2; ++ch) o[ch] = c.prior ? noise(len, unsigned(31 + ch)) : std::vector<float>(len, 0.0f);
    }
    struct Change {
      int block;
      void (*make)(Voice&);
    };
    const Change changes[] = {
        {30, [](Voice& v) { v.set_fdbk_amnt(0.95f); }},  // the input gain moves over a block
        {45, [](Voice& v) { v.set_velo(0.5f); }},
        {60, [](Voice& v) { v.set_fdbk_filt_freq(2600); }},
        {75, [](Voice& v) { v.clear_buffers(); }},
        {90, [](Voice& v) { v.set_sample_freq(48000); }},
        {105, [](Voice& v) { v.set_note_on(0, 45, 45.0f, 0.01f, 1, true); }},  // a glide
        {300, [](Voice& v) { v.set_note_off(0); }},
    };
    const StraightCount count = run_straight_and_passes(
        fast.v, ref.v, in, out, lengths,
        [](Voice& v, const float* const* src, float* const* dst, long n) { return v.run_alone_usual(src, dst, n); },
        [&](int b) {
          for (const Change& ch : changes) {
            if (ch.block == b) {
              for (Rig* r : {&fast, &ref}) ch.make(r->v);
            }
          }
        });
    EXPECT_GT(count.straight, 200);
    EXPECT_GT(count.other, 20);
    expect_straight_as_passes(out, c.prior, c.level);
  }
}

namespace {

// A feedback filter of a given shape, its limiter holding the mean square at LIM_THRESHOLD.
struct FdbkShape {
  float freq, reso_q, shelf_gain, level;
};
constexpr double LIM_THRESHOLD = 0.5625;
Voice::FdbkFilter make_fdbk_filter(const FdbkShape& sh) {
  Voice::FdbkFilter f;
  const float b[3] = {sh.reso_q, sh.reso_q, sh.reso_q};
  const float a[3] = {1, 0.5f, 1};
  f.use<0>().set_sample_freq(44100);
  f.use<0>().set_s_eq(b, a);
  f.use<0>().set_freq(sh.freq);
  f.use<0>().transform_s_to_z();
  f.use<1>().set_sample_freq(44100);
  f.use<1>().set_freq(sh.freq);
  f.use<1>().set_gain(sh.shelf_gain);
  f.use<1>().make_high_shelf();
  f.use<2>().set_sample_freq(44100);
  f.use<2>().set_analysis_time(0.03f);
  f.use<2>().set_level(0.75f);
  f.use<2>().set_threshold(float(LIM_THRESHOLD));
  return f;
}

}  // namespace

// The feedback filters held in two or four lanes give each filter's own process_sample, bit
// for bit, lane by lane: filters of different shapes and levels, their limiters holding some
// lanes down while others pass in the same frames, the lanes stored back and loaded again after
// odd runs of frames (a held pair let go between blocks), the upper pair of lanes alike.
TEST(GaspwellFdbkFilterLanes, EachLaneIsItsFilterBitForBit) {
  using F = Voice::FdbkFilter;
  using Shape = FdbkShape;
  // The loud lanes go over their limiter's threshold, the quiet one never does.
  const Shape shapes[4] = {{4000, 1.0f, 1.0f, 8.0f}, {900, 0.4f, 0.3f, 0.05f}, {2500, 0.7f, 0.6f, 12.0f},
                           {300, 0.9f, 0.5f, 24.0f}};
  const auto make = make_fdbk_filter;
  const long runs[] = {1, 7, 3, 64, 13, 2, 31, 5};
  const long len = 6000;
  const auto check = [&]<int N>() {
    using L = FdbkFilterLanes<F, N>;
    SCOPED_TRACE(testing::Message() << N << " lanes");
    F ref[N];
    F held[N];
    std::vector<float> in[N];
    for (int k = 0; k < N; ++k) {
      ref[k] = make(shapes[k]);
      held[k] = make(shapes[k]);
      in[k] = noise(len, unsigned(30 + k));
      for (float& x : in[k]) x *= shapes[k].level;
    }
    F* hp[N];
    for (int k = 0; k < N; ++k) hp[k] = &held[k];
    long differ[N] = {};
    long limited[N] = {};
    long p = 0;
    for (int r = 0; p < len; ++r) {
      const long n = std::min(runs[r % 8], len - p);
      L lanes(hp);
      for (long i = p; i < p + n; ++i) {
        alignas(16) float x[4] = {};
        for (int k = 0; k < N; ++k) x[k] = in[k][std::size_t(i)];
        alignas(16) float y[4];
        _mm_store_ps(y, lanes.step(_mm_load_ps(x)));
        for (int k = 0; k < N; ++k) {
          const float want = ref[k].process_sample(x[k]);
          limited[k] += ref[k].template use<2>().use_detector().get_mean_square() > LIM_THRESHOLD;
          differ[k] += std::memcmp(&want, &y[k], sizeof(float)) != 0;
        }
      }
      lanes.store(hp, n);
      p += n;
    }
    for (int k = 0; k < N; ++k) {
      EXPECT_EQ(differ[k], 0) << "lane " << k;
      if (shapes[k].level >= 1) {
        EXPECT_GT(limited[k], len / 10) << "lane " << k << " was held down";
      } else {
        EXPECT_EQ(limited[k], 0) << "lane " << k << " passed";
      }
    }
  };
  check.template operator()<2>();
  check.template operator()<4>();
}

// Four frames through the feedback filter lanes at once (step_4) give what four steps give,
// bit for bit: lanes whose limiters work in some of the four frames and not in others, next
// to lanes that never limit, and a lane whose detector takes a NaN in the middle of a run of
// four after its limiter worked in the frames before it (the NaN must not hide them).
TEST(GaspwellFdbkFilterLanes, FourFramesAtOnceAreFourStepsBitForBit) {
  using F = Voice::FdbkFilter;
  using L = FdbkFilterLanes<F, 4>;
  const FdbkShape shapes[4] = {{4000, 1.0f, 1.0f, 16.0f}, {900, 0.4f, 0.3f, 0.05f}, {2500, 0.7f, 0.6f, 12.0f},
                               {300, 0.9f, 0.5f, 0.02f}};
  const long len = 8000;
  const long nan_at = 6002;  // frame 2 of a run of four, lane 0
  F f[2][4];
  F* fp[2][4];
  std::vector<float> in[4];
  for (int k = 0; k < 4; ++k) {
    for (int w = 0; w < 2; ++w) {
      f[w][k] = make_fdbk_filter(shapes[k]);
      fp[w][k] = &f[w][k];
    }
    in[k] = noise(len, unsigned(70 + k));
    for (float& x : in[k]) x *= shapes[k].level;
  }
  // Lane 2 falls silent long before, so that lane 0 alone is over its threshold by then.
  std::fill(in[2].begin() + len / 4, in[2].end(), 0.0f);
  in[0][std::size_t(nan_at)] = std::numeric_limits<float>::quiet_NaN();
  L one_by_one(fp[0]);
  L four(fp[1]);
  long differ[4] = {};
  long limited[4] = {};
  long limited_before_nan = 0;
  long limited_beside_nan = 0;
  for (long i = 0; i < len; i += 4) {
    __m128 x[4];
    for (int m = 0; m < 4; ++m) {
      x[m] = _mm_setr_ps(in[0][std::size_t(i + m)], in[1][std::size_t(i + m)], in[2][std::size_t(i + m)],
                         in[3][std::size_t(i + m)]);
    }
    alignas(16) float want[4][4];
    alignas(16) float got[4][4];
    for (int m = 0; m < 4; ++m) _mm_store_ps(want[m], one_by_one.step(x[m]));
    four.step_4(x);
    for (int m = 0; m < 4; ++m) {
      _mm_store_ps(got[m], x[m]);
      for (int k = 0; k < 4; ++k) {
        differ[k] += std::memcmp(&want[m][k], &got[m][k], sizeof(float)) != 0;
        // The filter itself, stepped beside the lanes loaded from it, tells the frames limited.
        f[0][k].process_sample(in[k][std::size_t(i + m)]);
        const bool lim = f[0][k].use<2>().use_detector().get_mean_square() > LIM_THRESHOLD;
        limited[k] += lim;
        if (i == nan_at - 2 && m < 2) (k == 0 ? limited_before_nan : limited_beside_nan) += lim;
      }
    }
  }
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(differ[k], 0) << "lane " << k;
    if (shapes[k].level >= 1) {
      EXPECT_GT(limited[k], len / 10) << "lane " << k << " was held down";
    } else {
      EXPECT_EQ(limited[k], 0) << "lane " << k << " passed";
    }
  }
  EXPECT_GT(limited_before_nan, 0) << "lane 0 was held down in the frames before its NaN";
  EXPECT_EQ(limited_beside_nan, 0) << "the other lanes passed in those frames";
}

// Combs run side by side in two or four lanes (their feedback filters in FdbkFilterLanes, the
// taps and filters of four frames at a time where the read delay allows) give each comb's own
// scalar process_block, bit for bit, lane by lane: blocks of odd and even lengths, short and
// long (from 16 frames the lanes are run apart from the caller's place for them), the lanes
// loaded and stored at each, or held with the combs' rings over the whole run (the rings
// wrapping under blocks that go straight through, and under blocks of four frames, which run
// up to a ring's very end from the held places and wrap in the next) and stored back to combs
// that then run on alone; the two pairs of four lanes at different delays; lanes
// whose limiter holds them down in some frames of a run of four beside lanes whose limiter
// never works; delays read far behind the write and a few frames behind it. The table of cases
// must show every one of these: a case dropped fails the coverage check at the end.
TEST(GaspwellCombLanes, EachLaneIsItsCombAloneBitForBit) {
  using Comb = Voice::Comb;
  struct Case {
    const char* what;
    int nbr_lanes;
    float freq[2];  // of lanes 0 and 1, and of lanes 2 and 3
    float level[4];
  };
  const Case cases[] = {
      {"two lanes, far, one limited", 2, {220, 0}, {16, 0.02f, 0, 0}},
      {"two lanes, a few frames behind", 2, {9000, 0}, {0.02f, 16, 0, 0}},
      {"four lanes, far, two delays", 4, {330, 523}, {12, 0.02f, 0.03f, 24}},
      {"four lanes, one pair a few frames behind", 4, {10000, 180}, {0.02f, 20, 16, 0.01f}},
  };
  // A loud lane's filter peaks above a gain of 1, so that its limiter works; a quiet lane's stays
  // below it all round the loop, so that its limiter never does.
  const FdbkShape loud_shapes[2] = {{4000, 1.0f, 1.0f, 0}, {2500, 0.7f, 0.6f, 0}};
  const FdbkShape quiet_shape = {900, 0.4f, 0.3f, 0};
  // 4, 8 and 12 run their groups of four straight through from the held places (two lanes' first
  // group apart from the others).
  const long blocks[] = {1, 7, 3, 64, 13, 2, 31, 5, 16, 17, 4, 61, 8, 12};
  constexpr int NBR_BLOCKS = int(std::size(blocks));
  const long len = 8000;
  // What the cases covered: [lanes == 4][far][limited]; the blocks: [n >= 16][n odd].
  bool seen[2][2][2] = {};
  bool ran[2][2] = {};
  const auto check = [&]<int N>(const Case& c) {
    SCOPED_TRACE(c.what);
    Comb ref[N];
    Comb lane[N];
    Comb held[N];
    Comb held4[N];
    std::vector<float> in[N];
    std::vector<float> out_ref[N];
    std::vector<float> out_lane[N];
    std::vector<float> out_held[N];
    std::vector<float> out_held4[N];
    for (int k = 0; k < N; ++k) {
      for (Comb* m : {&ref[k], &lane[k], &held[k], &held4[k]}) {
        m->set_sample_freq(44100);
        m->set_min_freq(Voice::MIN_FREQ);
        m->update_buffer();
        m->set_freq(c.freq[k / 2]);
        m->set_feedback((k % 2 == 0) ? 0.97f : -0.9f);
        m->update_interpolator();
        m->use_fdbk_filter_1() = make_fdbk_filter((c.level[k] >= 1) ? loud_shapes[k % 2] : quiet_shape);
      }
      in[k] = noise(len, unsigned(50 + k));
      for (float& x : in[k]) x *= c.level[k];
      out_ref[k] = in[k];
      out_lane[k] = in[k];
      out_held[k] = in[k];
      out_held4[k] = in[k];
    }
    ASSERT_TRUE(lane[0].is_in_step_with(lane[1]));
    if constexpr (N == 4) {
      ASSERT_TRUE(lane[2].is_in_step_with(lane[3]));
    }
    long limited[N] = {};
    for (int k = 0; k < N; ++k) {
      for (long i = 0; i < len; ++i) {
        ref[k].process_block(&out_ref[k][std::size_t(i)], 1);
        limited[k] += ref[k].use_fdbk_filter_1().template use<2>().use_detector().get_mean_square() > LIM_THRESHOLD;
      }
    }
    // Loaded and stored at each block.
    Comb* cp[N];
    for (int k = 0; k < N; ++k) cp[k] = &lane[k];
    long p = 0;
    for (int b = 0; p < len; ++b) {
      const long n = std::min(blocks[b % NBR_BLOCKS], len - p);
      float* buf[N];
      for (int k = 0; k < N; ++k) buf[k] = &out_lane[k][std::size_t(p)];
      Comb::process_block_lanes<FdbkFilterLanes<Voice::FdbkFilter, N>, N>(cp, buf, n);
      ran[n >= 16][n % 2] = true;
      p += n;
    }
    // Held over the whole run in blocks of block(b) frames, stored back, then run on alone for
    // tail frames of noise as the reference is.
    const long tail = 300;
    std::vector<float> tail_ref[N];
    for (int k = 0; k < N; ++k) {
      tail_ref[k] = noise(tail, unsigned(70 + k));
      ref[k].process_block(tail_ref[k].data(), tail);
    }
    const auto run_held = [&](Comb* combs, std::vector<float>* out, auto block, const char* how) {
      Comb* hp[N];
      Voice::FdbkFilter* hf[N];
      for (int k = 0; k < N; ++k) {
        hp[k] = &combs[k];
        hf[k] = &combs[k].use_fdbk_filter_1();
      }
      FdbkFilterLanes<Voice::FdbkFilter, N> held_lanes(hf);
      typename Comb::template HeldRings<N> rings;
      rings.load(hp);
      long q = 0;
      for (int b = 0; q < len; ++b) {
        const long n = std::min(block(b), len - q);
        float* hbuf[N];
        for (int k = 0; k < N; ++k) hbuf[k] = &out[k][std::size_t(q)];
        Comb::process_block_lanes_held<FdbkFilterLanes<Voice::FdbkFilter, N>, N>(rings, hbuf, n, held_lanes);
        q += n;
      }
      held_lanes.store(hf, len);
      rings.store(hp);
      for (int k = 0; k < N; ++k) {
        std::vector<float> t = noise(tail, unsigned(70 + k));
        combs[k].process_block(t.data(), tail);
        EXPECT_EQ(std::memcmp(tail_ref[k].data(), t.data(), sizeof(float) * std::size_t(tail)), 0)
            << "lane " << k << ", after the run held " << how;
      }
    };
    run_held(held, out_held, [&](int b) { return blocks[b % NBR_BLOCKS]; }, "in the blocks of the table");
    run_held(held4, out_held4, [](int) { return 4L; }, "in blocks of four");
    for (int k = 0; k < N; ++k) {
      long differ = 0;
      long differ_held = 0;
      long differ_held4 = 0;
      for (long i = 0; i < len; ++i) {
        const auto differs = [&](const std::vector<float>& v) {
          return std::memcmp(&out_ref[k][std::size_t(i)], &v[std::size_t(i)], sizeof(float)) != 0;
        };
        differ += differs(out_lane[k]);
        differ_held += differs(out_held[k]);
        differ_held4 += differs(out_held4[k]);
      }
      EXPECT_EQ(differ, 0) << "lane " << k;
      EXPECT_EQ(differ_held, 0) << "lane " << k << ", held";
      EXPECT_EQ(differ_held4, 0) << "lane " << k << ", held in blocks of four";
      EXPECT_GT(rms(out_lane[k].data(), len), 0.1 * c.level[k]) << "lane " << k << " rang";
      const bool loud = c.level[k] >= 1;
      if (loud) {
        EXPECT_GT(limited[k], len / 10) << "lane " << k << " was held down";
        EXPECT_LT(limited[k], len) << "lane " << k << " passed in some frames";
      } else {
        EXPECT_EQ(limited[k], 0) << "lane " << k << " passed";
      }
      const bool far = std::ceil(ref[k].get_delay()) >= 7;  // the read delay
      seen[N == 4][far][loud] = true;
    }
  };
  for (const Case& c : cases) {
    if (c.nbr_lanes == 2) {
      check.template operator()<2>(c);
    } else {
      check.template operator()<4>(c);
    }
  }
  for (int l = 0; l < 2; ++l) {
    for (int f = 0; f < 2; ++f) {
      for (int m = 0; m < 2; ++m) {
        EXPECT_TRUE(seen[l][f][m]) << (l ? "four" : "two") << " lanes, " << (f ? "far" : "near") << ", "
                                   << (m ? "limited" : "never limited");
      }
    }
  }
  for (int l = 0; l < 2; ++l) {
    for (int o = 0; o < 2; ++o) {
      EXPECT_TRUE(ran[l][o]) << (l ? "long" : "short") << ", " << (o ? "odd" : "even") << " blocks";
    }
  }
}

// Two combs that glide together (a stereo voice's pair, each frame's taps worked out once for
// both) give what each comb's own glide gives, bit for bit, frame by frame and in the taps and
// delay they end on (read back after every glide by a block in lanes, which take the taps four
// frames at a time, where the two are in step, the combs alone running plain blocks): glides up, down and to the
// highest pitch (read a few frames behind the write), feedback of either sign that moves with
// them, blocks of one frame to 64, a limiter holding one comb down, a NaN taken by one comb
// alone, and combs that were not alike (each glides on its own there, and stays apart).
TEST(GaspwellCombGlide, TwoCombsGlidingTogetherAreEachAloneBitForBit) {
  using Comb = Voice::Comb;
  struct Case {
    const char* what;
    float start_freq[2];  // b's differs where the two start apart
    float level[2];
    long nan_at;  // a frame of comb b's input made a NaN (-1: none)
  };
  const Case cases[] = {
      {"alike, one limited", {220, 220}, {16, 0.02f}, -1},
      {"alike, a NaN in b's input", {330, 330}, {0.5f, 0.5f}, 2000},
      {"apart", {220, 247}, {0.3f, 4}, -1},
  };
  const FdbkShape loud = {4000, 1.0f, 1.0f, 0};
  const FdbkShape quiet = {900, 0.4f, 0.3f, 0};
  // Each glide's end: the frequency and the feedback; between glides a plain block.
  const struct {
    float freq, fb;
  } glides[] = {{261, 0.95f}, {180, -0.9f}, {11025, 0.97f}, {9000, 0.6f}, {20, -0.99f}, {440, 0.9f}, {445, 0.9f}};
  const long blocks[] = {8, 1, 64, 7, 3, 31, 16};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Comb pair[2];
    Comb alone[2];
    for (int k = 0; k < 2; ++k) {
      for (Comb* m : {&pair[k], &alone[k]}) {
        m->set_sample_freq(44100);
        m->set_min_freq(Voice::MIN_FREQ);
        m->update_buffer();
        m->set_freq(c.start_freq[k]);
        m->set_feedback(0.9f);
        m->update_interpolator();
        m->use_fdbk_filter_1() = make_fdbk_filter((c.level[k] >= 1) ? loud : quiet);
      }
    }
    const long len = 6000;
    std::vector<float> in[2] = {noise(len, 81), noise(len, 82)};
    for (int k = 0; k < 2; ++k) {
      for (float& x : in[k]) x *= c.level[k];
    }
    if (c.nan_at >= 0) in[1][std::size_t(c.nan_at)] = std::numeric_limits<float>::quiet_NaN();
    std::vector<float> out_pair[2] = {in[0], in[1]};
    std::vector<float> out_alone[2] = {in[0], in[1]};
    long p = 0;
    long in_lanes = 0;
    for (int b = 0; p < len; ++b) {
      const long n = std::min(blocks[b % 7], len - p);
      const auto& g = glides[b % 7];
      float* bp[2] = {&out_pair[0][std::size_t(p)], &out_pair[1][std::size_t(p)]};
      float* ba[2] = {&out_alone[0][std::size_t(p)], &out_alone[1][std::size_t(p)]};
      if (b % 2 == 0) {
        Comb::process_block_glide_2(pair[0], bp[0], pair[1], bp[1], n, g.freq, g.fb);
        for (int k = 0; k < 2; ++k) alone[k].process_block_glide(ba[k], n, g.freq, g.fb);
      } else {
        // The pair side by side in lanes where they are in step, which read the four-frame taps.
        Comb* cp[2] = {&pair[0], &pair[1]};
        if (pair[0].is_in_step_with(pair[1])) {
          Comb::process_block_lanes<FdbkFilterLanes<Voice::FdbkFilter, 2>, 2>(cp, bp, n);
          ++in_lanes;
        } else {
          for (int k = 0; k < 2; ++k) pair[k].process_block(bp[k], n);
        }
        for (int k = 0; k < 2; ++k) alone[k].process_block(ba[k], n);
      }
      p += n;
    }
    for (int k = 0; k < 2; ++k) {
      long differ = 0;
      for (long i = 0; i < len; ++i) {
        differ += std::memcmp(&out_pair[k][std::size_t(i)], &out_alone[k][std::size_t(i)], sizeof(float)) != 0;
      }
      EXPECT_EQ(differ, 0) << "comb " << k;
      EXPECT_EQ(pair[k].get_delay(), alone[k].get_delay()) << "comb " << k;
      EXPECT_EQ(pair[k].get_freq(), alone[k].get_freq()) << "comb " << k;
      const long before = (c.nan_at >= 0) ? c.nan_at : len;
      EXPECT_GT(rms(out_alone[k].data(), before), 0.05 * c.level[k]) << "comb " << k << " rang";
    }
    EXPECT_GT(in_lanes, 10);
    if (c.nan_at >= 0) {
      EXPECT_TRUE(std::isnan(out_pair[1][std::size_t(len - 1)])) << "b's ring holds the NaN";
      EXPECT_TRUE(std::isfinite(out_pair[0][std::size_t(len - 1)])) << "a's does not";
    }
  }
}

// The vector gains give BasicMixing's scalar products and sums bit for bit, on one channel and
// on two: held and ramped gains, whole vectors and leftover frames, sources off the vector
// boundary.
TEST(GaspwellGainMixing, FourFramesAtATimeAreBasicMixingsFramesBitForBit) {
  struct Case {
    long n;
    float g_beg, g_end;
  };
  const Case cases[] = {{1, 0.5f, 0.5f},  {3, 0.2f, 0.9f},    {4, 1.0f, 0.0f},  {7, 0.7f, 0.7f},
                        {8, 0.3f, 0.31f}, {13, 0.999f, 0.1f}, {63, 0.0f, 1.0f}, {64, 0.8f, 0.8f},
                        {64, 1.0f, 0.0f}, {64, 0.9993f, 0.9991f}, {0, 0.2f, 0.4f}};
  std::vector<float> src(2 * 64 + 3);
  for (std::size_t i = 0; i < src.size(); ++i) src[i] = std::sin(float(i) * 1.37f) * (1.0f + float(i % 5));
  const float* s[2] = {src.data() + 1, src.data() + 64 + 2};
  using Buf = std::vector<std::vector<float>>;
  const auto fill = [](Buf& b) {
    for (std::size_t c = 0; c < b.size(); ++c) {
      for (std::size_t i = 0; i < b[c].size(); ++i) b[c][i] = std::cos(float(i + 64 * c) * 0.61f);
    }
  };
  // The bits of every sample, so that a zero of the other sign is told apart.
  const auto bits = [](const Buf& b) {
    std::vector<std::vector<std::uint32_t>> w;
    for (const std::vector<float>& c : b) {
      w.emplace_back(c.size());
      std::memcpy(w.back().data(), c.data(), sizeof(float) * c.size());
    }
    return w;
  };
  for (const Case& k : cases) {
    for (int nbr_chn = 1; nbr_chn <= 2; ++nbr_chn) {
      SCOPED_TRACE(testing::Message() << "n " << k.n << ", gain " << k.g_beg << " to " << k.g_end << ", "
                                      << nbr_chn << " channels");
      Buf want(std::size_t(nbr_chn), std::vector<float>(64));
      Buf got = want;
      float* d[2] = {got[0].data(), got[std::size_t(nbr_chn) - 1].data()};
      // Each kernel's output is the next one's input.
      const auto run = [&](auto kernel) {
        gain_mixing::with_gain(k.n, k.g_beg, k.g_end, [&](const auto& g) {
          if (nbr_chn == 2) {
            kernel(std::integral_constant<int, 2>{}, g);
          } else {
            kernel(std::integral_constant<int, 1>{}, g);
          }
        });
      };
      fill(want);
      fill(got);
      for (int c = 0; c < nbr_chn; ++c) dsp::BasicMixing::copy_1_1_vlrauto(want[c].data(), s[c], k.n, k.g_beg, k.g_end);
      run([&](auto ch, const auto& g) { gain_mixing::copy_gain<decltype(ch)::value>(d, s, k.n, g); });
      EXPECT_EQ(bits(want), bits(got)) << "copy";
      fill(want);
      fill(got);
      for (int c = 0; c < nbr_chn; ++c) dsp::BasicMixing::mix_1_1_vlrauto(want[c].data(), s[c], k.n, k.g_beg, k.g_end);
      run([&](auto ch, const auto& g) { gain_mixing::mix_gain<decltype(ch)::value>(d, s, k.n, g); });
      EXPECT_EQ(bits(want), bits(got)) << "mix";
      for (int c = 0; c < nbr_chn; ++c) dsp::BasicMixing::scale_1_vlrauto(want[c].data(), k.n, k.g_beg, k.g_end);
      run([&](auto ch, const auto& g) { gain_mixing::scale_gain<decltype(ch)::value>(d, k.n, g); });
      EXPECT_EQ(bits(want), bits(got)) << "scale";
    }
  }
}
