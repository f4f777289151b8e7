#pragma once
// One channel taken to four times its rate and back, through two half-band stages each way
// (polyphase IIR, 69 coefficients; transition 0.01 at the base rate's stage, 0.2 at the other),
// with no compensation of their delay. The distortion stages that run at the 4x rate (a band's,
// and the pre-distortion with "High Quality" on) use one per channel. A block of at most 256
// base-rate samples.

#include <vector>

#include "dsp/Downsampler2x.h"
#include "dsp/PolyphaseIir2Designer.h"
#include "dsp/Upsampler4x.h"

class Resampler4x {
public:
  static constexpr long MAX_BLOCK = 256;

  // Not on the audio thread: the design allocates.
  void init() {
    std::vector<double> coef_a;
    std::vector<double> coef_b;
    dsp::PolyphaseIir2Designer::compute_coefs(coef_a, 69, 0.2);
    dsp::PolyphaseIir2Designer::compute_coefs(coef_b, 69, 0.01);
    _up.use_stage_2x_4x().set_coefs(coef_a);
    _up.use_stage_1x_2x().set_coefs(coef_b);
    _down_4x_2x.set_coefs(coef_a);
    _down_2x_1x.set_coefs(coef_b);
  }
  // dst_4x gets 4 n samples.
  void upsample(float* dst_4x, const float* src, long nbr_spl) { _up.process_block(dst_4x, src, nbr_spl); }
  // dst gets n samples of the 4 n in src_4x.
  void downsample(float* dst, const float* src_4x, long nbr_spl) {
    _down_4x_2x.process_block(_buf_2x, src_4x, nbr_spl * 2);
    _down_2x_1x.process_block(dst, _buf_2x, nbr_spl);
  }
  void clear_buffers() {
    _up.clear_buffers();
    _down_4x_2x.clear_buffers();
    _down_2x_1x.clear_buffers();
  }

private:
  dsp::Upsampler4x<3, 8> _up;
  dsp::Downsampler2x<3> _down_4x_2x;
  dsp::Downsampler2x<8> _down_2x_1x;
  alignas(16) float _buf_2x[2 * MAX_BLOCK] = {};
};
