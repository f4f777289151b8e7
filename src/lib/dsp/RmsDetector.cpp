#include "dsp/RmsDetector.h"

#include "dsp/FloatBits.h"
#include "dsp/RmsDetectorLanes.h"

#include <algorithm>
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
  return analyse_block_inline(src, nbr_spl);
}

namespace {

// One to four detectors each on its own block, two to an SSE2 vector of doubles (a vector past
// the detectors reads detector 0's input), step's operations in step's order; after each
// sample, put(i, v, lanes) sees vector v's lanes. The detectors' states are stored back, with
// each one's RMS into rms when it is given. The count known when compiled (N), the lanes stay
// in registers and the loads and stores take no test of it.
template <int N, class Put>
[[gnu::always_inline]] inline void run_blocks_of(RmsDetector* const d[], const float* const src[], long nbr_spl,
                                                 float rms[], Put& put) {
  constexpr int NV = (N + 1) / 2;
  RmsDetectorLanes lanes[NV];
  const float* x[2 * NV];
  for (int k = 0; k < 2 * NV; ++k) x[k] = (k < N) ? src[k] : src[0];
  for (int v = 0; v < NV; ++v) lanes[v].load(d + 2 * v, std::min(2, N - 2 * v));
  RmsDetectorLanes::run_lanes<NV>(lanes, x, nbr_spl, put);
  for (int v = 0; v < NV; ++v) {
    lanes[v].store(d + 2 * v, std::min(2, N - 2 * v), (rms != nullptr) ? rms + 2 * v : nullptr);
  }
}

// run_blocks_of for a count of 0 to 4; inline, so that what put captures stays in registers.
template <class Put>
[[gnu::always_inline]] inline void run_blocks(RmsDetector* const d[], int nbr_det, const float* const src[], long nbr_spl, float rms[], Put&& put) {
  assert(nbr_det >= 0 && nbr_det <= 4);
  switch (nbr_det) {
    case 1: run_blocks_of<1>(d, src, nbr_spl, rms, put); break;
    case 2: run_blocks_of<2>(d, src, nbr_spl, rms, put); break;
    case 3: run_blocks_of<3>(d, src, nbr_spl, rms, put); break;
    case 4: run_blocks_of<4>(d, src, nbr_spl, rms, put); break;
    default: break;
  }
}

}  // namespace

void RmsDetector::analyse_blocks(RmsDetector* const d[], int nbr_det, const float* const src[], long nbr_spl,
                                 float rms[]) {
  run_blocks(d, nbr_det, src, nbr_spl, rms, [](long, int, const RmsDetectorLanes&) {});
}

void RmsDetectorLanes::analyse_blocks_4(RmsDetectorLanes (&held)[2], const float* const src[4], long nbr_spl,
                                        float rms[4]) {
  // Copies whose address the loop never gives away keep the lanes in registers; only the
  // state goes back.
  RmsDetectorLanes lanes[2] = {held[0], held[1]};
  auto put = [](long, int, const RmsDetectorLanes&) {};
  RmsDetectorLanes::run_lanes<2>(lanes, src, nbr_spl, put);
  for (int v = 0; v < 2; ++v) {
    held[v]._ms = lanes[v]._ms;
    held[v]._prev_q = lanes[v]._prev_q;
  }
  _mm_storeu_ps(rms, _mm_movelh_ps(lanes[0].get_rms(), lanes[1].get_rms()));
}

void RmsDetector::process_blocks_no_sqrt(RmsDetector* const d[], int nbr_det, const float* const src[],
                                         float* const dst[], long nbr_spl) {
  // The output pointers copied to a local array: the samples' stores cannot alias it, so the
  // pointers stay in registers instead of being read again after every store.
  float* out[4] = {};
  for (int k = 0; k < nbr_det && k < 4; ++k) out[k] = dst[k];
  run_blocks(d, nbr_det, src, nbr_spl, nullptr, [&](long i, int v, const RmsDetectorLanes& lanes) {
    const __m128 ms = _mm_cvtpd_ps(lanes.get_mean_square());
    _mm_store_ss(out[2 * v] + i, ms);
    if (out[2 * v + 1] != nullptr) _mm_store_ss(out[2 * v + 1] + i, _mm_shuffle_ps(ms, ms, _MM_SHUFFLE(1, 1, 1, 1)));
  });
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
