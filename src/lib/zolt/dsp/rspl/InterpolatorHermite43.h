/*
 * Declares a cubic interpolator whose output lies between the second and third of the four source
 * frames read.
 */
#pragma once

#include "zolt/dsp/rspl/InterpolatorInterface.h"

namespace zolt::dsp::rspl {

// Four-point, third-order Hermite interpolation.
class InterpolatorHermite43 : public InterpolatorInterface {
public:
  static constexpr int IMPULSE_LEN = 4;

protected:
  void do_set_ovrspl_l2(int ovrspl_l2) override;
  int do_get_impulse_len() const override { return IMPULSE_LEN; }
  // With a length of 4, this delay puts the window start (4 - 1) - 2 = 1 frame before the playback
  // position in playback order.
  math::FixedPoint do_get_group_delay() const override { return math::FixedPoint(2, 0); }
  void do_start(int nbr_chn) override { _nbr_chn = nbr_chn; }
  long do_process_block(float* const* dst, const float* const* src, long pos_dest, math::FixedPoint pos_src,
                        long end_dest, long beg_src, long end_src, math::FixedPoint rate,
                        math::FixedPoint rate_step) override;

private:
  int _nbr_chn = 1;
};

}  // namespace zolt::dsp::rspl
