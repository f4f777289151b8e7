#include "basic/Array.h"
#include "basic/DynArray.h"
#include "basic/SharedPtr.h"
#include "support/AllocCounter.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "support/Numbered.h"

namespace {

// Records constructions and destructions by serial number; the construction numbered
// throw_at throws.
struct Probe {
  static std::vector<std::string> log;
  static int next_id;
  static int throw_at;
  int id;
  int val = 0;
  Probe() : id(next_id++) {
    if (id == throw_at) {
      throw std::runtime_error("Probe");
    }
    log.push_back(zolt::test::numbered("+", id));
  }
  Probe(const Probe&) = delete;
  Probe& operator=(const Probe& other) {
    val = other.val;
    return *this;
  }
  ~Probe() { log.push_back(zolt::test::numbered("-", id)); }
  static void reset() {
    log.clear();
    next_id = 0;
    throw_at = -1;
  }
};
std::vector<std::string> Probe::log;
int Probe::next_id = 0;
int Probe::throw_at = -1;

using Log = std::vector<std::string>;

class DynArrayTest : public ::testing::Test {
protected:
  void SetUp() override { Probe::reset(); }
};

TEST_F(DynArrayTest, ResizeRebuildsEveryElementOnlyWhenTheLengthChanges) {
  basic::DynArray<Probe> arr;
  arr.resize(3);
  EXPECT_EQ(Probe::log, (Log{"+0", "+1", "+2"}));
  arr.resize(3);
  EXPECT_EQ(Probe::log.size(), 3u);
  Probe::log.clear();
  arr.resize(2);
  EXPECT_EQ(Probe::log, (Log{"-2", "-1", "-0", "+3", "+4"}));
  EXPECT_EQ(arr.size(), 2u);
  Probe::log.clear();
  arr.resize(0);
  EXPECT_EQ(Probe::log, (Log{"-4", "-3"}));
  EXPECT_EQ(arr.size(), 0u);
}

TEST_F(DynArrayTest, ThrowingConstructorLeavesTheArrayEmpty) {
  basic::DynArray<Probe> arr;
  arr.resize(1);
  Probe::log.clear();
  Probe::throw_at = 3;  // the third construction of the new block
  EXPECT_THROW(arr.resize(5), std::runtime_error);
  EXPECT_EQ(Probe::log, (Log{"-0", "+1", "+2", "-2", "-1"}));
  EXPECT_EQ(arr.size(), 0u);
  Probe::throw_at = -1;
  arr.resize(2);
  EXPECT_EQ(arr.size(), 2u);
}

TEST_F(DynArrayTest, ResizeNoLossKeepsLeadingElements) {
  basic::DynArray<int> arr;
  arr.resize(2);
  arr[0] = 10;
  arr[1] = 11;
  arr.resize_no_loss(4);
  ASSERT_EQ(arr.size(), 4u);
  EXPECT_EQ(arr[0], 10);
  EXPECT_EQ(arr[1], 11);
  EXPECT_EQ(arr[2], 0);
  EXPECT_EQ(arr[3], 0);
  arr.resize_no_loss(1);
  ASSERT_EQ(arr.size(), 1u);
  EXPECT_EQ(arr[0], 10);
  arr.resize_no_loss(0);
  EXPECT_EQ(arr.size(), 0u);

  basic::DynArray<int> copy_src;
  copy_src.resize(2);
  copy_src[1] = 7;
  basic::DynArray<int> copy(copy_src);
  copy_src[1] = 8;
  EXPECT_EQ(copy[1], 7);
}

TEST(ArrayTest, BuildsFirstToLastAndUnwinds) {
  Probe::reset();
  {
    basic::Array<Probe, 3> arr;
    EXPECT_EQ(arr.size(), 3);
    EXPECT_EQ(Probe::log, (Log{"+0", "+1", "+2"}));
  }
  EXPECT_EQ(Probe::log, (Log{"+0", "+1", "+2", "-2", "-1", "-0"}));
  Probe::reset();
  Probe::throw_at = 2;
  using Array4 = basic::Array<Probe, 4>;
  EXPECT_THROW({ Array4 arr4; }, std::runtime_error);
  EXPECT_EQ(Probe::log, (Log{"+0", "+1", "-1", "-0"}));
  Probe::reset();

  basic::Array<basic::Array<float, 128>, 13> buf;
  EXPECT_EQ(buf[12][127], 0.0f);
}

struct Counted {
  static int alive;
  Counted() { ++alive; }
  virtual ~Counted() { --alive; }
};
int Counted::alive = 0;
struct CountedDerived : Counted {
  static int derived_dtor;
  ~CountedDerived() override { ++derived_dtor; }
};
int CountedDerived::derived_dtor = 0;

TEST(SharedPtrTest, LastReleaseDeletesTheObject) {
  {
    basic::SharedPtr<Counted> a(new CountedDerived);
    basic::SharedPtr<Counted> b(a);
    basic::SharedPtr<Counted> c(nullptr);
    c = b;
    EXPECT_EQ(c.get(), a.get());
    a.destroy();
    b.destroy();
    EXPECT_TRUE(a.is_null());
    EXPECT_EQ(Counted::alive, 1);
    EXPECT_FALSE(c.is_null());
  }
  EXPECT_EQ(Counted::alive, 0);
  EXPECT_EQ(CountedDerived::derived_dtor, 1);
}

TEST(SharedPtrTest, SelfAndSameObjectAssignmentChangeNothing) {
  {
    basic::SharedPtr<Counted> a(new Counted);
    basic::SharedPtr<Counted> b(a);
    a = a;
    a = b;
    b.destroy();
    EXPECT_EQ(Counted::alive, 1);
    basic::SharedPtr<Counted> other(new Counted);
    other = a;  // the former object of other goes
    EXPECT_EQ(Counted::alive, 1);
    a.destroy();
    a.destroy();  // a second release of the same copy does nothing
    EXPECT_EQ(Counted::alive, 1);
  }
  EXPECT_EQ(Counted::alive, 0);
}

// The editors hold tens of thousands of empty slots: an empty pointer and its copies allocate
// nothing, and an object handed over them is owned and released as ever.
TEST(SharedPtrTest, EmptyPointersAllocateNothing) {
  {
    zolt::test::AllocCounter allocs;
    basic::SharedPtr<Counted> empty[64];
    basic::SharedPtr<Counted> copy(empty[0]);
    copy = empty[1];
    empty[2].destroy();
    EXPECT_EQ(allocs.count(), 0);
    basic::SharedPtr<Counted> owner(new Counted);
    empty[3] = owner;
    owner = empty[4];  // the object stays with empty[3]
    EXPECT_EQ(Counted::alive, 1);
    EXPECT_TRUE(owner.is_null());
    copy = empty[3];
    empty[3] = basic::SharedPtr<Counted>();
    EXPECT_EQ(Counted::alive, 1);
    copy.destroy();
    EXPECT_EQ(Counted::alive, 0);
  }
  EXPECT_EQ(Counted::alive, 0);
}

}  // namespace
