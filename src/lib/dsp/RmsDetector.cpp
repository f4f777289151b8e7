#include "dsp/RmsDetector.h"

#include "dsp/FloatBits.h"
#include "dsp/RmsDetectorLanes.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numbers>
#include <type_traits>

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

void RmsDetector::analyse_blocks(RmsDetector* const d[], int nbr_det, const float* const src[], long nbr_spl,
                                 float rms[]) {
  assert(nbr_det >= 0 && nbr_det <= 4);
  if (nbr_det == 0) return;
  // step's operations in double, two detectors to an SSE2 vector (a vector past the detectors
  // reads detector 0's input).
  const int nv = (nbr_det + 1) / 2;
  RmsDetectorLanes lanes[2];
  const float* x[4];
  for (int k = 0; k < 4; ++k) x[k] = (k < nbr_det) ? src[k] : src[0];
  for (int v = 0; v < nv; ++v) lanes[v].load(d + 2 * v, std::min(2, nbr_det - 2 * v));
  auto run = [&](auto nv_c) {
    constexpr int NV = decltype(nv_c)::value;
    for (long i = 0; i < nbr_spl; ++i) {
      for (int v = 0; v < NV; ++v) lanes[v].step(_mm_setr_pd(double(x[2 * v][i]), double(x[2 * v + 1][i])));
    }
  };
  if (nv == 1) {
    run(std::integral_constant<int, 1>{});
  } else {
    run(std::integral_constant<int, 2>{});
  }
  for (int v = 0; v < nv; ++v) lanes[v].store(d + 2 * v, std::min(2, nbr_det - 2 * v), rms + 2 * v);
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

void RmsDetector::scale_history(double k) {
  const double k2 = k * k;
  _prev_q *= k2;
  _ms *= k2;
}

bool RmsDetector::check_denormal() const { return !is_denormal_flt(float(_ms)); }

}  // namespace dsp
