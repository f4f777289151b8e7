/*
 * Follows the use count of a shared pointer through copy, assignment, move and destroy, with an
 * object that reports its own deletion. The counter lives outside the object, so it can still be
 * read once the object is gone.
 */
#include "zolt/mem/SharedPtr.h"

#include <gtest/gtest.h>

#include <atomic>

namespace {

struct Counted {
  explicit Counted(std::atomic<int>& deletions) : _deletions(deletions) {}
  ~Counted() { ++_deletions; }
  std::atomic<int>& _deletions;
  int value = 42;
};

using Ptr = zolt::mem::SharedPtr<Counted>;

TEST(SharedPtrTest, LastReleaseDeletesTheObjectOnce) {
  std::atomic<int> deletions{0};
  Ptr a(new Counted(deletions));
  EXPECT_EQ(a.get_use_count(), 1);
  {
    Ptr b(a);
    Ptr c;
    c = b;
    EXPECT_EQ(a.get_use_count(), 3);
    c = c;  // self-assignment changes nothing
    b = a;  // assignment of a pointer to the same object changes nothing
    EXPECT_EQ(a.get_use_count(), 3);
    EXPECT_EQ(c->value, 42);
  }
  EXPECT_EQ(deletions, 0);
  EXPECT_EQ(a.get_use_count(), 1);
  a.destroy();
  EXPECT_EQ(deletions, 1);
  EXPECT_TRUE(a.is_null());
  EXPECT_EQ(a.get_use_count(), 0);

  Ptr null_ptr(nullptr);
  Ptr copy(null_ptr);
  EXPECT_FALSE(copy);
  EXPECT_EQ(copy.get(), nullptr);
}

TEST(SharedPtrTest, AssignmentReleasesTheOldObject) {
  std::atomic<int> deletions{0};
  Ptr a(new Counted(deletions));
  Ptr b(new Counted(deletions));
  // The first object had a as its sole owner, so this assignment deletes it, and both pointers now
  // share the second.
  a = b;
  EXPECT_EQ(deletions, 1);
  EXPECT_EQ(b.get_use_count(), 2);
  // A move hands over the reference, so the count stays 2 instead of rising to 3.
  Ptr moved(std::move(a));
  EXPECT_TRUE(a.is_null());
  EXPECT_EQ(b.get_use_count(), 2);
}

}  // namespace
