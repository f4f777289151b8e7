#pragma once
// Counts heap allocations made through the global operator new on the calling thread.
// The test executables replace operator new (see main.cpp), so a scope of this class
// proves that a code path allocates nothing:
//
//   zolt::test::AllocCounter c;
//   run_render_block();
//   EXPECT_EQ(c.count(), 0);

#include <cstdint>

namespace zolt::test {

std::int64_t thread_alloc_total();

class AllocCounter {
public:
  AllocCounter() : _start(thread_alloc_total()) {}
  std::int64_t count() const { return thread_alloc_total() - _start; }

private:
  std::int64_t _start;
};

}  // namespace zolt::test
