#pragma once

#include <cmath>

#include <xmmintrin.h>

namespace dsp {

// Soft saturation of an integrator state: x * (pre_gain - |x| * NUM / DEN). Below the knee it
// is a gain slightly above 1, large values are pulled back, so a resonant loop stays bounded.
// The curve peaks at |x| = pre_gain * DEN / (2 * NUM); beyond that point the output holds the
// peak value instead of folding back towards zero and through it, where a value that jumped
// past the peak would come back larger and of the other sign at every step.
template <int NUM, int DEN>
class WaveshaperPreGainPoly2 {
public:
  static constexpr float SHAPE = float(NUM) / float(DEN);

  void set_pre_gain(float g) { _pre_gain = g; }
  float get_pre_gain() const { return _pre_gain; }
  static float process_sample(float x, float pre_gain) {
    const float knee = pre_gain * (0.5f / SHAPE);
    const float xc = (x > knee) ? knee : ((x < -knee) ? -knee : x);  // a NaN stays a NaN
    return xc * (pre_gain - std::fabs(xc) * SHAPE);
  }
  float process_sample(float x) const { return process_sample(x, _pre_gain); }
  // process_sample on four lanes, bit for bit.
  static __m128 process_lanes(__m128 x, __m128 pre_gain) {
    const __m128 knee = knee_lanes(pre_gain);
    return process_lanes(x, pre_gain, knee, _mm_xor_ps(knee, _mm_set1_ps(-0.0f)));
  }
  // The knee of each lane's pre-gain, as process_sample works it out.
  static __m128 knee_lanes(__m128 pre_gain) { return _mm_mul_ps(pre_gain, _mm_set1_ps(0.5f / SHAPE)); }
  // process_lanes with the knee and its negation worked out beforehand, for a gain that stays.
  static __m128 process_lanes(__m128 x, __m128 pre_gain, __m128 knee, __m128 neg_knee) {
    // min/max give their second operand when one is a NaN: a NaN stays a NaN.
    const __m128 xc = _mm_max_ps(neg_knee, _mm_min_ps(knee, x));
    const __m128 a = _mm_andnot_ps(_mm_set1_ps(-0.0f), xc);
    return _mm_mul_ps(xc, _mm_sub_ps(pre_gain, _mm_mul_ps(a, _mm_set1_ps(SHAPE))));
  }

private:
  float _pre_gain = 1.0f;
};

}  // namespace dsp
