#include "grindace/DistoDspFreqShift2.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <vector>

#include "FreqShiftTestSupport.h"
#include "GrindaceTestSupport.h"

namespace {

using grtest::expect_same_state;

using Shift = DistoDspFreqShift2<grtest::TanhAlgo>;

// A processor at 0 Hz in blocks under the phase splitter's vector bound (its two shifters still
// while on (1, +0), their steps left out) against one run sample by sample through
// process_sample with the block's flush before and renormalisation after, bit for bit in output
// and in every memory. Between blocks the oscillators are moved off (1, +0) while at 0 Hz (a
// vector of length 0.5, then (1, -0), which a step turns into (1, +0)), retuned to a shift so
// small that the cosine step rounds to 1 (the sine step does not) and back to 0 Hz (the vector
// turned), and cleared back to (1, +0); the input holds NaN and infinities.
TEST(DistoDspFreqShift2, ShortBlocksAtZeroHertzAreSampleBySampleBitForBit) {
  enum class Event { NONE, SHORT_VECTOR, NEG_ZERO, RETUNE, RETUNE_BACK, CLEAR };
  struct Round {
    long n;
    Event event;
  };
  const long longest = FreqShifter::Phase90::MIN_VEC_LEN - 1;
  const Round rounds[] = {{8, Event::NONE},        {7, Event::NONE},         {1, Event::NONE},
                          {longest, Event::NONE},  {8, Event::SHORT_VECTOR}, {8, Event::NONE},
                          {8, Event::RETUNE},      {8, Event::NONE},         {8, Event::RETUNE_BACK},
                          {longest, Event::NONE},  {0, Event::CLEAR},        {8, Event::NONE},
                          {8, Event::NEG_ZERO},    {3, Event::NONE},         {0, Event::CLEAR},
                          {5, Event::NONE}};
  Shift d;
  Shift ref;
  for (Shift* w : {&d, &ref}) {
    grtest::start(*w);
    w->set_pre_gain(1.7f);
    w->update();
  }
  std::vector<float> y = dsptest::noise(300, 77);
  y[20] = std::numeric_limits<float>::quiet_NaN();
  y[21] = std::numeric_limits<float>::infinity();
  y[22] = -std::numeric_limits<float>::infinity();
  std::vector<float> r = y;
  auto set_osc = [&](float x, float v) {
    for (Shift* w : {&d, &ref}) {
      for (FreqShifter* s : {&w->use_shifter_pre(), &w->use_shifter_post()}) {
        s->_osc._x = x;
        s->_osc._y = v;
      }
    }
  };
  std::size_t pos = 0;
  for (std::size_t i = 0; i < std::size(rounds); ++i) {
    const Round& c = rounds[i];
    SCOPED_TRACE(testing::Message() << "round " << i << ", " << c.n << " samples");
    switch (c.event) {
      case Event::SHORT_VECTOR: set_osc(0.5f, 0.0f); break;
      case Event::NEG_ZERO: set_osc(1.0f, -0.0f); break;
      case Event::RETUNE:
      case Event::RETUNE_BACK:
        for (Shift* w : {&d, &ref}) {
          w->set_bias(c.event == Event::RETUNE ? 0.001f : 0.0f);
          w->update();
        }
        break;
      case Event::CLEAR:
        d.clear_buffers();
        ref.clear_buffers();
        break;
      case Event::NONE: break;
    }
    static_cast<DistoDspInterface&>(d).process_block(&y[pos], c.n);
    ref.use_shifter_post().kill_denormal();
    for (long j = 0; j < c.n; ++j) {
      float& v = r[pos + std::size_t(j)];
      v = static_cast<DistoDspInterface&>(ref).process_sample(v);
    }
    ref.use_shifter_pre()._osc.normalize();
    ref.use_shifter_post()._osc.normalize();
    EXPECT_EQ(std::memcmp(&y[pos], &r[pos], std::size_t(c.n) * sizeof(float)), 0);
    expect_same_state(d.use_shifter_pre(), ref.use_shifter_pre());
    expect_same_state(d.use_shifter_post(), ref.use_shifter_post());
    pos += std::size_t(c.n);
  }
  // The clearing started the memories afresh after the NaN.
  EXPECT_GT(dsptest::rms(&y[pos - 12], 12), 0.0);
}

}  // namespace
