/*
 * Plays one sample at a variable rate into the caller's channel buffers. After activate and start,
 * process_block repeats a round until the block is full: estimate the source frames needed, have
 * linearise_sample lay them out in playback order in the temporary buffer, interpolate, then
 * advance by what was written. The stored position is where the interpolator's window starts, not
 * the playback position, so the setters of position, direction and interpolator go through
 * compensate_pos_for_group_delay. Fades are applied to the rendered block, and a finished voice is
 * deactivated at its end.
 */
#include "zolt/dsp/rspl/Voice.h"

#include "zolt/dsp/BasicMixing.h"

#include <algorithm>
#include <cmath>

namespace zolt::dsp::rspl {

using math::FixedPoint;

namespace {

// Integer part of a fixed-point value as a 64-bit integer.
inline std::int64_t int_part(const FixedPoint& v) { return v.get_raw() >> 32; }

}  // namespace

void Voice::set_interpolator(InterpolatorInterface& interp) {
  _interp_ptr = &interp;
  interp.set_ovrspl_l2(_ovrspl_l2);
  if (is_active()) {
    // Keep the playback position where it is under the new group delay.
    compensate_pos_for_group_delay(-_dir);
  }
  // The correction above needs the old length and delay, the one below the new ones, so these
  // assignments must stay between them.
  _imp_len = interp.get_impulse_len();
  _group_delay = interp.get_group_delay();
  if (is_active()) {
    compensate_pos_for_group_delay(_dir);
    if (_started_flag) {
      interp.start(_nbr_chn);
    }
  }
}

void Voice::set_sample_freq(double fs, int ovrspl_l2) {
  _sample_freq = fs;
  _ovrspl_l2 = ovrspl_l2;
  if (_interp_ptr != nullptr) {
    _interp_ptr->set_ovrspl_l2(ovrspl_l2);
  }
}

bool Voice::set_tmp_buf(float* buf, long len) {
  // The buffer is divided evenly among the channels: two channels and an impulse length of 4 need
  // at least 10 values. The test uses the channel count and interpolator of this moment;
  // can_render tests again before rendering.
  if (buf == nullptr || len / _nbr_chn < _imp_len + 1) {
    return false;
  }
  _tmp_buf_ptr = buf;
  _tmp_len = len;
  update_tmp_buf_info();
  return true;
}

bool Voice::activate(SplDataRetrievalInterface& src, std::int64_t len, int nbr_chn, double sample_freq) {
  if (nbr_chn < 1 || nbr_chn > MAX_NBR_CHN) {
    return false;
  }
  _src_ptr = &src;
  _spl_len = len;
  _nbr_chn = nbr_chn;
  _spl_sample_freq = sample_freq;
  _loop_mode = LoopMode_NONE;
  _loop_beg = 0;
  _loop_end = 0;
  _pos_int = 0;
  _pos_frac = 0;
  _dir = 1;
  // Needs the position and direction set just above; with a length of 4 and a delay of 2, the
  // stored position starts at -1.
  compensate_pos_for_group_delay(_dir);
  _started_flag = false;
  _finishing_flag = false;
  _fade_len_left = 0;
  _fade_gain = 0;
  _fade_step = 0;
  update_tmp_buf_info();
  return true;
}

bool Voice::set_loop_info(LoopMode mode, std::int64_t start, std::int64_t len) {
  // Comparing start with _spl_len - len avoids the sum start + len, which could overflow for huge
  // arguments.
  if (mode != LoopMode_NONE && (len <= 0 || start < 0 || start > _spl_len - len)) {
    return false;
  }
  _loop_mode = mode;
  _loop_beg = start;
  _loop_end = start + len;
  return true;
}

void Voice::set_rate(double rate, double rate_step) {
  _rate.set_val(rate);
  _rate_step.set_val(rate_step);
}

void Voice::set_direction(bool backward) {
  // Taken back with the old direction, then applied with the new one, so the playback position
  // itself does not move.
  compensate_pos_for_group_delay(-_dir);
  _dir = backward ? -1 : 1;
  compensate_pos_for_group_delay(_dir);
}

void Voice::set_playback_pos(std::int64_t pos, std::uint32_t frac) {
  _pos_int = pos;
  _pos_frac = frac;
  compensate_pos_for_group_delay(_dir);
}

void Voice::get_playback_pos(std::int64_t& pos, std::uint32_t& frac) const {
  Voice& self = const_cast<Voice&>(*this);
  const std::int64_t keep_int = _pos_int;
  const std::uint32_t keep_frac = _pos_frac;
  // Works on the members themselves and restores them afterwards, so the stored position changes
  // for the duration of the call.
  self.compensate_pos_for_group_delay(-_dir);
  pos = _pos_int;
  frac = _pos_frac;
  self._pos_int = keep_int;
  self._pos_frac = keep_frac;
}

void Voice::conv_pos_flt_to_fix(std::int64_t& pos, std::uint32_t& frac, double pos_flt) {
  // Positions beyond +-2^62 frames (and NaN, taken as 0) are no sample positions; they are kept
  // inside the integer range.
  constexpr double lim = 4611686018427387904.0;  // 2^62
  if (!(pos_flt == pos_flt)) {
    pos_flt = 0;
  }
  pos_flt = std::clamp(pos_flt, -lim, lim);
  const double int_flt = std::floor(pos_flt);
  pos = std::int64_t(int_flt);
  const double f = (pos_flt - int_flt) * FixedPoint::FRAC_SCALE;
  // Rounding down keeps the fraction positive: -0.25 becomes position -1 and fraction 0.75. For a
  // tiny negative value the difference rounds to 1.0, which would not fit in 32 bits.
  frac = f >= FixedPoint::FRAC_SCALE ? 0xFFFFFFFFu : std::uint32_t(f);
}

void Voice::start(bool fade_in) {
  if (_interp_ptr != nullptr) {
    _interp_ptr->start(_nbr_chn);
  }
  if (fade_in) {
    _fade_gain = 0;
    _fade_len_left = compute_fade_len();
    _fade_step = (1 - _fade_gain) / float(_fade_len_left);
  } else {
    // Full level at once, so that a later stop can still fade out from it.
    _fade_gain = 1;
    _fade_len_left = 0;
  }
  _started_flag = true;
}

void Voice::stop(bool fade_out) {
  if (fade_out && _fade_gain != 0) {
    _fade_len_left = compute_fade_len();
    // Starts from the gain reached so far, so stopping during a fade-in makes no jump: from 0.4
    // over 100 samples the step is -0.004.
    _fade_step = (0 - _fade_gain) / float(_fade_len_left);
  } else {
    _fade_len_left = 0;
  }
  _finishing_flag = true;
}

void Voice::process_block(float** dst, long nbr_spl) {
  if (nbr_spl <= 0) {
    return;
  }
  if (!can_render()) {
    clear_frames(dst, 0, nbr_spl);
    return;
  }

  long done = 0;
  if (!check_finished(dst, done, nbr_spl)) {
    while (done < nbr_spl) {
      // Source frames needed for the rest of the block.
      const long e = nbr_spl - done;
      // The sum of e successive rates, e * rate + step * e * (e - 1) / 2. At a constant rate of
      // 1.5, 100 frames span 150 source frames, so an impulse length of 4 asks for 154.
      const FixedPoint span = (_rate + ((_rate_step * (e - 1)) >> 1)) * e;
      const std::int64_t want = _imp_len + int_part(FixedPoint(0, _pos_frac) + span);
      // can_render has made sure that the upper limit is not below the lower one, as std::clamp
      // requires. When the buffer is too short for the whole block, the loop takes more rounds.
      const long g = long(std::clamp(want, _imp_len, _tmp_len_per_chn));
      linearise_sample(g);

      // The buffer begins at the stored integer position, so only the fraction is passed on. At
      // least one frame is written, which keeps the loop moving.
      const long k = _interp_ptr->process_block(dst, _tmp_chn_arr, done, FixedPoint(0, _pos_frac), nbr_spl, 0, g,
                                                _rate, _rate_step);
      // Sums the k rates really used: three frames at 1.5 from fraction 0 give 4.5, which moves
      // the cursor by 4 and leaves 0.5. _rate may change only after this.
      const FixedPoint adv = _rate * k + _rate_step * (std::int64_t(k) * (k - 1) / 2) + FixedPoint(0, _pos_frac);
      _pos_frac = adv.get_frac_val();
      advance_cursor_pos(_pos_int, _dir, int_part(adv));
      _rate += _rate_step * k;
      done += k;
      if (check_finished(dst, done, nbr_spl)) {
        break;
      }
    }
  }

  if (_fade_len_left > 0) {
    const long m = long(std::min<std::int64_t>(_fade_len_left, nbr_spl));
    const float gain_end = _fade_gain + float(m) * _fade_step;
    for (int chn = 0; chn < _nbr_chn; ++chn) {
      BasicMixing::scale_1_vlr(dst[chn], m, _fade_gain, gain_end);
    }
    _fade_gain = gain_end;
    _fade_len_left -= m;
    // Frames after a completed fade-out are silenced; after a fade-in they keep full level.
    if (_finishing_flag && m < nbr_spl) {
      clear_frames(dst, m, nbr_spl);
    }
  }

  if (_finishing_flag && _fade_len_left == 0) {
    deactivate();
  }
}

bool Voice::check_finished(float** dst, long& pos, long nbr_spl) {
  if (!is_past_end()) {
    return false;
  }
  clear_frames(dst, pos, nbr_spl);
  // Moving pos to the end of the block ends the caller's loop, and the finishing flag makes
  // process_block deactivate the voice.
  pos = nbr_spl;
  _finishing_flag = true;
  _fade_len_left = 0;
  return true;
}

bool Voice::can_render() const {
  return is_active() && _started_flag && _interp_ptr != nullptr && _tmp_buf_ptr != nullptr &&
         _tmp_len_per_chn >= _imp_len + 1;
}

// Tests the window start, so frames whose window still overlaps the end of the sample are played
// out.
bool Voice::is_past_end() const { return _dir > 0 ? _pos_int >= _spl_len : _pos_int < 0; }

// Gives the first position not to be read in the given direction, and returns true when it is a
// loop boundary. A position already past the loop runs on to the end of the sample.
bool Voice::compute_next_stop(std::int64_t& stop, std::int64_t pos, int dir) const {
  const bool loop_flag = _loop_mode != LoopMode_NONE;
  if (dir > 0) {
    if (loop_flag && pos < _loop_end) {
      stop = _loop_end;
      return true;
    }
    stop = _spl_len;
    return false;
  }
  if (loop_flag && _loop_beg - 1 < pos) {
    stop = _loop_beg - 1;
    return true;
  }
  stop = -1;
  return false;
}

void Voice::advance_cursor_pos(std::int64_t& pos, int& dir, std::int64_t n) const {
  const std::int64_t new_pos = pos + n * dir;
  if (_loop_mode == LoopMode_NONE) {
    pos = new_pos;
    return;
  }
  const std::int64_t b = dir > 0 ? _loop_end : _loop_beg - 1;
  const std::int64_t b_entry = dir > 0 ? _loop_beg : _loop_end - 1;
  const bool crossed = dir > 0 ? (pos < b && new_pos >= b) : (pos > b && new_pos <= b);
  if (!crossed) {
    pos = new_pos;
    return;
  }
  const std::int64_t len = _loop_end - _loop_beg;
  const std::int64_t period = _loop_mode == LoopMode_NORMAL ? len : 2 * len;
  // The remainder keeps the sign of the direction. In a normal loop over frames 10 to 19, moving 5
  // on from 18 gives 23, a = 3 and position 13.
  const std::int64_t a = (new_pos - b) % period;
  if (_loop_mode == LoopMode_NORMAL) {
    pos = b_entry + a;
  } else if (dir * a < len) {
    // In ping-pong the end frame sounds twice: over frames 10 to 19, moving 5 on from 18 gives a =
    // 3 and position 16, now backwards.
    pos = dir > 0 ? _loop_end - 1 - a : _loop_beg - a;
    dir = -dir;
  } else {
    // An even number of turns keeps the direction: 15 on from 18 gives a = 13 and position 20 + 13
    // - 20 = 13.
    pos = 2 * b_entry + a - b;
  }
}

long Voice::collect_source_spl(long dst_ofs, long len, int dir, std::int64_t pos, std::int64_t stop) {
  float* chn_arr[MAX_NBR_CHN];
  long n;
  std::int64_t from;
  if (dir > 0) {
    n = long(std::min<std::int64_t>(len, stop - pos));
    from = pos;
  } else {
    n = long(std::min<std::int64_t>(len, pos - stop));
    // The lowest frame of the run; the reversed read then delivers the frames in playback order.
    from = pos - n + 1;
  }
  for (int chn = 0; chn < _nbr_chn; ++chn) {
    chn_arr[chn] = _tmp_chn_arr[chn] + dst_ofs;
  }
  _src_ptr->get_data(chn_arr, from, n, dir < 0);
  return n;
}

void Voice::linearise_sample(long len) {
  std::int64_t c = _pos_int;
  int d = _dir;
  long done = 0;
  if (c < 0 || c >= _spl_len) {
    // Silent frames before the sample is entered: 1 for position -1 going forward. Zero or less
    // means that playback is leaving the sample, so everything is silence.
    const std::int64_t z = d > 0 ? -c : c - (_spl_len - 1);
    if (z <= 0 || z >= len) {
      clear_frames(_tmp_chn_arr, 0, len);
      return;
    }
    clear_frames(_tmp_chn_arr, 0, long(z));
    done = long(z);
    c += d * z;
  }
  while (done < len) {
    std::int64_t stop = 0;
    const bool loop_flag = compute_next_stop(stop, c, d);
    done += collect_source_spl(done, len - done, d, c, stop);
    if (done >= len) {
      break;
    }
    if (!loop_flag) {
      clear_frames(_tmp_chn_arr, done, len);
      break;
    }
    if (_loop_mode == LoopMode_PING_PONG) {
      d = -d;
    }
    // Uses the direction after a turn, so a ping-pong loop reads its end frame again, in step with
    // advance_cursor_pos.
    c = d > 0 ? _loop_beg : _loop_end - 1;
  }
}

void Voice::compensate_pos_for_group_delay(int dir) {
  // Stored position = playback position - dir * ((impulse length - 1) - group delay), so that the
  // interpolator's window starts at the stored integer position.
  const FixedPoint ofs = FixedPoint(std::int32_t(_imp_len - 1), 0) - _group_delay;
  add_to_pos(dir > 0 ? -ofs : ofs);
}

void Voice::update_tmp_buf_info() {
  if (_tmp_buf_ptr == nullptr) {
    // A negative length makes can_render refuse until a buffer is set.
    _tmp_len_per_chn = -1;
    return;
  }
  _tmp_len_per_chn = _tmp_len / _nbr_chn;
  for (int chn = 0; chn < _nbr_chn; ++chn) {
    _tmp_chn_arr[chn] = _tmp_buf_ptr + chn * _tmp_len_per_chn;
  }
}

long Voice::compute_fade_len() const {
  const double n = std::rint(_fade_duration * _sample_freq);
  // Also keeps a NaN or a negative duration to one sample.
  if (!(n >= 1)) {
    return 1;
  }
  return n < 1e15 ? long(n) : long(1e15);
}

void Voice::add_to_pos(const FixedPoint& val) {
  // Adding in 64 bits keeps the carry for the integer part: 0.75 + 0.5 leaves 0.25 and carries 1.
  const std::uint64_t f = std::uint64_t(_pos_frac) + val.get_frac_val();
  _pos_frac = std::uint32_t(f);
  _pos_int += std::int64_t(val.get_int_val()) + std::int64_t(f >> 32);
}

void Voice::clear_frames(float** dst, long beg, long end) const {
  if (end <= beg) {
    return;
  }
  for (int chn = 0; chn < _nbr_chn; ++chn) {
    BasicMixing::clear(dst[chn] + beg, end - beg);
  }
}

}  // namespace zolt::dsp::rspl
