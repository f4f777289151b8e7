// The bytes the process holds on its heap, with or without the address sanitizer.
#pragma once

#include <cstddef>
#include <cstdint>

#include <malloc.h>

#if defined(__SANITIZE_ADDRESS__)
// The address sanitizer's allocator keeps its own count (the compiler ships no header for it).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace zolt::test {

inline std::int64_t heap_in_use() {
#if defined(__SANITIZE_ADDRESS__)
  return std::int64_t(__sanitizer_get_current_allocated_bytes());
#else
  const struct mallinfo2 m = ::mallinfo2();
  return std::int64_t(m.uordblks + m.hblkhd);
#endif
}

}  // namespace zolt::test
