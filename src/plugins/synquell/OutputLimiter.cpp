/*
 * Turns one amount into the settings of an RMS limiter and runs blocks through it in place.
 * set_amount decides whether the limiter is active and derives its level, threshold and analysis
 * time; the two process methods then either pass the buffers to it or leave them untouched.
 */
#include "OutputLimiter.h"

#include <cmath>
#include <cstdint>
#include <cstring>

void OutputLimiter::set_amount(float amount) {
  _active_flag = (double(amount) >= 0.01);
  // An inactive amount leaves the last level and analysis time in place, so the getters still
  // report them.
  if (!_active_flag) {
    return;
  }
  // A larger amount gives a lower level: amount 1 gives b = 0, c = -1.5 and a level of about
  // 0.354.
  const double b = 1 - double(amount);
  const float c = 4 * float(b * b) - 1.5f;
  // 2^c: the fraction by a quadratic, the integer part into the exponent field.
  const float i = std::floor(c);
  const float f = c - i;
  float m = f * (f * 0.33333334f + 0.6666667f) + 1;
  std::uint32_t bits;
  std::memcpy(&bits, &m, sizeof(bits));
  // m lies in 1..2, so its exponent field can take i directly; a negative i wraps in unsigned
  // arithmetic and so subtracts.
  bits += std::uint32_t(std::int32_t(i)) << 23;
  float level;
  std::memcpy(&level, &bits, sizeof(level));
  _limiter_rms.set_level(level);
  _limiter_rms.set_threshold(level * level);
  // The cubic never falls as b rises: 0.02 at amount 1, 0.52 at 0.5, nearing 1.02 towards 0.
  _analysis_time = float(4 * b * b * b - 6 * b * b + 3 * b + 0.02);
  _limiter_rms.set_analysis_time(_analysis_time);
}

void OutputLimiter::process_block_stereo(float* left, float* right, long nbr_spl) {
  if (_active_flag) {
    _limiter_rms.process_block_stereo(left, right, left, right, nbr_spl);
  }
}

void OutputLimiter::process_block_mono(float* buf, long nbr_spl) {
  if (_active_flag) {
    _limiter_rms.process_block(buf, buf, nbr_spl);
  }
}
