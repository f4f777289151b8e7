#pragma once
// The tap delay's deliverables for the harness tests: each form's bundle, and parameters set by
// their normalised value whatever the form's units.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/effect/EffectWorld.h"

namespace tfl_bundle {

constexpr double RATE = 44100;

inline const std::vector<zolt::fxh::Form>& forms() {
  static const std::vector<zolt::fxh::Form> f = {zolt::fxh::Form::AU, zolt::fxh::Form::VST2};
  return f;
}

inline zolt::fxh::Setup setup_of(zolt::fxh::Form form, double rate = RATE) {
  zolt::fxh::Setup s;
  s.bundle = form == zolt::fxh::Form::VST2 ? TAPFELLOWS_VST_BUNDLE : TAPFELLOWS_AU_BUNDLE;
  s.rate = rate;
  return s;
}

inline std::unique_ptr<zolt::fxh::World> open_world(zolt::fxh::Form form, double rate = RATE) {
  auto world = zolt::fxh::make_world(form);
  std::string err;
  if (!world->open(setup_of(form, rate), err)) {
    ADD_FAILURE() << zolt::fxh::form_name(form) << ": " << err;
    return nullptr;
  }
  return world;
}

// The parameter's value in the form's units for the normalised value norm.
inline float units_of(const zolt::fxh::Param& p, float norm) { return p.min_value + norm * (p.max_value - p.min_value); }

}  // namespace tfl_bundle
