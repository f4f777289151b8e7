#pragma once
// The function object F over MIN..MAX tabulated as cubic Hermite pieces of width 1 between
// the integers (slopes by central differences), each re-expanded in the absolute position;
// outside the range the end values F(MIN) and F(MAX). Built once per process.

#include "dsp/InterpFncHermite.h"

#include <atomic>
#include <mutex>

namespace dsp {

template <int MIN, int MAX, class F>
class InterpFncFiniteAsym {
public:
  static_assert(MIN < MAX, "empty range");
  static constexpr int NBR_SEG = MAX - MIN;

  static void init_coef() { std::call_once(_once, &build); }
  static bool is_init() { return _coef_init_flag.load(std::memory_order_acquire); }

  // Defined for every input: below the range, NaN included, the low end; above it, +inf
  // included, the high end. init_coef must have run.
  static float eval(float x) {
    const float t = x + float(1 - MIN);
    if (t >= float(NBR_SEG + 1)) {
      return _end_hi;
    }
    if (!(t >= 1.0f)) {
      return _end_lo;
    }
    const float* c = _coef[int(t) - 1];
    return ((c[3] * x + c[2]) * x + c[1]) * x + c[0];
  }
  static float get_end_lo() { return _end_lo; }
  static float get_end_hi() { return _end_hi; }

private:
  static void build() {
    constexpr double h = 1.0 / 2048;
    const F fnc{};
    double y[NBR_SEG + 1];
    double d[NBR_SEG + 1];
    for (int k = 0; k <= NBR_SEG; ++k) {
      const double x = MIN + k;
      y[k] = fnc(x);
      d[k] = (fnc(x + h) - fnc(x - h)) * 1024;
    }
    for (int i = 0; i < NBR_SEG; ++i) {
      make_hermite_abs(_coef[i], MIN + i, y[i], y[i + 1], d[i], d[i + 1]);
    }
    _end_lo = float(y[0]);
    _end_hi = float(y[NBR_SEG]);
    _coef_init_flag.store(true, std::memory_order_release);
  }

  static inline float _coef[NBR_SEG][4] = {};
  static inline float _end_lo = 0;
  static inline float _end_hi = 0;
  static inline std::atomic<bool> _coef_init_flag{false};
  static inline std::once_flag _once;
};

}  // namespace dsp
