#pragma once
// Helpers shared by the two synced sample oscillators: 32.32 conversions, the master period and
// the sync state with its block loop.

#include "dsp/OscSample.h"

#include <cmath>
#include <cstdint>

namespace dsp {
namespace osc_sync_detail {

constexpr std::int64_t ONE = std::int64_t(1) << 32;

// Upper part plus lower part * 2^-32, as a float.
inline float fix_to_float(std::int64_t v) {
  return float(std::int32_t(v >> 32)) + float(std::uint32_t(v)) * (1.0f / 4294967296.0f);
}

inline double fix_to_double(std::int64_t v) {
  return double(std::int32_t(v >> 32)) + double(std::uint32_t(v)) * (1.0 / 4294967296.0);
}

// Integer part floor(x), fraction trunc((x - floor(x)) * 2^32). The floor is the truncation,
// one less where that lies above x: the integer converts back exactly, and the baseline
// instruction set has no rounding of its own.
inline std::int64_t double_to_fix(double x) {
  std::int64_t hi = std::int64_t(x);
  if (double(hi) > x) {
    --hi;
  }
  const double fl = double(hi);
  const std::uint32_t lo = std::uint32_t((x - fl) * 4294967296.0);
  return std::int64_t(std::uint64_t(hi) << 32) + std::int64_t(lo);
}

// Master period in output samples (32.32) for the distance d = reference pitch - master pitch:
// 2^(d / 65536 + 1) samples, half a sample at the least. A master more than two octaves above
// the reference, where the shift would wrap into a zero or negative period, gets one sample,
// so every cycle advances the render.
inline std::int64_t master_period(int ref_pitch, int master_pitch) {
  const std::int64_t d = std::int64_t(ref_pitch) - std::int64_t(master_pitch);
  const std::int64_t mant = std::int64_t(osc_sample_exp2_mant(std::uint32_t(d) & 0xFFFFu));
  const std::int64_t shift = (d >> 16) + 2;
  std::int64_t period;
  if (shift < 0) {
    period = ONE;
  } else if (shift > 29) {
    period = std::int64_t(1) << 61;  // about 2^29 samples: never reached in practice
  } else {
    period = mant << shift;
  }
  return period;
}

// Wraps the integer part of a 32.32 position into 0 .. len - 1, keeping the fraction.
inline std::int64_t wrap_into(std::int64_t pos, std::int64_t len) {
  if (len <= 0) {
    return pos;
  }
  std::int64_t i = pos >> 32;
  if (i < 0) {
    i = len + (i % len);
  } else if (i >= len) {
    i = i % len;
  } else {
    return pos;
  }
  return std::int64_t(std::uint64_t(i) << 32) + std::int64_t(std::uint32_t(pos));
}

// A head reads from one sample before to two after the integer part of its position; the
// guards of its table cover those reads for every position from 0 to the table's length plus
// the reach below. The synced heads render in runs that never cover more than the reach, each
// started from inside the table when it would otherwise read past the guards.
template <class OSC>
struct HeadGuard {
  typedef typename OSC::SampleDataType::Param Param;
  static constexpr std::int64_t BEFORE = Param::GUARD_BEFORE;
  static constexpr std::int64_t AFTER = Param::GUARD_AFTER;
  static constexpr std::int64_t REACH = ((BEFORE < AFTER ? BEFORE : AFTER) - 4) * ONE;

  // Whether reads around the integer positions first .. last stay in a table of len samples.
  static bool is_inside(std::int64_t first, std::int64_t last, std::int64_t len) {
    return first - 1 >= -BEFORE && last + 2 <= len - 1 + AFTER;
  }

  // The samples, at most max_len and at least 1, that the head may render in one run.
  static long run_len(const OSC& osc, long max_len) {
    const std::int64_t step = (osc.get_step() < 0) ? -osc.get_step() : osc.get_step();
    if (step == 0) {
      return max_len;
    }
    const std::int64_t n = 1 + REACH / step;
    return (n < max_len) ? long(n) : max_len;
  }

  // Before a run of n samples (n from run_len): wraps the head's position into its table when
  // the run would read past the guards. The guards continue the sample, so nothing changes
  // that was read inside them. len: the length of the head's current table, get_cur_len(),
  // for an owner that runs several runs at one level.
  static void keep_inside(OSC& osc, long n) { keep_inside(osc, n, osc.get_cur_len()); }
  static void keep_inside(OSC& osc, long n, std::int64_t len) {
    if (len <= 0) {
      return;
    }
    const std::int64_t pos = osc.get_pos();
    const std::int64_t first = pos >> 32;
    const std::int64_t span = std::int64_t(n - 1) * osc.get_step();
    const std::int64_t last = first + ((std::int64_t(std::uint32_t(pos)) + span) >> 32);
    if (!is_inside((first < last) ? first : last, (first < last) ? last : first, len)) {
      osc.set_pos(wrap_into(pos, len));
    }
  }

  // A position to read the head's table at: pos itself, or pos wrapped into the table when a
  // read there would leave the guards.
  static std::int64_t read_pos(const OSC& osc, std::int64_t pos) {
    const std::int64_t len = osc.get_cur_len();
    const std::int64_t i = pos >> 32;
    return (len <= 0 || is_inside(i, i, len)) ? pos : wrap_into(pos, len);
  }
};

// The state both synced oscillators keep beside their heads: pitches, the 32.32 sync
// parameters the owner writes, the countdown to the next master cycle and its period.
class SyncState {
public:
  void set_ref_pitch(int pitch) { _ref_pitch = pitch; }
  int get_ref_pitch() const { return _ref_pitch; }
  void set_master_pitch(int pitch) { _master_pitch = pitch; }
  int get_master_pitch() const { return _master_pitch; }

  void set_step_copy(std::int64_t step) {
    _step_copy = step;
    _step_copy_flt = fix_to_float(step);
  }
  std::int64_t get_step_copy() const { return _step_copy; }
  void set_sync_pos(std::int64_t pos) { _sync_pos = pos; }
  std::int64_t get_sync_pos() const { return _sync_pos; }
  void set_sync_pos_lvl(std::int64_t pos) { _sync_pos_lvl = pos; }
  std::int64_t get_sync_pos_lvl() const { return _sync_pos_lvl; }
  void set_sync_speed(std::int64_t spd) { _sync_speed = spd; }
  std::int64_t get_sync_speed() const { return _sync_speed; }
  void set_sync_speed_lvl(std::int64_t spd) { _sync_speed_lvl = spd; }
  std::int64_t get_sync_speed_lvl() const { return _sync_speed_lvl; }
  void set_countdown(std::int64_t cd) { _countdown = cd; }
  std::int64_t get_countdown() const { return _countdown; }
  std::int64_t get_period() const { return _period; }

protected:
  explicit SyncState(std::int64_t period) : _period(period) {}

  // At a cycle: the countdown (the cycle's place, 0 or just below, in output samples) times the
  // slave step, the head's distance from the cycle in samples of the level, as a double. The
  // step as a float is kept beside the step, converted when it is set.
  double cycle_offset() const { return double(fix_to_float(_countdown)) * double(_step_copy_flt); }

  // Cuts the block at the master cycles: render(offset, count) renders the samples up to the
  // next cycle and returns the length the level's sync position wraps into; sync_event() runs
  // at each cycle and pushes the countdown one period on.
  template <class R, class E>
  void run_block(long nbr_spl, R render, E sync_event) {
    if (_period <= 0) {
      _period = ONE;  // a period never set: one sample, so the loop always advances
    }
    long done = 0;
    while (done < nbr_spl) {
      const std::int64_t whole = (_countdown + ONE - 1) >> 32;
      const long k = (whole < nbr_spl - done) ? long(whole) : nbr_spl - done;
      if (k > 0) {
        const std::int64_t len = render(done, k);
        done += k;
        _countdown -= std::int64_t(k) << 32;
        // Wrapped per chunk, so restarts always land inside the sample.
        _sync_pos_lvl = wrap_into(_sync_pos_lvl + std::int64_t(k) * _sync_speed_lvl, len);
      }
      if (_countdown <= 0) {
        sync_event();
      }
    }
    _sync_pos += std::int64_t(nbr_spl) * _sync_speed;
  }

  int _ref_pitch = 0;
  int _master_pitch = 0;
  std::int64_t _countdown = 0;
  std::int64_t _period;
  std::int64_t _step_copy = 0;
  float _step_copy_flt = 0;
  std::int64_t _sync_pos = 0;
  std::int64_t _sync_pos_lvl = 0;
  std::int64_t _sync_speed = 0;
  std::int64_t _sync_speed_lvl = 0;
};

}  // namespace osc_sync_detail
}  // namespace dsp
