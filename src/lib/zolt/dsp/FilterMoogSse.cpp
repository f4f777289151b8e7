/*
 * Filters a signal through four one-pole sections in series with a saturated feedback path. The
 * setters derive the section coefficients from the frequency and the feedback and target gain from
 * frequency and resonance; process_sample then uses them with the four states and the previous
 * section input. The block methods differ only in whether the coefficients are renewed before each
 * sample.
 */
#include "zolt/dsp/FilterMoogSse.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>

namespace zolt::dsp {

namespace {

bool is_denormal(float x) {
  std::uint32_t bits;
  std::memcpy(&bits, &x, sizeof(bits));
  return (bits & 0x7F800000u) == 0 && bits != 0;
}

}  // namespace

FilterMoogSse::FilterMoogSse() : _state_arr(_mm_setzero_ps()) { update_coefs_exact(); }

void FilterMoogSse::set_sample_freq(double fs) {
  _sample_freq = float(fs);
  update_coefs_exact();
  update_fdbk_gain(_freq / _sample_freq);
}

void FilterMoogSse::set_freq(float freq) {
  _freq = freq;
  update_coefs_exact();
  update_fdbk_gain(_freq / _sample_freq);
}

void FilterMoogSse::set_reso(float reso) {
  _reso = reso;
  update_fdbk_gain(_freq / _sample_freq);
}

void FilterMoogSse::update_coefs_exact() {
  const double t = std::tan(std::numbers::pi * double(_freq) / double(_sample_freq));
  const double k = 1 / t;
  _b0 = float(1 / (k + 1));
  // At a quarter of the sample rate t and k are 1, so _b0 is 0.5 and _a1 is 0. The gain at zero
  // frequency, 2 * _b0 / (1 + _a1), is 1 for every cut-off.
  _a1 = float((1 - k) * double(_b0));
}

void FilterMoogSse::update_fdbk_gain(float fn) {
  _fdbk = 12 * _reso / (((8 * fn + 5) * fn + 6) * fn + 2);
  const float d = fn - 0.25f;
  _gain_target = 1 - _reso + _reso * (24 * d * d + 0.5f);
}

void FilterMoogSse::update_coefs_approx(float freq) {
  _freq = freq;
  const float fn = freq / _sample_freq;
  update_fdbk_gain(fn);
  // tan(h) to the fifth power of h
  const double h = std::numbers::pi * double(fn);
  const double h2 = h * h;
  // The series is closest at low frequencies: at a quarter of the sample rate it gives about 0.987
  // where the tangent is 1.
  const double t = h * (1 + h2 * (0.3333333333333333 + h2 * 0.13333333333333333));
  const float l = float(1 / t);
  _b0 = 1 / (l + 1);
  _a1 = (1 - l) * _b0;
}

float FilterMoogSse::process_sample(float x) {
  _gain += (_gain_target - _gain) * _gain_smooth;

  alignas(16) float w[4];
  _mm_store_ps(w, _state_arr);

  // Feedback through the asymmetric curve, offset so that silence feeds back nothing.
  float g = w[3] + 0.125f;
  float s;
  if (g < -1) {
    s = -1;
  } else if (g > 1) {
    s = 1;
  } else {
    // The curve meets the limits without a step, giving 1 at g = 1 and -1 at g = -1. Silence has g
    // = 0.125 and gives 0.138671875, which FDBK_REF takes away again.
    s = g + (std::fabs(g) - g * g) * g;
  }
  const float u = x - _fdbk * (s - FDBK_REF);

  // Every state beyond +-1 is pulled back by half its squared excess.
  const __m128 one = _mm_set1_ps(1.0f);
  const __m128 half = _mm_set1_ps(0.5f);
  const __m128 abs_mask = _mm_castsi128_ps(_mm_set1_epi32(0x7FFFFFFF));
  const __m128 st = _state_arr;
  const __m128 clipped = _mm_max_ps(_mm_min_ps(st, one), _mm_sub_ps(_mm_setzero_ps(), one));
  const __m128 e = _mm_sub_ps(st, clipped);
  // Multiplying e by its magnitude keeps its sign: a state of 1.5 has e = 0.5 and becomes 1.5 -
  // 0.125 = 1.375.
  const __m128 sat = _mm_sub_ps(st, _mm_mul_ps(_mm_mul_ps(half, e), _mm_and_ps(e, abs_mask)));
  _mm_store_ps(w, sat);

  const float y1 = (u + _prev_in) * _b0 - _a1 * w[0];
  // Each section takes the previous section's new output and, as its earlier input, that section's
  // saturated old state, so w must stay unchanged until all four are computed.
  const float y2 = (y1 + w[0]) * _b0 - _a1 * w[1];
  const float y3 = (y2 + w[1]) * _b0 - _a1 * w[2];
  const float y4 = (y3 + w[2]) * _b0 - _a1 * w[3];
  _state_arr = _mm_setr_ps(y1, y2, y3, y4);
  _prev_in = u;
  return y4 * _gain;
}

void FilterMoogSse::process_block(float* dst, const float* src, long nbr_spl) {
  for (long i = 0; i < nbr_spl; ++i) {
    dst[i] = process_sample(src[i]);
  }
}

void FilterMoogSse::process_block(float* data, long nbr_spl) { process_block(data, data, nbr_spl); }

void FilterMoogSse::process_block_fm(float* dst, const float* src, const float* freq, long nbr_spl) {
  for (long i = 0; i < nbr_spl; ++i) {
    update_coefs_approx(freq[i]);
    dst[i] = process_sample(src[i]);
  }
}

// The coefficients and the smoothed gain stay.
void FilterMoogSse::clear_buffers() {
  _state_arr = _mm_setzero_ps();
  _prev_in = 0;
}

bool FilterMoogSse::check_denormal() const {
  alignas(16) float w[4];
  _mm_store_ps(w, _state_arr);
  for (float v : w) {
    if (is_denormal(v)) {
      return false;
    }
  }
  return !is_denormal(_prev_in);
}

}  // namespace zolt::dsp
