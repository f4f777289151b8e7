#include "dsp/RmsDetector.h"

#include "dsp/FloatBits.h"

#include <cassert>
#include <cmath>
#include <numbers>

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

void RmsDetector::analyse_blocks(RmsDetector* const d[], int nbr_det, const float* const src[], long nbr_spl,
                                 float rms[]) {
  assert(nbr_det >= 0 && nbr_det <= 4);
  // Four independent recursions in one loop; the missing ones rest on zeros.
  static const float zero_arr[1] = {0};
  double b[4] = {};
  double a1[4] = {};
  double ms[4] = {};
  double prev_q[4] = {};
  const float* x[4];
  long inc[4];
  for (int k = 0; k < 4; ++k) {
    const bool on = k < nbr_det;
    b[k] = on ? double(d[k]->_b) : 0.0;
    a1[k] = on ? double(d[k]->_a1) : 0.0;
    ms[k] = on ? d[k]->_ms : 0.0;
    prev_q[k] = on ? d[k]->_prev_q : 0.0;
    x[k] = on ? src[k] : zero_arr;
    inc[k] = on ? 1 : 0;
  }
  for (long i = 0; i < nbr_spl; ++i) {
    for (int k = 0; k < 4; ++k) {
      const double v = x[k][i * inc[k]];
      const double q = v * v;
      ms[k] = b[k] * (q + prev_q[k]) - a1[k] * ms[k];
      prev_q[k] = q;
    }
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
