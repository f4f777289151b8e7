// Two threads hammer the lock-free structures; a torn or reordered value fails the test.
// Also built under ThreadSanitizer.

#include "basic/LockFreeBuffer.h"
#include "basic/LockFreeRingFifo.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <thread>

namespace {

// Every word holds the same serial number, so a value copied while being written shows.
struct Block {
  static constexpr int NBR_WORDS = 64;
  std::int64_t word_arr[NBR_WORDS] = {};
  void fill(std::int64_t serial) {
    for (std::int64_t& w : word_arr) {
      w = serial;
    }
  }
  bool is_whole() const {
    for (const std::int64_t w : word_arr) {
      if (w != word_arr[0]) {
        return false;
      }
    }
    return true;
  }
};

TEST(LockFreeStressTest, BufferReaderNeverSeesAHalfWrittenValue) {
  // The writer keeps writing until the reader has copied a good number of values, so the
  // copies really overlap the writes however the two threads are scheduled; a time limit ends
  // a run on a machine where the reader never gets going.
  basic::LockFreeBuffer<Block> buf;
  constexpr std::int64_t MIN_READS = 20000;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  std::atomic<bool> done{false};
  std::atomic<std::int64_t> nbr_reads{0};
  std::int64_t nbr_torn = 0;
  std::int64_t nbr_backwards = 0;
  std::int64_t last = -1;

  std::thread reader([&]() {
    Block b;
    for (;;) {
      const bool finished = done.load(std::memory_order_acquire);
      if (buf.read(b)) {
        nbr_reads.store(nbr_reads.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
        if (!b.is_whole()) {
          ++nbr_torn;
        }
        if (b.word_arr[0] < last) {
          ++nbr_backwards;
        }
        last = b.word_arr[0];
      } else if (finished) {
        break;
      }
    }
  });

  Block b;
  std::int64_t serial = 0;
  while (nbr_reads.load(std::memory_order_relaxed) < MIN_READS &&
         std::chrono::steady_clock::now() < deadline) {
    b.fill(++serial);
    buf.write(b);
  }
  done.store(true, std::memory_order_release);
  reader.join();

  EXPECT_GE(nbr_reads.load(), MIN_READS) << "after " << serial << " writes";
  EXPECT_EQ(last, serial);  // the last value written is the last one read
  EXPECT_EQ(nbr_torn, 0);
  EXPECT_EQ(nbr_backwards, 0);
}

TEST(LockFreeStressTest, RingDeliversEveryAcceptedValueInOrder) {
  basic::LockFreeRingFifo<Block> ring(16);
  constexpr std::int64_t NBR_VALUES = 100000;
  std::int64_t nbr_bad = 0;

  std::thread consumer([&]() {
    Block b;
    std::int64_t expected = 1;
    while (expected <= NBR_VALUES) {
      if (ring.pop(b)) {
        if (!b.is_whole() || b.word_arr[0] != expected) {
          ++nbr_bad;
        }
        ++expected;
      }
    }
  });

  Block b;
  std::int64_t nbr_full = 0;
  for (std::int64_t s = 1; s <= NBR_VALUES; ++s) {
    b.fill(s);
    while (!ring.push(b)) {
      ++nbr_full;  // retried here so that every serial arrives
    }
  }
  consumer.join();
  EXPECT_EQ(nbr_bad, 0);
  EXPECT_TRUE(ring.is_empty());
}

}  // namespace
