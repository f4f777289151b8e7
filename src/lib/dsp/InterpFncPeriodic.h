#pragma once

#include <atomic>
#include <cmath>
#include <cstdint>
#include <mutex>

#include "dsp/InterpFncHermite.h"

#include <emmintrin.h>

namespace dsp {

// One period of the function object F tabulated as 2^R cubic Hermite pieces (slopes by
// central differences), each re-expanded in the absolute position so that an evaluation is
// one table lookup and a cubic in float. Positions are in segments (2^R per period).
// The table is built once per process, on the first init_coef from any thread.
template <int R, class F>
class InterpFncPeriodic {
public:
  static constexpr int NBR_SEG = 1 << R;

  static void init_coef() { std::call_once(_once, &build); }
  static bool is_init() { return _coef_init_flag.load(std::memory_order_acquire); }

  // Value at position p (segments, not below -2^20); init_coef must have run.
  static float eval(double p) {
    const double x = double(float(p)) + 1048576.0;
    const int k = int(x);
    const float* c = _coef[k & (NBR_SEG - 1)];
    const float xx = float(x - double(k & ~(NBR_SEG - 1)));
    return ((xx * c[3] + c[2]) * xx + c[1]) * xx + c[0];
  }

  // eval on four positions (each within +-2^20) bit for bit: the offset position and its
  // fraction worked out in double, two lanes at a time, as eval works them out.
  static __m128 eval_lanes(__m128 p) {
    const __m128d base = _mm_set1_pd(1048576.0);
    const __m128i period = _mm_set1_epi32(~(NBR_SEG - 1));
    const __m128d x01 = _mm_add_pd(_mm_cvtps_pd(p), base);
    const __m128d x23 = _mm_add_pd(_mm_cvtps_pd(_mm_movehl_ps(p, p)), base);
    const __m128i k01 = _mm_cvttpd_epi32(x01);
    const __m128i k23 = _mm_cvttpd_epi32(x23);
    const __m128 xx01 = _mm_cvtpd_ps(_mm_sub_pd(x01, _mm_cvtepi32_pd(_mm_and_si128(k01, period))));
    const __m128 xx23 = _mm_cvtpd_ps(_mm_sub_pd(x23, _mm_cvtepi32_pd(_mm_and_si128(k23, period))));
    const __m128 xx = _mm_movelh_ps(xx01, xx23);
    const __m128i seg = _mm_and_si128(_mm_unpacklo_epi64(k01, k23), _mm_set1_epi32(NBR_SEG - 1));
    alignas(16) std::int32_t s[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(s), seg);
    // The rows of the four segments, turned into one vector per power.
    __m128 c0 = _mm_load_ps(_coef[s[0]]);
    __m128 c1 = _mm_load_ps(_coef[s[1]]);
    __m128 c2 = _mm_load_ps(_coef[s[2]]);
    __m128 c3 = _mm_load_ps(_coef[s[3]]);
    _MM_TRANSPOSE4_PS(c0, c1, c2, c3);
    return _mm_add_ps(_mm_mul_ps(_mm_add_ps(_mm_mul_ps(_mm_add_ps(_mm_mul_ps(xx, c3), c2), xx), c1), xx), c0);
  }

  // eval for any input: a NaN or an infinity gives 0, a position beyond +-2^20 is first
  // brought into one period, so no conversion overflows.
  static float eval_any(float p) {
    if (!(std::fabs(p) < 1048576.0f)) {
      p = std::fmod(p, float(NBR_SEG));
      if (!(p == p)) return 0.0f;
    }
    return eval(p);
  }

private:
  static void build() {
    constexpr double h = 1.0 / 2048;  // in segments
    const F fnc{};
    double y[NBR_SEG + 1];
    double d[NBR_SEG + 1];
    for (int k = 0; k <= NBR_SEG; ++k) {
      y[k] = fnc(double(k) / NBR_SEG);
      d[k] = (fnc((k + h) / NBR_SEG) - fnc((k - h) / NBR_SEG)) / (2 * h);
    }
    for (int i = 0; i < NBR_SEG; ++i) {
      make_hermite_abs(_coef[i], i, y[i], y[i + 1], d[i], d[i + 1]);
    }
    _coef_init_flag.store(true, std::memory_order_release);
  }

  alignas(16) static inline float _coef[NBR_SEG][4] = {};
  static inline std::atomic<bool> _coef_init_flag{false};
  static inline std::once_flag _once;
};

}  // namespace dsp
