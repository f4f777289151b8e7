/*
 * Runs a second-order recursive filter sample by sample; both block methods go through
 * process_sample, which overwrites the older cell of each memory pair and flips _phase, so no
 * value is shifted.
 */
#include "zolt/dsp/Biquad.h"

namespace zolt::dsp {

void Biquad::set_z_eq(const float b[3], const float a[3]) {
  _b[0] = b[0];
  _b[1] = b[1];
  _b[2] = b[2];
  _a[1] = a[1];
  _a[2] = a[2];
}

inline float Biquad::process_sample(float x) {
  const int p = _phase;
  const float y = _b[0] * x + _b[1] * _mem_x[p] + _b[2] * _mem_x[1 - p] - (_a[1] * _mem_y[p] + _a[2] * _mem_y[1 - p]);
  _phase = 1 - p;
  _mem_x[1 - p] = x;
  _mem_y[1 - p] = y;
  return y;
}

void Biquad::process_block(float* dst, const float* src, long nbr_spl) {
  for (long i = 0; i < nbr_spl; ++i) {
    dst[i] = process_sample(src[i]);
  }
}

void Biquad::process_block(float* dst, const float* src, long nbr_spl, const float* inc_b, const float* inc_a) {
  for (long i = 0; i < nbr_spl; ++i) {
    dst[i] = process_sample(src[i]);
    // The increments follow the computation, so the first sample uses the coefficients as set and
    // the ramped values stay for the next block.
    _b[0] += inc_b[0];
    _b[1] += inc_b[1];
    _b[2] += inc_b[2];
    _a[1] += inc_a[1];
    _a[2] += inc_a[2];
  }
}

void Biquad::clear_buffers() {
  _mem_x[0] = 0;
  _mem_x[1] = 0;
  _mem_y[0] = 0;
  _mem_y[1] = 0;
  _phase = 0;
}

}  // namespace zolt::dsp
