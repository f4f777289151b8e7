/*
 * Runs the shared pointer's counting on several threads at once. One test has the threads copy and
 * drop a pointer that stays alive throughout; the other lets them release the last references
 * together and repeats this, since one run may miss a bad interleaving.
 */
#include "zolt/mem/SharedPtr.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

struct Counted {
  explicit Counted(std::atomic<int>& deletions) : _deletions(deletions) {}
  ~Counted() { _deletions.fetch_add(1); }
  std::atomic<int>& _deletions;
  int value = 7;
};

using Ptr = zolt::mem::SharedPtr<Counted>;

constexpr int kThreads = 4;

TEST(SharedPtrStressTest, CopiesMadeAndReleasedOnManyThreads) {
  std::atomic<int> deletions{0};
  Ptr shared(new Counted(deletions));
  std::atomic<int> sum{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&shared, &sum] {
      for (int i = 0; i < 20000; ++i) {
        Ptr copy(shared);
        Ptr other;
        other = copy;
        // Relaxed order is enough, because join() orders these additions before the final read of
        // the sum.
        sum.fetch_add(other->value, std::memory_order_relaxed);
      }
    });
  }
  for (auto& th : threads) {
    th.join();
  }
  EXPECT_EQ(sum.load(), kThreads * 20000 * 7);
  EXPECT_EQ(shared.get_use_count(), 1);
  EXPECT_EQ(deletions.load(), 0);
  shared.destroy();
  EXPECT_EQ(deletions.load(), 1);
}

TEST(SharedPtrStressTest, LastReleasesRaceAndDeleteOnce) {
  for (int trial = 0; trial < 300; ++trial) {
    std::atomic<int> deletions{0};
    std::vector<Ptr> copies;
    {
      // first dies with this block, leaving exactly four references, one for each thread.
      Ptr first(new Counted(deletions));
      for (int t = 0; t < kThreads; ++t) {
        copies.push_back(first);
      }
    }
    std::atomic<int> ready{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
      threads.emplace_back([&copies, &ready, t] {
        ready.fetch_add(1);
        // Spins until all four threads have started, so that the releases overlap as much as
        // possible.
        while (ready.load() < kThreads) {
        }
        copies[static_cast<size_t>(t)].destroy();
      });
    }
    for (auto& th : threads) {
      th.join();
    }
    ASSERT_EQ(deletions.load(), 1) << "trial " << trial;
  }
}

}  // namespace
