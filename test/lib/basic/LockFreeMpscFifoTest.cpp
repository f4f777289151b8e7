#include "basic/LockFreeMpscFifo.h"
#include "support/AllocCounter.h"

#include <gtest/gtest.h>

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
