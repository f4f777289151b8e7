// Checks every effect's tests make through the harness, as test failures (nonfatal).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "support/effect/EffectWorld.h"

namespace zolt::fxh {

// A state saved with every parameter moved to 70 % of its range, restored in a new instance:
// the same parameter values, the same state saved again, and the same render of noise, bit for
// bit or within tolerance times the render's peak.
void expect_state_round_trip(Form form, const Setup& setup, double tolerance = 0);

struct RoundTripOptions {
  double tolerance = 0;
  // Parameters held at their lowest value instead (the depths of free-running modulators, whose
  // phases are no part of the state).
  std::function<bool(const Param&)> held_low;
  // The restored instance renders the block of silence the first one rendered before saving,
  // so that both have finished their parameter ramps when the noise comes.
  bool settle_restored = false;
};
void expect_state_round_trip(Form form, const Setup& setup, const RoundTripOptions& options);

// The events the host heard are one gesture on the parameter: begin first, end last, values
// between, and no other begin.
void expect_one_gesture(const std::vector<host::HeardEvent>& heard, uint32_t id);

// Parameters by their place in params(), values in the form's own units (0 to 1 under VST 2):
// each set as host automation (a failure is fatal to the test), or read.
void set_params(World& world, const std::vector<std::pair<int, float>>& values);
float param_at(World& world, int index);

// Editor scripts: a knob at (x, y) dragged by dy pixels and let go, then the 600 ms after; a
// click at (x, y), then 50 ms.
std::string knob_drag_script(int x, int y, int dy);
std::string click_script(int x, int y);
// A right-button press at (x, y), a drag by dy, the release where the press was wait_ms later
// (the knob may still be gliding then), and a second for everything to settle.
std::string right_drag_release_script(int x, int y, int dy, int wait_ms);

// The parameter at index dragged moved off the value it had before and each of its mirrors at
// its new value.
void expect_mirrors_at(World& world, int dragged, float before, const std::vector<int>& mirrors);

}  // namespace zolt::fxh
