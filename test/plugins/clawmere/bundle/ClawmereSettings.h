#pragma once
// The four-band distortion's settings for the harness tests of both editions: parameters by name
// as a fraction of their range in the form's units, and the settings of the golden renders.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/effect/EffectWorld.h"
#include "support/effect/Validation.h"

namespace clm_bundle {

constexpr double RATE = 44100;

inline zolt::fxh::Param param_named(zolt::fxh::World& w, const std::string& name) {
  for (const zolt::fxh::Param& p : w.params()) {
    if (p.name == name) return p;
  }
  ADD_FAILURE() << "no parameter " << name;
  return {};
}

// A parameter's normalised position, as a fraction of its range in the form's units.
inline bool set_fraction(zolt::fxh::World& w, const std::string& name, float fraction, int frame = 0) {
  const zolt::fxh::Param p = param_named(w, name);
  return w.set_param(p, p.min_value + fraction * (p.max_value - p.min_value), frame);
}

using Settings = std::vector<std::pair<std::string, float>>;

inline void apply(zolt::fxh::World& w, const Settings& settings) {
  for (const auto& [name, fraction] : settings) ASSERT_TRUE(set_fraction(w, name, fraction)) << name;
}

// Splits at 160, 640 and 2560 Hz (an octave per tenth of the range from 20 Hz), each band
// driven by +10 dB through a curve of its own, oversampling and the feedback line at 256 Hz on.
inline const Settings FOUR_BANDS_DRIVEN = {
    {"B1 Upper Freq", 0.3f}, {"B2 Upper Freq", 0.5f}, {"B3 Upper Freq", 0.7f}, {"B1 Dist Amnt", 0.5f},
    {"B2 Dist Amnt", 0.5f},  {"B3 Dist Amnt", 0.5f},  {"B4 Dist Amnt", 0.5f},  {"B2 Dist Type", 4 / 12.0f},
    {"B3 Dist Type", 7 / 12.0f}, {"B4 Dist Type", 10 / 12.0f}, {"Oversampling", 1},     {"Fdbk Amnt", 0.5f},
    {"Fdbk Freq", 2 / 3.0f}};

// The validation run's options for both editions. Each band's volume reaches +20 dB and the
// master volume +6 dB over curves whose ends pass 1, and the feedback line at 100 % brings the
// output back in: the four bands at their highest reach some hundred times full scale. The bound
// is +60 dBFS.
// The asymmetric curves driven hard at those volumes leave offsets of tens of full scale, which
// the 10 Hz DC blocker takes away; when the first state comes back the offset goes, and the
// blocker's tail (time constant 16 ms, at every rate) sounds over the restored level until it has
// died away: 2048 frames (11 ms at 192 kHz, 46 ms at 44.1 kHz) leave it up to 25 dB loud.
// A quarter of a second is some sixteen time constants.
inline zolt::fxh::ValidationOptions validation_options() {
  zolt::fxh::ValidationOptions o;
  o.bound = 1024.0f;
  o.settle_seconds = 0.25;
  return o;
}

// The golden renders (noise at 0.25, seed 9, 12000 frames in blocks of 256), stored in
// test/plugins/clawmere/bundle/golden/render_<name>.txt.
struct GoldenCase {
  const char* name;
  Settings settings;
};
inline const std::vector<GoldenCase>& golden_cases() {
  static const std::vector<GoldenCase> cases = {
      {"four_bands", FOUR_BANDS_DRIVEN},
      {"drive", {{"B1 Dist Amnt", 0.8f}, {"B1 Dist Type", 1 / 12.0f}, {"Master Vol", 0.5f}}},
      {"feedback", {{"Fdbk Amnt", 0.8f}, {"Fdbk Freq", 2 / 3.0f}, {"B1 Dist Amnt", 0.5f}}},
  };
  return cases;
}

inline zolt::fxh::Channels render_golden(zolt::fxh::World& w, const GoldenCase& c) {
  apply(w, c.settings);
  w.use_input().set_noise(9, 0.25);
  return w.render(12000, 256);
}

// A state cut short or of another plug-in is refused; the instance keeps its values and renders,
// and still takes its own state.
inline void expect_bad_states_refused(zolt::fxh::World& w) {
  const zolt::fxh::Param drive = param_named(w, "B1 Dist Amnt");
  ASSERT_TRUE(set_fraction(w, "B1 Dist Amnt", 0.8f));
  std::string state;
  ASSERT_TRUE(w.save_state(state));
  ASSERT_TRUE(set_fraction(w, "B1 Dist Amnt", 0.2f));
  const float before = w.get_param(drive);
  for (const std::string& bad : {w.truncated(state, 0), w.truncated(state, 8), std::string("not a state")}) {
    EXPECT_FALSE(w.restore_state(bad));
    EXPECT_EQ(w.get_param(drive), before);
  }
  w.use_input().set_noise(2, 0.5);
  const zolt::fxh::Channels out = w.render(4096, 512);
  EXPECT_GT(zolt::fxh::rms(out[0]), 0.01);
  EXPECT_TRUE(w.restore_state(state));
  EXPECT_NE(w.get_param(drive), before);
}

}  // namespace clm_bundle
