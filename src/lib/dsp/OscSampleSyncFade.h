#pragma once
// Sample oscillator synced to a master oscillator by cross-fading two heads: at each master
// cycle the inactive head restarts at the sync position and fades in over one master period
// while the other fades out. No output lag.
//
// Units as in OscSampleSync; gains and the fade increment have 14 fractional bits.

#include "dsp/OscSampleSyncCommon.h"

#include <cstdint>

namespace dsp {

template <class OSC>
class OscSampleSyncFade : public osc_sync_detail::SyncState {
public:
  typedef OSC OscType;
  typedef typename OSC::SampleDataType SampleDataType;
  static constexpr int SCRATCH_LEN = 256;
  static constexpr std::int32_t GAIN_ONE = 16384;

  OscSampleSyncFade() : SyncState(std::int64_t(10000) << 32) {}

  OSC& use_osc(int head) { return _osc_arr[head]; }
  const OSC& use_osc(int head) const { return _osc_arr[head]; }
  int get_active() const { return _active; }

  void set_level_len(std::int64_t len) { _level_len = len; }
  std::int64_t get_level_len() const { return _level_len; }

  std::int32_t get_gain(int head) const { return _gain_arr[head]; }
  std::int32_t get_fade_inc() const { return _fade_inc; }

  // Recomputes the period and the fade increment and rescales the countdown to the new period.
  // The owner calls it only when the master pitch actually changed.
  void update_master_pitch() {
    using namespace osc_sync_detail;
    const float p_old = fix_to_float(_period);
    _period = master_period(_ref_pitch, _master_pitch);
    const float p_new = fix_to_float(_period);
    _fade_inc = std::int32_t(float(GAIN_ONE) / p_new);
    const double cd = fix_to_double(_countdown) * double(p_new / p_old);
    _countdown = double_to_fix(cd);
  }

  // Both gains 0 and a cycle at once.
  void clear_buffers() {
    _gain_arr[0] = 0;
    _gain_arr[1] = 0;
    _countdown = 0;
  }

  // Wraps the inactive head's position back into the sample once it ran well outside it.
  void wrap_osc_pos() {
    OSC& osc = _osc_arr[1 - _active];
    const std::int64_t len = _level_len;
    if (len <= 0) {
      return;
    }
    std::int64_t i = osc.get_pos() >> 32;
    if (i <= -266) {
      i %= len;
      if (i < 0) {
        i += len;
      }
    } else if (i >= len + 266) {
      i %= len;
    } else {
      return;
    }
    osc.set_pos(std::int64_t(std::uint64_t(i) << 32) + std::int64_t(std::uint32_t(osc.get_pos())));
  }

  void process_block(std::int32_t out[], long nbr_spl);

private:
  void sync_event();

  OSC _osc_arr[2];
  int _active = 0;
  std::int64_t _level_len = 0;
  std::int32_t _scratch[SCRATCH_LEN] = {};
  std::int32_t _gain_arr[2] = {0, 0};
  std::int32_t _fade_inc = 0;
};

template <class OSC>
void OscSampleSyncFade<OSC>::sync_event() {
  using namespace osc_sync_detail;
  _active = 1 - _active;
  const double x = cycle_offset();
  _gain_arr[_active] = std::int32_t(float(-x) * float(_fade_inc));
  _gain_arr[1 - _active] = GAIN_ONE - _gain_arr[_active];
  _osc_arr[_active].set_pos(_sync_pos_lvl - double_to_fix(x));
  _countdown += _period;
}

template <class OSC>
void OscSampleSyncFade<OSC>::process_block(std::int32_t out[], long nbr_spl) {
  run_block(
      nbr_spl,
      [this, out](long ofs, long k) {
        std::int32_t g_a = _gain_arr[_active];
        std::int32_t g_i = _gain_arr[1 - _active];
        OSC& osc_a = _osc_arr[_active];
        OSC& osc_i = _osc_arr[1 - _active];
        for (long c = 0; c < k;) {
          typedef osc_sync_detail::HeadGuard<OSC> Guard;
          const long n = (k - c < SCRATCH_LEN) ? k - c : SCRATCH_LEN;
          const long m = Guard::run_len(osc_i, Guard::run_len(osc_a, n));
          Guard::keep_inside(osc_a, m);
          Guard::keep_inside(osc_i, m);
          std::int32_t* o = out + ofs + c;
          osc_a.process_block(o, m);
          osc_i.process_block(_scratch, m);
          for (long j = 0; j < m; ++j) {
            o[j] = std::int32_t((std::int64_t(g_a) * o[j]) >> 14) +
                   std::int32_t((std::int64_t(g_i) * _scratch[j]) >> 14);
            g_a += _fade_inc;
            g_i -= _fade_inc;
          }
          c += m;
        }
        _gain_arr[_active] = g_a;
        _gain_arr[1 - _active] = g_i;
        return _level_len;
      },
      [this] { sync_event(); });
}

}  // namespace dsp
