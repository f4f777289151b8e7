#pragma once
// The function object F over MIN..MAX tabulated as cubic Hermite pieces of width 1 between
// the integers (slopes by central differences), each re-expanded in the absolute position;
// outside the range the end values F(MIN) and F(MAX). Built once per process.
//
// A NaN input has no place on the line; the table's NaN policy says what it gives: the low
// end, the high end or zero. Every other input, infinities and huge values included, falls
// below, inside or above the range, and no input is converted to an integer unless it lies
// inside the range.

#include "dsp/InterpFncHermite.h"

#include <atomic>
#include <mutex>

namespace dsp {

enum class InterpNanPolicy {
  LOW_END,   // the value below the range, F(MIN)
  HIGH_END,  // the value above the range, F(MAX)
  ZERO
};

template <int MIN, int MAX, class F, InterpNanPolicy NAN_POL = InterpNanPolicy::LOW_END>
class InterpFncFiniteAsym {
public:
  static_assert(MIN < MAX, "empty range");
  static constexpr int NBR_SEG = MAX - MIN;
  static constexpr InterpNanPolicy NAN_POLICY = NAN_POL;

  static void init_coef() { std::call_once(_once, &build); }
  static bool is_init() { return _coef_init_flag.load(std::memory_order_acquire); }

  // Below the range the low end, at or above its top the high end, NaN after the policy.
  // init_coef must have run.
  static float eval(float x) {
    const float t = x + float(1 - MIN);
    if (t >= float(NBR_SEG + 1)) {
      return _val_plus_inf;
    }
    if (t >= 1.0f) {
      const float* c = _coef[int(t) - 1];
      return ((c[3] * x + c[2]) * x + c[1]) * x + c[0];
    }
    if (t < 1.0f) {
      return _val_minus_inf;
    }
    return eval_nan();
  }
  static float get_val_minus_inf() { return _val_minus_inf; }
  static float get_val_plus_inf() { return _val_plus_inf; }
  // The four coefficients c0..c3 of segment seg (0 .. NBR_SEG - 1), lowest power first.
  static const float* use_coef(int seg) { return _coef[seg]; }

private:
  static float eval_nan() {
    if constexpr (NAN_POL == InterpNanPolicy::HIGH_END) {
      return _val_plus_inf;
    } else if constexpr (NAN_POL == InterpNanPolicy::ZERO) {
      return 0.0f;
    } else {
      return _val_minus_inf;
    }
  }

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
    _val_minus_inf = float(y[0]);
    _val_plus_inf = float(y[NBR_SEG]);
    _coef_init_flag.store(true, std::memory_order_release);
  }

  static inline float _coef[NBR_SEG][4] = {};
  static inline float _val_minus_inf = 0;
  static inline float _val_plus_inf = 0;
  static inline std::atomic<bool> _coef_init_flag{false};
  static inline std::once_flag _once;
};

// The table on -N..N.
template <int N, class F, InterpNanPolicy NAN_POL = InterpNanPolicy::LOW_END>
using InterpFncFinite = InterpFncFiniteAsym<-N, N, F, NAN_POL>;

}  // namespace dsp
