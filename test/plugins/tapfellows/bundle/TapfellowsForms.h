#pragma once
// The tap delay's deliverables for the harness tests: each form's bundle, and parameters set by
// their normalised value whatever the form's units.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <utility>
#include <string>
#include <vector>

#include "support/effect/EffectWorld.h"

namespace tfl_bundle {

constexpr double RATE = 44100;

inline const std::vector<zolt::fxh::Form>& forms() {
  static const std::vector<zolt::fxh::Form> f = {zolt::fxh::Form::AU, zolt::fxh::Form::VST2};
  return f;
}

// Edition 1 or 2 of the editor: the bundles of each are alike but for it.
inline zolt::fxh::Setup setup_of(zolt::fxh::Form form, double rate = RATE, int edition = 1) {
  zolt::fxh::Setup s;
  const bool vst = form == zolt::fxh::Form::VST2;
#ifdef TAPFELLOWS_ED2_AU_BUNDLE
  if (edition == 2) {
    s.bundle = vst ? TAPFELLOWS_ED2_VST_BUNDLE : TAPFELLOWS_ED2_AU_BUNDLE;
    s.rate = rate;
    return s;
  }
#endif
  (void)edition;
  s.bundle = vst ? TAPFELLOWS_VST_BUNDLE : TAPFELLOWS_AU_BUNDLE;
  s.rate = rate;
  return s;
}

inline std::unique_ptr<zolt::fxh::World> open_world(zolt::fxh::Form form, double rate = RATE, int edition = 1) {
  auto world = zolt::fxh::make_world(form);
  std::string err;
  if (!world->open(setup_of(form, rate, edition), err)) {
    ADD_FAILURE() << zolt::fxh::form_name(form) << ": " << err;
    return nullptr;
  }
  return world;
}

// The parameter's value in the form's units for the normalised value norm.
inline float units_of(const zolt::fxh::Param& p, float norm) { return p.min_value + norm * (p.max_value - p.min_value); }

inline const zolt::fxh::Param& param_named(const std::vector<zolt::fxh::Param>& params, const std::string& name) {
  const auto p = std::find_if(params.begin(), params.end(), [&](const zolt::fxh::Param& q) { return q.name == name; });
  if (p == params.end()) throw std::runtime_error("no parameter " + name);
  return *p;
}

// Two lines of different times, and every LFO of the lines and taps at work: (name, normalised).
inline const std::vector<std::pair<std::string, float>>& two_lines_and_lfos() {
  static const std::vector<std::pair<std::string, float>> s = [] {
    std::vector<std::pair<std::string, float>> v = {
        {"Flags", 96.0f / 256}, {"D1 time", 0.62f}, {"D2 time", 0.7f}, {"D1 pan", 0.2f}, {"D2 pan", 0.8f},
        {"D1 fdbk", 0.55f},     {"D2 fdbk", 0.45f}, {"D1 disto lvl", 0.3f}, {"Tap 2 level", 0.6f},
        {"Tap 2 time", 0.1f},   {"D2 filt type", 0.0f}};
    for (const char* n : {"Fdbk sep.", "Tap 1 pan", "Tap 2 level", "D1 pan", "D1 time", "D1 fdbk", "D1 filt cutoff",
                          "D1 filt reso", "D2 pan", "D2 time", "D2 fdbk", "D2 filt cutoff", "D2 filt Q",
                          "D2 disto lvl"}) {
      v.push_back({std::string(n) + " LFO Amt", 0.3f});
      v.push_back({std::string(n) + " LFO Per", 0.35f});
    }
    v.push_back({"D1 filt cutoff LFO WF", 0.4f});
    return v;
  }();
  return s;
}

}  // namespace tfl_bundle
