#pragma once

#include <climits>
#include <cstdint>
#include <new>

namespace zolt::mem {

// Heap array whose length is set at run time. resize_loss keeps the contents only when the
// length does not change; any other length gives a new block of default-constructed elements
// (for arithmetic types: uninitialised). N is the alignment of the first element, counted in
// elements (a power of two); with N = 1 the data pointer is the start of the allocated block.
// An array owns its block and cannot be copied.
template <class T, long N>
class DynArray {
  static_assert(N >= 1 && (N & (N - 1)) == 0, "the alignment is a power of two");

public:
  DynArray() = default;
  DynArray(const DynArray&) = delete;
  DynArray& operator=(const DynArray&) = delete;
  ~DynArray() { release(); }

  // n <= 0 empties the array. Allocation failure throws and leaves the array as it was.
  void resize_loss(long new_len) {
    if (new_len <= 0) {
      release();
      return;
    }
    if (_data_ptr != nullptr && new_len == _len) {
      return;
    }
    if (new_len > LONG_MAX - (N - 1)) {
      throw std::bad_array_new_length();
    }
    T* const alloc_ptr = new T[new_len + (N - 1)];
    release();
    _alloc_ptr = alloc_ptr;
    _data_ptr = align(alloc_ptr);
    _len = new_len;
  }

  long size() const { return _len; }
  bool empty() const { return _len == 0; }
  T* data() { return _data_ptr; }
  const T* data() const { return _data_ptr; }
  T& operator[](long pos) { return _data_ptr[pos]; }
  const T& operator[](long pos) const { return _data_ptr[pos]; }

private:
  static T* align(T* ptr) {
    if constexpr (N == 1) {
      return ptr;
    } else {
      const std::uintptr_t a = std::uintptr_t(N) * sizeof(T);
      const std::uintptr_t p = reinterpret_cast<std::uintptr_t>(ptr);
      return ptr + ((a - p % a) % a) / sizeof(T);
    }
  }

  void release() {
    delete[] _alloc_ptr;
    _data_ptr = nullptr;
    _alloc_ptr = nullptr;
    _len = 0;
  }

  T* _data_ptr = nullptr;
  T* _alloc_ptr = nullptr;
  long _len = 0;
};

}  // namespace zolt::mem
