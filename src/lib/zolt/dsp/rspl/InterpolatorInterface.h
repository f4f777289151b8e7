#pragma once

#include "zolt/math/FixedPoint.h"

namespace zolt::dsp::rspl {

// Interpolator of a resampling voice: computes output frames from a run of source frames laid out
// in playback order.
class InterpolatorInterface {
public:
  virtual ~InterpolatorInterface() = default;

  void set_ovrspl_l2(int ovrspl_l2) { do_set_ovrspl_l2(ovrspl_l2); }
  // Source frames read per output frame.
  int get_impulse_len() const { return do_get_impulse_len(); }
  math::FixedPoint get_group_delay() const { return do_get_group_delay(); }
  void start(int nbr_chn) { do_start(nbr_chn); }

  // Writes output frames from dst[chn][pos_dest] on, reading src[chn][beg_src .. end_src - 1]
  // from position pos_src (which must leave room for one impulse), advancing by rate and the rate
  // by rate_step after each frame. Stops before a frame would read outside the source run or when
  // the output reaches end_dest. Returns the number of frames written (at least 1).
  long process_block(float* const* dst, const float* const* src, long pos_dest, math::FixedPoint pos_src,
                     long end_dest, long beg_src, long end_src, math::FixedPoint rate, math::FixedPoint rate_step) {
    return do_process_block(dst, src, pos_dest, pos_src, end_dest, beg_src, end_src, rate, rate_step);
  }

protected:
  virtual void do_set_ovrspl_l2(int ovrspl_l2) = 0;
  virtual int do_get_impulse_len() const = 0;
  virtual math::FixedPoint do_get_group_delay() const = 0;
  virtual void do_start(int nbr_chn) = 0;
  virtual long do_process_block(float* const* dst, const float* const* src, long pos_dest, math::FixedPoint pos_src,
                                long end_dest, long beg_src, long end_src, math::FixedPoint rate,
                                math::FixedPoint rate_step) = 0;
};

}  // namespace zolt::dsp::rspl
