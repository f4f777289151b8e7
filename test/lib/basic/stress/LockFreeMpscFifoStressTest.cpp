// Several producers and one consumer on the multi-producer ring: every value taken arrives
// once, whole, and in its producer's order. Also built under ThreadSanitizer.

#include "basic/LockFreeMpscFifo.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

namespace {

struct Record {
  std::int64_t producer = 0;
  std::int64_t serial = 0;
  std::int64_t check = 0;  // producer * 1000003 + serial
};

TEST(LockFreeMpscFifoStressTest, ValuesOfSeveralProducersArriveOnceAndInOrder) {
  constexpr int NBR_PRODUCERS = 3;
  constexpr std::int64_t NBR_PUSHES = 100000;
  basic::LockFreeMpscFifo<Record> ring(64);
  std::atomic<int> nbr_running{NBR_PRODUCERS};
  std::vector<std::thread> producers;
  for (int p = 0; p < NBR_PRODUCERS; ++p) {
    producers.emplace_back([&ring, &nbr_running, p]() {
      for (std::int64_t s = 0; s < NBR_PUSHES; ++s) {
        const Record r{p, s, p * 1000003 + s};
        while (!ring.push(r)) std::this_thread::yield();  // full: let the consumer catch up
      }
      --nbr_running;
    });
  }
  std::vector<std::int64_t> next(NBR_PRODUCERS, 0);
  std::int64_t nbr_bad = 0;
  Record r;
  for (;;) {
    const bool last_round = nbr_running.load() == 0;
    while (ring.pop(r)) {
      if (r.producer < 0 || r.producer >= NBR_PRODUCERS || r.check != r.producer * 1000003 + r.serial ||
          r.serial != next[std::size_t(r.producer)]) {
        ++nbr_bad;
      } else {
        ++next[std::size_t(r.producer)];
      }
    }
    if (last_round) break;
    std::this_thread::yield();
  }
  for (std::thread& t : producers) t.join();
  EXPECT_EQ(nbr_bad, 0);
  for (int p = 0; p < NBR_PRODUCERS; ++p) EXPECT_EQ(next[std::size_t(p)], NBR_PUSHES) << p;
}

}  // namespace
