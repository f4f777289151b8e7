// Shared main of every test executable: a temporary home, and a counting operator new.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <new>

#include "AllocCounter.h"

namespace zolt::test {
void init_temp_home();
void cleanup_temp_home();

namespace {
// Both values are per thread: a thread counts its own allocations, and a mark set on one thread
// makes nothing fail on another. Frees do not lower the total, and direct malloc calls are not
// counted.
thread_local std::int64_t t_alloc_total = 0;
// The total starts at 0 and only grows, so -1 matches no allocation and keeps forced failure off.
thread_local std::int64_t t_fail_at = -1;
}
std::int64_t thread_alloc_total() { return t_alloc_total; }
// The mark is an absolute total, not a distance. With the total at 40, a mark of 43 fails the
// third allocation from now; the fourth succeeds again, because the test is for equality.
void set_alloc_fail_at(std::int64_t total) { t_fail_at = total; }
}  // namespace zolt::test

namespace {
// The allocation that brings the count to the failure mark gets nothing.
bool fails_now() { return zolt::test::t_alloc_total == zolt::test::t_fail_at; }

void* counted_alloc(std::size_t n) {
  ++zolt::test::t_alloc_total;
  if (fails_now()) return nullptr;
  // malloc(0) may return null, which the callers would take for a failure, so an empty request
  // asks for one byte.
  void* p = std::malloc(n == 0 ? 1 : n);
  return p;
}
void* counted_aligned(std::size_t n, std::size_t a) {
  ++zolt::test::t_alloc_total;
  if (fails_now()) return nullptr;
  // posix_memalign rejects alignments below the size of a pointer: with 8-byte pointers, a request
  // for 4 is raised to 8.
  if (a < sizeof(void*)) a = sizeof(void*);
  void* p = nullptr;
  if (posix_memalign(&p, a, n == 0 ? a : n) != 0) return nullptr;
  return p;
}
}  // namespace

void* operator new(std::size_t n) {
  void* p = counted_alloc(n);
  if (p == nullptr) throw std::bad_alloc();
  return p;
}
// Forwarding to the single-object form counts an array allocation once.
void* operator new[](std::size_t n) { return operator new(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return counted_alloc(n); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return counted_alloc(n); }
void* operator new(std::size_t n, std::align_val_t a) {
  void* p = counted_aligned(n, static_cast<std::size_t>(a));
  if (p == nullptr) throw std::bad_alloc();
  return p;
}
void* operator new[](std::size_t n, std::align_val_t a) { return operator new(n, a); }
void* operator new(std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
  return counted_aligned(n, static_cast<std::size_t>(a));
}
void* operator new[](std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
  return counted_aligned(n, static_cast<std::size_t>(a));
}
// Memory from malloc and from posix_memalign is both released with free, so the sized, aligned and
// nothrow forms below need no distinction.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

int main(int argc, char** argv) {
  zolt::test::init_temp_home();
  testing::InitGoogleTest(&argc, argv);
  int rc = RUN_ALL_TESTS();
  // The result is held in rc so that the cleanup runs after the last test and before the process
  // returns it.
  zolt::test::cleanup_temp_home();
  return rc;
}
