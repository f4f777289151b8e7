// Sanguel AU and Sanguel VST through the effect test harness, as a host drives them: the
// factory program 0 as the first state, a sine at its level and shifted by the host's Amount,
// state round trips (the Audio Unit's class information, the VST's chunk), a cut state refused,
// the golden renders (the same figures through both forms), the validation run and the foreign
// scanner.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <string>
#include <vector>

#include "lib/dsp/SignalMeasure.h"
#include "support/BundleSymbols.h"
#include "support/GoldenFigures.h"
#include "support/effect/EffectWorld.h"
#include "support/effect/OddBlockHostRender.h"
#include "support/effect/OpenWorld.h"
#include "support/effect/ForeignScanner.h"
#include "support/effect/Validation.h"

using zolt::fxh::Form;

namespace {

constexpr double RATE = 44100;
// -20 dBFS.
constexpr double LEVEL = 0.1;

constexpr Form FORMS[] = {Form::AU, Form::VST2};

zolt::fxh::Setup setup_of(Form form, double rate = RATE) {
  zolt::fxh::Setup s;
  s.bundle = form == Form::AU ? ZOLT_SANGUEL_AU_BUNDLE : ZOLT_SANGUEL_VST_BUNDLE;
  s.rate = rate;
  return s;
}

std::unique_ptr<zolt::fxh::World> open_world(Form form, double rate = RATE) {
  return zolt::fxh::open_world_of(form, setup_of(form, rate));
}

// A normalised value in the form's own units (the Audio Unit's range, or 0 to 1).
float in_units(const zolt::fxh::Param& p, float norm) { return p.min_value + norm * (p.max_value - p.min_value); }
float to_norm(const zolt::fxh::Param& p, float v) { return (v - p.min_value) / (p.max_value - p.min_value); }

double peak_freq(const std::vector<float>& x, std::size_t from, double lo, double hi, double df) {
  double best_f = lo, best = -1;
  for (double f = lo; f <= hi; f += df) {
    const double a = dsptest::tone_amp(x.data() + from, long(x.size() - from), f, RATE);
    if (a > best) {
      best = a;
      best_f = f;
    }
  }
  return best_f;
}

TEST(SanguelBundle, TheFirstStateIsTheDefaultProgram) {
  for (Form form : FORMS) {
    SCOPED_TRACE(zolt::fxh::form_name(form));
    auto world = open_world(form);
    const std::vector<zolt::fxh::Param> params = world->params();
    ASSERT_EQ(params.size(), 12u);
    EXPECT_EQ(params[2].name, "Amount");
    EXPECT_EQ(params[11].name, "Delay Fdbk");
    const float defaults[12] = {1.0f / 3, 1, 0.5f, 3.0f / 7, 0, 0, 0.5f, 0, 0, 1, 0.73167f, 0};
    for (int i = 0; i < 12; ++i) {
      const zolt::fxh::Param& p = params[std::size_t(i)];
      EXPECT_NEAR(to_norm(p, world->get_param(p)), defaults[i], 1e-5f) << i;
    }
  }
}

TEST(SanguelBundle, ASineLeavesAtItsLevelAndMovesByTheHostsAmount) {
  const struct {
    float amount;  // normalised: 0 Hz and +100 Hz on the Amount's law
    double freq;
  } cases[] = {{0.5f, 1000}, {0.7203009f, 1100}};
  for (Form form : FORMS)
  for (const auto& c : cases) {
    SCOPED_TRACE(zolt::fxh::form_name(form));
    auto world = open_world(form);
    world->use_input().set_sine(1000, LEVEL, RATE);
    const zolt::fxh::Param amount = world->params().at(2);
    ASSERT_TRUE(world->set_param(amount, in_units(amount, c.amount)));
    const zolt::fxh::Channels out = world->render(16384, 512);
    ASSERT_EQ(out.size(), 2u);
    for (const auto& chn : out) {
      EXPECT_NEAR(peak_freq(chn, 4096, 800, 1300, 10), c.freq, 0.1) << c.amount;
      EXPECT_NEAR(zolt::fxh::db(zolt::fxh::rms(chn, 4096) / (LEVEL / std::sqrt(2.0))), 0, 0.1) << c.amount;
    }
  }
}

// Noise that starts at the first frame comes out at once: the host's first block, short or long,
// holds as much of it as the blocks after it. The dry signal starts at frame 0; the wet one
// at frame 1, the one sample that the 90-degree network's delayed branch (the real part of an
// unshifted signal) adds.
TEST(SanguelBundle, AnInputFromFrameZeroIsHeardAtOnce) {
  const struct {
    float dry_wet;
    std::size_t first;  // the first frame that must be heard
  } cases[] = {{0.0f, 0}, {1.0f, 1}};
  for (const auto& c : cases) {
    for (int block_len : {17, 512}) {
      SCOPED_TRACE(testing::Message() << "dry/wet " << c.dry_wet << ", blocks of " << block_len);
      auto world = open_world(Form::VST2);
      ASSERT_TRUE(world->set_param(world->params().at(1), c.dry_wet));
      world->use_input().set_noise(4, 0.5);
      const zolt::fxh::Channels out = world->render(4096, block_len);
      ASSERT_EQ(out.size(), 2u);
      for (const auto& chn : out) {
        for (std::size_t i = 0; i < c.first; ++i) EXPECT_EQ(chn[i], 0.0f) << i;
        EXPECT_NE(chn[c.first], 0.0f);
        EXPECT_GT(zolt::fxh::db(zolt::fxh::rms(chn, 0, 16) / zolt::fxh::rms(chn, 1024)), -12.0);
      }
    }
  }
}

// The LFO's phase and the glides of a running instance are no part of the state: the state is
// saved before the first block, with every parameter at 70 % of its range.
TEST(SanguelBundle, StateRoundTripGivesTheSameParametersAndSamples) {
  for (Form form : FORMS) {
  SCOPED_TRACE(zolt::fxh::form_name(form));
  auto a = open_world(form);
  const std::vector<zolt::fxh::Param> params = a->params();
  for (const zolt::fxh::Param& p : params) ASSERT_TRUE(a->set_param(p, in_units(p, 0.7f))) << p.name;
  std::string state;
  ASSERT_TRUE(a->save_state(state));
  if (form == Form::AU) {
    // The class information names the unit.
    for (const char* key : {"manufacturer", "subtype", "data"}) EXPECT_NE(state.find(key), std::string::npos) << key;
  }
  auto b = open_world(form);
  ASSERT_TRUE(b->restore_state(state));
  for (const zolt::fxh::Param& p : params) EXPECT_EQ(b->get_param(p), a->get_param(p)) << p.name;
  std::string again;
  ASSERT_TRUE(b->save_state(again));
  EXPECT_EQ(again, state);
  for (auto* w : {a.get(), b.get()}) w->use_input().set_noise(3, 0.5);
  const zolt::fxh::Channels oa = a->render(8192, 333);
  const zolt::fxh::Channels ob = b->render(8192, 333);
  EXPECT_GT(zolt::fxh::rms(oa[0]), 0.01);
  EXPECT_EQ(oa, ob);
  }
}

// The VST host keeps the parameters as text, the Audio Unit its class information; a state cut
// to a sixteenth is refused and the instance keeps its values and keeps working.
TEST(SanguelBundle, ACutStateIsRefusedAndTheInstanceKeepsWorking) {
  for (Form form : FORMS) {
    SCOPED_TRACE(zolt::fxh::form_name(form));
    auto world = open_world(form);
    const zolt::fxh::Param amount = world->params().at(2);
    ASSERT_TRUE(world->set_param(amount, in_units(amount, 0.8f)));
    std::string state;
    ASSERT_TRUE(world->save_state(state));
    ASSERT_TRUE(world->set_param(amount, in_units(amount, 0.3f)));
    EXPECT_FALSE(world->restore_state(world->truncated(state, 1)));
    EXPECT_NEAR(to_norm(amount, world->get_param(amount)), 0.3f, 1e-5);
    world->use_input().set_noise(2, 0.5);
    const zolt::fxh::Channels out = world->render(4096, 512);
    EXPECT_GT(zolt::fxh::rms(out[0]), 0.01);
    EXPECT_TRUE(world->restore_state(state));
    EXPECT_NEAR(to_norm(amount, world->get_param(amount)), 0.8f, 1e-5);
  }
}

// A 440 Hz sine at 0.5 through the Amount LFO, the envelope and the feedback loop: each
// channel's RMS over windows of 1200 frames and its peak, within 1e-4 of the stored figures,
// through either form.
// After an intended change of sound, write them again with
//   SANGUEL_GOLDEN_WRITE=1 build/test/plugins/sanguel/bundle/test_sanguel_bundle --gtest_filter=*Golden*
TEST(SanguelBundle, GoldenRenders) {
  const struct {
    const char* name;
    std::vector<std::pair<int, float>> settings;  // parameter index, normalised value
  } cases[] = {
      {"lfo", {{2, 0.6f}, {3, 0.2f}, {4, 0.5f}, {5, 0.0f}}},
      {"envelope", {{1, 0.7f}, {6, 0.8f}, {7, 0.3f}, {8, 0.5f}}},
      {"feedback", {{2, 0.62f}, {9, 1.0f}, {10, 0.4f}, {11, 0.6f}}},
  };
  for (Form form : FORMS)
  for (const auto& c : cases) {
    SCOPED_TRACE(zolt::fxh::form_name(form));
    auto world = open_world(form);
    const std::vector<zolt::fxh::Param> params = world->params();
    for (const auto& [index, value] : c.settings) {
      ASSERT_TRUE(world->set_param(params[std::size_t(index)], in_units(params[std::size_t(index)], value)));
    }
    world->use_input().set_sine(440, 0.5, RATE);
    const zolt::fxh::Channels out = world->render(24000, 256);
    ASSERT_EQ(out.size(), 2u);
    const std::vector<double> figures = zolt::fxh::window_figures(out, 1200);
    zolt::test::expect_golden_figures(std::string(SANGUEL_GOLDEN_DIR) + "/render_" + c.name + ".txt", figures, 1e-4,
                                      1e-7, "SANGUEL_GOLDEN_WRITE",
                                      std::string("Sanguel VST, 440 Hz at 0.5, ") + c.name + ", 44.1 kHz");
  }
}

// Through either form at odd host blocks, with automation inside blocks, a tempo change, MIDI
// and one input, held bit for bit against the digests a reference build gave.
TEST(SanguelBundle, OddHostBlocksThroughChangesAreTheReferenceBitForBit) {
  using zolt::fxh::HostWord;
  const struct {
    const char* name;
    int in_chn;
    std::vector<HostWord> words;
  } cases[] = {
      {"automation inside blocks", 2,
       {{0, 2, 0.62f}, {0, 11, 0.5f}, {40, 2, 0.3f, 3}, {120, 1, 0.6f, 1}, {400, 10, 0.5f, 5}, {700, 2, 0.8f, 12}}},
      {"tempo and the beat delay", 2,
       {{0, 11, 0.6f}, {0, 4, 0.5f}, {0, 3, 0.2f}, {150, -1, 0, 0, 90.0}, {600, -1, 0, 0, 173.0}}},
      {"midi between blocks", 2, {{0, 2, 0.7f}, {10}, {11}, {300}, {301, 2, 0.4f, 2}}},
      {"one input, feedback loop", 1, {{0, 9, 0.0f}, {0, 11, 0.7f}, {0, 2, 0.35f}, {500, 10, 0.2f, 4}}},
  };
  // Recorded from the build before the per-call path was reworked.
  const zolt::test::RecordedDigest recorded_arr[] = {
      {"AU automation inside blocks", 0x7df548fd5a7d1d39ull},
      {"AU tempo and the beat delay", 0xba6b1e34b88957e4ull},
      {"AU midi between blocks", 0xfdf85644aea7eae3ull},
      {"AU one input, feedback loop", 0x1adf9685f51767ddull},
      {"VST2 automation inside blocks", 0x7df548fd5a7d1d39ull},
      {"VST2 tempo and the beat delay", 0xba6b1e34b88957e4ull},
      {"VST2 midi between blocks", 0xfdf85644aea7eae3ull},
      {"VST2 one input, feedback loop", 0x1adf9685f51767ddull},
  };
  std::vector<std::pair<std::string, std::uint64_t>> rendered;
  for (Form form : FORMS) {
    for (const auto& c : cases) {
      zolt::fxh::Setup setup = setup_of(form);
      setup.in_chn = c.in_chn;
      auto world = zolt::fxh::open_world_of(form, setup);
      ASSERT_NE(world, nullptr);
      rendered.emplace_back(std::string(zolt::fxh::form_name(form)) + " " + c.name,
                            zolt::fxh::digest_odd_block_host_render(*world, c.words, 9000));
    }
  }
  zolt::test::expect_recorded_digests(recorded_arr, rendered);
}

TEST(SanguelBundle, ValidationRun) {
  for (Form form : FORMS) {
    for (double rate : zolt::fxh::RATES) {
      SCOPED_TRACE(zolt::fxh::form_name(form));
      const zolt::fxh::Report r = zolt::fxh::run_validation(form, setup_of(form, rate), rate);
      zolt::fxh::expect_valid(r);
      EXPECT_EQ(r.params, 12);
    }
  }
}

TEST(SanguelVst, TheForeignScannerReadsSanguelFromTheScanTree) {
  ASSERT_EQ(::access(zolt::fxh::FOREIGN_SCANNER, X_OK), 0) << "scripts/setup.sh installs the scanner";
  const std::vector<zolt::fxh::ScanRun> runs = zolt::fxh::scan_vst2(ZOLT_SCAN_SANGUEL_BUNDLE, "Sanguel");
  ASSERT_EQ(runs.size(), 2u) << "the bundle could not be copied";
  for (const zolt::fxh::ScanRun& r : runs) {
    EXPECT_EQ(r.run.status, 0) << r.so << "\n" << r.run.output;
    for (const char* want : {"name=\"Sanguel\" creator=\"Zolt Werks\"", "n_inputs=\"2\" n_outputs=\"2\"",
                             "is_instrument=\"0\""}) {
      EXPECT_NE(r.run.output.find(want), std::string::npos) << want << "\n" << r.run.output;
    }
  }
}

// The VST 2 bundle holds no Audio Unit code, in its whole symbol table.
TEST(SanguelVst, HoldsNoAudioUnitCode) {
  EXPECT_TRUE(zolt::test::holds_no_audio_unit_code(std::string(ZOLT_SANGUEL_VST_BUNDLE) + "/Contents/MacOS/Sanguel"));
}

}  // namespace
