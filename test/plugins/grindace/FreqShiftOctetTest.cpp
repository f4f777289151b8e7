#include "grindace/DistType.h"
#include "grindace/DistoDspFreqShift2.h"
#include "grindace/DistoDspWshp.h"
#include "grindace/WshpTable.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "FreqShiftTestSupport.h"
#include "GrindaceTestSupport.h"

namespace {

using grtest::expect_same_state;

template <class A>
class FreqShiftOctet : public testing::Test {};
TYPED_TEST_SUITE(FreqShiftOctet, grtest::FreqShiftAlgos);

// Eight processors as one block of eight (two fours side by side), run after run, against each
// processor's own block, bit for bit in output and in every memory (after some blocks and at the
// end). The lengths cross the limit of the short form (MIN_REGISTER_LEN) and of a run (MAX_CHUNK)
// both ways and take the splitter schedules' special lengths (0 to 3), odd ones moving the
// parity. Between runs: the post-shifters' memories seeded with denormals and -0 for the next
// block's flush (which shows in the memories after a block of no sample or one), a retune, a
// sample through one processor of the second four alone (that four then runs as pairs until a
// second one), and the whole second four a sample ahead of the first (then back).
TYPED_TEST(FreqShiftOctet, EightAcrossBlocksAreEachAloneBitForBit) {
  using Shift = DistoDspFreqShift2<TypeParam>;
  enum class Event { NONE, SEED, RETUNE, ONE_AHEAD, FOUR_AHEAD };
  struct Round {
    long n;
    Event event;
    bool look = false;  // the memories compared after the block
  };
  const long reg = FreqShifterQuad::MIN_REGISTER_LEN;
  const long max = FreqShifter::MAX_CHUNK;
  const Round rounds[] = {{8, Event::NONE},        {8, Event::SEED},         {reg - 1, Event::NONE},
                          {reg, Event::SEED},      {reg + 1, Event::NONE},   {7, Event::FOUR_AHEAD},
                          {2 * reg, Event::SEED},  {1, Event::NONE},         {3, Event::SEED},
                          {2, Event::FOUR_AHEAD},  {0, Event::SEED, true},         {5, Event::RETUNE},
                          {max + 5, Event::NONE},  {9, Event::ONE_AHEAD},    {reg - 1, Event::NONE},
                          {4, Event::ONE_AHEAD},   {reg - 1, Event::SEED},   {1, Event::SEED, true},
                          {8, Event::NONE}};
  Shift d[8], ref[8];
  for (int k = 0; k < 8; ++k) {
    for (Shift* w : {&d[k], &ref[k]}) {
      grtest::start(*w);
      w->set_pre_gain(1.2f + 0.4f * float(k));
      w->set_bias(0.5f - 0.13f * float(k));
      w->update();
    }
  }
  std::vector<float> y[8], r[8];
  for (int k = 0; k < 8; ++k) y[k] = r[k] = dsptest::noise(1200, 90 + unsigned(k));
  std::size_t pos[8] = {};
  // n samples of processor k through its own block, in both sets.
  auto alone = [&](int k, long n) {
    static_cast<DistoDspInterface&>(d[k]).process_block(&y[k][pos[k]], n);
    static_cast<DistoDspInterface&>(ref[k]).process_block(&r[k][pos[k]], n);
    pos[k] += std::size_t(n);
  };
  for (std::size_t i = 0; i < std::size(rounds); ++i) {
    const Round& c = rounds[i];
    SCOPED_TRACE(testing::Message() << "round " << i << ", " << c.n << " samples");
    switch (c.event) {
      case Event::SEED:
        for (int k = 0; k < 8; ++k) {
          for (Shift* w : {&d[k], &ref[k]}) grtest::seed_flush_memories(w->use_shifter_post(), k);
        }
        break;
      case Event::RETUNE:
        for (Shift* w : {&d[6], &ref[6]}) {
          w->set_bias(-0.6f);
          w->update();
        }
        break;
      case Event::ONE_AHEAD: alone(5, 1); break;
      case Event::FOUR_AHEAD:
        for (int k = 4; k < 8; ++k) alone(k, 1);
        break;
      case Event::NONE: break;
    }
    float* p[8];
    DistoDspInterface* q[8];
    for (int k = 0; k < 8; ++k) {
      p[k] = &y[k][pos[k]];
      q[k] = &d[k];
      static_cast<DistoDspInterface&>(ref[k]).process_block(&r[k][pos[k]], c.n);
    }
    DistoDspInterface::process_block_octet(q, p, c.n);
    for (int k = 0; k < 8; ++k) {
      EXPECT_EQ(std::memcmp(&y[k][pos[k]], &r[k][pos[k]], std::size_t(c.n) * sizeof(float)), 0) << "processor " << k;
      pos[k] += std::size_t(c.n);
      if (c.look) {
        expect_same_state(d[k].use_shifter_pre(), ref[k].use_shifter_pre());
        expect_same_state(d[k].use_shifter_post(), ref[k].use_shifter_post());
      }
    }
  }
  for (int k = 0; k < 8; ++k) {
    SCOPED_TRACE(testing::Message() << "processor " << k);
    EXPECT_GT(dsptest::rms(&y[k][pos[k] - 200], 200), 0.05);
    expect_same_state(d[k].use_shifter_pre(), ref[k].use_shifter_pre());
    expect_same_state(d[k].use_shifter_post(), ref[k].use_shifter_post());
  }
}

}  // namespace
