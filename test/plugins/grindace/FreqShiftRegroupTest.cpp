#include "grindace/DistoDspFreqShift2.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "FreqShiftTestSupport.h"
#include "GrindaceTestSupport.h"

namespace {

using grtest::expect_same_state;

using Shift = DistoDspFreqShift2<grtest::TanhAlgo>;

// Blocks of eight whose fours change members while each four's first processor stays (its quads
// still hold the four it took last): two members swapped, one member replaced by a processor
// that was not in the block, then the first grouping again; and a look at one processor's
// pre-shifter alone between blocks (its quad gives the four back, the post-shifters' quad keeps
// its own). Each block, short or long, against each processor's own block, bit for bit in output
// and at the end in every memory.
TEST(DistoDspFreqShift2, EightRegroupedUnderTheSameFirstAreEachAloneBitForBit) {
  constexpr int NBR = 9;
  const int first[8] = {0, 1, 2, 3, 4, 5, 6, 7};
  const int swapped[8] = {0, 2, 1, 3, 4, 5, 6, 7};
  const int replaced[8] = {0, 1, 2, 3, 4, 5, 6, 8};
  struct Round {
    const int* order;
    long n;
    bool look_pre = false;  // processor 2's pre-shifter compared before the block
  };
  const long reg = FreqShifterQuad::MIN_REGISTER_LEN;
  const Round rounds[] = {{first, 8},      {first, 8},    {swapped, 8},       {swapped, 8},
                          {first, 8},      {replaced, 8}, {first, reg},       {swapped, reg},
                          {replaced, 5},   {first, 8},    {first, 8, true},   {first, 8},
                          {first, reg, true}, {first, 8}};
  Shift d[NBR], ref[NBR];
  for (int k = 0; k < NBR; ++k) {
    for (Shift* w : {&d[k], &ref[k]}) {
      grtest::start(*w);
      w->set_pre_gain(1.1f + 0.3f * float(k));
      w->set_bias(0.45f - 0.1f * float(k));
      w->update();
    }
  }
  std::vector<float> y[NBR], r[NBR];
  for (int k = 0; k < NBR; ++k) y[k] = r[k] = dsptest::noise(600, 40 + unsigned(k));
  std::size_t pos[NBR] = {};
  for (std::size_t i = 0; i < std::size(rounds); ++i) {
    const Round& c = rounds[i];
    SCOPED_TRACE(testing::Message() << "round " << i << ", " << c.n << " samples");
    if (c.look_pre) expect_same_state(d[2].use_shifter_pre(), ref[2].use_shifter_pre());
    float* p[8];
    DistoDspInterface* q[8];
    for (int j = 0; j < 8; ++j) {
      const int k = c.order[j];
      p[j] = &y[k][pos[k]];
      q[j] = &d[k];
      static_cast<DistoDspInterface&>(ref[k]).process_block(&r[k][pos[k]], c.n);
    }
    DistoDspInterface::process_block_octet(q, p, c.n);
    for (int j = 0; j < 8; ++j) {
      const int k = c.order[j];
      EXPECT_EQ(std::memcmp(&y[k][pos[k]], &r[k][pos[k]], std::size_t(c.n) * sizeof(float)), 0) << "processor " << k;
      pos[k] += std::size_t(c.n);
    }
  }
  for (int k = 0; k < NBR; ++k) {
    SCOPED_TRACE(testing::Message() << "processor " << k);
    EXPECT_GT(dsptest::rms(&y[k][pos[k] - 8], 8), 0.01);
    expect_same_state(d[k].use_shifter_pre(), ref[k].use_shifter_pre());
    expect_same_state(d[k].use_shifter_post(), ref[k].use_shifter_post());
  }
}

}  // namespace
