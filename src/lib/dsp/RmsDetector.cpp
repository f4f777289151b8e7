#include "dsp/RmsDetector.h"

#include "dsp/FloatBits.h"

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
