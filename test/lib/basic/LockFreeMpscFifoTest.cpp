#include "basic/LockFreeMpscFifo.h"
#include "support/AllocCounter.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(LockFreeMpscFifoTest, HoldsCapacityAndDropsWhenFull) {
  basic::LockFreeMpscFifo<int> ring(3);
  int v = -1;
  EXPECT_FALSE(ring.pop(v));
  for (int i : {1, 2, 3}) EXPECT_TRUE(ring.push(i));
  EXPECT_FALSE(ring.push(4));
  for (int expected : {1, 2, 3}) {
    ASSERT_TRUE(ring.pop(v));
    EXPECT_EQ(v, expected);
  }
  EXPECT_FALSE(ring.pop(v));
  EXPECT_THROW(basic::LockFreeMpscFifo<int>(0), std::logic_error);
}

// A value pushed for each one taken keeps the ring from emptying: one call still ends, after
// one ring's worth, in order, and what was pushed meanwhile waits for the next call.
TEST(LockFreeMpscFifoTest, PopQueuedTakesOneRingsWorthThoughValuesKeepComing) {
  basic::LockFreeMpscFifo<int> ring(4);
  for (int i : {0, 1, 2}) ring.push(i);
  std::vector<int> taken;
  int next = 3;
  ring.pop_queued([&](int v) {
    taken.push_back(v);
    ring.push(next++);
  });
  EXPECT_EQ(taken, (std::vector<int>{0, 1, 2, 3}));
  taken.clear();
  ring.pop_queued([&](int v) { taken.push_back(v); });
  EXPECT_EQ(taken, (std::vector<int>{4, 5, 6}));
}

TEST(LockFreeMpscFifoTest, PositionsWrapWithoutAllocatingAndANewCapacityEmptiesTheRing) {
  basic::LockFreeMpscFifo<long> ring(5);
  {
    zolt::test::AllocCounter alloc;
    long v = 0;
    for (long i = 0; i < 10000; ++i) {
      ASSERT_TRUE(ring.push(i));
      ASSERT_TRUE(ring.push(-i));
      ASSERT_TRUE(ring.pop(v));
      ASSERT_EQ(v, i);
      ASSERT_TRUE(ring.pop(v));
      ASSERT_EQ(v, -i);
    }
    EXPECT_EQ(alloc.count(), 0);
  }
  ring.push(7);
  ring.set_capacity(2);
  long v = 0;
  EXPECT_FALSE(ring.pop(v));
  EXPECT_EQ(ring.get_capacity(), 2);
  EXPECT_TRUE(ring.push(1));
  EXPECT_TRUE(ring.push(2));
  EXPECT_FALSE(ring.push(3));
}

}  // namespace
