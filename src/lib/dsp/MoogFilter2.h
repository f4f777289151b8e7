#pragma once
// Four-pole ladder low-pass with feedback, built as two second-order sections whose product
// of denominators is (1 + s)^4 + k. A peak limiter between the sections keeps self-oscillation
// bounded. The template arguments select the variant of the original design (only <1, 1>).
// The second section runs as a state-variable loop (dsp::BiquadTpt) of its designed response,
// so that a jump of cutoff or resonance does not ring it up.

#include "dsp/BiquadS.h"
#include "dsp/BiquadTpt.h"

#include <cmath>

namespace dsp {

template <int A, int B>
class MoogFilter2 {
public:
  MoogFilter2() {
    set_reso(_reso);
    set_limiter_times(0.001f, 0.01f);
  }

  void set_sample_freq(float fs) {
    _sample_freq = fs;
    _sec_1.set_sample_freq(fs);
    _sec_2.set_sample_freq(fs);
    set_limiter_times(0.001f, 0.01f);
    _changed_flag = true;
  }
  void set_freq(float f) {
    _freq = f;
    _sec_1.set_freq(f);
    _sec_2.set_freq(f);
    _changed_flag = true;
  }
  // r from 0 to 1; the loop gain is 4.05 r.
  void set_reso(float r) {
    _reso = r;
    const double k = 4.05 * double(r);
    const double t = std::sqrt(k);
    const double u = std::sqrt(2 * t);
    _a1[0] = float(1 + t - u);
    _a1[1] = float(2 - u);
    _a1[2] = 1.0f;
    _a2[0] = float(1 + t + u);
    _a2[1] = float(2 + u);
    _a2[2] = 1.0f;
    update_num();
  }
  // Low-frequency gain compensation: 1 keeps unity at DC, 0 lets it fall to 1 / (1 + k).
  void set_aux(float a) {
    _aux = a;
    update_num();
  }
  void update_filter() {
    _changed_flag = false;
    _sec_1.transform_s_to_z();
    _sec_2.transform_s_to_z();
    _run_2.update(_sec_2);
  }
  bool is_changed() const { return _changed_flag; }

  void process_block(float* dst, const float* src, long nbr_spl) {
    _sec_1.process_block_clip(dst, src, nbr_spl, 64.0f);
    float e = _env;
    long c = _hold_cnt;
    for (long i = 0; i < nbr_spl; ++i) {
      const float x = dst[i];
      const float a = std::fabs(x);
      if (a > e) {
        e += (a - e) * _attack_coef;
        c = 0;
      } else if (c <= 0) {
        e += (a - e) * _release_coef;
      } else {
        --c;
      }
      if (e > 1) {
        dst[i] = x / e;
      }
    }
    _env = e;
    _hold_cnt = c;
    _run_2.process_block(dst, dst, nbr_spl);
  }

  void clear_buffers() {
    _sec_1.clear_buffers();
    _sec_2.clear_buffers();
    _run_2.clear_buffers();
    _env = 0;
    _hold_cnt = 0;
  }

private:
  void update_num() {
    const float b1[3] = {1, 0, 0};
    const float d12 = _a1[0] * _a2[0];
    const float b2[3] = {1 + _aux * (d12 - 1), 0, 0};
    _sec_1.set_s_eq(b1, _a1);
    _sec_2.set_s_eq(b2, _a2);
    _changed_flag = true;
  }
  static float coef(float fs, float t) {
    const float n = fs * t;
    return (n < 1) ? 1.0f : float(1 - std::exp(-1.0 / double(n)));
  }
  void set_limiter_times(float attack, float release) {
    _attack_coef = coef(_sample_freq, attack);
    _release_coef = coef(_sample_freq, release);
  }

  float _sample_freq = 44100;
  float _freq = 1000;
  float _reso = 0.5f;
  float _aux = 0;
  BiquadS _sec_1;
  BiquadS _sec_2;
  BiquadTpt _run_2;
  float _a1[3] = {1, 2, 1};
  float _a2[3] = {1, 2, 1};
  float _env = 0;
  long _hold_cnt = 0;
  float _attack_coef = 1;
  float _release_coef = 1;
  bool _changed_flag = false;
};

}  // namespace dsp
