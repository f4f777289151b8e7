// Grindace AU and Grindace VST through the effect test harness, as a host drives them: the
// factory program 0 as the first state, bypass giving back the input in every channel
// configuration, a driven band's harmonics, a WAV file through the effect, state round trips,
// cut, lengthened and random states refused with nothing changed, and the validation run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "lib/dsp/SignalMeasure.h"
#include "support/BundleSymbols.h"
#include "support/Numbered.h"
#include "support/SoundFiles.h"
#include "support/TempHome.h"
#include "support/effect/EffectWorld.h"
#include "support/effect/OpenWorld.h"
#include "support/effect/IdleCost.h"
#include "support/effect/Validation.h"

using zolt::fxh::Form;

namespace {

constexpr double RATE = 44100;
constexpr double LEVEL = 0.1;  // -20 dBFS
constexpr int NBR_PARAM = 100;
constexpr int BYPASS = 1;
constexpr int B1_GAIN = 34;
constexpr int B1_TYPE = 35;

constexpr Form FORMS[] = {Form::AU, Form::VST2};

zolt::fxh::Setup setup_of(Form form, int in_chn = 2, int out_chn = 2, double rate = RATE) {
  zolt::fxh::Setup s;
  s.bundle = form == Form::AU ? GRINDACE_AU_BUNDLE : GRINDACE_VST_BUNDLE;
  s.rate = rate;
  s.in_chn = in_chn;
  s.out_chn = out_chn;
  return s;
}

std::unique_ptr<zolt::fxh::World> open_world(Form form, int in_chn = 2, int out_chn = 2) {
  return zolt::fxh::open_world_of(form, setup_of(form, in_chn, out_chn));
}

float in_units(const zolt::fxh::Param& p, float norm) { return p.min_value + norm * (p.max_value - p.min_value); }
float to_norm(const zolt::fxh::Param& p, float v) { return (v - p.min_value) / (p.max_value - p.min_value); }

bool set_norm(zolt::fxh::World& w, int index, float norm) {
  const zolt::fxh::Param p = w.params().at(std::size_t(index));
  return w.set_param(p, in_units(p, norm));
}

double amp_at(const std::vector<float>& x, std::size_t from, double hz) {
  return dsptest::tone_amp(x.data() + from, long(x.size() - from), hz, RATE);
}

// Loading the bundle builds no distortion type: the catalogue of what each type uses is data
// (building the 111 types took hundreds of allocations and most of the load's time).
TEST(GrindaceBundle, LoadingBuildsNoDistortionType) {
  for (Form form : FORMS) {
    const zolt::fxh::IdleCost cost = zolt::fxh::measure_idle_cost(form, setup_of(form));
    if (!cost.measured) GTEST_SKIP() << "this process has the bundle loaded";
    RecordProperty(std::string(zolt::fxh::form_name(form)) + "_load_ms", std::to_string(cost.load_ms));
    EXPECT_LT(cost.load_allocs, 100) << zolt::fxh::form_name(form);
  }
}

// An idle instance (no editor open) beside another one adds at most 8 MB to the heap: the skin's
// pictures are shared, the delay lines sized for the rate in use.
TEST(GrindaceBundle, ASecondIdleInstanceAddsAtMost8MB) {
  for (Form form : FORMS) {
    const zolt::fxh::IdleCost cost = zolt::fxh::measure_idle_cost(form, setup_of(form));
    if (!cost.measured) GTEST_SKIP() << "this process has the bundle loaded";
    RecordProperty(std::string(zolt::fxh::form_name(form)) + "_first_bytes", std::to_string(cost.first_bytes));
    RecordProperty(std::string(zolt::fxh::form_name(form)) + "_second_bytes", std::to_string(cost.second_bytes));
    EXPECT_LE(cost.second_bytes, 8 << 20) << zolt::fxh::form_name(form) << " (the first: " << cost.first_bytes << ")";
  }
}

TEST(GrindaceBundle, TheFirstStateIsTheDefaultProgram) {
  for (Form form : FORMS) {
    SCOPED_TRACE(zolt::fxh::form_name(form));
    auto world = open_world(form);
    const std::vector<zolt::fxh::Param> params = world->params();
    ASSERT_EQ(params.size(), std::size_t(NBR_PARAM));
    EXPECT_EQ(params[0].name, "Tempo");
    EXPECT_EQ(params[BYPASS].name, "Bypass");
    EXPECT_EQ(params[B1_TYPE].name, "B1 Disto Type");
    EXPECT_EQ(params[52].name, "B2 Disto Type");
    EXPECT_NEAR(to_norm(params[0], world->get_param(params[0])), 1.0f / 3, 1e-5f);
    EXPECT_NEAR(to_norm(params[B1_GAIN], world->get_param(params[B1_GAIN])), 0.25f, 1e-5f);
  }
}

// With Bypass on, every output channel is the input, in each channel configuration.
TEST(GrindaceBundle, BypassGivesBackTheInputInEveryConfiguration) {
  const struct {
    int in, out;
  } configs[] = {{2, 2}, {1, 2}, {1, 1}};
  for (Form form : FORMS) {
    for (const auto& c : configs) {
      if (form == Form::VST2 && c.out != 2) continue;  // a VST 2 plug-in has its own outputs
      SCOPED_TRACE(testing::Message() << zolt::fxh::form_name(form) << " " << c.in << "->" << c.out);
      auto world = open_world(form, c.in, c.out);
      ASSERT_TRUE(set_norm(*world, BYPASS, 1.0f));
      world->use_input().set_sine(1000, LEVEL, RATE);
      const zolt::fxh::Channels out = world->render(8192, 512);
      ASSERT_EQ(out.size(), std::size_t(c.out));
      for (const auto& chn : out) {
        double worst = 0;
        for (std::size_t i = 0; i < chn.size(); ++i) {
          const double want = LEVEL * std::sin(2 * M_PI * 1000 * double(i) / RATE);
          worst = std::max(worst, std::abs(double(chn[i]) - want));
        }
        EXPECT_LT(worst, 1e-4);
      }
    }
  }
}

// The default program passes a sine at its level; a soft clip driven 40 dB harder than unity
// on the only band puts odd harmonics above the sine and leaves the even ones far below.
TEST(GrindaceBundle, ADrivenSoftClipBandGivesOddHarmonics) {
  const double f0 = 441;
  for (Form form : FORMS) {
    SCOPED_TRACE(zolt::fxh::form_name(form));
    auto clean = open_world(form);
    clean->use_input().set_sine(f0, LEVEL, RATE);
    const zolt::fxh::Channels dry = clean->render(16384, 512);
    const double a1_dry = amp_at(dry[0], 4096, f0);
    EXPECT_NEAR(zolt::fxh::db(a1_dry / LEVEL), 0, 1.0);
    EXPECT_LT(amp_at(dry[0], 4096, 3 * f0), a1_dry * 3e-3);

    auto world = open_world(form);
    ASSERT_TRUE(set_norm(*world, B1_TYPE, 2.0f / 150));  // slot 2
    ASSERT_TRUE(set_norm(*world, B1_GAIN, 0.75f));       // +40 dB
    world->use_input().set_sine(f0, LEVEL, RATE);
    const zolt::fxh::Channels out = world->render(16384, 512);
    for (const auto& chn : out) {
      const double a1 = amp_at(chn, 4096, f0);
      const double a2 = amp_at(chn, 4096, 2 * f0);
      const double a3 = amp_at(chn, 4096, 3 * f0);
      ASSERT_GT(a1, 0);
      EXPECT_GT(a3 / a1, 1e-2) << "third harmonic";
      EXPECT_LT(a2 / a1, 1e-3) << "second harmonic";
    }
  }
}

namespace {

// The peaks of a spectrum scanned from 60 Hz to 4 kHz in 4 Hz steps: frequencies where the level
// is a local maximum at most 40 dB below the strongest.
std::vector<std::pair<double, double>> spectrum_peaks(const std::vector<float>& x, std::size_t from) {
  std::vector<double> lev;
  for (double f = 60; f <= 4000; f += 4) lev.push_back(amp_at(x, from, f));
  const double top = *std::max_element(lev.begin(), lev.end());
  std::vector<std::pair<double, double>> peaks;
  for (std::size_t i = 1; i + 1 < lev.size(); ++i) {
    if (lev[i] >= lev[i - 1] && lev[i] > lev[i + 1] && lev[i] > top * 1e-2) peaks.emplace_back(60 + 4.0 * double(i), lev[i]);
  }
  return peaks;
}

// How far f lies from the nearest multiple of f0.
double off_series(double f, double f0) { return std::abs(f - f0 * std::max(1.0, std::round(f / f0))); }

}  // namespace

// A driven "Odd Soft Clip" with its bias up shifts the sine before the clipper and the products
// back after it: its output peaks lie off the input's harmonic series, where the plain
// "Soft Clip" at the same settings puts every peak on a harmonic.
TEST(GrindaceBundle, OddTypesPutTheirProductsOffTheHarmonicSeries) {
  const double f0 = 441;
  constexpr int B1_BIAS = 36;
  const struct {
    const char* name;
    int slot;
    bool odd;
  } cases[] = {{"Soft Clip", 2, false}, {"Odd Soft Clip", 102, true}};
  for (Form form : FORMS) {
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << zolt::fxh::form_name(form) << " " << c.name);
      auto world = open_world(form);
      ASSERT_EQ(world->params().at(B1_BIAS).name, "B1 Disto Bias");
      ASSERT_TRUE(set_norm(*world, B1_TYPE, float(c.slot) / 150));
      ASSERT_TRUE(set_norm(*world, B1_GAIN, 0.75f));  // +40 dB
      ASSERT_TRUE(set_norm(*world, B1_BIAS, 0.8f));  // a shift of some 300 Hz
      world->use_input().set_sine(f0, LEVEL, RATE);
      const zolt::fxh::Channels out = world->render(16384, 512);
      const auto peaks = spectrum_peaks(out[0], 8192);
      ASSERT_GE(peaks.size(), 2u);
      int on = 0, off = 0;
      std::string seen;
      for (const auto& [f, level] : peaks) {
        (off_series(f, f0) > 30 ? off : on) += 1;
        seen += zolt::test::numbered(" ", int(f));
      }
      SCOPED_TRACE("peaks at" + seen);
      if (c.odd) {
        EXPECT_GE(off, 2) << "products off the series";
        // The strongest product besides the sine itself is off the series.
        double best_f = 0, best = 0;
        for (const auto& [f, level] : peaks) {
          if (std::abs(f - f0) > 30 && level > best) best = level, best_f = f;
        }
        EXPECT_GT(off_series(best_f, f0), 30) << best_f << " Hz";
      } else {
        EXPECT_EQ(off, 0) << "every peak a harmonic";
        EXPECT_GE(on, 2);
      }
    }
  }
}

// The world picks a factory program as a VST 2 host does: each of the twelve gives the plug-in
// its own parameters (not all alike), picking one again gives the same ones, and an index out of
// range is refused with nothing changed. The Audio Unit adapter lists no factory presets.
TEST(GrindaceBundle, TheWorldPicksFactoryPrograms) {
  auto world = open_world(Form::VST2);
  ASSERT_EQ(world->get_nbr_programs(), 12);
  const std::vector<zolt::fxh::Param> params = world->params();
  auto values = [&] {
    std::vector<float> v;
    for (const zolt::fxh::Param& p : params) v.push_back(world->get_param(p));
    return v;
  };
  std::vector<std::vector<float>> seen;
  for (int prog = 0; prog < 12; ++prog) {
    ASSERT_TRUE(world->set_program(prog)) << prog;
    seen.push_back(values());
  }
  int distinct = 0;
  for (std::size_t k = 1; k < seen.size(); ++k) distinct += seen[k] != seen[0];
  EXPECT_GE(distinct, 6);
  ASSERT_TRUE(world->set_program(3));
  EXPECT_EQ(values(), seen[3]);
  EXPECT_FALSE(world->set_program(12));
  EXPECT_FALSE(world->set_program(-1));
  EXPECT_EQ(values(), seen[3]);
  auto au = open_world(Form::AU);
  EXPECT_EQ(au->get_nbr_programs(), 0);
  EXPECT_FALSE(au->set_program(0));
}

// A WAV written here goes through the default program unchanged in level.
TEST(GrindaceBundle, AWavFileThroughTheDefaultProgram) {
  const std::string dir = zolt::test::make_temp_dir("grindwav");
  const std::string path = dir + "/in.wav";
  std::vector<float> data;
  for (int i = 0; i < 22050; ++i) {
    const float s = float(0.2 * std::sin(2 * M_PI * 220 * i / RATE));
    data.insert(data.end(), {s, s});
  }
  zolt::test::write_sound(path, 0x010006, 2, int(RATE), data);  // WAV, float
  for (Form form : FORMS) {
    SCOPED_TRACE(zolt::fxh::form_name(form));
    auto world = open_world(form);
    std::string err;
    ASSERT_TRUE(world->use_input().open_wav(path, RATE, err)) << err;
    const zolt::fxh::Channels out = world->render(16384, 256);
    EXPECT_NEAR(zolt::fxh::db(zolt::fxh::rms(out[0], 4096) / (0.2 / std::sqrt(2.0))), 0, 1.0);
  }
}

// Every parameter at 70 % of its range, saved before the first block: a new instance given the
// state has the same parameters, saves the same state and renders the same samples.
TEST(GrindaceBundle, StateRoundTripGivesTheSameParametersAndSamples) {
  for (Form form : FORMS) {
    SCOPED_TRACE(zolt::fxh::form_name(form));
    auto a = open_world(form);
    const std::vector<zolt::fxh::Param> params = a->params();
    for (const zolt::fxh::Param& p : params) {
      if (p.name != "Bypass") { ASSERT_TRUE(a->set_param(p, in_units(p, 0.7f))) << p.name; }
    }
    std::string state;
    ASSERT_TRUE(a->save_state(state));
    auto b = open_world(form);
    ASSERT_TRUE(b->restore_state(state));
    for (const zolt::fxh::Param& p : params) EXPECT_EQ(b->get_param(p), a->get_param(p)) << p.name;
    // What a restored instance saves, restored again, is saved byte for byte: nothing of the
    // state drifts or is lost on the way. (The first restore may move the keyboard morph's time
    // by a rounding of its parameter's normalised value: 2 s saves as 2.0000005 s once.)
    std::string again, third;
    ASSERT_TRUE(b->save_state(again));
    auto c = open_world(form);
    ASSERT_TRUE(c->restore_state(again));
    ASSERT_TRUE(c->save_state(third));
    EXPECT_EQ(third, again);
    for (auto* w : {a.get(), b.get()}) w->use_input().set_noise(3, 0.3);
    const zolt::fxh::Channels oa = a->render(8192, 333);
    const zolt::fxh::Channels ob = b->render(8192, 333);
    EXPECT_GT(zolt::fxh::rms(oa[0]), 1e-3);
    EXPECT_EQ(oa, ob);
  }
}

// Cut to each quarter, lengthened by garbage, or replaced by random bytes of its length: refused,
// the parameters unchanged, the instance rendering; the good state is still taken afterwards.
TEST(GrindaceBundle, CutLongAndRandomStatesAreRefusedWithNothingChanged) {
  for (Form form : FORMS) {
    SCOPED_TRACE(zolt::fxh::form_name(form));
    auto world = open_world(form);
    const zolt::fxh::Param gain = world->params().at(B1_GAIN);
    ASSERT_TRUE(world->set_param(gain, in_units(gain, 0.8f)));
    std::string state;
    ASSERT_TRUE(world->save_state(state));
    ASSERT_TRUE(world->set_param(gain, in_units(gain, 0.3f)));
    std::vector<std::string> bad;
    for (int s : {1, 4, 8, 12, 15}) bad.push_back(world->truncated(state, s));
    std::mt19937 rng(7);
    std::string random(state.size(), '\0');
    for (char& c : random) c = char(rng() & 0xff);
    bad.push_back(random);
    if (form == Form::VST2) bad.push_back(state + std::string(64, '\x7f'));
    for (std::size_t i = 0; i < bad.size(); ++i) {
      EXPECT_FALSE(world->restore_state(bad[i])) << i;
      EXPECT_NEAR(to_norm(gain, world->get_param(gain)), 0.3f, 1e-5) << i;
    }
    world->use_input().set_noise(2, 0.3);
    EXPECT_GT(zolt::fxh::rms(world->render(4096, 512)[0]), 1e-3);
    EXPECT_TRUE(world->restore_state(state));
    EXPECT_NEAR(to_norm(gain, world->get_param(gain)), 0.8f, 1e-5);
  }
}

// Every parameter automated over its range (the band types among them) at 44.1 and 96 kHz.
TEST(GrindaceBundle, ValidationRun) {
  for (Form form : FORMS) {
    for (double rate : {44100.0, 96000.0}) {
      SCOPED_TRACE(zolt::fxh::form_name(form));
      zolt::fxh::ValidationOptions o;
      o.seconds = 0.5;
      o.level_tolerance_db = 1.0;
      // The input at the master volume's top (+40 dB), as the dry path gives it; the wet path is
      // held below that by the limiter ahead of the master volume. (The run peaks at about half
      // of it, at 96 kHz.)
      o.bound = float(o.input_level * 100);
      // The feedback lines and the band gates ring longer than the default settle time.
      o.settle_seconds = 0.25;
      const zolt::fxh::Report r = zolt::fxh::run_validation(form, setup_of(form, 2, 2, rate), rate, o);
      zolt::fxh::expect_valid(r, o);
      EXPECT_EQ(r.params, NBR_PARAM);
    }
  }
}

// The VST 2 bundle holds no Audio Unit code, in its whole symbol table.
TEST(GrindaceBundle, VstHoldsNoAudioUnitCode) {
  EXPECT_TRUE(zolt::test::holds_no_audio_unit_code(std::string(GRINDACE_VST_BUNDLE) + "/Contents/MacOS/Grindace"));
}

}  // namespace

namespace {

// The peak of every channel over frames [from, to).
double peak_of(const zolt::fxh::Channels& out, std::size_t from, std::size_t to) {
  double p = 0;
  for (const auto& chn : out) {
    for (std::size_t i = from; i < std::min(to, chn.size()); ++i) p = std::max(p, double(std::fabs(chn[i])));
  }
  return p;
}

}  // namespace

// Two programs alike but for "Pre Disto" (the default program and its copy at the +10 dB of
// "Fuzz Wall"), picked in turn as a host does, on a sine and on noise, each way: the 50 ms after
// the change peak at most 6 dB above the louder of the two programs' steady peaks, and nowhere
// 6 dB below the quieter's.
TEST(GrindaceBundle, AProgramChangeOfPreDistoMovesTheLevelSmoothly) {
  constexpr int PRE_DISTO = 8, INIT = 0, FUZZ_WALL = 5, COPY = 1;
  const std::size_t STEADY = 22050, AFTER = std::size_t(0.05 * RATE);
  for (bool noise : {false, true}) {
    for (bool up : {true, false}) {
      SCOPED_TRACE(testing::Message() << (noise ? "noise" : "sine") << (up ? " up" : " down"));
      auto world = open_world(Form::VST2);
      const std::vector<zolt::fxh::Param> params = world->params();
      ASSERT_EQ(params.at(PRE_DISTO).name, "Pre Disto");
      ASSERT_TRUE(world->set_program(FUZZ_WALL));
      const float hot = world->get_param(params[PRE_DISTO]);
      ASSERT_TRUE(world->set_program(INIT));
      std::vector<float> init;
      for (const zolt::fxh::Param& p : params) init.push_back(world->get_param(p));
      ASSERT_NE(init[PRE_DISTO], hot);
      ASSERT_TRUE(world->set_program(COPY));
      for (std::size_t k = 0; k < params.size(); ++k) {
        ASSERT_TRUE(world->set_param(params[k], k == PRE_DISTO ? hot : init[k]));
      }
      if (noise) {
        world->use_input().set_noise(3, 0.3);
      } else {
        world->use_input().set_sine(500, 0.25, RATE);
      }
      const int first = up ? INIT : COPY, second = up ? COPY : INIT;
      ASSERT_TRUE(world->set_program(first));
      const zolt::fxh::Channels before = world->render(long(STEADY), 512);
      ASSERT_TRUE(world->set_program(second));
      const zolt::fxh::Channels after = world->render(long(STEADY), 512);
      const double steady = std::max(peak_of(before, STEADY / 2, STEADY), peak_of(after, STEADY / 2, STEADY));
      ASSERT_GT(steady, 1e-3);
      const double jump = peak_of(after, 0, AFTER);
      EXPECT_LT(zolt::fxh::db(jump / steady), 6.0)
          << "peak " << zolt::fxh::db(jump) << " dBFS after the change, steady " << zolt::fxh::db(steady) << " dBFS";
      // Nor a dip: each 10 ms of those 50 at most 6 dB below the quieter program's steady peak.
      const double quiet = std::min(peak_of(before, STEADY / 2, STEADY), peak_of(after, STEADY / 2, STEADY));
      for (std::size_t w = 0; w < AFTER; w += AFTER / 5) {
        EXPECT_GT(zolt::fxh::db(peak_of(after, w, w + AFTER / 5) / quiet), -6.0) << "at frame " << w;
      }
    }
  }
}

namespace {

// What is left of a after the best-fitting gain of b is taken away, against a's own level (dB).
double residual_db(const std::vector<float>& a, const std::vector<float>& b, std::size_t from) {
  double ab = 0, bb = 0, aa = 0;
  for (std::size_t i = from; i < a.size(); ++i) {
    ab += double(a[i]) * double(b[i]);
    bb += double(b[i]) * double(b[i]);
    aa += double(a[i]) * double(a[i]);
  }
  const double g = bb > 0 ? ab / bb : 0;
  return aa > 0 ? 10 * std::log10(std::max(aa - 2 * g * ab + g * g * bb, 0.0) / aa + 1e-30) : -300;
}

}  // namespace

// "Lo-Fi Top" on noise at -18 and -6 dBFS: its crushed top band played alone (Solo) is not
// silent and sounds otherwise than the same band with no distortion beyond a change of level
// (at least what a 1 dB change of level would add, -18 dB, remains after the best-fitting
// gain); the whole program peaks at most 9 dB above the input.
TEST(GrindaceBundle, LoFiTopCrushesItsTopBandAtOrdinaryLevels) {
  constexpr int LO_FI_TOP = 6, B2_TYPE = 52, B2_SOLO = 63;
  constexpr long N = 16384;
  constexpr std::size_t FROM = 4096;
  for (double peak : {0.126, 0.5}) {
    SCOPED_TRACE(testing::Message() << "noise at " << zolt::fxh::db(peak) << " dBFS");
    const auto render = [&](const std::vector<std::pair<int, float>>& changes) {
      auto w = open_world(Form::VST2);
      EXPECT_TRUE(w->set_program(LO_FI_TOP));
      const std::vector<zolt::fxh::Param> params = w->params();
      EXPECT_EQ(params[B2_SOLO].name, "B2 Solo");
      for (const auto& [index, v] : changes) EXPECT_TRUE(w->set_param(params[std::size_t(index)], v));
      w->use_input().set_noise(5, peak);
      return w->render(N, 512);
    };
    const zolt::fxh::Channels all = render({});
    EXPECT_LE(zolt::fxh::db(peak_of(all, 0, N) / peak), 9.0) << "output peak against the input's";
    const zolt::fxh::Channels on = render({{B2_SOLO, 1}});
    const zolt::fxh::Channels off = render({{B2_SOLO, 1}, {B2_TYPE, 0}});
    EXPECT_GT(zolt::fxh::db(zolt::fxh::rms(on[0], FROM) / zolt::fxh::rms(off[0], FROM)), -20.0) << "the band is silent";
    EXPECT_GT(residual_db(on[0], off[0], FROM), -18.0) << "Bitcrush adds nothing beyond a change of level";
  }
}
