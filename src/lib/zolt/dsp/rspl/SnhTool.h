#pragma once

#include "zolt/math/FixedPoint.h"

#include <cstdint>

namespace zolt::dsp::rspl {

// Lowers the effective sample rate of an oversampled stream by a power of two that follows the
// playback rate: each value is held for `ratio` samples, ratio being the largest power of two, up
// to 2^oversampling, that still keeps pace with the rate. A change of ratio cross-fades over
// TRANS_LEN samples between the holds at the smaller and at the larger ratio. Works in place,
// allocation-free.
class SnhTool {
public:
  static constexpr int MAX_NBR_CHN = 32;
  static constexpr int MAX_OVRSPL = 30;
  static constexpr int TRANS_LEN = 256;

  SnhTool() = default;
  virtual ~SnhTool() = default;

  // Channel count, brought into 1 to MAX_NBR_CHN.
  void set_nbr_chn(int nbr_chn);
  // Largest exponent of two of the ratio (0 disables holding), brought into 0 to MAX_OVRSPL.
  void set_ovrspl(int ovrspl);
  void clear_buffers();

  void process_data(float* const* data, long nbr_spl, const math::FixedPoint& rate,
                    const math::FixedPoint& rate_step);
  void process_data_steady_state(float* const* data, long beg, long end);
  void process_data_interpolate(float* const* data, long beg, long end);
  void process_data_steady_state_naive(float* const* data, long beg, long end);
  // Starts at position 0 of a hold period.
  void process_data_steady_state_block(float* const* data, long beg, long end);
  void process_data_interpolate_naive(float* const* data, long beg, long end);
  // Starts at position 0 of a long period (period count 0 too).
  void process_data_interpolate_block(float* const* data, long beg, long end);

  // Ratio wanted for a block: from the rate at its start when the rate falls, at its end otherwise.
  void compute_snh_data(int& ratio, int& pos, long nbr_spl, const math::FixedPoint& rate,
                        const math::FixedPoint& rate_step) const;
  // Moves a read position to the end of the current hold period and turns the per-sample rate into
  // a per-period rate.
  static void adjust_rate_param(long& pos, math::FixedPoint& pos_frac, math::FixedPoint& rate,
                                math::FixedPoint& rate_step, int ratio, int pos_in_period);

  int get_ratio() const { return _ratio; }
  bool is_transition_running() const { return _trans_left > 0; }

private:
  struct ChnHold {
    float _fast = 0;  // value held at the current ratio
    float _slow = 0;  // value held at the larger ratio during a transition
  };

  int compute_wanted_ratio(const math::FixedPoint& rate) const;
  void start_transition(int ratio_new);
  void end_transition_if_done(long nbr_spl);

  ChnHold _hold_arr[MAX_NBR_CHN];
  int _nbr_chn = 1;
  int _ovrspl = 0;
  int _ratio = 1;
  int _pos = 0;
  float _fade = 0;
  float _fade_step = 0;
  std::int64_t _trans_left = 0;
  int _period_count = 0;
  int _ratio_of_ratios = 1;
};

}  // namespace zolt::dsp::rspl
