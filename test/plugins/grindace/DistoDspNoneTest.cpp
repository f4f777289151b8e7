/*
 * Feeds one fixed signal through every call form of a DistoDspNone held by its interface, and
 * expects exact equality although bias, parameter and a pre-gain of 100 were set before.
 */
#include "grindace/DistoDspNone.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "zolt/dsp/BasicMixingAlign.h"

namespace {

// A sine swinging between about -3.5 and 2.5; 37 samples leave one over after groups of four.
std::array<float, 37> ramp() {
  std::array<float, 37> x{};
  for (size_t i = 0; i < x.size(); ++i) {
    x[i] = std::sin(0.3f * float(i)) * 3.f - 0.5f;
  }
  return x;
}

TEST(DistoDspNone, EveryFormPassesTheSignalAndIgnoresBiasAndParameter) {
  zolt::dsp::BasicMixingAlign::setup();
  DistoDspNone none;
  DistoDspInterface& d = none;
  d.set_sample_freq(48000);
  d.set_bias(0.7f);
  d.set_additional_parameter(0.3f);
  d.set_pre_gain(100);
  d.update();
  d.update();
  EXPECT_FALSE(d.has_bias());
  EXPECT_FALSE(d.has_additional_parameter());

  const auto in = ramp();
  std::array<float, 37> out{};
  d.process_block(out.data(), in.data(), long(in.size()));
  EXPECT_EQ(out, in);

  auto buf = in;
  d.process_block(buf.data(), long(buf.size()));
  EXPECT_EQ(buf, in);
  // A one-sample block with source and destination the same.
  d.process_block(buf.data(), buf.data(), 1);
  EXPECT_EQ(buf, in);

  for (float x : in) {
    EXPECT_EQ(d.process_sample(x), x);
    EXPECT_EQ(d.process_sample_tube(x), x);
  }
}

}  // namespace
