#pragma once
// Reference-counted owning pointer with a separately allocated counter. Not thread-safe: a
// shared pointer and all its copies are used by one thread at a time.

#include <cstdint>

namespace basic {

template <class T>
class SharedPtr {
public:
  // Takes ownership. A null pointer has no counter: the editors hold tens of thousands of
  // empty slots, each of which would otherwise cost an allocation.
  explicit SharedPtr(T* obj_ptr = nullptr)
      : _obj_ptr(obj_ptr), _count_ptr(obj_ptr != nullptr ? new std::int64_t(1) : nullptr) {}
  SharedPtr(const SharedPtr& other) : _obj_ptr(other._obj_ptr), _count_ptr(other._count_ptr) {
    if (_count_ptr != nullptr) {
      ++*_count_ptr;
    }
  }
  SharedPtr& operator=(const SharedPtr& other) {
    if (other._obj_ptr == _obj_ptr) {
      return *this;
    }
    destroy();
    _obj_ptr = other._obj_ptr;
    _count_ptr = other._count_ptr;
    if (_count_ptr != nullptr) {
      ++*_count_ptr;
    }
    return *this;
  }
  ~SharedPtr() { destroy(); }

  // Releases this reference; the last one deletes the object and the counter.
  //
  // GCC 12 reports a use after free at the decrement when it inlines two releases of copies that
  // share one counter: it cannot know the count was above one at the first, so it takes the path
  // where the first deleted the counter. The counter is deleted only by the release that takes the
  // count to zero, after which no copy is left to read it.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuse-after-free"
#endif
  void destroy() {
    if (_count_ptr == nullptr) {
      return;
    }
    --*_count_ptr;
    if (*_count_ptr > 0) {
      _obj_ptr = nullptr;
      _count_ptr = nullptr;
      return;
    }
    delete _obj_ptr;
    _obj_ptr = nullptr;
    delete _count_ptr;
    _count_ptr = nullptr;
  }
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

  T* get() const { return _obj_ptr; }
  T* operator->() const { return _obj_ptr; }
  T& operator*() const { return *_obj_ptr; }
  bool is_null() const { return _obj_ptr == nullptr; }

private:
  T* _obj_ptr;
  std::int64_t* _count_ptr;
};

}  // namespace basic
