/*
 * Exercises an owning array through resize_loss, which reallocates when the length changes. The
 * tests save the block pointer and compare it after the next call, so a kept block and a replaced
 * one can be told apart. Allocations are counted within a scope, and failures come either from an
 * impossible length or from an element type whose constructor runs out of a static budget.
 */
#include "zolt/mem/DynArray.h"

#include <gtest/gtest.h>

#include <climits>
#include <new>
#include <type_traits>

#include "support/AllocCounter.h"

namespace {

using Arr = zolt::mem::DynArray<double, 1>;

static_assert(!std::is_copy_constructible_v<Arr>, "an array owns its block and is never copied");
static_assert(!std::is_copy_assignable_v<Arr>, "an array owns its block and is never copied");

TEST(DynArrayTest, SameLengthKeepsTheBlockAndItsValues) {
  Arr a;
  EXPECT_EQ(a.size(), 0);
  EXPECT_EQ(a.data(), nullptr);

  a.resize_loss(5);
  ASSERT_EQ(a.size(), 5);
  ASSERT_NE(a.data(), nullptr);
  for (long i = 0; i < 5; ++i) {
    a[i] = double(i) * 1.5;
  }
  const double* block = a.data();
  {
    zolt::test::AllocCounter counter;
    a.resize_loss(5);
    EXPECT_EQ(counter.count(), 0);
  }
  EXPECT_EQ(a.data(), block);
  for (long i = 0; i < 5; ++i) {
    EXPECT_EQ(a[i], double(i) * 1.5);
  }

  zolt::test::AllocCounter counter;
  a.resize_loss(6);
  EXPECT_EQ(counter.count(), 1);
  EXPECT_EQ(a.size(), 6);
  EXPECT_NE(a.data(), nullptr);
}

TEST(DynArrayTest, ZeroOrNegativeLengthEmptiesTheArray) {
  // Both lengths must end in the same state as a new array, size 0 and a null block, and a second
  // emptying must change nothing.
  for (long len : {0L, -3L}) {
    SCOPED_TRACE(len);
    Arr a;
    a.resize_loss(4);
    a.resize_loss(len);
    EXPECT_EQ(a.size(), 0);
    EXPECT_EQ(a.data(), nullptr);
    a.resize_loss(0);
    EXPECT_EQ(a.size(), 0);
    EXPECT_EQ(a.data(), nullptr);
    // Grows again from the empty state.
    a.resize_loss(2);
    EXPECT_EQ(a.size(), 2);
  }
}

TEST(DynArrayTest, FailedAllocationLeavesTheOldBlock) {
  Arr a;
  a.resize_loss(3);
  a[0] = 1.0;
  a[1] = 2.0;
  a[2] = 3.0;
  const double* block = a.data();
  // LONG_MAX doubles need about eight times more bytes than a long can count, so the request must
  // fail before size or block changes.
  EXPECT_THROW(a.resize_loss(LONG_MAX), std::bad_alloc);
  EXPECT_EQ(a.size(), 3);
  EXPECT_EQ(a.data(), block);
  EXPECT_EQ(a[0], 1.0);
  EXPECT_EQ(a[2], 3.0);
}

struct ThrowingElem {
  static int s_left;
  ThrowingElem() {
    // The budget drops before the test: from 3, three constructors leave 2, 1 and 0, and the
    // fourth reaches -1 and throws.
    if (--s_left < 0) {
      throw std::bad_alloc();
    }
  }
  int val = 7;
};
int ThrowingElem::s_left = 0;

TEST(DynArrayTest, ElementThatFailsToConstructLeavesTheOldBlock) {
  zolt::mem::DynArray<ThrowingElem, 1> a;
  ThrowingElem::s_left = 2;
  a.resize_loss(2);
  a[1].val = 9;
  ThrowingElem::s_left = 3;
  EXPECT_THROW(a.resize_loss(5), std::bad_alloc);
  EXPECT_EQ(a.size(), 2);
  EXPECT_EQ(a[1].val, 9);
}

TEST(DynArrayTest, WiderAlignmentStartsOnItsBoundary) {
  zolt::mem::DynArray<float, 4> a;
  for (long len : {1L, 3L, 17L}) {
    a.resize_loss(len);
    // An alignment of 4 counts elements: 4 floats of 4 bytes give the 16-byte boundary.
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(a.data()) % 16, 0u);
    for (long i = 0; i < len; ++i) {
      a[i] = 0.f;  // every element lies inside the block (checked by the address sanitizer)
    }
  }
}

}  // namespace
