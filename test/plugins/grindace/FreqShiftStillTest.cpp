#include "grindace/DistType.h"
#include "grindace/DistoDspFreqShift2.h"
#include "grindace/DistoDspWshp.h"
#include "grindace/WshpTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "FreqShiftTestSupport.h"
#include "GrindaceTestSupport.h"

namespace {

using grtest::expect_same_state;

template <class A>
class FreqShiftStill : public testing::Test {};
TYPED_TEST_SUITE(FreqShiftStill, grtest::FreqShiftAlgos);

// Eight processors at a shift of 0 Hz (their oscillators still while on (1, +0)) as one block of
// eight, run after run, against each processor's own block, bit for bit in output and in every
// memory. Between runs some oscillators are moved off (1, +0) while at 0 Hz (a vector of length
// 0.5, then (1, -0)), one processor is retuned to a shift so small that its cosine step rounds
// to 1 (its sine step does not) and back to 0 Hz (its vector turned), and all are cleared back to
// (1, +0); the input holds NaN and infinities. Before some runs the post-shifters' memories are
// seeded with denormals and -0 for the next block's flush.
TYPED_TEST(FreqShiftStill, EightAtZeroHertzAreEachAloneBitForBit) {
  using Shift = DistoDspFreqShift2<TypeParam>;
  enum class Event { NONE, SHORT_VECTOR, NEG_ZERO, RETUNE, RETUNE_BACK, CLEAR, SEED };
  struct Round {
    long n;
    Event event;
    bool look = false;  // the memories compared after the block (which gives the quads' state back)
  };
  const long reg = FreqShifterQuad::MIN_REGISTER_LEN;
  const Round rounds[] = {{8, Event::NONE},         {7, Event::NONE},           {8, Event::SHORT_VECTOR},
                          {1, Event::NONE},         {8, Event::NEG_ZERO, true}, {3, Event::NONE},
                          {reg - 1, Event::RETUNE}, {8, Event::NONE},           {8, Event::RETUNE_BACK},
                          {reg + 3, Event::NONE},   {8, Event::NONE, true},     {0, Event::CLEAR},
                          {8, Event::NONE},         {2, Event::SHORT_VECTOR},   {8, Event::NONE},
                          {8, Event::SEED},         {1, Event::SEED, true},     {7, Event::SEED},
                          {8, Event::NONE}};
  Shift d[8], ref[8];
  for (int k = 0; k < 8; ++k) {
    for (Shift* w : {&d[k], &ref[k]}) {
      grtest::start(*w);
      w->set_pre_gain(1.2f + 0.4f * float(k));
      w->update();
    }
  }
  std::vector<float> y[8], r[8];
  for (int k = 0; k < 8; ++k) {
    y[k] = dsptest::noise(400, 40 + unsigned(k));
    // In the 47-sample block; the clearing later starts the memories afresh.
    y[k][60] = std::numeric_limits<float>::quiet_NaN();
    y[k][61] = std::numeric_limits<float>::infinity();
    y[k][62] = -std::numeric_limits<float>::infinity();
    r[k] = y[k];
  }
  std::size_t pos = 0;
  auto set_osc = [&](int k, float x, float v) {
    for (Shift* w : {&d[k], &ref[k]}) {
      for (FreqShifter* s : {&w->use_shifter_pre(), &w->use_shifter_post()}) {
        s->_osc._x = x;
        s->_osc._y = v;
      }
    }
  };
  for (std::size_t i = 0; i < std::size(rounds); ++i) {
    const Round& c = rounds[i];
    SCOPED_TRACE(testing::Message() << "round " << i << ", " << c.n << " samples");
    switch (c.event) {
      case Event::SHORT_VECTOR: set_osc(2, 0.5f, 0.0f); break;
      case Event::NEG_ZERO: set_osc(5, 1.0f, -0.0f); break;
      case Event::RETUNE:
      case Event::RETUNE_BACK:
        for (Shift* w : {&d[6], &ref[6]}) {
          w->set_bias(c.event == Event::RETUNE ? 0.001f : 0.0f);
          w->update();
        }
        break;
      case Event::CLEAR:
        for (int k = 0; k < 8; ++k) {
          d[k].clear_buffers();
          ref[k].clear_buffers();
        }
        break;
      case Event::SEED:
        for (int k = 0; k < 8; ++k) {
          for (Shift* w : {&d[k], &ref[k]}) grtest::seed_flush_memories(w->use_shifter_post(), k);
        }
        break;
      case Event::NONE: break;
    }
    float* p[8];
    DistoDspInterface* q[8];
    for (int k = 0; k < 8; ++k) {
      p[k] = &y[k][pos];
      q[k] = &d[k];
      static_cast<DistoDspInterface&>(ref[k]).process_block(&r[k][pos], c.n);
    }
    DistoDspInterface::process_block_octet(q, p, c.n);
    for (int k = 0; k < 8; ++k) {
      SCOPED_TRACE(testing::Message() << "processor " << k);
      EXPECT_EQ(std::memcmp(&y[k][pos], &r[k][pos], std::size_t(c.n) * sizeof(float)), 0);
      if (c.look) {
        expect_same_state(d[k].use_shifter_pre(), ref[k].use_shifter_pre());
        expect_same_state(d[k].use_shifter_post(), ref[k].use_shifter_post());
      }
    }
    pos += std::size_t(c.n);
  }
  for (int k = 0; k < 8; ++k) {
    SCOPED_TRACE(testing::Message() << "processor " << k);
    EXPECT_GT(dsptest::rms(&y[k][pos - 16], 16), 0.0);
    expect_same_state(d[k].use_shifter_pre(), ref[k].use_shifter_pre());
    expect_same_state(d[k].use_shifter_post(), ref[k].use_shifter_post());
  }
}

}  // namespace
