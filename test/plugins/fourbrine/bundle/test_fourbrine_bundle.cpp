// Fourbrine AU and Fourbrine VST through the effect test harness, as a host drives them: 608
// parameters, a 200 Hz sine through the default state's 4 kHz low-pass and a 12 kHz one held
// back, the same samples through both forms, state round trips, a cut state refused, the
// factory bank of the bundle (every program finite and bounded, golden renders), the
// validation run and the foreign scanner.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "FourbrineHarness.h"
#include "fourbrine/CpuOpt.h"
#include "fourbrine/FourbrineDsp.h"
#include "rezi/BankManager.h"
#include "rezi/ZwpbFileOp.h"
#include "support/EffectDspRig.h"
#include "support/GoldenFigures.h"
#include "support/TempHome.h"
#include "support/effect/EffectWorld.h"
#include "support/effect/FactoryChecks.h"
#include "support/effect/ForeignScanner.h"
#include "support/effect/SignalFeed.h"
#include "support/effect/Validation.h"

using fb_bundle::in_units;
using fb_bundle::RATE;
using zolt::fxh::Form;

namespace {

constexpr double LEVEL = 0.1;  // -20 dBFS
constexpr Form FORMS[] = {Form::AU, Form::VST2};

zolt::fxh::Setup setup_of(Form form, double rate = RATE) {
  zolt::fxh::Setup s;
  s.bundle = form == Form::AU ? FOURBRINE_AU_BUNDLE : FOURBRINE_VST_BUNDLE;
  s.rate = rate;
  return s;
}

std::unique_ptr<zolt::fxh::World> open_world(Form form, double rate = RATE) {
  return fb_bundle::open_world(form, setup_of(form).bundle, rate);
}

// The level of a sine through the default state, after the fade-in, relative to its input.
double sine_gain_db(Form form, double freq) {
  auto world = open_world(form);
  world->use_input().set_sine(freq, LEVEL, RATE);
  const zolt::fxh::Channels out = world->render(65536, 512);
  EXPECT_EQ(out.size(), 2u);
  return zolt::fxh::db(zolt::fxh::rms(out[0], 32768) / (LEVEL / std::sqrt(2.0)));
}

}  // namespace

TEST(FourbrineBundle, BothFormsShow608Parameters) {
  for (Form form : FORMS) {
    SCOPED_TRACE(zolt::fxh::form_name(form));
    auto world = open_world(form);
    EXPECT_EQ(world->params().size(), 608u);
  }
}

// A VST 2 host gets each of the 608 names within its 22 characters, and no two alike.
TEST(FourbrineBundle, TheVstNamesAreUniqueWithinTheHostsLimit) {
  auto world = open_world(Form::VST2);
  std::map<std::string, int> seen;
  for (const zolt::fxh::Param& p : world->params()) {
    EXPECT_LE(p.name.size(), 22u) << p.name;
    const auto [it, fresh] = seen.emplace(p.name, int(p.id));
    EXPECT_TRUE(fresh) << "\"" << p.name << "\": parameters " << it->second << " and " << p.id;
  }
  // The band parameters keep their band and their own suffix.
  EXPECT_EQ(world->params()[428 + 10].name.substr(0, 2), "B1");
  EXPECT_EQ(world->params()[428 + 10].name.substr(world->params()[428 + 10].name.size() - 5), "Sus-T");
}

// The default state's pass band is flat (200 Hz as 100 Hz) at about -1.2 dB, the engine's
// default level; the 4 kHz low-pass holds 12 kHz back.
TEST(FourbrineBundle, TheDefaultStatePassesLowsAndHoldsBackHighs) {
  for (Form form : FORMS) {
    SCOPED_TRACE(zolt::fxh::form_name(form));
    const double low = sine_gain_db(form, 200);
    EXPECT_NEAR(low, sine_gain_db(form, 100), 0.5);
    EXPECT_NEAR(low, 0.0, 1.5);
    EXPECT_LT(sine_gain_db(form, 12000), low - 20.0);
  }
}

// A drum hit after digital silence passes whole: its first 16 and 64 frames and its body come
// out as loud as the same hit after quiet noise, in the default state and with band 1 driven
// at density 100 % (no loudness compensation, whose glide from the noise's gain would differ).
TEST(FourbrineBundle, AHitAfterSilenceIsAsLoudAsAfterNoise) {
  constexpr long ONSET = 16384;  // on a sub-block boundary
  const std::vector<float> hit = zolt::fxh::drum_hit(8192, 0.5, RATE);
  const std::vector<float> bed = zolt::fxh::white(ONSET, 1e-3);
  for (float drive : {0.0f, 0.7f}) {
    double win[2][3];
    for (int after_noise = 0; after_noise < 2; ++after_noise) {
      auto world = open_world(Form::VST2);
      const std::vector<zolt::fxh::Param> params = world->params();
      ASSERT_TRUE(world->set_param(params[443], in_units(params[443], drive)));  // B1 Dist Lvl
      ASSERT_TRUE(world->set_param(params[458], in_units(params[458], drive > 0 ? 1.0f : 0.0f)));  // B1 Dist Fat
      std::vector<float> in(std::size_t(ONSET), 0.0f);
      if (after_noise) in = bed;
      in.insert(in.end(), hit.begin(), hit.end());
      zolt::fxh::feed(*world, in, RATE);
      const zolt::fxh::Channels out = world->render(ONSET + 8192, 512);
      win[after_noise][0] = zolt::fxh::rms(out[0], ONSET, ONSET + 16);
      win[after_noise][1] = zolt::fxh::rms(out[0], ONSET, ONSET + 64);
      win[after_noise][2] = zolt::fxh::rms(out[0], ONSET + 64, ONSET + 4096);
    }
    for (int w = 0; w < 3; ++w) {
      EXPECT_NEAR(zolt::fxh::db(win[0][w] / win[1][w]), 0.0, 0.5) << "drive " << drive << ", window " << w;
    }
  }
}

// The same signal on both inputs, band 1 driven at 70 %, processed in Mono and then switched
// to Stereo: both channels come out alike, distorted, once the right channel's detectors have
// settled.
TEST(FourbrineBundle, AfterAMonoToStereoSwitchBothChannelsAreDistorted) {
  auto world = open_world(Form::VST2);
  const std::vector<zolt::fxh::Param> params = world->params();
  ASSERT_TRUE(world->set_param(params[5], in_units(params[5], 0.0f)));  // Process Mode: Mono
  zolt::fxh::feed(*world, zolt::fxh::white(65536, 0.3), RATE);
  world->render(4096, 512);
  ASSERT_TRUE(world->set_param(params[443], in_units(params[443], 0.7f)));  // B1 Dist Lvl
  world->render(4096, 512);
  ASSERT_TRUE(world->set_param(params[5], in_units(params[5], 0.5f)));  // Stereo
  const zolt::fxh::Channels out = world->render(16384, 512);
  double diff = 0;
  // The right channel's detectors rested through the mono blocks and settle within 0.1 s.
  for (std::size_t i = 8192; i < out[0].size(); ++i) diff = std::max(diff, double(std::fabs(out[0][i] - out[1][i])));
  EXPECT_LT(diff, 1e-3);
  EXPECT_GT(zolt::fxh::rms(out[1], 4096), 0.05);
}

// Noise through both forms, with a few parameters moved: the same samples.
TEST(FourbrineBundle, AuAndVstGiveTheSameSamples) {
  zolt::fxh::Channels outs[2];
  for (int f = 0; f < 2; ++f) {
    auto world = open_world(FORMS[f]);
    const std::vector<zolt::fxh::Param> params = world->params();
    for (int i : {245, 275, 443, 22}) ASSERT_TRUE(world->set_param(params[std::size_t(i)], in_units(params[std::size_t(i)], 0.6f)));
    world->use_input().set_noise(7, 0.5);
    outs[f] = world->render(8192, 256);
  }
  ASSERT_EQ(outs[0].size(), 2u);
  EXPECT_GT(zolt::fxh::rms(outs[0][0]), 0.01);
  EXPECT_EQ(outs[0], outs[1]);
}

// Saved before the first block with every 37th parameter moved, restored into a new instance:
// the same values, the same state again and the same samples.
TEST(FourbrineBundle, StateRoundTripGivesTheSameParametersAndSamples) {
  for (Form form : FORMS) {
    SCOPED_TRACE(zolt::fxh::form_name(form));
    auto a = open_world(form);
    const std::vector<zolt::fxh::Param> params = a->params();
    for (std::size_t i = 0; i < params.size(); i += 37) ASSERT_TRUE(a->set_param(params[i], in_units(params[i], 0.7f)));
    std::string state;
    ASSERT_TRUE(a->save_state(state));
    auto b = open_world(form);
    ASSERT_TRUE(b->restore_state(state));
    for (const zolt::fxh::Param& p : params) EXPECT_EQ(b->get_param(p), a->get_param(p)) << p.name;
    std::string again;
    ASSERT_TRUE(b->save_state(again));
    EXPECT_EQ(again, state);
    for (auto* w : {a.get(), b.get()}) w->use_input().set_noise(3, 0.5);
    const zolt::fxh::Channels oa = a->render(8192, 333);
    const zolt::fxh::Channels ob = b->render(8192, 333);
    EXPECT_GT(zolt::fxh::rms(oa[0]), 0.001);
    ASSERT_EQ(oa.size(), ob.size());
    // The VST host's values come back through the parameters' own road, which rounds the last
    // bit of a few smoothed samples differently.
    const float tol = form == Form::AU ? 0.0f : 1e-6f;
    for (std::size_t c = 0; c < oa.size(); ++c) {
      ASSERT_EQ(oa[c].size(), ob[c].size());
      for (std::size_t i = 0; i < oa[c].size(); ++i) ASSERT_NEAR(oa[c][i], ob[c][i], tol) << c << ", " << i;
    }
  }
}

TEST(FourbrineBundle, ACutStateIsRefusedAndTheInstanceKeepsWorking) {
  for (Form form : FORMS) {
    SCOPED_TRACE(zolt::fxh::form_name(form));
    auto world = open_world(form);
    const zolt::fxh::Param cutoff = world->params().at(245);
    ASSERT_TRUE(world->set_param(cutoff, in_units(cutoff, 0.8f)));
    std::string state;
    ASSERT_TRUE(world->save_state(state));
    ASSERT_TRUE(world->set_param(cutoff, in_units(cutoff, 0.3f)));
    // Cut to 1/16, 1/2 and 15/16: refused on both forms, and no parameter moved (the VST form
    // keeps no chunks, so its state is the host's list of parameter values).
    // The cut state starts with a parameter other than the ones it would change first.
    const std::vector<zolt::fxh::Param>& params = world->params();
    ASSERT_TRUE(world->set_param(params.at(1), in_units(params.at(1), 0.25f)));
    std::vector<double> before;
    for (const zolt::fxh::Param& p : params) before.push_back(world->get_param(p));
    for (int sixteenths : {1, 8, 15}) {
      EXPECT_FALSE(world->restore_state(world->truncated(state, sixteenths))) << sixteenths;
      for (std::size_t i = 0; i < params.size(); ++i) ASSERT_EQ(world->get_param(params[i]), before[i]) << sixteenths << ": " << i;
    }
    world->use_input().set_noise(2, 0.5);
    EXPECT_GT(zolt::fxh::rms(world->render(4096, 512)[0]), 0.001);
    EXPECT_TRUE(world->restore_state(state));
    EXPECT_NEAR(world->get_param(cutoff), in_units(cutoff, 0.8f), 1e-4);
  }
}

// The bundle's factory bank: eight programs, the first the default state; each one, on the
// DSP object, turns a 440 Hz sine at 0.5 into finite samples below +12 dBFS, and its
// figures (RMS over windows of 1200 frames, peak) match the stored ones.
// After an intended change of sound, write them again with
//   FOURBRINE_GOLDEN_WRITE=1 build/test/plugins/fourbrine/bundle/test_fourbrine_bundle --gtest_filter=*Factory*
TEST(FourbrineBundle, FactoryProgramsAreFiniteBoundedAndGolden) {
  fourbrine::CpuOpt::setup();
  for (const char* file : {"static_presets.zwpb", "default_preset_bank.zwpb"}) {
    rezi::BankManager bank(8);
    const std::string path = std::string(FOURBRINE_AU_BUNDLE) + "/Contents/Resources/" + file;
    ASSERT_EQ(rezi::ZwpbFileOp::load_bank(path.c_str(), bank, nullptr, false), 0) << path;
    ASSERT_EQ(bank.get_nbr_prog(), 8);
  }
  rezi::BankManager bank(8);
  const std::string path = std::string(FOURBRINE_AU_BUNDLE) + "/Contents/Resources/static_presets.zwpb";
  ASSERT_EQ(rezi::ZwpbFileOp::load_bank(path.c_str(), bank, nullptr, false), 0);
  for (int p = 0; p < 8; ++p) {
    SCOPED_TRACE(p);
    zolt::test::EffectDspRig<fourbrine::FourbrineDsp, true> rig;
    fourbrine::FourbrineDsp& dsp = *rig.owner;
    if (p == 0) {
      rezi::ProgramSlot def;
      dsp.do_get_program(def);
      ASSERT_EQ(def.get_nbr_param(), bank[0].get_nbr_param());
      for (int i = 0; i < def.get_nbr_param(); ++i) EXPECT_EQ(def.get_param(i), bank[0].get_param(i)) << "default, " << i;
    }
    dsp.do_set_program(bank[p]);
    std::vector<float> in(24000), l, r;
    for (std::size_t i = 0; i < in.size(); ++i) in[i] = float(0.5 * std::sin(2 * M_PI * 440 * double(i) / RATE));
    rig.render(l, r, in, in, 256);
    float peak = 0;
    for (const auto* chn : {&l, &r}) {
      for (float x : *chn) {
        ASSERT_TRUE(std::isfinite(x));
        peak = std::max(peak, std::fabs(x));
      }
    }
    EXPECT_LT(peak, 4.0f);
    const std::vector<double> figures = zolt::fxh::window_figures({l, r}, 1200);
    zolt::test::expect_golden_figures(std::string(FOURBRINE_GOLDEN_DIR) + "/program_" + std::to_string(p) + ".txt",
                                      figures, 1e-4, 1e-7, "FOURBRINE_GOLDEN_WRITE",
                                      "Fourbrine factory program " + std::to_string(p) + ", 440 Hz at 0.5, 44.1 kHz");
  }
}

// Every factory program on real material (zolt::fxh::expect_program_bounded_and_whole): a band
// counts as set up when it is on and band 1 of the default state (the audible one) or moved from
// the default state's values.
TEST(FourbrineBundle, EveryFactoryProgramStaysBoundedAndUsesItsBands) {
  fourbrine::CpuOpt::setup();
  rezi::BankManager bank(8);
  const std::string path = std::string(FOURBRINE_AU_BUNDLE) + "/Contents/Resources/static_presets.zwpb";
  ASSERT_EQ(rezi::ZwpbFileOp::load_bank(path.c_str(), bank, nullptr, false), 0);
  const auto render = [](const rezi::ProgramSlot& prog, const std::vector<float>& in) {
    zolt::test::EffectDspRig<fourbrine::FourbrineDsp, true> rig;
    rig.owner->do_set_program(prog);
    std::vector<float> l, r;
    rig.render(l, r, in, in, 256);
    return std::vector<std::vector<float>>{l, r};
  };
  const auto band_of = [](int i) {
    if (i >= 6 && i < 130) return (i - 6) / 31;
    if (i >= 167 && i < 227) return (i - 167) / 15;
    if (i >= 244 && i < 428) return (i - 244) / 46;
    if (i >= 428 && i < 608) return (i - 428) / 45;
    return -1;
  };
  for (int p = 1; p < 8; ++p) {
    SCOPED_TRACE(bank[p].get_name());
    bool set_up[4] = {true, false, false, false};
    for (int i = 0; i < bank[p].get_nbr_param(); ++i) {
      if (band_of(i) >= 0 && bank[p].get_param(i) != bank[0].get_param(i)) set_up[band_of(i)] = true;
    }
    std::vector<zolt::fxh::ProgramPart> parts;
    for (int b = 0; b < 4; ++b) {
      const int power = 6 + 31 * b;
      if (!set_up[b] || bank[p].get_param(power) >= 0.5f) continue;
      parts.push_back({"band " + std::to_string(b + 1), bank[p]});
      parts.back().off.set_param(power, 1.0f);
    }
    zolt::fxh::expect_program_bounded_and_whole(render, bank[p], parts, RATE);
  }
}

// A host that sets "Band 1-2" serial from its automation thread while the instance plays,
// which gives the delay a second ring (band 2 reads band 1), then changes the rate (44.1, then
// 96, then 192 kHz): with both bands at their longest delay, four beats at 60 BPM, the echo of a
// short pulse through band 1 and then band 2 lands 8 s after it at every rate.
TEST(FourbrineBundle, ARateChangeWhilePlayingKeepsTheLongestDelayWhole) {
  constexpr int SERIAL_1_2 = 3;
  constexpr int BAND_1_GAIN = 7;
  constexpr int BAND_2_GAIN = 38;
  constexpr int BAND_1_DELAY = 167;
  constexpr int BAND_2_DELAY = 182;
  constexpr long PULSE = 16;
  const std::string dir = zolt::test::make_temp_dir("fbrate");
  for (Form form : FORMS) {
    SCOPED_TRACE(zolt::fxh::form_name(form));
    auto world = open_world(form);
    ASSERT_NE(world, nullptr);
    world->set_tempo(60);
    const std::vector<zolt::fxh::Param> params = world->params();
    for (int p : {BAND_1_DELAY, BAND_2_DELAY}) ASSERT_TRUE(world->set_param(params[p], in_units(params[p], 1.0f)));
    // Band 2 heard at band 1's gain (its own is 0 in the default state).
    ASSERT_TRUE(world->set_param(params[BAND_2_GAIN], world->get_param(params[BAND_1_GAIN])));
    world->use_input().set_noise(7, 0.1);
    world->render(8192, 512, zolt::fxh::World::Pace::OFFLINE);
    bool set = false;
    std::thread([&] { set = world->set_param(params[SERIAL_1_2], in_units(params[SERIAL_1_2], 1.0f)); }).join();
    ASSERT_TRUE(set);
    // The host's main loop runs its idle passes meanwhile.
    world->pump(0.05);
    for (double rate : {44100.0, 96000.0, 192000.0}) {
      SCOPED_TRACE(rate);
      if (rate != RATE) {
        ASSERT_TRUE(world->set_rate(rate));
      }
      // Silence for a tenth of a second (the routing change fades through it), then the pulse.
      const long lead = long(rate / 10);
      std::vector<float> wav(std::size_t(lead + PULSE), 0.0f);
      std::fill(wav.begin() + lead, wav.end(), 0.5f);
      const std::string path = dir + "/pulse_" + std::to_string(long(rate)) + ".wav";
      std::string err;
      {
        zolt::host::WavWriter w;
        const float* chn[1] = {wav.data()};
        ASSERT_TRUE(w.open(path, 1, int(rate), err) && w.write(chn, wav.size(), err)) << err;
      }
      ASSERT_TRUE(world->use_input().open_wav(path, rate, err)) << err;
      const zolt::fxh::Channels out =
          world->render(lead + long(8.25 * rate), 512, zolt::fxh::World::Pace::OFFLINE);
      ASSERT_FALSE(out.empty());
      // Past band 1's own echo at 4 s.
      const std::vector<float>& l = out[0];
      std::size_t best = std::size_t(lead + long(6 * rate));
      for (std::size_t i = best; i < l.size(); ++i) {
        if (std::fabs(l[i]) > std::fabs(l[best])) best = i;
      }
      EXPECT_NEAR(double(long(best) - lead), 8 * rate, rate / 1000) << "the echo's peak";
      EXPECT_GT(std::fabs(l[best]), 0.05f) << "the echo's level";
    }
  }
}

// The validation run of each form at the three rates hosts use most, each its own test.
class FourbrineBundleValidation : public testing::TestWithParam<std::tuple<Form, double>> {};

TEST_P(FourbrineBundleValidation, Run) {
  const auto [form, rate] = GetParam();
  fb_bundle::expect_validation_run(form, setup_of(form, rate));
}

INSTANTIATE_TEST_SUITE_P(FormsAndRates, FourbrineBundleValidation,
                         testing::Combine(testing::ValuesIn(FORMS), testing::Values(44100.0, 48000.0, 96000.0)),
                         [](const testing::TestParamInfo<std::tuple<Form, double>>& info) {
                           return std::string(zolt::fxh::form_name(std::get<0>(info.param))) + "_" +
                                  std::to_string(long(std::get<1>(info.param)));
                         });

TEST(FourbrineVst, TheForeignScannerReadsFourbrineFromTheScanTree) {
  ASSERT_EQ(::access(zolt::fxh::FOREIGN_SCANNER, X_OK), 0) << "scripts/setup.sh installs the scanner";
  const std::vector<zolt::fxh::ScanRun> runs = zolt::fxh::scan_vst2(ZOLT_SCAN_FOURBRINE_BUNDLE, "Fourbrine");
  ASSERT_EQ(runs.size(), 2u) << "the bundle could not be copied";
  for (const zolt::fxh::ScanRun& r : runs) {
    EXPECT_EQ(r.run.status, 0) << r.so << "\n" << r.run.output;
    for (const char* want : {"name=\"Fourbrine\" creator=\"Zolt Werks\"", "n_inputs=\"2\" n_outputs=\"2\"",
                             "is_instrument=\"0\"", "has_editor=\"1\""}) {
      EXPECT_NE(r.run.output.find(want), std::string::npos) << want << "\n" << r.run.output;
    }
  }
}
