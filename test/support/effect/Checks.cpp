/*
 * Runs worlds of either form through their common interface and reports deviations as test
 * failures. The round-trip check compares two instances by values, saved bytes and sound; the
 * gesture and mirror checks judge what an editor drag left behind. The script builders return the
 * text that World::run_gui_script plays, and parameters are addressed by their index in params().
 */
#include "support/effect/Checks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace zolt::fxh {

void expect_state_round_trip(Form form, const Setup& setup, double tolerance) {
  RoundTripOptions options;
  options.tolerance = tolerance;
  expect_state_round_trip(form, setup, options);
}

void expect_state_round_trip(Form form, const Setup& setup, const RoundTripOptions& options) {
  SCOPED_TRACE(form_name(form));
  const double tolerance = options.tolerance;
  std::string err;
  auto a = make_world(form);
  ASSERT_TRUE(a->open(setup, err)) << err;
  const std::vector<Param> params = a->params();
  for (const Param& p : params) {
    const bool low = options.held_low && options.held_low(p);
    // A range of -12 to 12 gives -12 + 0.7 * 24 = 4.8; a held parameter stays at min_value.
    ASSERT_TRUE(a->set_param(p, low ? p.min_value : p.min_value + 0.7f * (p.max_value - p.min_value))) << p.name;
  }
  // The second instance has no such block behind it unless settle_restored is set, which matters
  // when the renders are compared.
  a->render(512, 512);
  std::string state;
  ASSERT_TRUE(a->save_state(state));
  auto b = make_world(form);
  ASSERT_TRUE(b->open(setup, err)) << err;
  ASSERT_TRUE(b->restore_state(state));
  for (const Param& p : params) EXPECT_EQ(b->get_param(p), a->get_param(p)) << p.name;
  std::string again;
  ASSERT_TRUE(b->save_state(again));
  EXPECT_EQ(again, state) << "the restored instance saves another state";
  if (options.settle_restored) b->render(512, 512);
  // The same seed and level give both instances identical input.
  for (World* w : {a.get(), b.get()}) w->use_input().set_noise(3, 0.5);
  // 333 does not divide 8192, so with max_block at least 333 the render is 24 full blocks and a
  // last one of 200 frames.
  const Channels oa = a->render(8192, 333);
  const Channels ob = b->render(8192, 333);
  ASSERT_EQ(oa.size(), ob.size());
  for (std::size_t c = 0; c < oa.size(); ++c) {
    ASSERT_EQ(oa[c].size(), ob[c].size());
    float peak = 0, diff = 0;
    for (std::size_t i = 0; i < oa[c].size(); ++i) {
      peak = std::max(peak, std::fabs(oa[c][i]));
      diff = std::max(diff, std::fabs(oa[c][i] - ob[c][i]));
    }
    // Without this, two silent renders would count as equal.
    EXPECT_GT(peak, 1e-3f) << "channel " << c << " is silent";
    // Relative to the first instance's peak: a tolerance of 0.001 at peak 0.5 allows 0.0005, and 0
    // demands equal samples.
    EXPECT_LE(diff, tolerance * peak) << "channel " << c;
  }
}

void expect_one_gesture(const std::vector<host::HeardEvent>& heard, uint32_t id) {
  // Begin, one value and end make three; stopping here also keeps front and back off an empty
  // list.
  ASSERT_GE(heard.size(), 3u);
  EXPECT_EQ(heard.front().type, kAudioUnitEvent_BeginParameterChangeGesture);
  EXPECT_EQ(heard.back().type, kAudioUnitEvent_EndParameterChangeGesture);
  int begins = 0, values = 0;
  for (const host::HeardEvent& e : heard) {
    EXPECT_EQ(e.id, id);
    begins += e.type == kAudioUnitEvent_BeginParameterChangeGesture;
    values += e.type == kAudioUnitEvent_ParameterValueChange;
  }
  EXPECT_EQ(begins, 1);
  EXPECT_GE(values, 1);
}

void set_params(World& world, const std::vector<std::pair<int, float>>& values) {
  const std::vector<Param> params = world.params();
  // at() throws for an index outside the list, negative ones included, since they convert to huge
  // sizes.
  for (const auto& [i, v] : values) ASSERT_TRUE(world.set_param(params.at(std::size_t(i)), v)) << i;
}

float param_at(World& world, int index) { return world.get_param(world.params().at(std::size_t(index))); }

// For (10, 20, -5) the press is at 10 20, and both drag and release are at 10 15.
std::string knob_drag_script(int x, int y, int dy) {
  const std::string at = std::to_string(x) + " " + std::to_string(y) + "\n";
  const std::string to = std::to_string(x) + " " + std::to_string(y + dy) + "\n";
  return "move " + at + "down " + at + "drag " + to + "up " + to + "wait 600\n";
}

std::string click_script(int x, int y) {
  const std::string at = std::to_string(x) + " " + std::to_string(y) + "\n";
  return "down " + at + "up " + at + "wait 50\n";
}

std::string right_drag_release_script(int x, int y, int dy, int wait_ms) {
  const std::string at = std::to_string(x) + " " + std::to_string(y);
  const std::string to = std::to_string(x) + " " + std::to_string(y + dy);
  // The release uses the press position again, not the end of the drag.
  return "move " + at + "\ndown " + at + " right\ndrag " + to + " right\nwait " + std::to_string(wait_ms) + "\nup " + at +
         " right\nwait 1000\n";
}

void expect_mirrors_at(World& world, int dragged, float before, const std::vector<int>& mirrors) {
  const std::vector<Param> params = world.params();
  const Param& p = params.at(std::size_t(dragged));
  const float v = world.get_param(p);
  // More than 2 % of the range, in either direction: over 2 for a range of 0 to 100.
  EXPECT_GT(std::fabs(v - before), 0.02f * (p.max_value - p.min_value)) << "the drag moved nothing";
  for (int m : mirrors) {
    // Compared exactly, so a mirror has to report the very same float.
    EXPECT_EQ(world.get_param(params.at(std::size_t(m))), v) << params.at(std::size_t(m)).name;
  }
}

}  // namespace zolt::fxh
