#pragma once
// One or two dsp::RmsDetector recursions as the two double lanes of an SSE2 vector, for loops
// that run other work beside them: load the detectors, step once per sample, store them back.
// Each lane gives what its detector's analyse_block gives; a lane past the detectors has zero
// coefficients and state and is never stored.

#include "dsp/RmsDetector.h"

#include <cmath>

#include <emmintrin.h>

namespace dsp {

class RmsDetectorLanes {
public:
  void load(const RmsDetector* const d[], int nbr_det) {
    // Lane k of the result is get(*d[k]), 0 past the detectors.
    auto lanes = [&](auto get) {
      if (nbr_det == 2) return _mm_setr_pd(get(*d[0]), get(*d[1]));
      auto at = [&](int k) { return (k < nbr_det) ? get(*d[k]) : 0.0; };
      return _mm_setr_pd(at(0), at(1));
    };
    _b = lanes([](const RmsDetector& r) { return double(r._b); });
    _a1 = lanes([](const RmsDetector& r) { return double(r._a1); });
    _ms = lanes([](const RmsDetector& r) { return r._ms; });
    _prev_q = lanes([](const RmsDetector& r) { return r._prev_q; });
  }

  // The state alone of one or two detectors (as load takes it), the coefficients as they are.
  void load_state(const RmsDetector* const d[], int nbr_det) {
    if (nbr_det == 2) {
      _ms = _mm_setr_pd(d[0]->_ms, d[1]->_ms);
      _prev_q = _mm_setr_pd(d[0]->_prev_q, d[1]->_prev_q);
    } else {
      _ms = _mm_setr_pd(d[0]->_ms, 0.0);
      _prev_q = _mm_setr_pd(d[0]->_prev_q, 0.0);
    }
  }

  // The recursions' state alone, for loops that keep it in registers and read the coefficients
  // where these lanes keep them (see step_on).
  struct State {
    __m128d ms, prev_q;
  };
  State get_state() const { return {_ms, _prev_q}; }
  void set_state(const State& st) {
    _ms = st.ms;
    _prev_q = st.prev_q;
  }

  // One sample of each lane, as a double.
  void step(__m128d s) {
    const __m128d q = _mm_mul_pd(s, s);
    _ms = _mm_sub_pd(_mm_mul_pd(_b, _mm_add_pd(q, _prev_q)), _mm_mul_pd(_a1, _ms));
    _prev_q = q;
  }
  // The two lower floats of x, one a lane.
  void step(__m128 x) { step(_mm_cvtps_pd(x)); }
  // step with these lanes' coefficients on the state st, which moves on.
  void step_on(State& st, __m128d s) const {
    const __m128d q = _mm_mul_pd(s, s);
    st.ms = _mm_sub_pd(_mm_mul_pd(_b, _mm_add_pd(q, st.prev_q)), _mm_mul_pd(_a1, st.ms));
    st.prev_q = q;
  }
  void step_on(State& st, __m128 x) const { step_on(st, _mm_cvtps_pd(x)); }
  // Each lane's mean square after the last step.
  __m128d get_mean_square() const { return _ms; }
  // Both roots at once, in the two lower floats: each lane the correctly rounded root, then
  // rounded to a float, as float(std::sqrt(ms)) gives it.
  __m128 get_rms() const { return _mm_cvtpd_ps(_mm_sqrt_pd(_ms)); }

  // Four detectors' blocks, side by side, on lanes an owner keeps loaded from one block to the
  // next (held[0] detectors 0 and 1, held[1] detectors 2 and 3): src[k] through detector k's
  // lane, and rms[k] its RMS after the block, as RmsDetector::analyse_blocks gives them.
  // nbr_spl >= 1.
  static void analyse_blocks_4(RmsDetectorLanes (&held)[2], const float* const src[4], long nbr_spl, float rms[4]);

  // RmsDetector::analyse_blocks of two detectors in line, for an owner that runs it on a host's
  // short blocks and keeps the detectors' coefficients loaded in coef (load; the state is taken
  // from the detectors).
  [[gnu::always_inline]] static void analyse_blocks_2(const RmsDetectorLanes& coef, RmsDetector* const d[2],
                                                      const float* const src[2], long nbr_spl, float rms[2]) {
    RmsDetectorLanes lanes = coef;
    lanes.load_state(d, 2);
    auto put = [](long, int, const RmsDetectorLanes&) {};
    run_lanes<1>(&lanes, src, nbr_spl, put);
    lanes.store(d, 2, rms);
  }

  template <int NV, class Put>
  [[gnu::always_inline]] static void run_lanes(RmsDetectorLanes lanes[], const float* const x[], long nbr_spl,
                                               Put& put);

  // The state back into the detectors; rms[k] (when given) takes detector k's RMS.
  void store(RmsDetector* const d[], int nbr_det, float rms[] = nullptr) const {
    alignas(16) double ms[2];
    alignas(16) double prev_q[2];
    _mm_store_pd(ms, _ms);
    _mm_store_pd(prev_q, _prev_q);
    alignas(16) float root[4];
    if (rms != nullptr) _mm_store_ps(root, get_rms());
    for (int k = 0; k < nbr_det; ++k) {
      d[k]->_ms = ms[k];
      d[k]->_prev_q = prev_q[k];
      if (rms != nullptr) rms[k] = root[k];
    }
  }

  // The recursions' state of other (a copy of these lanes a pass has stepped) back into these
  // lanes, whose coefficients are other's already.
  void take_state(const RmsDetectorLanes& other) {
    _ms = other._ms;
    _prev_q = other._prev_q;
  }

private:
  __m128d _b, _a1, _ms, _prev_q;
};

// RmsDetector::analyse_blocks' loop on NV vectors of lanes, vector v on inputs x[2 v] and
// x[2 v + 1]; after each sample, put(i, v, lanes) sees vector v's lanes.
template <int NV, class Put>
[[gnu::always_inline]] inline void RmsDetectorLanes::run_lanes(RmsDetectorLanes lanes[], const float* const x[],
                                                               long nbr_spl, Put& put) {
  long i = 0;
  // Four samples of each input at a time, interleaved by pairs and widened two at a time.
  for (; i + 3 < nbr_spl; i += 4) {
    __m128 q01[NV];
    __m128 q23[NV];
    for (int v = 0; v < NV; ++v) {
      const __m128 a = _mm_loadu_ps(x[2 * v] + i);
      const __m128 b = _mm_loadu_ps(x[2 * v + 1] + i);
      q01[v] = _mm_unpacklo_ps(a, b);
      q23[v] = _mm_unpackhi_ps(a, b);
    }
    for (int j = 0; j < 4; ++j) {
      for (int v = 0; v < NV; ++v) {
        const __m128 q = (j < 2) ? q01[v] : q23[v];
        lanes[v].step(_mm_cvtps_pd((j % 2 == 0) ? q : _mm_movehl_ps(q, q)));
        put(i + j, v, lanes[v]);
      }
    }
  }
  for (; i < nbr_spl; ++i) {
    for (int v = 0; v < NV; ++v) {
      lanes[v].step(_mm_setr_pd(double(x[2 * v][i]), double(x[2 * v + 1][i])));
      put(i, v, lanes[v]);
    }
  }
}


}  // namespace dsp
