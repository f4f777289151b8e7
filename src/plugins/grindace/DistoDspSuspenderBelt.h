#pragma once
// "Suspender Belt": the tanh table, then a root-like fold on the float's bit pattern: the
// exponent is halved about the bias (sign and mantissa bits kept, a carry into the mantissa for
// odd exponents). Exactly sign(y) sqrt|y| at even powers of two, coarser between; the table's
// limits fold to +-1.4999995, magnitudes below 2^-125 to 0.

#include "grindace/DistoDspLinStageBase.h"
#include "grindace/WshpTable.h"

#include <bit>
#include <cmath>
#include <cstdint>

class DistoDspSuspenderBelt : public DistoDspLinStageBase<DistoDspSuspenderBelt> {
public:
  class WaveshaperFnc {
  public:
    double operator()(double x) const { return std::tanh(x); }
  };
  using Table = WshpTableAsym<-8, 8, WaveshaperFnc>;

  DistoDspSuspenderBelt() { Table::init_coef(); }

  float transfer(float v) const { return fold(Table::eval(v)); }

  static float fold(float y) {
    const std::uint32_t b = std::bit_cast<std::uint32_t>(y);
    const std::uint32_t e = b & 0x7F800000u;
    if (e <= 0x00800000u) {
      return 0;
    }
    return std::bit_cast<float>(b - e + (e >> 1) + 0x1FC00000u);
  }

protected:
  void do_set_sample_freq(float fs) override { _sample_freq = fs; }
  void do_clear_buffers() override {}
  // Offered to the editor; the transfer has no use for it.
  void do_set_additional_parameter(float param) override { _param = param; }

private:
  float _sample_freq = 44100;
  float _param = 0;
};
