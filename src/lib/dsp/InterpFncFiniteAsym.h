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

#include <emmintrin.h>

#include <atomic>
#include <bit>
#include <cstdint>
#include <mutex>

namespace dsp {

// The lookups' lanes: y where t (x moved to the table's segments, 1 at the first one's start) is
// on the curve (in), elsewhere the low end below 1, the high end at or above top and the NaN
// value for the rest. one is 1 in every lane: a table's own row of it is read where it is used,
// on this seldom path, where a constant of the compiler's is made ready at every call.
inline __m128 interp_off_curve(__m128 t, __m128 in, __m128 y, __m128 top, __m128 low, __m128 high, __m128 nan_val,
                               __m128 one = _mm_set1_ps(1.0f)) {
  const __m128 hi = _mm_cmpge_ps(t, top);
  const __m128 lo = _mm_cmplt_ps(t, one);
  const __m128 out =
      _mm_or_ps(_mm_and_ps(hi, high), _mm_or_ps(_mm_and_ps(lo, low), _mm_andnot_ps(_mm_or_ps(hi, lo), nan_val)));
  return _mm_or_ps(_mm_and_ps(in, y), _mm_andnot_ps(in, out));
}

// A segment's cubic on lanes, ((c3 x + c2) x + c1) x + c0, in eval's order.
inline __m128 interp_horner(__m128 x, __m128 c0, __m128 c1, __m128 c2, __m128 c3) {
  return _mm_add_ps(_mm_mul_ps(_mm_add_ps(_mm_mul_ps(_mm_add_ps(_mm_mul_ps(c3, x), c2), x), c1), x), c0);
}

// A table of InterpFncFiniteAsym as plain data, for lookups that take each lane from a table of
// its own (InterpFncMixedLanes).
struct InterpLaneTable {
  const float* coef = nullptr;  // the first segment's row c0..c3; the rows follow, 16-byte aligned
  float offset = 0;             // 1 - MIN
  float below_top = 0;          // the largest float below NBR_SEG + 1
  float top = 0;                // NBR_SEG + 1
  float low = 0;                // F(MIN)
  float high = 0;               // F(MAX)
  float nan_val = 0;            // what a NaN gives
};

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
  // eval on four lanes, bit for bit.
  static __m128 eval_lanes(__m128 x) {
    const __m128 one = lanes(LANE_ONE);
    const __m128 t = _mm_add_ps(x, lanes(LANE_OFFSET));
    // t brought into 1 .. the float below NBR_SEG + 1 (a NaN to the top): on the curve,
    // 1 <= t < NBR_SEG + 1, it is t itself, so that t is on the curve where it is unchanged
    // (false for NaN); its whole part is then the segment's, and lanes off the curve read a
    // segment that exists and are replaced below.
    const __m128 ts = _mm_max_ps(_mm_min_ps(t, lanes(LANE_BELOW_TOP)), one);
    const __m128 in = _mm_cmpeq_ps(ts, t);
    // Byte offsets of segment + 1, two lanes to a 64-bit word.
    const __m128i off = _mm_slli_epi32(_mm_cvttps_epi32(ts), 4);
    const auto w01 = std::uint64_t(_mm_cvtsi128_si64(off));
    const auto w23 = std::uint64_t(_mm_cvtsi128_si64(_mm_unpackhi_epi64(off, off)));
    const char* base = reinterpret_cast<const char*>(&_coef[0][0]);
    const auto* r0 = reinterpret_cast<const __m64*>(base + (std::uint32_t(w01) - 16));
    const auto* r1 = reinterpret_cast<const __m64*>(base + ((w01 >> 32) - 16));
    const auto* r2 = reinterpret_cast<const __m64*>(base + (std::uint32_t(w23) - 16));
    const auto* r3 = reinterpret_cast<const __m64*>(base + ((w23 >> 32) - 16));
    // Rows r0..r3 hold c0 c1 c2 c3 of each lane's segment: their halves, paired, then split
    // into one vector per power.
    const __m128 lo01 = _mm_loadh_pi(_mm_loadl_pi(_mm_setzero_ps(), r0), r1);
    const __m128 lo23 = _mm_loadh_pi(_mm_loadl_pi(_mm_setzero_ps(), r2), r3);
    const __m128 hi01 = _mm_loadh_pi(_mm_loadl_pi(_mm_setzero_ps(), r0 + 1), r1 + 1);
    const __m128 hi23 = _mm_loadh_pi(_mm_loadl_pi(_mm_setzero_ps(), r2 + 1), r3 + 1);
    const __m128 c0 = _mm_shuffle_ps(lo01, lo23, _MM_SHUFFLE(2, 0, 2, 0));
    const __m128 c1 = _mm_shuffle_ps(lo01, lo23, _MM_SHUFFLE(3, 1, 3, 1));
    const __m128 c2 = _mm_shuffle_ps(hi01, hi23, _MM_SHUFFLE(2, 0, 2, 0));
    const __m128 c3 = _mm_shuffle_ps(hi01, hi23, _MM_SHUFFLE(3, 1, 3, 1));
    const __m128 y = interp_horner(x, c0, c1, c2, c3);
    if (_mm_movemask_ps(in) == 0xF) {
      return y;  // every lane on the curve
    }
    return off_curve(t, in, y);
  }
  // eval on lanes 0 and 1, bit for bit, for owners that run two channels side by side: lanes 2
  // and 3 of x are not looked at and come out zero. Each lane's segment is one aligned row.
  static __m128 eval_pair(__m128 x) {
    static_assert(ROW_OFFSETS_FIT_A_WORD);
    const __m128 one = lanes(LANE_ONE);
    const __m128 zero = _mm_setzero_ps();
    const __m128 t = _mm_add_ps(x, lanes(LANE_OFFSET));
    // As in eval_lanes: t brought onto the curve's segments, unchanged exactly where it is on it.
    const __m128 ts = _mm_max_ps(_mm_min_ps(t, lanes(LANE_BELOW_TOP)), one);
    const __m128 in = _mm_cmpeq_ps(ts, t);
    // Byte offsets of segment + 1, each below 2^16: its low 16-bit word is the whole of it.
    const __m128i off = _mm_slli_epi32(_mm_cvttps_epi32(ts), 4);
    const char* base = reinterpret_cast<const char*>(&_coef[0][0]);
    const __m128 r0 = _mm_load_ps(reinterpret_cast<const float*>(base + std::size_t(_mm_extract_epi16(off, 0)) - 16));
    const __m128 r1 = _mm_load_ps(reinterpret_cast<const float*>(base + std::size_t(_mm_extract_epi16(off, 2)) - 16));
    // c0 c0 c1 c1 and c2 c2 c3 c3 of the two lanes; c1 and c3 moved down to lanes 0 and 1.
    const __m128 lo = _mm_unpacklo_ps(r0, r1);
    const __m128 hi = _mm_unpackhi_ps(r0, r1);
    const __m128 c1 = _mm_movehl_ps(zero, lo);
    const __m128 c3 = _mm_movehl_ps(zero, hi);
    const __m128 y = interp_horner(x, lo, c1, hi, c3);
    if ((_mm_movemask_ps(in) & 3) == 3) {
      return _mm_movelh_ps(y, zero);  // both lanes on the curve
    }
    return _mm_movelh_ps(off_curve(t, in, y), zero);
  }
  static float get_val_minus_inf() { return _val_minus_inf; }
  static float get_val_plus_inf() { return _val_plus_inf; }
  // The table as data; init_coef must have run.
  static InterpLaneTable lane_table() {
    static_assert(ROW_OFFSETS_FIT_A_WORD);
    return {&_coef[0][0], float(1 - MIN), below_top, float(NBR_SEG + 1), _val_minus_inf, _val_plus_inf, eval_nan()};
  }
  // The four coefficients c0..c3 of segment seg (0 .. NBR_SEG - 1), lowest power first.
  static const float* use_coef(int seg) { return _coef[seg]; }

private:
  // The largest float below NBR_SEG + 1.
  static constexpr float below_top = std::bit_cast<float>(std::bit_cast<std::uint32_t>(float(NBR_SEG + 1)) - 1u);
  static_assert(NBR_SEG + 1 <= (1 << 23), "the whole part of below_top is NBR_SEG");
  // The two-lane and mixed lookups take each row's byte offset as one 16-bit word.
  static constexpr bool ROW_OFFSETS_FIT_A_WORD = (NBR_SEG + 1) * 16 < (1 << 16);

  static __m128 off_curve(__m128 t, __m128 in, __m128 y) {
    return interp_off_curve(t, in, y, lanes(LANE_TOP), lanes(LANE_LOW), lanes(LANE_HIGH), lanes(LANE_NAN),
                            lanes(LANE_ONE));
  }

  // The lookups' constants on four lanes, rows of _lanes_x4.
  enum Lane { LANE_OFFSET, LANE_BELOW_TOP, LANE_ONE, LANE_TOP, LANE_LOW, LANE_HIGH, LANE_NAN, NBR_LANE_ROWS };
  // Each row is filled in by build and read where an operation takes it as its operand: a
  // constant the compiler sees the value of is built in a register at each call of a lookup
  // (two instructions a value), and the ends and the NaN value as floats are broadcast at each
  // use.
  static __m128 lanes(Lane r) { return _mm_load_ps(_lanes_x4[r]); }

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
    const float row_val[NBR_LANE_ROWS] = {float(1 - MIN), below_top,     1.0f,      float(NBR_SEG + 1),
                                          _val_minus_inf, _val_plus_inf, eval_nan()};
    for (int r = 0; r < NBR_LANE_ROWS; ++r) {
      for (float& v : _lanes_x4[r]) v = row_val[r];
    }
    _coef_init_flag.store(true, std::memory_order_release);
  }

  alignas(16) static inline float _coef[NBR_SEG][4] = {};
  static inline float _val_minus_inf = 0;
  static inline float _val_plus_inf = 0;
  alignas(16) static inline float _lanes_x4[NBR_LANE_ROWS][4] = {};
  static inline std::atomic<bool> _coef_init_flag{false};
  static inline std::once_flag _once;
};

// Four lanes, each looked up in a table of its own: lane k gives table k's eval bits (the steps
// of eval_lanes with the range, the ends and the rows taken per lane).
class InterpFncMixedLanes {
public:
  InterpFncMixedLanes() = default;
  explicit InterpFncMixedLanes(const InterpLaneTable (&tab)[4])
  : InterpFncMixedLanes({&tab[0], &tab[1], &tab[2], &tab[3]}) {}
  // Lane k from *tab[k], the tables read where they are.
  explicit InterpFncMixedLanes(const InterpLaneTable* const (&tab)[4])
  : _offset(_mm_setr_ps(tab[0]->offset, tab[1]->offset, tab[2]->offset, tab[3]->offset)),
    _below_top(_mm_setr_ps(tab[0]->below_top, tab[1]->below_top, tab[2]->below_top, tab[3]->below_top)),
    _top(_mm_setr_ps(tab[0]->top, tab[1]->top, tab[2]->top, tab[3]->top)),
    _low(_mm_setr_ps(tab[0]->low, tab[1]->low, tab[2]->low, tab[3]->low)),
    _high(_mm_setr_ps(tab[0]->high, tab[1]->high, tab[2]->high, tab[3]->high)),
    _nan_val(_mm_setr_ps(tab[0]->nan_val, tab[1]->nan_val, tab[2]->nan_val, tab[3]->nan_val)) {
    for (int k = 0; k < 4; ++k) _base[k] = reinterpret_cast<const char*>(tab[k]->coef);
  }

  // Where x falls: t (x moved to the segments), the lanes on the curve and each lane's row.
  struct Place {
    __m128 t;
    __m128 in;
    const float* row[4];
  };
  // A lane's cubic, one vector per power.
  struct Rows {
    __m128 c0, c1, c2, c3;
  };

  __m128 eval(__m128 x) const {
    const Place pl = place(x);
    return value(x, pl, rows(pl));
  }

  // eval in its three steps, for callers that interleave the steps of independent lookups.
  Place place(__m128 x) const {
    const __m128 t = _mm_add_ps(x, _offset);
    const __m128 ts = _mm_max_ps(_mm_min_ps(t, _below_top), _mm_set1_ps(1.0f));
    // Byte offsets of segment + 1, as in eval_lanes; each is below 2^16 (lane_table), so the
    // four fit one 64-bit word as 16-bit words: one move out of the vector for all four lanes.
    const __m128i seg = _mm_cvttps_epi32(ts);
    const auto w = std::uint64_t(_mm_cvtsi128_si64(_mm_slli_epi16(_mm_packs_epi32(seg, seg), 4)));
    return {t,
            _mm_cmpeq_ps(ts, t),
            {row(0, unsigned(w & 0xFFFFu)), row(1, unsigned((w >> 16) & 0xFFFFu)),
             row(2, unsigned((w >> 32) & 0xFFFFu)), row(3, unsigned(w >> 48))}};
  }
  static Rows rows(const Place& pl) {
    Rows r{_mm_load_ps(pl.row[0]), _mm_load_ps(pl.row[1]), _mm_load_ps(pl.row[2]), _mm_load_ps(pl.row[3])};
    // Lane k's row in vector k, turned into one vector per power.
    _MM_TRANSPOSE4_PS(r.c0, r.c1, r.c2, r.c3);
    return r;
  }
  __m128 value(__m128 x, const Place& pl, const Rows& r) const {
    const __m128 y = cubic(x, r);
    if (_mm_movemask_ps(pl.in) == 0xF) {
      return y;
    }
    return off_curve(pl, y);
  }
  // value as its two parts: the cubic, and the lanes off the curve replaced in y (y where
  // every lane is on it).
  static __m128 cubic(__m128 x, const Rows& r) { return interp_horner(x, r.c0, r.c1, r.c2, r.c3); }
  __m128 off_curve(const Place& pl, __m128 y) const {
    return interp_off_curve(pl.t, pl.in, y, _top, _low, _high, _nan_val);
  }

private:
  // Lane k's row at byte offset off of segment + 1.
  const float* row(int k, unsigned off) const {
    return reinterpret_cast<const float*>(_base[k] + std::size_t(off) - 16);
  }

  __m128 _offset = _mm_setzero_ps();
  __m128 _below_top = _mm_setzero_ps();
  __m128 _top = _mm_setzero_ps();
  __m128 _low = _mm_setzero_ps();
  __m128 _high = _mm_setzero_ps();
  __m128 _nan_val = _mm_setzero_ps();
  const char* _base[4] = {nullptr, nullptr, nullptr, nullptr};
};

// The table on -N..N.
template <int N, class F, InterpNanPolicy NAN_POL = InterpNanPolicy::LOW_END>
using InterpFncFinite = InterpFncFiniteAsym<-N, N, F, NAN_POL>;

}  // namespace dsp
