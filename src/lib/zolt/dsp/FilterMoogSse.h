#pragma once

#include <xmmintrin.h>

namespace zolt::dsp {

// Four-pole resonant low-pass in the style of the transistor ladder: four bilinear one-pole
// sections in series, a soft saturation of each section's state and a feedback from the last
// section through a smooth asymmetric curve. The four states sit in one vector so that their
// saturation is one branch-free vector operation. Allocation-free, single precision.
class FilterMoogSse {
public:
  FilterMoogSse();

  // Sample rate in Hz; the coefficients follow for the current frequency and resonance.
  void set_sample_freq(double fs);
  // Cut-off in Hz, with exact coefficients; also sets the feedback and the target gain for the
  // current resonance.
  void set_freq(float freq);
  // Resonance r, 0 to 1: sets the feedback and the target gain for the current frequency.
  void set_reso(float reso);
  float get_freq() const { return _freq; }
  float get_reso() const { return _reso; }

  void process_block(float* dst, const float* src, long nbr_spl);
  void process_block(float* data, long nbr_spl);
  // Cut-off per sample from freq[] (Hz), with coefficients, feedback and target gain updated
  // before each sample. The last frequency stays.
  void process_block_fm(float* dst, const float* src, const float* freq, long nbr_spl);

  void clear_buffers();
  // False when a state holds a denormal (-0.0 included).
  bool check_denormal() const;

private:
  static constexpr float FDBK_REF = 0.138671875f;  // the feedback curve at its 0.125 offset

  void update_coefs_exact();
  void update_fdbk_gain(float fn);
  void update_coefs_approx(float freq);
  float process_sample(float x);

  __m128 _state_arr;  // outputs of sections 1 to 4 at the previous sample
  float _prev_in = 0;  // input of section 1 at the previous sample
  float _fdbk = 0;
  float _a1 = 0;
  float _b0 = 0;
  float _gain_target = 1;
  float _gain = 1;
  float _gain_smooth = 1.0f / 256;
  float _sample_freq = 44100;
  float _freq = 1000;
  float _reso = 0;
};

}  // namespace zolt::dsp
