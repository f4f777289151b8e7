#pragma once
// Two-times decimator: polyphase half-band IIR low-pass made of first-order all-pass sections.
// Even sections form the chain of the later input sample, odd sections the chain of the
// earlier one; the output is the average of both chains.

#include "dsp/Downsampler2xInterface.h"
#include "dsp/FloatBits.h"

namespace dsp {

template <int NC>
class Downsampler2x : public Downsampler2xInterface {
  static_assert(NC > 0 && NC % 2 == 0, "the coefficient count must be even");

public:
  Downsampler2x() = default;

  void set_coefs(const float coef_arr[]) override {
    for (int i = 0; i < NC; ++i) {
      _coef[i] = coef_arr[i];
    }
  }

  // Takes the first NC values; a shorter vector only sets the coefficients it holds.
  void set_coefs(const std::vector<double>& coef_arr) override {
    const int nbr = (coef_arr.size() < size_t(NC)) ? int(coef_arr.size()) : NC;
    for (int i = 0; i < nbr; ++i) {
      _coef[i] = float(coef_arr[i]);
    }
  }

  float process_sample(const float in[2]) override {
    float a = in[1];
    float b = in[0];
    for (int k = 0; k < NC; k += 2) {
      const float ta = (a - _y[k]) * _coef[k] + _x[k];
      _x[k] = a;
      _y[k] = ta;
      const float tb = (b - _y[k + 1]) * _coef[k + 1] + _x[k + 1];
      _x[k + 1] = b;
      _y[k + 1] = tb;
      a = ta;
      b = tb;
    }
    return 0.5f * (a + b);
  }

  void process_block(float out[], const float in[], long nbr_spl) override {
    for (long i = 0; i < nbr_spl; ++i) {
      const float pair[2] = {in[2 * i], in[2 * i + 1]};
      out[i] = process_sample(pair);
    }
  }

  void clear_buffers() override {
    for (int i = 0; i < NC; ++i) {
      _x[i] = 0.0f;
      _y[i] = 0.0f;
    }
  }

  bool check_denormal() const override {
    for (int i = 0; i < NC; ++i) {
      if (is_denormal_flt(_y[i])) {
        return false;
      }
    }
    return true;
  }

private:
  float _coef[NC] = {};
  float _x[NC] = {};
  float _y[NC] = {};
};

}  // namespace dsp
