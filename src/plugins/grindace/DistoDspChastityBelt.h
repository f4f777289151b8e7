#pragma once
// "Chastity Belt": a waveshaper of the float representation within each octave. The mantissa of
// the driven input is reshaped (a < 0.5: a ramp of slope 4a - 1 within the octave; a >= 0.5: an
// S-curve around the octave's middle), the sign and octave are kept, and the tanh table follows.
// At a = 0.5 the mantissa stays as it is: the tanh table alone.

#include "grindace/DistoDspLinStageBase.h"
#include "grindace/WshpTable.h"

#include <bit>
#include <cmath>
#include <cstdint>

class DistoDspChastityBelt : public DistoDspLinStageBase<DistoDspChastityBelt> {
public:
  class WaveshaperFnc {
  public:
    double operator()(double x) const { return std::tanh(x); }
  };
  using Table = WshpTableAsym<-8, 8, WaveshaperFnc>;

  DistoDspChastityBelt() { Table::init_coef(); }

  float transfer(float x) const {
    const std::uint32_t bits = std::bit_cast<std::uint32_t>(x);
    const float m = float(bits & 0x007FFFFFu);
    const float oct = std::bit_cast<float>(bits & 0xFF800000u);
    float s;
    if (_param < 0.5f) {
      s = 1 + m * (1.0f / 8388608) * _k;
    } else {
      const float f = (m - 4194304.0f) * (1.0f / 4194304);
      s = (f * f * _k + 0.5f - _k) * f + 1.5f;
    }
    return Table::eval(s * oct);
  }

protected:
  void do_set_sample_freq(float fs) override { _sample_freq = fs; }
  void do_clear_buffers() override {}
  void do_set_additional_parameter(float param) override {
    _param = param;
    _k = (param < 0.5f) ? 4 * param - 1 : 4 * param - 2;
  }

private:
  float _sample_freq = 44100;
  float _param = 0;
  float _k = 0;
};
