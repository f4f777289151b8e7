// How the product's LFO-modulated parameters bend their values: the Modifiers' swings and
// clamps, and a tap level carried through rezi::FullLfoParam.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "lib/rezi/mod/StubDsp.h"
#include "rezi/FullLfoParam.h"
#include "tapfellows/DelayLine.h"
#include "tapfellows/DistortionStage.h"
#include "tapfellows/FilterStage.h"
#include "tapfellows/StereoTapDelay.h"

namespace {

// Fed to the Modifiers as a base value and as a modulation value, since either can reach the
// clamp.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// Wraps a Modifier in a plain function, so that Modifiers of unrelated types fit in one table of
// std::function. A new one is built per call, so no state passes between cases.
template <class M>
double mod(double b, double m) {
  return M()(b, m);
}

// Per Modifier: a value inside the range, one past each bound and a NaN, which gives the top.
TEST(LfoModifiers, SwingAndClampUpperBoundFirst) {
  // b is the main value, m the modulation. Tap pan scales its value, so -1 with m = 1 heads for -2
  // and stops at -1, while line pan moves by an offset: scaling -0.5 with m = -1 would give 0, not
  // -1. Line time scales too but has a floor of 1/128: 0.01 * 0.1 = 0.001 ends at 0.0078125.
  // Cutoff multiplies by 4 to the power m: 5000 * 4 is clamped to 10240.
  const struct {
    const char* name;
    std::function<double(double, double)> f;
    double b, m, want;
  } cases[] = {
      {"tap time", mod<TapUnit::TimeModifier>, 2, 0.5, 3},        {"tap time", mod<TapUnit::TimeModifier>, 3, 0.5, 4},
      {"tap time", mod<TapUnit::TimeModifier>, 1, -2, 0},         {"tap time", mod<TapUnit::TimeModifier>, NaN, 0.1, 4},
      {"tap level", mod<TapUnit::LvlModifier>, 0.5, 0.5, 0.75},   {"tap level", mod<TapUnit::LvlModifier>, 4, 0.01, 1},
      {"tap pan", mod<TapUnit::PanModifier>, 0.5, 1, 1},          {"tap pan", mod<TapUnit::PanModifier>, 0.5, -0.5, 0.25},
      {"tap pan", mod<TapUnit::PanModifier>, -1, 1, -1},          {"tap pan", mod<TapUnit::PanModifier>, 0, NaN, 1},
      {"line pan", mod<DelayLine::PanModifier>, -0.5, -1, -1},    {"line time", mod<DelayLine::TimeModifier>, 1, -0.5, 0.5},
      {"line time", mod<DelayLine::TimeModifier>, 0.01, -0.9, 1.0 / 128},
      {"line time", mod<DelayLine::TimeModifier>, 3, 0.5, 4},     {"line fdbk", mod<DelayLine::FdbkModifier>, 0.5, 0.5, 0.75},
      {"line fdbk", mod<DelayLine::FdbkModifier>, 0.2, -1, 0},    {"line fdbk", mod<DelayLine::FdbkModifier>, NaN, 0, 1},
      {"cutoff", mod<FilterStage::CutoffModifier>, 1000, 1, 4000}, {"cutoff", mod<FilterStage::CutoffModifier>, 1000, -1, 250},
      {"cutoff", mod<FilterStage::CutoffModifier>, 5000, 1, 10240}, {"cutoff", mod<FilterStage::CutoffModifier>, 50, -1, 40},
      {"reso", mod<FilterStage::ResoModifier>, 1, 0.5, 2},        {"reso", mod<FilterStage::ResoModifier>, 16, 0.1, 16},
      {"reso", mod<FilterStage::ResoModifier>, 0.1, -1, 0.0625},  {"Q", mod<FilterStage::QModifier>, 1, -0.5, 0.5},
      {"Q", mod<FilterStage::QModifier>, 8, 1, 10},               {"Q", mod<FilterStage::QModifier>, 0.2, -1, 0.1},
      {"disto level", mod<DistortionStage::LvlModifier>, 0.5, -0.4, 0.3},
      {"disto level", mod<DistortionStage::LvlModifier>, 0.9, 1, 1},
      {"disto level", mod<DistortionStage::LvlModifier>, 0.9, NaN, 1},
  };
  for (const auto& c : cases) EXPECT_NEAR(c.f(c.b, c.m), c.want, 1e-9) << c.name << " " << c.b << " " << c.m;
}

// Depth 0 hands on the main value unclamped; any positive depth brings it into the range.
TEST(LfoModifiers, DepthZeroPassesTheValueUnclamped) {
  rezi::test::StubDsp dsp;
  auto* main_ptr = new ParamTapLvl;
  // The base class's init is named explicitly because main_ptr has the derived type.
  main_ptr->rezi::ParamNumbered::init(1.0, 5, 0);
  rezi::FullLfoParam<TapUnit::LvlModifier> lvl;
  // The shared pointer takes over the parameter. main_ptr stays usable for setting the value as
  // long as lvl holds it.
  lvl.init(rezi::PluginInternal::ParamSPtr(main_ptr), dsp, 100);
  lvl.set_sample_freq(44100);
  // Position 0 is the main parameter, so position 1 is the first LFO parameter, with index 5 +
  // 100.
  EXPECT_EQ(dsp.use_param(1).get_index(), 105);
  // 4.0 lies above the Modifier's top of 1, which makes it visible whether the Modifier ran.
  main_ptr->set_val(4.0);
  lvl.tick(256);
  EXPECT_DOUBLE_EQ(lvl.get_val(), 4.0);
  // A depth this small hardly bends the value, so the drop from 4 to 1 comes from the clamp alone.
  lvl.use_depth().set_val(1e-6);
  lvl.tick(256);
  EXPECT_DOUBLE_EQ(lvl.get_val(), 1.0);
  // The given default is in force at once, without a tick and unclamped, and the LFO is back at
  // position 0.
  lvl.set_default_state(4.0);
  EXPECT_DOUBLE_EQ(lvl.get_val(), 4.0);
  EXPECT_EQ(lvl.use_lfo()._pos, 0.0);
}

}  // namespace
