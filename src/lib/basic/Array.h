#pragma once
// N elements of T held in place, built first to last and destroyed last to first.

#include <cassert>
#include <cstdint>

namespace basic {

template <class T, std::int64_t N>
class Array {
  static_assert(N > 0, "basic::Array needs at least one element");

public:
  static constexpr std::int64_t NBR_ELT = N;

  Array() : _elt_arr() {}

  static constexpr std::int64_t size() { return N; }

  T& operator[](std::int64_t i) {
    assert(i >= 0 && i < N);
    return _elt_arr[i];
  }
  const T& operator[](std::int64_t i) const {
    assert(i >= 0 && i < N);
    return _elt_arr[i];
  }

private:
  T _elt_arr[N];
};

}  // namespace basic
