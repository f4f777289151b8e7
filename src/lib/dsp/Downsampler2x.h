#pragma once
// Two-times decimator: polyphase half-band IIR low-pass made of first-order all-pass sections.
// Even sections form the chain of the later input sample, odd sections the chain of the
// earlier one; the output is the average of both chains. With an odd coefficient count the
// later sample's chain has one section more (three coefficients: in[1] through c0 then c2,
// in[0] through c1).

#include "dsp/Downsampler2xInterface.h"
#include "dsp/FloatBits.h"

namespace dsp {

template <int NC>
class Downsampler2x : public Downsampler2xInterface {
  static_assert(NC > 0, "the decimator needs at least one coefficient");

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

  float process_sample(const float in[2]) override { return step(in, _coef, _x, _y); }

  // Four outputs per loop turn after a lead-in of up to three, on local copies of the
  // memories; the result is that of process_sample, pair by pair. A count of 0 or less
  // touches nothing.
  void process_block(float out[], const float in[], long nbr_spl) override {
    if (nbr_spl <= 0) {
      return;
    }
    float coef[NC];
    float x[NC];
    float y[NC];
    for (int k = 0; k < NC; ++k) {
      coef[k] = _coef[k];
      x[k] = _x[k];
      y[k] = _y[k];
    }
    long pos = 0;
    const long lead_in = nbr_spl & 3;
    for (; pos < lead_in; ++pos) {
      out[pos] = step(in + 2 * pos, coef, x, y);
    }
    for (; pos < nbr_spl; pos += 4) {
      out[pos] = step(in + 2 * pos, coef, x, y);
      out[pos + 1] = step(in + 2 * pos + 2, coef, x, y);
      out[pos + 2] = step(in + 2 * pos + 4, coef, x, y);
      out[pos + 3] = step(in + 2 * pos + 6, coef, x, y);
    }
    for (int k = 0; k < NC; ++k) {
      _x[k] = x[k];
      _y[k] = y[k];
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
  // Reads in[0] and in[1] before anything is written, so out may alias in.
  static inline float step(const float in[2], const float coef[NC], float x[NC], float y[NC]) {
    float a = in[1];
    float b = in[0];
    for (int k = 0; k < NC; k += 2) {
      const float ta = (a - y[k]) * coef[k] + x[k];
      x[k] = a;
      y[k] = ta;
      a = ta;
      if (k + 1 < NC) {
        const float tb = (b - y[k + 1]) * coef[k + 1] + x[k + 1];
        x[k + 1] = b;
        y[k + 1] = tb;
        b = tb;
      }
    }
    return 0.5f * (a + b);
  }

  float _coef[NC] = {};
  float _x[NC] = {};
  float _y[NC] = {};
};

}  // namespace dsp
