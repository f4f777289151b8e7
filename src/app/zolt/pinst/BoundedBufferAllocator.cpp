/*
 * Hands out C heap memory for V8 array buffers while one atomic count keeps their total within a
 * fixed limit. Bytes are reserved before the heap is asked, and given back if the heap fails or
 * when the buffer is freed.
 */
#include "zolt/pinst/BoundedBufferAllocator.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>

namespace zolt::pinst {

namespace {

class BoundedBufferAllocator : public v8::ArrayBuffer::Allocator {
public:
  explicit BoundedBufferAllocator(V8Wrapper::Limits& limits) : _limits(limits) {}

  void* Allocate(size_t length) override {
    // An empty buffer counts 0 bytes but asks the heap for 1, so success does not come back as
    // null.
    return take(length) ? kept(std::calloc(std::max<size_t>(length, 1), 1), length) : nullptr;
  }
  void* AllocateUninitialized(size_t length) override {
    return take(length) ? kept(std::malloc(std::max<size_t>(length, 1)), length) : nullptr;
  }
  // From any thread (the engine frees buffers where it collects them).
  void Free(void* data_ptr, size_t length) override {
    std::free(data_ptr);
    _used.fetch_sub(length, std::memory_order_relaxed);
  }

private:
  bool take(size_t length) {
    size_t used = _used.load(std::memory_order_relaxed);
    do {
      // Subtracting from the limit avoids the wrap that used + length could have. With 100 allowed
      // and 70 used, 30 passes and 31 is refused.
      if (length > V8Wrapper::_buffer_limit - used) {
        _limits.reach(V8Wrapper::Limit_BUFFERS, V8Wrapper::_buffer_limit);
        return false;
      }
    } while (!_used.compare_exchange_weak(used, used + length, std::memory_order_relaxed));
    return true;
  }
  // The bytes taken go back when the allocation failed.
  void* kept(void* ptr, size_t length) {
    if (ptr == nullptr) {
      _used.fetch_sub(length, std::memory_order_relaxed);
    }
    return ptr;
  }

  V8Wrapper::Limits& _limits;
  std::atomic<size_t> _used { 0 };
};

}  // namespace

std::unique_ptr<v8::ArrayBuffer::Allocator> make_bounded_buffer_allocator(V8Wrapper::Limits& limits) {
  return std::make_unique<BoundedBufferAllocator>(limits);
}

}  // namespace zolt::pinst
