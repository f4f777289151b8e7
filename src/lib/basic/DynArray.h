#pragma once
// An array whose length is set at run time. Every change of length rebuilds all elements
// (default-constructed); resize_no_loss keeps the leading ones.

#include <cassert>
#include <cstdint>

namespace basic {

template <class T>
class DynArray {
public:
  DynArray() = default;
  explicit DynArray(std::uint64_t count) { resize(count); }
  DynArray(const DynArray& other) { copy_from(other); }
  DynArray& operator=(const DynArray& other) {
    if (&other != this) {
      clear();
      copy_from(other);
    }
    return *this;
  }
  ~DynArray() { clear(); }

  // Makes the array hold count fresh elements; nothing happens when count equals the size.
  // A throwing element constructor leaves the array empty and propagates.
  void resize(std::uint64_t count) {
    if (count == _size) {
      return;
    }
    clear();
    if (count > 0) {
      _elt_ptr = new T[count]();  // a throw destroys the built elements, last first
      _size = count;
    }
  }

  // Changes the length keeping the first min(size, count) elements.
  void resize_no_loss(std::uint64_t count) {
    if (count == _size) {
      return;
    }
    if (count == 0) {
      clear();
      return;
    }
    T* new_ptr = new T[count]();
    const std::uint64_t keep = (count < _size) ? count : _size;
    try {
      for (std::uint64_t i = 0; i < keep; ++i) {
        new_ptr[i] = _elt_ptr[i];
      }
    } catch (...) {
      delete[] new_ptr;
      throw;
    }
    delete[] _elt_ptr;
    _elt_ptr = new_ptr;
    _size = count;
  }

  void clear() {
    delete[] _elt_ptr;  // destroys last first
    _elt_ptr = nullptr;
    _size = 0;
  }

  std::uint64_t size() const { return _size; }

  T& operator[](std::uint64_t i) {
    assert(i < _size);
    return _elt_ptr[i];
  }
  const T& operator[](std::uint64_t i) const {
    assert(i < _size);
    return _elt_ptr[i];
  }

private:
  void copy_from(const DynArray& other) {
    if (other._size == 0) {
      return;
    }
    T* new_ptr = new T[other._size]();
    try {
      for (std::uint64_t i = 0; i < other._size; ++i) {
        new_ptr[i] = other._elt_ptr[i];
      }
    } catch (...) {
      delete[] new_ptr;
      throw;
    }
    _elt_ptr = new_ptr;
    _size = other._size;
  }

  T* _elt_ptr = nullptr;
  std::uint64_t _size = 0;
};

}  // namespace basic
