/*
 * Measures the filtered waveshaper from outside, through its interface. One test reads the gain
 * and phase of a tiny sine at the expected cut-off; the others compare call forms, the state after
 * a clear, and allocations. Settings reach the filter through update(), so each test that depends
 * on them calls it after the setters and before processing.
 */
#include "grindace/DistoDspWshpLp.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <limits>
#include <numbers>
#include <vector>

#include "GrindaceTestSupport.h"
#include "grindace/DistType.h"
#include "grindace/WshpTable.h"
#include "support/AllocCounter.h"

namespace {

using Shaper = WshpTable<12, DistType::FncTubeAsym3>;
using AngryMouse = DistoDspWshpLp<Shaper>;

using grtest::start;

TEST(DistoDspWshpLp, LowPassResonanceAndCutOffFollowDriveAndParameter) {
  // The low-pass 1/(s^2 + s/q + 1) answers -j q at its cut-off: a small sine at f0 comes out
  // q times larger and a quarter period late (the curve's slope at 0 is 1).
  struct Case {
    float pre_gain;
    float param;
    double q;
    double f0;
  };
  // With the parameter at 0 and pre-gains up to 1, the cut-offs here follow 3000 - 2500 *
  // pre_gain: 0.1 gives 2750, 0.5 gives 1750, 1 gives 500. Above 1 the cut-off rests at 500 and q
  // grows instead, unless the parameter raises the cut-off.
  const Case cases[] = {
      {1, 0, 1, 500},          {0.5f, 0, 1, 1750},           {0.1f, 0, 1, 2750},
      {10, 1, 1.9916797, 3000}, {1.5f, 0, 1.126875, 500},     {2, 0, 1.23, 500},
      {100, 0, 3.9823213, 500}, {1000, 0, 7.948951, 500},     {1000, 0.5f, 7.948951, 870.8857},
  };
  const double fs = 44100;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.pre_gain << " " << c.param);
    AngryMouse a;
    start(a);
    DistoDspInterface& d = a;
    d.set_pre_gain(c.pre_gain);
    d.set_additional_parameter(c.param);
    d.update();
    // An amplitude of 0.001 keeps the curve close to a straight line, so that the measured ratio
    // is the filter's alone.
    const auto in = dsptest::make_sine(c.f0, fs, 88200, 1e-3);
    std::vector<float> out(in.size());
    for (size_t i = 0; i < in.size(); ++i) {
      out[i] = d.process_sample_tube(in[i]);
    }
    // Only the second of the two seconds is measured, which leaves the resonance a full second to
    // settle.
    const long h = 44100;
    const auto pin = dsptest::tone_phasor(in.data() + h, h, c.f0, fs);
    const auto pout = dsptest::tone_phasor(out.data() + h, h, c.f0, fs);
    const auto r = pout / pin;
    EXPECT_NEAR(std::abs(r), c.q, 0.002 * c.q);
    EXPECT_NEAR(std::arg(r) * 180 / std::numbers::pi, -90, 0.2);
  }
}

TEST(DistoDspWshpLp, BeforeTheFirstUpdateTheFilterPassesAndTubeFormSkipsTheDrive) {
  AngryMouse fresh;
  DistoDspInterface& d = fresh;
  for (float x : {0.0f, 0.3f, -2.0f, 5.0f}) {
    // With the filter passing its input, what remains is the curve applied twice in a row.
    EXPECT_EQ(d.process_sample(x), Shaper::eval(Shaper::eval(x)));
  }
  AngryMouse a, b;
  start(a);
  start(b);
  DistoDspInterface& da = a;
  DistoDspInterface& db = b;
  da.set_pre_gain(3);
  db.set_pre_gain(3);
  da.update();
  db.update();
  // Drive 3, but the plain form with bias 0 and pre-gain 1 equals the tube form.
  da.set_pre_gain(1);
  // No update follows da's return to pre-gain 1, so the match rests on both filters keeping what
  // they took from pre-gain 3.
  for (float x : dsptest::noise(300, 6)) {
    EXPECT_EQ(da.process_sample(x), db.process_sample_tube(x));
  }
}

TEST(DistoDspWshpLp, BlocksAndClearing) {
  AngryMouse a, b, c;
  for (AngryMouse* m : {&a, &b, &c}) {
    start(*m);
    static_cast<DistoDspInterface*>(m)->set_pre_gain(6);
    static_cast<DistoDspInterface*>(m)->set_bias(0.2f);
    static_cast<DistoDspInterface*>(m)->update();
  }
  const auto in = dsptest::noise(500, 3);
  auto inplace = in;
  // An empty block must leave the filter state alone too: b's next output is compared with that of
  // a, which had no such call.
  static_cast<DistoDspInterface&>(b).process_block(inplace.data(), 0);
  EXPECT_EQ(inplace, in);
  static_cast<DistoDspInterface&>(b).process_block(inplace.data(), long(inplace.size()));
  EXPECT_EQ(grtest::render(a, in), inplace);
  // A NaN in the filter goes with the clear.
  grtest::render(a, std::vector<float>(2, std::numeric_limits<float>::quiet_NaN()));
  static_cast<DistoDspInterface&>(a).clear_buffers();
  // c has processed nothing until now, so it stands for a freshly set up object.
  EXPECT_EQ(grtest::render(a, in), grtest::render(c, in));
}

TEST(DistoDspWshpLp, ProcessingAndSettersAllocateNothing) {
  AngryMouse a;
  start(a);
  DistoDspInterface& d = a;
  std::vector<float> buf(256, 0.2f);
  // Declared after the object and the buffer, so that their own allocations fall outside the
  // count.
  zolt::test::AllocCounter c;
  d.set_pre_gain(20);
  d.set_additional_parameter(0.7f);
  d.update();
  d.set_sample_freq(96000);
  d.process_block(buf.data(), long(buf.size()));
  d.clear_buffers();
  EXPECT_EQ(c.count(), 0);
}

}  // namespace
