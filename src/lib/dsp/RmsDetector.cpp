#include "dsp/RmsDetector.h"

#include "dsp/FloatBits.h"

#include <cassert>
#include <cmath>
#include <numbers>

#include <emmintrin.h>

namespace dsp {

RmsDetector::RmsDetector() { update_coef(); }

void RmsDetector::set_sample_freq(float fs) {
  _sample_freq = fs;
  update_coef();
}

void RmsDetector::set_analysis_time(float t) {
  _analysis_time = t;
  update_coef();
}

void RmsDetector::update_coef() {
  const float len = _analysis_time * _sample_freq;
  const double t = std::tan(std::numbers::pi / double(len));
  const double u = 1.0 / t;
  const double b = 1.0 / (u + 1.0);
  _b = float(b);
  _a1 = float((1.0 - u) * b);
}

float RmsDetector::process_block(float* dst, const float* src, long nbr_spl) {
  float rms = 0.0f;
  for (long i = 0; i < nbr_spl; ++i) {
    const double x = src[i];
    rms = float(std::sqrt(step(x * x)));
    dst[i] = rms;
  }
  return rms;
}

void RmsDetector::process_block_no_sqrt(float* dst, const float* src, long nbr_spl) {
  for (long i = 0; i < nbr_spl; ++i) {
    const double x = src[i];
    dst[i] = float(step(x * x));
  }
}

float RmsDetector::analyse_block(const float* src, long nbr_spl) {
  for (long i = 0; i < nbr_spl; ++i) {
    const double x = src[i];
    step(x * x);
  }
  return float(std::sqrt(_ms));
}

namespace {

// NV vectors of two double lanes each: lane k's recursion in vector k / 2. Lanes past the
// detectors read lane 0's input with zero coefficients and are never stored.
template <int NV>
void analyse_lanes(const float* const x[], const __m128d b[], const __m128d a1[], __m128d ms[], __m128d prev_q[],
                   long nbr_spl) {
  for (long i = 0; i < nbr_spl; ++i) {
    for (int v = 0; v < NV; ++v) {
      const __m128d s = _mm_setr_pd(double(x[2 * v][i]), double(x[2 * v + 1][i]));
      const __m128d q = _mm_mul_pd(s, s);
      ms[v] = _mm_sub_pd(_mm_mul_pd(b[v], _mm_add_pd(q, prev_q[v])), _mm_mul_pd(a1[v], ms[v]));
      prev_q[v] = q;
    }
  }
}

}  // namespace

void RmsDetector::analyse_blocks(RmsDetector* const d[], int nbr_det, const float* const src[], long nbr_spl,
                                 float rms[]) {
  assert(nbr_det >= 0 && nbr_det <= 4);
  if (nbr_det == 0) return;
  // step's operations in double, two detectors to an SSE2 vector.
  alignas(16) double b[4] = {};
  alignas(16) double a1[4] = {};
  alignas(16) double ms[4] = {};
  alignas(16) double prev_q[4] = {};
  const float* x[4];
  for (int k = 0; k < 4; ++k) {
    const bool on = k < nbr_det;
    b[k] = on ? double(d[k]->_b) : 0.0;
    a1[k] = on ? double(d[k]->_a1) : 0.0;
    ms[k] = on ? d[k]->_ms : 0.0;
    prev_q[k] = on ? d[k]->_prev_q : 0.0;
    x[k] = on ? src[k] : src[0];
  }
  __m128d vb[2], va1[2], vms[2], vq[2];
  for (int v = 0; v < 2; ++v) {
    vb[v] = _mm_load_pd(b + 2 * v);
    va1[v] = _mm_load_pd(a1 + 2 * v);
    vms[v] = _mm_load_pd(ms + 2 * v);
    vq[v] = _mm_load_pd(prev_q + 2 * v);
  }
  if (nbr_det <= 2) {
    analyse_lanes<1>(x, vb, va1, vms, vq, nbr_spl);
  } else {
    analyse_lanes<2>(x, vb, va1, vms, vq, nbr_spl);
  }
  for (int v = 0; v < 2; ++v) {
    _mm_store_pd(ms + 2 * v, vms[v]);
    _mm_store_pd(prev_q + 2 * v, vq[v]);
  }
  for (int k = 0; k < nbr_det; ++k) {
    d[k]->_ms = ms[k];
    d[k]->_prev_q = prev_q[k];
    rms[k] = float(std::sqrt(ms[k]));
  }
}

void RmsDetector::constant_block(float val, long nbr_spl) {
  const double x = val;
  const double q = x * x;
  for (long i = 0; i < nbr_spl; ++i) {
    step(q);
  }
}

void RmsDetector::clear_buffers() {
  _prev_q = 0.0;
  _ms = 0.0;
}

bool RmsDetector::check_denormal() const { return !is_denormal_flt(float(_ms)); }

}  // namespace dsp
