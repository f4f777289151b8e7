#include "grindace/DistoDspHip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "GrindaceTestSupport.h"
#include "support/AllocCounter.h"
#include "zolt/dsp/BasicMixingAlign.h"

namespace {

using grtest::start;

// The dilation's answer to an impulse of height 1 at each age 0..len-1.
template <class H>
std::vector<float> dilate_impulse(H& h, int len) {
  std::vector<float> out;
  for (int i = 0; i < len; ++i) {
    out.push_back(h.dilate(i == 0 ? 1.0f : 0.0f));
  }
  return out;
}

TEST(DistoDspHip, FullRadiusDrawsTheHalfCircleAroundAnImpulse) {
  DistoDspHip<false> h;
  start(h, 44100, 1);
  EXPECT_EQ(h.get_ker_beg(), 1);
  EXPECT_EQ(h.get_ker_end(), 34);
  const auto out = dilate_impulse(h, 40);
  EXPECT_EQ(out[0], 0.0f);
  struct Tap {
    int offset;
    float value;
  };
  for (const Tap& t : {Tap{0, 0.0f}, Tap{1, -0.00024437904f}, Tap{8, -0.016746826f}, Tap{16, -0.125f}}) {
    EXPECT_FLOAT_EQ(out[17 - t.offset], 1 + t.value) << t.offset;
    EXPECT_FLOAT_EQ(out[17 + t.offset], 1 + t.value) << t.offset;
  }
  for (int i = 34; i < 40; ++i) {
    EXPECT_EQ(out[i], 0.0f) << i;
  }
}

TEST(DistoDspHip, KernelShapesAcrossRadiiAndRates) {
  struct Case {
    float fs;
    float param;
    int beg;
    int end;
    float end_tap;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Case cases[] = {
      {44100, 0.75f, 0, 23, -0.20703125f},  // c = 10.5: end taps one step outside the circle
      {44100, 0.5f, 1, 14, -0.046875f},     // c = 6, no end taps
      {44100, 0, 1, 2, 0},                  // c = 0: one tap, a one-sample delay
      {176400, 1, 0, 127, -0.123046875f},    // radius 64 held at 63
      {44100, nan, 0, 127, -0.4921875f},     // not a number: the longest kernel
      {44100, -0.5f, 1, 2, 0},              // a negative radius counts as 0
      {44100, -0.999f, 1, 2, 0},
      {44100, -1.5f, 1, 14, -0.046875f},    // (a + 1) a = 0.75: a positive radius again
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.fs << " " << c.param);
    DistoDspHip<true> h;
    start(h, c.fs, c.param);
    ASSERT_EQ(h.get_ker_beg(), c.beg);
    ASSERT_EQ(h.get_ker_end(), c.end);
    EXPECT_GE(h.get_ker_beg(), 0);
    EXPECT_LE(h.get_ker_end(), DistoDspHip<true>::KER_LEN);
    EXPECT_FLOAT_EQ(h.get_ker(c.beg), c.end_tap);
    EXPECT_FLOAT_EQ(h.get_ker(c.end - 1), c.end_tap);
    EXPECT_EQ(h.get_ker((c.beg + c.end - 1) / 2), 0.0f);
  }
}

TEST(DistoDspHip, ZeroRadiusIsAOneSampleDelay) {
  DistoDspHip<false> h;
  start(h);
  const float in[] = {0.5f, -0.25f, 3.0f, -7.0f, 0.0f};
  float prev = 0;
  for (float x : in) {
    EXPECT_EQ(h.dilate(x), prev);
    prev = x;
  }
}

TEST(DistoDspHip, SmallFractionGetsNoEndTaps) {
  // 44100 Hz: c = 8 (a + 1) a. a = 0.5 + tiny keeps the fraction under 1e-5; a little more
  // passes it.
  struct Case {
    float param;
    int beg;
  };
  for (const Case& c : {Case{0.5f, 1}, Case{0.5000003f, 1}, Case{0.50001f, 0}}) {
    DistoDspHip<false> h;
    start(h, 44100, c.param);
    EXPECT_EQ(h.get_ker_beg(), c.beg) << c.param;
  }
}

// Second and third harmonics of a 100 Hz tone against the fundamental, in dB.
template <class H>
double distortion_db(H& h) {
  const double fs = 44100;
  const auto out = grtest::render(h, dsptest::make_sine(100, fs, 88200, 0.5));
  const long half = 44100;
  const double f1 = dsptest::tone_amp(out.data() + half, half, 100, fs);
  const double h2 = dsptest::tone_amp(out.data() + half, half, 200, fs);
  const double h3 = dsptest::tone_amp(out.data() + half, half, 300, fs);
  return dsptest::to_db(std::hypot(h2, h3) / f1);
}

TEST(DistoDspHip, HipRaisesTheBassBeforeTheShaperHopLowersIt) {
  // The playback curve first (Hip) drives a loud bass tone into the shaper's flat ends; the
  // recording curve first (Hop) keeps it small.
  DistoDspHip<false> hip;
  DistoDspHip<true> hop;
  start(hip);
  start(hop);
  for (DistoDspInterface* d : {static_cast<DistoDspInterface*>(&hip), static_cast<DistoDspInterface*>(&hop)}) {
    d->set_pre_gain(1);
  }
  const double hip_db = distortion_db(hip);
  const double hop_db = distortion_db(hop);
  EXPECT_GT(hip_db, -15);
  EXPECT_LT(hop_db, hip_db - 20);
}

TEST(DistoDspHip, CapabilitiesTubeFormAndBlocks) {
  zolt::dsp::BasicMixingAlign::setup();
  DistoDspHip<false> hip;
  DistoDspHip<true> hop;
  EXPECT_FALSE(static_cast<DistoDspInterface&>(hip).has_bias());
  EXPECT_TRUE(static_cast<DistoDspInterface&>(hop).has_bias());
  EXPECT_TRUE(static_cast<DistoDspInterface&>(hip).has_additional_parameter());
  EXPECT_TRUE(static_cast<DistoDspInterface&>(hop).has_additional_parameter());

  DistoDspHip<true> a, b, c;
  for (auto* h : {&a, &b, &c}) {
    start(*h, 44100, 0.6f);
  }
  a.set_pre_gain(1);
  a.set_bias(0);
  const auto in = dsptest::noise(600, 4);
  auto yb = in;
  for (size_t i = 0; i < in.size(); ++i) {
    EXPECT_EQ(static_cast<DistoDspInterface&>(a).process_sample(in[i]),
              static_cast<DistoDspInterface&>(b).process_sample_tube(in[i]));
  }
  // In place equals two buffers; a block of 0 touches nothing.
  DistoDspHip<true> d;
  start(d, 44100, 0.6f);
  std::vector<float> yc(in.size());
  static_cast<DistoDspInterface&>(c).process_block(yc.data(), in.data(), long(in.size()));
  static_cast<DistoDspInterface&>(d).process_block(yb.data(), 0);
  static_cast<DistoDspInterface&>(d).process_block(yb.data(), long(yb.size()));
  EXPECT_EQ(yb, yc);
}

TEST(DistoDspHip, ClearingLeavesOnlyTheNewInput) {
  zolt::dsp::BasicMixingAlign::setup();
  DistoDspHip<false> used, fresh;
  start(used, 44100, 0.8f);
  start(fresh, 44100, 0.8f);
  grtest::render(used, dsptest::noise(1000, 8));
  grtest::render(used, std::vector<float>(2, std::numeric_limits<float>::quiet_NaN()));
  static_cast<DistoDspInterface&>(used).clear_buffers();
  const auto in = dsptest::make_sine(300, 44100, 1000, 0.4);
  EXPECT_EQ(grtest::render(used, in), grtest::render(fresh, in));
}

TEST(DistoDspHip, ProcessingAndSettersAllocateNothing) {
  zolt::dsp::BasicMixingAlign::setup();
  DistoDspHip<true> h;
  start(h);
  std::vector<float> buf(256, 0.3f);
  DistoDspInterface& d = h;
  zolt::test::AllocCounter c;
  d.set_additional_parameter(1);
  d.set_sample_freq(96000);
  d.set_pre_gain(2);
  d.set_bias(0.1f);
  d.process_block(buf.data(), long(buf.size()));
  d.clear_buffers();
  EXPECT_EQ(c.count(), 0);
}

}  // namespace
