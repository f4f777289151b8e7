#pragma once
// The comb voices' feedback filters (biquad, high shelf, RMS limiter: a dsp::FilterCascade of
// dsp::BiquadS, dsp::Shelf, dsp::LimiterRms1p and dsp::FilterBypass) side by side. Audio thread only.

#include <emmintrin.h>

#include "dsp/BiquadLanes.h"
#include "dsp/LimiterRms1p.h"
#include "dsp/OnePole.h"
#include "dsp/RmsDetectorLanes.h"

// The feedback filters F of N combs (2 or 4) as N SIMD lanes, each lane giving what its
// filter's process_sample gives, sample by sample: loaded from the filters, stepped, stored back.
template <class F, int N>
class FdbkFilterLanes {
public:
  FdbkFilterLanes() = default;
  explicit FdbkFilterLanes(F* const f[N]) { load(f); }

  void load(F* const f[N]) {
    const dsp::Biquad* bq[N];
    const dsp::RmsDetector* det[N];
    float sh[5][4] = {};
    float level[4] = {};
    double thr[4] = {};
    for (int k = 0; k < N; ++k) {
      bq[k] = &f[k]->template use<0>();
      const dsp::OnePole& o = f[k]->template use<1>().use_filter();
      sh[0][k] = o.use_z_eq_b()[0];
      sh[1][k] = o.use_z_eq_b()[1];
      sh[2][k] = o.use_z_eq_a()[1];
      sh[3][k] = o.get_mem_x();
      sh[4][k] = o.get_mem_y();
      dsp::LimiterRms1p& l = f[k]->template use<2>();
      det[k] = &l.use_detector();
      level[k] = l.get_level();
      thr[k] = double(l.get_threshold());
    }
    _bq.load(bq, N);
    _sh_b0 = _mm_loadu_ps(sh[0]);
    _sh_b1 = _mm_loadu_ps(sh[1]);
    _sh_a1 = _mm_loadu_ps(sh[2]);
    _sh_x = _mm_loadu_ps(sh[3]);
    _sh_y = _mm_loadu_ps(sh[4]);
    _rms_lo.load(det, 2);
    if constexpr (N == 4) _rms_hi.load(det + 2, 2);
    _lim_level = _mm_loadu_ps(level);
    _lim_thr_lo = _mm_loadu_pd(thr);
    _lim_thr_hi = _mm_loadu_pd(thr + 2);
    _zero = _mm_setzero_ps();
  }

  __m128 step(__m128 x) { return limit(step_unlimited(x)); }

  // step of four frames x[0] .. x[3], in place. The limiters change no state: the four frames
  // run through the filters first, the limiters' detectors with them; where no detector went
  // over its threshold in any of the frames (the usual case), the frames pass as they are,
  // else the detectors run again from where they were, each frame limited as step limits it.
  // In line in each comb lanes' loop, its caller's frames' cost.
  [[gnu::always_inline]] void step_4(__m128 x[4]) {
    const dsp::RmsDetectorLanes lo = _rms_lo;
    const dsp::RmsDetectorLanes hi = _rms_hi;
    // The highest mean square of each lane over the frames; a NaN, which stays in a detector
    // once there, is in the last frame's and makes the highest a NaN.
    __m128d top_lo = _mm_setzero_pd();
    __m128d top_hi = _mm_setzero_pd();
    for (int m = 0; m < 4; ++m) {
      x[m] = step_unlimited(x[m]);
      top_lo = (m == 0) ? _rms_lo.get_mean_square() : _mm_max_pd(top_lo, _rms_lo.get_mean_square());
      if constexpr (N == 4) {
        top_hi = (m == 0) ? _rms_hi.get_mean_square() : _mm_max_pd(top_hi, _rms_hi.get_mean_square());
      }
    }
    // Not at or below the threshold: over it, or a NaN.
    int over = _mm_movemask_pd(_mm_cmpnle_pd(top_lo, _lim_thr_lo));
    if constexpr (N == 4) over |= _mm_movemask_pd(_mm_cmpnle_pd(top_hi, _lim_thr_hi));
    if (over == 0) return;
    _rms_lo = lo;
    _rms_hi = hi;
    for (int m = 0; m < 4; ++m) {
      step_detectors(x[m]);
      x[m] = limit(x[m]);
    }
  }

  void store(F* const f[N], long nbr_spl) const {
    dsp::Biquad* bq[N];
    dsp::RmsDetector* det[N];
    alignas(16) float x[4];
    alignas(16) float y[4];
    _mm_store_ps(x, _sh_x);
    _mm_store_ps(y, _sh_y);
    for (int k = 0; k < N; ++k) {
      bq[k] = &f[k]->template use<0>();
      det[k] = &f[k]->template use<2>().use_detector();
      dsp::OnePole& o = f[k]->template use<1>().use_filter();
      o.set_mem_passed(y[k]);  // both memories, then the input's
      o.set_mem_dc(x[k]);
    }
    _bq.store(bq, N, nbr_spl);
    _rms_lo.store(det, 2);
    if constexpr (N == 4) _rms_hi.store(det + 2, 2);
  }

private:
  // The biquad and the shelf, one sample of every lane, the detectors stepped on the output.
  __m128 step_unlimited(__m128 x) {
    const __m128 b = _bq.step_nd(x, _zero);  // process_sample's zero offset
    const __m128 s = _mm_sub_ps(_mm_add_ps(_mm_mul_ps(_sh_b0, b), _mm_mul_ps(_sh_b1, _sh_x)), _mm_mul_ps(_sh_a1, _sh_y));
    _sh_x = b;
    _sh_y = s;
    step_detectors(s);
    return s;
  }
  void step_detectors(__m128 s) {
    _rms_lo.step(s);
    if constexpr (N == 4) _rms_hi.step(upper_half(s));
  }
  // The limiters' output for s, the shelf's output the detectors were last stepped on.
  __m128 limit(__m128 s) const {
    int over = _mm_movemask_pd(_mm_cmpgt_pd(_rms_lo.get_mean_square(), _lim_thr_lo));
    if constexpr (N == 4) over |= _mm_movemask_pd(_mm_cmpgt_pd(_rms_hi.get_mean_square(), _lim_thr_hi));
    if (over == 0) return s;
    const __m128d ms_lo = _rms_lo.get_mean_square();
    const __m128d over_lo = _mm_cmpgt_pd(ms_lo, _lim_thr_lo);
    __m128d ms_hi = _mm_setzero_pd();
    __m128d over_hi = _mm_setzero_pd();
    if constexpr (N == 4) {
      ms_hi = _rms_hi.get_mean_square();
      over_hi = _mm_cmpgt_pd(ms_hi, _lim_thr_hi);
    }
    const __m128 sl = _mm_mul_ps(s, _lim_level);
    const __m128 lim_lo = _mm_cvtpd_ps(_mm_div_pd(_mm_cvtps_pd(sl), _mm_sqrt_pd(ms_lo)));
    __m128 lim_hi = _mm_setzero_ps();
    if constexpr (N == 4) lim_hi = _mm_cvtpd_ps(_mm_div_pd(_mm_cvtps_pd(upper_half(sl)), _mm_sqrt_pd(ms_hi)));
    const __m128 lim = _mm_movelh_ps(lim_lo, lim_hi);
    const __m128 sel = _mm_shuffle_ps(_mm_castpd_ps(over_lo), _mm_castpd_ps(over_hi), _MM_SHUFFLE(2, 0, 2, 0));
    return _mm_or_ps(_mm_and_ps(sel, lim), _mm_andnot_ps(sel, s));
  }

  // Floats 2 and 3 of v as floats 0 and 1, in one instruction that leaves v as it is.
  static __m128 upper_half(__m128 v) {
    return _mm_castsi128_ps(_mm_shuffle_epi32(_mm_castps_si128(v), _MM_SHUFFLE(3, 2, 3, 2)));
  }

  dsp::BiquadLanes _bq;
  __m128 _sh_b0, _sh_b1, _sh_a1, _sh_x, _sh_y;
  dsp::RmsDetectorLanes _rms_lo;
  dsp::RmsDetectorLanes _rms_hi;
  __m128 _lim_level;
  __m128d _lim_thr_lo, _lim_thr_hi;
  // The biquad's zero offset kept with the lanes: the loop adds it from memory, where a zero
  // made afresh would take an instruction of its own a sample.
  __m128 _zero;
};

