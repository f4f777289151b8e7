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
// The allocation of the calling thread that brings its count to total fails (operator new
// throws std::bad_alloc, the nothrow forms give null); -1 fails none.
void set_alloc_fail_at(std::int64_t total);

class AllocCounter {
public:
  AllocCounter() : _start(thread_alloc_total()) {}
  std::int64_t count() const { return thread_alloc_total() - _start; }

private:
  std::int64_t _start;
};

// While it exists, the nth allocation of the calling thread from now (1 = the next) fails, to
// show how a path survives running out of memory.
class AllocFailer {
public:
  explicit AllocFailer(std::int64_t nth) { set_alloc_fail_at(thread_alloc_total() + nth); }
  ~AllocFailer() { set_alloc_fail_at(-1); }
  AllocFailer(const AllocFailer&) = delete;
  AllocFailer& operator=(const AllocFailer&) = delete;
};

}  // namespace zolt::test
