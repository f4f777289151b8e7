#pragma once
// Four-times interpolator: a two-times stage with NC2 coefficients from the input rate to
// twice that rate, then a two-times stage with NC4 coefficients from there to four times the
// input rate. The owner sets the coefficients through the two stages.

#include "dsp/Upsampler2x.h"

namespace dsp {

template <int NC4, int NC2>
class Upsampler4x {
public:
  Upsampler4x() = default;

  // From twice the input rate to four times.
  Upsampler2x<NC4>& use_stage_2x_4x() { return _stage_2x_4x; }
  // From the input rate to twice that rate.
  Upsampler2x<NC2>& use_stage_1x_2x() { return _stage_1x_2x; }

  // 4 * nbr_spl output samples from nbr_spl input samples; dst is not src. A count of 0 or
  // less touches nothing.
  void process_block(float* dst, const float* src, long nbr_spl) {
    for (long pos = 0; pos < nbr_spl; ++pos) {
      float a;
      float b;
      _stage_1x_2x.process_sample(a, b, src[pos]);
      float* const d = dst + pos * 4;
      _stage_2x_4x.process_sample(d[0], d[1], a);
      _stage_2x_4x.process_sample(d[2], d[3], b);
    }
  }

  void clear_buffers() {
    _stage_2x_4x.clear_buffers();
    _stage_1x_2x.clear_buffers();
  }

private:
  Upsampler2x<NC4> _stage_2x_4x;
  Upsampler2x<NC2> _stage_1x_2x;
};

}  // namespace dsp
