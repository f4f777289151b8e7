// The comb resonator through the shared effect harness, on each of its forms: noise, sines and
// MIDI in, measured out; golden renders; the state round trip and cut or foreign states refused;
// the validation run at every rate; ten voices rendered without an allocation; both forms
// giving the same samples.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <complex>
#include <string>
#include <utility>
#include <vector>

#include "support/AllocCounter.h"
#include "support/GoldenFigures.h"
#include "support/Signals.h"
#include "support/effect/Checks.h"
#include "support/effect/EffectWorld.h"
#include "support/effect/SignalFeed.h"
#include "support/effect/Validation.h"

using zolt::fxh::Form;

namespace {

constexpr double RATE = 44100;

// Parameter indices, and a parameter's position as a fraction of its range in the form's units.
enum {
  P_MODE = 1,
  P_COMB_FREQ = 2,
  P_FDBK = 7,
  P_FDBK_FILT = 11,
  P_FDBK_FILT_RESO = 15,
  P_FDBK_FILT_AMNT = 19,
  P_FILT_FREQ = 27,
  P_MASTER = 36
};
constexpr float CLASSIC = 0.0f, MONO = 0.5f, POLY = 1.0f;

const Form FORMS[] = {Form::AU, Form::VST2};

zolt::fxh::Setup setup_of(Form form, double rate = RATE) {
  zolt::fxh::Setup s;
  s.bundle = form == Form::AU ? GASPWELL_AU_BUNDLE : GASPWELL_VST_BUNDLE;
  s.rate = rate;
  return s;
}

class GaspwellHarness : public testing::TestWithParam<Form> {
protected:
  std::unique_ptr<zolt::fxh::World> open_world() {
    auto world = zolt::fxh::make_world(GetParam());
    std::string err;
    EXPECT_TRUE(world->open(setup_of(GetParam()), err)) << err;
    return world;
  }
};

bool set_fraction(zolt::fxh::World& w, int index, float fraction) {
  const zolt::fxh::Param p = w.params().at(std::size_t(index));
  return w.set_param(p, p.min_value + fraction * (p.max_value - p.min_value));
}

// Power around freq: the mean of the squared tone amplitudes at freq - 4 .. freq + 4 Hz.
double band_power(const std::vector<float>& x, double freq, std::size_t from = 0) {
  double p = 0;
  for (int k = -4; k <= 4; ++k) {
    const double a = zolt::sig::tone_amp(x.data() + from, long(x.size() - from), freq + k, RATE);
    p += a * a;
  }
  return p / 9;
}

void expect_finite(const zolt::fxh::Channels& out) {
  for (const auto& c : out) {
    for (float x : c) ASSERT_TRUE(std::isfinite(x));
  }
}

std::string form_label(const testing::TestParamInfo<Form>& info) { return zolt::fxh::form_name(info.param); }

// The comb with strong feedback, a flat feedback path and the output filter open.
void set_plain_comb(zolt::fxh::World& w) {
  ASSERT_TRUE(set_fraction(w, P_FDBK, 0.9f));
  ASSERT_TRUE(set_fraction(w, P_FDBK_FILT_AMNT, 0));
  ASSERT_TRUE(set_fraction(w, P_FILT_FREQ, 1));
}

}  // namespace

// Noise through the default comb (440 Hz) rings at the comb's harmonics, not between them, alike
// on both channels.
TEST_P(GaspwellHarness, NoiseRingsAtTheCombsHarmonics) {
  auto world = open_world();
  set_plain_comb(*world);
  world->use_input().set_noise(5, 0.5);
  const zolt::fxh::Channels out = world->render(16384, 512);
  ASSERT_EQ(out.size(), 2u);
  expect_finite(out);
  for (const auto& c : out) {
    for (double h : {440.0, 880.0, 1320.0}) {
      EXPECT_GT(band_power(c, h, 4096), 10 * band_power(c, h + 220, 4096)) << h;
    }
  }
  EXPECT_NEAR(zolt::fxh::db(zolt::fxh::rms(out[0], 4096) / zolt::fxh::rms(out[1], 4096)), 0, 0.5);
}

// The frequency near f at which the ring from frame from on oscillates: the advance of the
// phase of its component at f between two windows of 2048 frames, 512 frames apart.
double ring_freq(const std::vector<float>& x, double f, std::size_t from) {
  constexpr long W = 2048, STEP = 512;
  const std::complex<double> a = dsptest::tone_phasor(x.data() + from, W, f, RATE);
  const std::complex<double> b = dsptest::tone_phasor(x.data() + from + STEP, W, f, RATE);
  const double expected = 2 * M_PI * f * double(STEP) / RATE;
  const double turn = std::remainder(std::arg(b) - std::arg(a) - expected, 2 * M_PI);
  return f + turn * RATE / (2 * M_PI * double(STEP));
}

// With the feedback filter in its default place (1000 Hz, amount 100 %) and elsewhere, the comb
// rings within 5 cents of the pitch it shows, in Classic and for MIDI notes.
TEST_P(GaspwellHarness, TheCombRingsAtThePitchItShowsWithItsFeedbackFilter) {
  const struct {
    const char* name;
    float mode;
    int note;
    double pitch;
    float filt, reso, amnt;  // the feedback filter in Hz (< 0 keeps the default), resonance and amount as fractions
  } cases[] = {
      {"default", CLASSIC, -1, 440, -1, 0, 1},
      {"filter at 320 Hz", CLASSIC, -1, 440, 320, 0, 1},
      {"resonant at 1280 Hz, half", CLASSIC, -1, 440, 1280, 0.5f, 0.5f},
      {"note 81, filter at 5000 Hz", MONO, 81, 880, 5000, 0.3f, 0.8f},
      {"resonant at 640 Hz", CLASSIC, -1, 440, 640, 0.8f, 1},
      {"resonant at 460 Hz", CLASSIC, -1, 440, 460, 1, 1},
      {"note 57", MONO, 57, 220, -1, 0, 1},
      {"note 69", MONO, 69, 440, -1, 0, 1},
      {"note 81", MONO, 81, 880, -1, 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto world = open_world();
    ASSERT_TRUE(set_fraction(*world, P_MODE, c.mode));
    if (c.filt >= 0) {
      // The Audio Unit shows the frequency in Hz, the VST 2 form as 20 x 2^(10 n).
      const zolt::fxh::Param p = world->params().at(P_FDBK_FILT);
      ASSERT_TRUE(world->set_param(p, p.max_value > 1 ? c.filt : float(std::log2(c.filt / 20) / 10)));
      ASSERT_TRUE(set_fraction(*world, P_FDBK_FILT_RESO, c.reso));
      ASSERT_TRUE(set_fraction(*world, P_FDBK_FILT_AMNT, c.amnt));
    }
    if (c.note >= 0) { ASSERT_TRUE(world->midi(0x90, uint8_t(c.note), 100, 0)); }
    // A click after the settings settled: the ring's spectrum is the comb's own response, free
    // of the scatter of a noise spectrum's estimate.
    std::vector<float> click(8192, 0.0f);
    click[4096] = 0.5f;
    zolt::fxh::feed(*world, click, RATE);
    const zolt::fxh::Channels out = world->render(4096 + 32768, 512);
    ASSERT_EQ(out.size(), 2u);
    const double f = ring_freq(out[0], c.pitch, 4096 + 256);
    EXPECT_NEAR(1200 * std::log2(f / c.pitch), 0, 5) << f << " Hz";
  }
}

// A sine on a harmonic of the comb passes louder than one half-way between two of them, and the
// output is mostly that sine.
TEST_P(GaspwellHarness, ASineOnTheCombsPitchPassesLouderThanOneBetweenItsHarmonics) {
  double level[2] = {};
  const double freq[2] = {880, 660};
  for (int k = 0; k < 2; ++k) {
    auto world = open_world();
    set_plain_comb(*world);
    world->use_input().set_sine(freq[k], 0.1, RATE);
    const zolt::fxh::Channels out = world->render(16384, 512);
    ASSERT_EQ(out.size(), 2u);
    expect_finite(out);
    level[k] = zolt::fxh::rms(out[0], 8192);
    EXPECT_GT(std::sqrt(band_power(out[0], freq[k], 8192)), 0.5 * std::sqrt(2.0) * level[k]) << freq[k];
  }
  EXPECT_GT(zolt::fxh::db(level[0] / level[1]), 12.0);
}

// In the MIDI modes the notes set the comb's pitch: an A3 in Mono rings at 220 Hz and its
// harmonics; a chord of A3 and E4 in Poly rings at both.
TEST_P(GaspwellHarness, MidiNotesSetTheCombsPitch) {
  const struct {
    const char* name;
    float mode;
    std::vector<int> notes;
    std::vector<double> peaks, dips;
  } cases[] = {
      {"mono A3", MONO, {57}, {220, 440, 660}, {330, 550}},
      {"poly A3 E4", POLY, {57, 64}, {220, 329.63}, {275, 385}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto world = open_world();
    ASSERT_TRUE(set_fraction(*world, P_MODE, c.mode));
    set_plain_comb(*world);
    for (int n : c.notes) ASSERT_TRUE(world->midi(0x90, uint8_t(n), 100, 0));
    world->use_input().set_noise(6, 0.5);
    const zolt::fxh::Channels out = world->render(16384, 512);
    ASSERT_EQ(out.size(), 2u);
    expect_finite(out);
    EXPECT_GT(zolt::fxh::rms(out[0], 4096), 1e-3);
    for (double p : c.peaks) {
      for (double d : c.dips) EXPECT_GT(band_power(out[0], p, 4096), 4 * band_power(out[0], d, 4096)) << p << " " << d;
    }
  }
}

// Noise at 0.5 through the comb at a fixed pitch, an A3 in Mono and a chord in Poly, each with
// feedback at 80 %: each channel's RMS over windows of 1200 frames and its peak, within 1e-4 of
// the stored figures, the same for both forms. After an intended change of sound, write them
// again with
//   GASPWELL_GOLDEN_WRITE=1 build/test/plugins/gaspwell/bundle/test_gaspwell_bundle --gtest_filter=*Golden*/AU
TEST_P(GaspwellHarness, GoldenRenders) {
  const struct {
    const char* name;
    float mode;
    std::vector<std::pair<int, int>> notes;  // note, frame
  } cases[] = {
      {"classic", CLASSIC, {}},
      {"mono", MONO, {{57, 0}, {64, 9000}}},
      {"poly_chord", POLY, {{57, 0}, {60, 0}, {64, 0}, {69, 0}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto world = open_world();
    ASSERT_TRUE(set_fraction(*world, P_MODE, c.mode));
    ASSERT_TRUE(set_fraction(*world, P_FDBK, 0.8f));
    world->use_input().set_noise(9, 0.5);
    zolt::fxh::Channels out(2);
    for (long pos = 0; pos < 24000; pos += 256) {
      for (const auto& [note, frame] : c.notes) {
        if (frame >= pos && frame < pos + 256) { ASSERT_TRUE(world->midi(0x90, uint8_t(note), 100, int(frame - pos))); }
      }
      ASSERT_TRUE(world->block(256));
      for (int ch = 0; ch < 2; ++ch) out[std::size_t(ch)].insert(out[std::size_t(ch)].end(), world->out(ch), world->out(ch) + 256);
    }
    const std::vector<double> figures = zolt::fxh::window_figures(out, 1200);
    zolt::test::expect_golden_figures(std::string(GASPWELL_GOLDEN_DIR) + "/render_" + c.name + ".txt", figures, 1e-4,
                                      1e-7, "GASPWELL_GOLDEN_WRITE",
                                      std::string("Gaspwell, noise at 0.5, ") + c.name + ", 44.1 kHz");
  }
}

// A state saved with every parameter at 70 % of its range (the LFO depths at 0: the LFOs run
// free and their phases are no part of the state), restored in a new instance, gives the same
// values and state; once both have rendered a block, so that their ramps are done, they render
// noise bit for bit the same.
TEST_P(GaspwellHarness, StateRoundTripGivesTheSameParametersAndSamples) {
  zolt::fxh::RoundTripOptions options;
  options.held_low = [](const zolt::fxh::Param& p) {
    return p.name.size() > 8 && p.name.compare(p.name.size() - 8, 8, " LFO Amt") == 0;
  };
  options.settle_restored = true;
  zolt::fxh::expect_state_round_trip(GetParam(), setup_of(GetParam()), options);
}

// A state cut short or of another plug-in is refused; the instance keeps its values and
// renders, and still takes its own state.
TEST_P(GaspwellHarness, ACutOrForeignStateIsRefusedAndTheInstanceKeepsWorking) {
  auto world = open_world();
  const zolt::fxh::Param comb = world->params().at(P_COMB_FREQ);
  ASSERT_TRUE(set_fraction(*world, P_COMB_FREQ, 0.8f));
  std::string state;
  ASSERT_TRUE(world->save_state(state));
  ASSERT_TRUE(set_fraction(*world, P_COMB_FREQ, 0.3f));
  const float before = world->get_param(comb);
  for (const std::string& bad : {world->truncated(state, 0), std::string("not a state of ours")}) {
    EXPECT_FALSE(world->restore_state(bad));
    EXPECT_EQ(world->get_param(comb), before);
  }
  world->use_input().set_noise(2, 0.5);
  const zolt::fxh::Channels out = world->render(4096, 512);
  EXPECT_GT(zolt::fxh::rms(out[0]), 0.01);
  EXPECT_TRUE(world->restore_state(state));
  EXPECT_NE(world->get_param(comb), before);
}

// Ten voices sounding in Poly, with a note and an automation in each block: the render call
// allocates nothing.
TEST_P(GaspwellHarness, TenVoicesRenderWithoutAnAllocation) {
  auto world = open_world();
  ASSERT_TRUE(set_fraction(*world, P_MODE, POLY));
  world->use_input().set_noise(3, 0.5);
  for (int n = 0; n < 10; ++n) ASSERT_TRUE(world->midi(0x90, uint8_t(48 + 3 * n), 100, n));
  ASSERT_TRUE(world->block(512));
  const zolt::fxh::Param master = world->params().at(P_MASTER);
  for (int b = 0; b < 16; ++b) {
    ASSERT_TRUE(world->midi(0x90, uint8_t(60 + b), 90, b));
    ASSERT_TRUE(world->set_param(master, master.min_value + (0.5f + 0.02f * float(b)) * (master.max_value - master.min_value), 7));
    zolt::test::AllocCounter count;
    ASSERT_TRUE(world->block(b % 2 == 0 ? 64 : 512));
    EXPECT_EQ(count.count(), 0) << "block " << b;
  }
  EXPECT_GT(zolt::fxh::rms(world->out(0), 64), 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Forms, GaspwellHarness, testing::ValuesIn(FORMS), form_label);

// A switch of the filter type, from each type to the next, makes no step larger than the
// signal's own: the second difference of a 220 Hz sine through the comb stays within 4 times
// that of the steady output before and after.
TEST(GaspwellSwitches, AFilterTypeSwitchMakesNoStep) {
  constexpr int P_FILTER_TYPE = 35;
  const float types[] = {0, 1.0f / 3, 2.0f / 3, 1, 0};
  for (int k = 0; k + 1 < 5; ++k) {
    SCOPED_TRACE(k);
    auto world = zolt::fxh::make_world(Form::VST2);
    std::string err;
    ASSERT_TRUE(world->open(setup_of(Form::VST2), err)) << err;
    ASSERT_TRUE(set_fraction(*world, P_FILTER_TYPE, types[k]));
    zolt::fxh::feed(*world, zolt::sig::sine(220, 65536, 0.25), RATE);
    const double r = zolt::fxh::step_over_steady(*world, [&] { ASSERT_TRUE(set_fraction(*world, P_FILTER_TYPE, types[k + 1])); });
    EXPECT_LT(r, 4.0);
  }
}

// A switch of the comb mode into MIDI Poly, from the single comb ringing a 220 Hz sine (Classic,
// and MIDI Mono before its first note): the single comb fades out, still fed, instead of stopping
// dead, with no step larger than the signal's own (the second difference within 4 times the
// steady output's).
TEST(GaspwellSwitches, ASwitchIntoPolyFadesTheSingleCombOut) {
  for (const float from : {CLASSIC, MONO}) {
    SCOPED_TRACE(from);
    auto world = zolt::fxh::make_world(Form::VST2);
    std::string err;
    ASSERT_TRUE(world->open(setup_of(Form::VST2), err)) << err;
    ASSERT_TRUE(set_fraction(*world, P_MODE, from));
    zolt::fxh::feed(*world, zolt::sig::sine(220, 65536, 0.25), RATE);
    const double r = zolt::fxh::step_over_steady(*world, [&] { ASSERT_TRUE(set_fraction(*world, P_MODE, POLY)); });
    EXPECT_LT(r, 4.0);
    std::printf("into Poly from %.1f: %.1f times the steady signal's second difference\n", from, r);
  }
}

// The same noise and MIDI chord in Poly, with an automation of the comb's pitch between, through
// the Audio Unit and the VST: the same samples, in blocks of 64 and of 512.
TEST(GaspwellForms, AuAndVstRenderTheSameSamples) {
  for (int block : {64, 512}) {
    SCOPED_TRACE(block);
    zolt::fxh::Channels out[2];
    for (int f = 0; f < 2; ++f) {
      auto world = zolt::fxh::make_world(FORMS[f]);
      std::string err;
      ASSERT_TRUE(world->open(setup_of(FORMS[f]), err)) << err;
      ASSERT_TRUE(set_fraction(*world, P_MODE, POLY));
      ASSERT_TRUE(set_fraction(*world, P_FDBK, 0.85f));
      world->use_input().set_noise(8, 0.5);
      for (int n : {50, 57, 62}) ASSERT_TRUE(world->midi(0x90, uint8_t(n), 100, n % block));
      out[f] = world->render(4096, block);
      ASSERT_TRUE(set_fraction(*world, P_COMB_FREQ, 0.6f));
      ASSERT_TRUE(world->midi(0x80, 57, 0, 3));
      const zolt::fxh::Channels more = world->render(4096, block);
      for (std::size_t c = 0; c < more.size() && c < out[f].size(); ++c) {
        out[f][c].insert(out[f][c].end(), more[c].begin(), more[c].end());
      }
    }
    ASSERT_EQ(out[0].size(), 2u);
    EXPECT_GT(zolt::fxh::rms(out[0][0]), 1e-3);
    EXPECT_EQ(out[0], out[1]);
  }
}

class GaspwellValidation : public testing::TestWithParam<std::pair<Form, double>> {};

// The comb's LFOs run by themselves and the MIDI voices fade, so the level of a restored state
// moves. The shaper keeps its output within 1, but the output filter at full resonance rings
// at several times that on noise and the master volume adds up to +12 dB (peaks near +33 dBFS
// at the automation's highest values): the bound is +42 dBFS.
zolt::fxh::ValidationOptions validation_options() {
  zolt::fxh::ValidationOptions o;
  o.level_tolerance_db = -1;
  o.bound = 128.0f;
  return o;
}

TEST_P(GaspwellValidation, StaysFiniteBoundedAndAllocationFree) {
  const auto [form, rate] = GetParam();
  const zolt::fxh::ValidationOptions options = validation_options();
  const zolt::fxh::Report r = zolt::fxh::run_validation(form, setup_of(form, rate), rate, options);
  zolt::fxh::expect_valid(r, options);
  EXPECT_EQ(r.params, 37);
  EXPECT_GT(r.saved_and_restored, 0);
  EXPECT_GT(r.notes, 0);
}

std::vector<std::pair<Form, double>> validation_cases() {
  std::vector<std::pair<Form, double>> v;
  for (Form f : FORMS) {
    for (double rate : zolt::fxh::RATES) v.emplace_back(f, rate);
  }
  return v;
}

INSTANTIATE_TEST_SUITE_P(EveryFormAndRate, GaspwellValidation, testing::ValuesIn(validation_cases()),
                         [](const testing::TestParamInfo<std::pair<Form, double>>& info) {
                           return std::string(zolt::fxh::form_name(info.param.first)) + "_" +
                                  std::to_string(long(info.param.second));
                         });
