#pragma once

#include "zolt/dsp/SplDataRetrievalInterface.h"
#include "zolt/dsp/rspl/InterpolatorInterface.h"
#include "zolt/math/FixedPoint.h"

#include <cstdint>

namespace zolt::dsp::rspl {

// Plays a sample at a variable rate with fixed-point positions: forwards or backwards, with an
// optional forward or back-and-forth loop, fades on start and stop, through an exchangeable
// interpolator. Source frames are pulled into the owner's scratch buffer in playback order
// (following loops and direction changes, silence outside the sample). Allocation-free; silence
// and fades go through the unaligned mixing table, which must be set up first.
//
// A voice that is inactive, not started, without interpolator or without a large enough scratch
// buffer renders silence.
class Voice {
public:
  enum LoopMode : int {
    LoopMode_NONE = 0,
    LoopMode_NORMAL,
    LoopMode_PING_PONG,
  };

  // Channel pointers of the scratch buffer are kept in the voice.
  static constexpr int MAX_NBR_CHN = 64;

  Voice() = default;
  virtual ~Voice() = default;

  void set_interpolator(InterpolatorInterface& interp);
  InterpolatorInterface* use_interpolator() const { return _interp_ptr; }
  void set_sample_freq(double fs, int ovrspl_l2);
  void set_fade_duration(double seconds) { _fade_duration = seconds; }

  // The scratch buffer: len floats, shared out among the channels. Refused (false, nothing
  // changes) when a channel's part would be shorter than the interpolator's impulse plus one.
  bool set_tmp_buf(float* buf, long len);

  // Makes the voice active on a sample of len frames. Refused (false, nothing changes) without
  // channels, with more than MAX_NBR_CHN, or when the scratch buffer is too short for them.
  bool activate(SplDataRetrievalInterface& src, std::int64_t len, int nbr_chn, double sample_freq);
  void deactivate() { _src_ptr = nullptr; }
  bool is_active() const { return _src_ptr != nullptr; }

  // start and len in frames, the loop end being start + len. A looped mode with a length of 0 or
  // less, or a loop outside the active sample, is refused (false, nothing changes).
  bool set_loop_info(LoopMode mode, std::int64_t start, std::int64_t len);
  // Source frames per output sample, and its change after every output sample.
  void set_rate(double rate, double rate_step);
  void set_direction(bool backward);
  bool is_running_backward() const { return _dir < 0; }
  void set_playback_pos(std::int64_t pos, std::uint32_t frac);
  void get_playback_pos(std::int64_t& pos, std::uint32_t& frac) const;
  static void conv_pos_flt_to_fix(std::int64_t& pos, std::uint32_t& frac, double pos_flt);

  void start(bool fade_in);
  void stop(bool fade_out);

  void process_block(float** dst, long nbr_spl);
  // When the position is past the sample's end in the running direction: clears frames pos to
  // nbr_spl - 1, sets pos to nbr_spl, marks the voice finishing, ends any fade and returns true.
  bool check_finished(float** dst, long& pos, long nbr_spl);

private:
  bool can_render() const;
  bool is_past_end() const;
  bool compute_next_stop(std::int64_t& stop, std::int64_t pos, int dir) const;
  void advance_cursor_pos(std::int64_t& pos, int& dir, std::int64_t n) const;
  long collect_source_spl(long dst_ofs, long len, int dir, std::int64_t pos, std::int64_t stop);
  void linearise_sample(long len);
  void compensate_pos_for_group_delay(int dir);
  void update_tmp_buf_info();
  long compute_fade_len() const;
  void add_to_pos(const math::FixedPoint& val);
  void clear_frames(float** dst, long beg, long end) const;

  InterpolatorInterface* _interp_ptr = nullptr;
  std::int64_t _imp_len = 1;
  math::FixedPoint _group_delay;
  SplDataRetrievalInterface* _src_ptr = nullptr;
  int _ovrspl_l2 = 0;
  double _sample_freq = 44100;
  double _fade_duration = 0.005;
  float* _tmp_buf_ptr = nullptr;
  std::int64_t _tmp_len = 0;
  std::int64_t _tmp_len_per_chn = -1;
  double _spl_sample_freq = 44100;
  std::int64_t _spl_len = 0;
  int _nbr_chn = 1;
  math::FixedPoint _rate{1, 0};
  math::FixedPoint _rate_step;
  LoopMode _loop_mode = LoopMode_NONE;
  std::int64_t _loop_beg = 0;
  std::int64_t _loop_end = 0;
  std::int64_t _pos_int = 0;
  std::uint32_t _pos_frac = 0;
  int _dir = 1;
  bool _started_flag = false;
  bool _finishing_flag = false;
  std::int64_t _fade_len_left = 0;
  float _fade_gain = 0;
  float _fade_step = 0;

  float* _tmp_chn_arr[MAX_NBR_CHN] = {};
};

}  // namespace zolt::dsp::rspl
