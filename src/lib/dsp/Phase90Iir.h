#pragma once
// Pair of all-pass chains whose outputs stay close to 90 degrees apart over the band of the
// half-band design they are given. Each stage realises (c - z^-2) / (1 - c z^-2) with one
// memory slot per sample parity. Chain 0 (the even coefficients) filters the input, chain 1
// (the odd ones) the input delayed by one sample.

#include "dsp/FloatBits.h"

#include <cstddef>
#include <vector>

namespace dsp {

template <int NC>
class Phase90Iir {
  static_assert(NC > 0 && NC % 2 == 0, "the coefficient count must be even");

public:
  static constexpr int nbr_chain = NC / 2;

  Phase90Iir() = default;
  virtual ~Phase90Iir() = default;

  // Takes the first NC values, as floats, the even ones into chain 0 and the odd ones into
  // chain 1; a shorter vector only sets the coefficients it holds. Memories stay.
  void set_coefs(const std::vector<double>& coef_arr) {
    const int nbr = (coef_arr.size() < std::size_t(NC)) ? int(coef_arr.size()) : NC;
    for (int i = 0; i < nbr; ++i) {
      const int s = ((i & 1) == 0) ? i / 2 : nbr_chain + i / 2;
      _stage_arr[s]._coef = float(coef_arr[std::size_t(i)]);
    }
  }

  // The same from NC floats.
  void set_coefs(const float coef_arr[NC]) {
    for (int i = 0; i < NC; ++i) {
      const int s = ((i & 1) == 0) ? i / 2 : nbr_chain + i / 2;
      _stage_arr[s]._coef = coef_arr[i];
    }
  }

  // One input sample; out_0 is chain 0's output, out_1 chain 1's.
  inline void process_sample(float& out_0, float& out_1, float in) {
    const int p = _phase;
    float s1 = _prev;
    for (int k = nbr_chain; k < NC; ++k) {
      s1 = _stage_arr[k].process(s1, p);
    }
    float s0 = in;
    for (int k = 0; k < nbr_chain; ++k) {
      s0 = _stage_arr[k].process(s0, p);
    }
    _prev = in;
    _phase = 1 - p;
    out_0 = s0;
    out_1 = s1;
  }

  // process_sample over a block of at least one sample.
  void process_block(float out_0_ptr[], float out_1_ptr[], const float in_ptr[], long nbr_spl) {
    for (long i = 0; i < nbr_spl; ++i) {
      process_sample(out_0_ptr[i], out_1_ptr[i], in_ptr[i]);
    }
  }

  // Output memories that hold a denormal or -0 become +0; input memories stay.
  void kill_denormal_out() {
    for (Stage& st : _stage_arr) {
      for (float& v : st._mem_y) {
        if (is_denormal_flt(v)) {
          v = 0.0f;
        }
      }
    }
  }

  // The two-slot memories of one section, for owners that inspect or seed them.
  float* use_mem_x(int stage) { return _stage_arr[stage]._mem_x; }
  float* use_mem_y(int stage) { return _stage_arr[stage]._mem_y; }

  // Memories, phase and held sample back to 0; the coefficients stay.
  void clear_buffers() {
    for (Stage& st : _stage_arr) {
      st._mem_x[0] = st._mem_x[1] = 0.0f;
      st._mem_y[0] = st._mem_y[1] = 0.0f;
    }
    _phase = 0;
    _prev = 0.0f;
  }

private:
  class Stage {
  public:
    inline float process(float s, int p) {
      const float y = (s + _mem_y[p]) * _coef - _mem_x[p];
      _mem_x[p] = s;
      _mem_y[p] = y;
      return y;
    }

    float _coef = 1.0f;
    float _mem_x[2] = {};
    float _mem_y[2] = {};
  };

  Stage _stage_arr[NC];
  int _phase = 0;
  float _prev = 0.0f;
};

}  // namespace dsp
