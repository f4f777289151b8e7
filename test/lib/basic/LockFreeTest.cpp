#include "basic/LockFreeBuffer.h"
#include "basic/LockFreeRingFifo.h"
#include "support/AllocCounter.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

TEST(LockFreeRingFifoTest, HoldsCapacityMinusOneAndDropsWhenFull) {
  basic::LockFreeRingFifo<int> ring(4);
  int v = -1;
  EXPECT_TRUE(ring.is_empty());
  EXPECT_FALSE(ring.pop(v));
  EXPECT_TRUE(ring.push(1));
  EXPECT_TRUE(ring.push(2));
  EXPECT_TRUE(ring.push(3));
  EXPECT_TRUE(ring.is_full());
  EXPECT_FALSE(ring.push(4));
  for (int expected : {1, 2, 3}) {
    ASSERT_TRUE(ring.pop(v));
    EXPECT_EQ(v, expected);
  }
  EXPECT_FALSE(ring.pop(v));
  EXPECT_TRUE(ring.is_empty());
}

TEST(LockFreeRingFifoTest, BlockPopTakesTheOldestAcrossTheWrap) {
  basic::LockFreeRingFifo<int> ring(5);
  int v = 0;
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(ring.push(i));
    ASSERT_TRUE(ring.pop(v));
  }
  // The read position is now 3: four values run over the end of the slots.
  for (int i = 10; i < 14; ++i) {
    ASSERT_TRUE(ring.push(i));
  }
  EXPECT_EQ(ring.get_nbr_elt(), 4);
  int out[4] = {};
  EXPECT_FALSE(ring.pop_block(out, 5));
  EXPECT_EQ(ring.get_nbr_elt(), 4);
  ASSERT_TRUE(ring.pop_block(out, 4));
  EXPECT_EQ(out[0], 10);
  EXPECT_EQ(out[1], 11);
  EXPECT_EQ(out[2], 12);
  EXPECT_EQ(out[3], 13);
  EXPECT_TRUE(ring.is_empty());
  EXPECT_TRUE(ring.push(20));
  EXPECT_EQ(ring.get_nbr_elt(), 1);
}

TEST(LockFreeRingFifoTest, PositionsWrapWithoutAllocating) {
  basic::LockFreeRingFifo<long> ring(4);
  zolt::test::AllocCounter alloc;
  long v = 0;
  for (long i = 0; i < 10000; ++i) {
    ASSERT_TRUE(ring.push(i));
    if (i % 3 == 0) {
      ASSERT_TRUE(ring.push(-i));
      ASSERT_TRUE(ring.pop(v));
      ASSERT_EQ(v, i);
      ASSERT_TRUE(ring.pop(v));
      ASSERT_EQ(v, -i);
    } else {
      ASSERT_TRUE(ring.pop(v));
      ASSERT_EQ(v, i);
    }
  }
  EXPECT_EQ(alloc.count(), 0);
  EXPECT_THROW(basic::LockFreeRingFifo<int>(0), std::logic_error);
}

TEST(LockFreeBufferTest, NewBufferHoldsTheDefaultValue) {
  basic::LockFreeBuffer<std::string> buf;
  std::string v = "x";
  EXPECT_TRUE(buf.has_new_value());
  EXPECT_TRUE(buf.read(v));
  EXPECT_EQ(v, "");
  EXPECT_FALSE(buf.has_new_value());
  EXPECT_FALSE(buf.read(v));
}

TEST(LockFreeBufferTest, ReaderSeesOnlyTheLatestValue) {
  basic::LockFreeBuffer<std::string> buf;
  buf.discard();
  std::string v;
  buf.write("A");
  ASSERT_TRUE(buf.read(v));
  EXPECT_EQ(v, "A");
  buf.write("B");
  buf.write("C");
  ASSERT_TRUE(buf.read(v));
  EXPECT_EQ(v, "C");
  EXPECT_FALSE(buf.read(v));
  EXPECT_EQ(v, "C");

  // Many writes between reads, in every phase of the slot rotation.
  for (int round = 0; round < 7; ++round) {
    for (int k = 0; k <= round % 4; ++k) {
      buf.write(std::to_string(round * 10 + k));
    }
    ASSERT_TRUE(buf.read(v));
    EXPECT_EQ(v, std::to_string(round * 10 + round % 4));
  }
}

TEST(LockFreeBufferTest, DiscardDropsThePendingValue) {
  basic::LockFreeBuffer<int> buf;
  int v = -1;
  buf.write(5);
  EXPECT_TRUE(buf.has_new_value());
  buf.discard();
  EXPECT_FALSE(buf.has_new_value());
  EXPECT_FALSE(buf.read(v));
  EXPECT_EQ(v, -1);
  buf.write(6);
  ASSERT_TRUE(buf.read(v));
  EXPECT_EQ(v, 6);
}

// A value whose assignment runs a hook, to act as the reader in the middle of a write.
struct Hooked {
  int val = 0;
  static std::function<void()> on_assign;
  Hooked() = default;
  Hooked(int v) : val(v) {}
  Hooked& operator=(const Hooked& other) {
    val = other.val;
    if (on_assign) {
      auto hook = on_assign;
      on_assign = nullptr;
      hook();
    }
    return *this;
  }
};
std::function<void()> Hooked::on_assign;

TEST(LockFreeBufferTest, ReadDuringAWriteReportsNothingAndKeepsThePendingValue) {
  basic::LockFreeBuffer<Hooked> buf;
  Hooked v;
  buf.read(v);
  buf.write(Hooked(1));
  bool read_during_write = true;
  Hooked::on_assign = [&]() { read_during_write = buf.read(v); };
  buf.write(Hooked(2));
  EXPECT_FALSE(read_during_write);
  ASSERT_TRUE(buf.read(v));
  EXPECT_EQ(v.val, 2);

  // The other way round: a write that starts while the reader copies never touches the slot
  // being copied.
  buf.write(Hooked(3));
  Hooked::on_assign = [&]() { buf.write(Hooked(4)); };
  ASSERT_TRUE(buf.read(v));
  EXPECT_EQ(v.val, 3);
  ASSERT_TRUE(buf.read(v));
  EXPECT_EQ(v.val, 4);
}

// The adapters offer a waiting bank to the DSP, then drop it unless something was written
// since: a DSP that keeps no bank is not called again at every block, and a bank that came while
// the DSP's read found the writer busy is offered at the next block instead of being lost.
TEST(LockFreeBufferTest, DiscardIfUnchangedKeepsWhatWasWrittenSinceTheMark) {
  struct Case {
    const char* what;
    int writes_since;      // writes between the mark and the discard
    bool read_during;      // the reader's read comes while the first of them is under way
    bool read_before;      // the reader took the marked value itself
    int expect;            // the value waiting after the discard, 0 for none
  };
  const Case cases[] = {
      {"nothing since: the marked value is dropped", 0, false, false, 0},
      {"the reader took it: nothing is dropped twice", 0, false, true, 0},
      {"a write the reader's read found under way", 1, true, false, 11},
      {"one write since", 1, false, false, 11},
      {"two writes since (the slot indices come round again)", 2, false, false, 12},
      {"three writes since", 3, false, false, 13},
      {"the reader took it, then a write", 1, false, true, 11},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    basic::LockFreeBuffer<Hooked> buf;
    Hooked v;
    buf.read(v);
    buf.write(Hooked(10));
    const std::uint32_t mark = buf.waiting_mark();
    if (c.read_before) {
      ASSERT_TRUE(buf.read(v));
      EXPECT_EQ(v.val, 10);
    }
    for (int k = 1; k <= c.writes_since; ++k) {
      if (k == 1 && c.read_during) {
        Hooked::on_assign = [&]() { EXPECT_FALSE(buf.read(v)); };
      }
      buf.write(Hooked(10 + k));
    }
    buf.discard_if_unchanged(mark);
    if (c.expect == 0) {
      EXPECT_FALSE(buf.has_new_value());
      EXPECT_FALSE(buf.read(v));
    } else {
      ASSERT_TRUE(buf.read(v));
      EXPECT_EQ(v.val, c.expect);
    }
    // The slots stay in step: the next value written is the next one read.
    buf.write(Hooked(99));
    ASSERT_TRUE(buf.read(v));
    EXPECT_EQ(v.val, 99);
  }
}

// The writer may empty the spare slot after each write (a bank's copy is released there): the
// reader still takes every latest value whole, by copy or by swap, and a write that comes
// while the reader holds its value (emptying the spare then) leaves that value alone.
TEST(LockFreeBufferTest, EmptyingTheSpareAfterEachWriteLosesNoValue) {
  basic::LockFreeBuffer<std::string> buf;
  buf.discard();
  int next = 0;
  std::string latest;
  bool fresh = false;
  const auto write = [&]() {
    latest = "value " + std::to_string(next++);
    buf.write(latest);
    buf.use_spare().clear();
    buf.use_spare().shrink_to_fit();
    fresh = true;
  };
  // Each step: 0 a write, 1 a read by copy, 2 a read by swap, 3 a read by swap with a write
  // made while the reader holds the slot.
  const int steps[] = {0, 1, 0, 0, 2, 1, 0, 3, 2, 0, 0, 0, 1, 3, 0, 3, 3, 2, 0, 2, 0, 1, 0, 0, 3, 1};
  for (const int step : steps) {
    if (step == 0) {
      write();
      continue;
    }
    if (step == 3 && !fresh) write();
    const std::string expected = latest;
    const bool expect_taken = fresh;
    std::string got = "none";
    bool taken = false;
    if (step == 1) {
      taken = buf.read(got);
      fresh = false;
    } else {
      fresh = false;
      taken = buf.read_with([&](std::string& slot) {
        if (step == 3) write();
        EXPECT_EQ(slot, expected) << "the slot the reader holds";
        got.swap(slot);
      });
    }
    ASSERT_EQ(taken, expect_taken);
    if (taken) {
      EXPECT_EQ(got, expected);
    }
  }
}

}  // namespace
