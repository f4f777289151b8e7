#include "dsp/OnePole.h"

#include "dsp/FloatBits.h"

namespace dsp {

namespace {

constexpr float anti_denormal = 1e-20f;

template <bool ND>
inline void one_pole_run(float* dst, const float* src, long nbr_spl, float b0, float b1, float a1,
                         float& mem_x, float& mem_y) {
  float x1 = mem_x;
  float y1 = mem_y;
  auto step = [&](long i) {
    const float x = src[i];
    float y;
    if constexpr (ND) {
      y = b0 * x + b1 * x1 - (a1 * y1 - anti_denormal);
    } else {
      y = b0 * x + b1 * x1 - a1 * y1;
    }
    dst[i] = y;
    x1 = x;
    y1 = y;
  };
  long i = 0;
  for (; i + 3 < nbr_spl; i += 4) {
    step(i);
    step(i + 1);
    step(i + 2);
    step(i + 3);
  }
  for (; i < nbr_spl; ++i) {
    step(i);
  }
  mem_x = x1;
  mem_y = y1;
}

}  // namespace

void OnePole::process_block(float* dst, const float* src, long nbr_spl) {
  one_pole_run<false>(dst, src, nbr_spl, _z_eq_b[0], _z_eq_b[1], _z_eq_a[1], _mem_x, _mem_y);
}

void OnePole::process_block_nd(float* dst, const float* src, long nbr_spl) {
  one_pole_run<true>(dst, src, nbr_spl, _z_eq_b[0], _z_eq_b[1], _z_eq_a[1], _mem_x, _mem_y);
}

void OnePole::clip_memory(float lim) {
  if (_mem_y > lim) {
    _mem_y = lim;
  } else if (_mem_y < -lim) {
    _mem_y = -lim;
  }
}

bool OnePole::check_denormal() const { return !is_denormal_flt(_mem_y); }

void OnePole::kill_denormal() {
  if (is_denormal_flt(_mem_y)) {
    _mem_y = 0.0f;
  }
}

void OnePole::clear_buffers() {
  _mem_x = 0.0f;
  _mem_y = 0.0f;
}

}  // namespace dsp
