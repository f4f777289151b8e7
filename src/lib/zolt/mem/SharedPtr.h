// Reference-counted owning pointer whose use count is changed atomically, so copies of one
// shared pointer may be made and released on different threads (each copy itself is used by
// one thread at a time). The count is allocated separately; a null shared pointer holds two
// null pointers.
#pragma once

#include "zolt/sys/Interlocked.h"

#include <cstdint>
#include <new>

namespace zolt::mem {

template <class T>
class SharedPtr {
public:
  SharedPtr() = default;

  // Takes ownership of obj_ptr (null gives a null shared pointer). If the count cannot be
  // allocated, the object is deleted and std::bad_alloc is thrown.
  explicit SharedPtr(T* obj_ptr) {
    if (obj_ptr == nullptr) {
      return;
    }
    int64_t* count_ptr = new (std::nothrow) int64_t(0);
    if (count_ptr == nullptr) {
      delete obj_ptr;
      throw std::bad_alloc();
    }
    sys::Interlocked::exchange_int64(*count_ptr, 1);
    _obj_ptr = obj_ptr;
    _count_ptr = count_ptr;
  }

  SharedPtr(const SharedPtr& other) : _obj_ptr(other._obj_ptr), _count_ptr(other._count_ptr) { add_use(); }

  SharedPtr(SharedPtr&& other) noexcept : _obj_ptr(other._obj_ptr), _count_ptr(other._count_ptr) {
    other._obj_ptr = nullptr;
    other._count_ptr = nullptr;
  }

  SharedPtr& operator=(const SharedPtr& other) {
    if (_count_ptr != other._count_ptr) {
      SharedPtr copy(other);
      swap(copy);
    }
    return *this;
  }

  SharedPtr& operator=(SharedPtr&& other) noexcept {
    if (this != &other) {
      destroy_complete();
      swap(other);
    }
    return *this;
  }

  virtual ~SharedPtr() { destroy_complete(); }

  T* get() const { return _obj_ptr; }
  T& operator*() const { return *_obj_ptr; }
  T* operator->() const { return _obj_ptr; }
  explicit operator bool() const { return _obj_ptr != nullptr; }
  bool is_null() const { return _obj_ptr == nullptr; }

  // Releases this pointer's use (the last one deletes the object); the pointer becomes null.
  void destroy() { destroy_complete(); }

  // The current number of uses, 0 for a null pointer.
  int64_t get_use_count() const { return _count_ptr != nullptr ? load_count() : 0; }

private:
  // A first guess for the compare-exchange loops (which make the change itself atomic).
  int64_t load_count() const { return __atomic_load_n(_count_ptr, __ATOMIC_RELAXED); }

  void swap(SharedPtr& other) noexcept {
    T* obj_ptr = _obj_ptr;
    volatile int64_t* count_ptr = _count_ptr;
    _obj_ptr = other._obj_ptr;
    _count_ptr = other._count_ptr;
    other._obj_ptr = obj_ptr;
    other._count_ptr = count_ptr;
  }

  void add_use() {
    if (_count_ptr == nullptr) {
      return;
    }
    int64_t old_val = load_count();
    for (;;) {
      const int64_t found = sys::Interlocked::compare_exchange_int64(*_count_ptr, old_val + 1, old_val);
      if (found == old_val) {
        break;
      }
      old_val = found;
    }
  }

  void destroy_complete() {
    if (_count_ptr != nullptr) {
      int64_t old_val = load_count();
      for (;;) {
        const int64_t found = sys::Interlocked::compare_exchange_int64(*_count_ptr, old_val - 1, old_val);
        if (found == old_val) {
          break;
        }
        old_val = found;
      }
      if (old_val == 1) {
        delete _obj_ptr;
        delete const_cast<int64_t*>(_count_ptr);
      }
    }
    _obj_ptr = nullptr;
    _count_ptr = nullptr;
  }

  T* _obj_ptr = nullptr;
  volatile int64_t* _count_ptr = nullptr;
};

}  // namespace zolt::mem
