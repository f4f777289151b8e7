/*
 * Scales a band's mono work by a left and a right level and writes or adds it to the output buses.
 * A parameter change only raises _update_flag; check_fade takes it when no ramp is running,
 * computes the new levels and starts a ramp from the old ones. The block methods then split their
 * frames between ramp and steady stretches, with _pos counting frames since the tick. Band 0 must
 * run before the others, since it overwrites what the buses held.
 */
#include "BandStereoLevelUnit.h"

#include <xmmintrin.h>

#include "BandsPathStage.h"
#include "fb_lib/ParamVoiceLevel.h"

const double BandStereoLevelUnit::_default_gain_arr[4] = {1.0, 1.0, 1.0, 1.0};
const double BandStereoLevelUnit::_default_pan_arr[4] = {-0.4, 0.4, 0.0, 0.0};

BandStereoLevelUnit::BandStereoLevelUnit() {
  _gain_param.set_target(*this);
  _pan_param.set_target(*this);
  _gain_param.set_val(1);
  // Lowers the flag in case set_val above raised it; clear_buffers later computes the levels by
  // force.
  _update_flag.store(false, std::memory_order_relaxed);
}

int BandStereoLevelUnit::init(rezi::PluginInternal& plugin, BusArr& bus_arr,
                              BandsPathStage& path, rezi::ModChannel& channel, int band) {
  auto* gain = new fb_lib::ParamVoiceGain;
  FbtParamSPtr gain_sptr(gain);
  auto* pan = new fb_lib::ParamVoicePan;
  FbtParamSPtr pan_sptr(pan);
  gain->init(_default_gain_arr[band], 5, band);
  pan->init(_default_pan_arr[band], 5, band);
  _gain_param.bind(gain_sptr, plugin, 0, channel, 0.1f);
  _pan_param.bind(pan_sptr, plugin, 100, channel, 0.1f);
  return init(bus_arr, path, band);
}

int BandStereoLevelUnit::init(BusArr& bus_arr, BandsPathStage& path, int band) {
  _band = band;
  _bus_arr_ptr = &bus_arr;
  _path_ptr = &path;
  // Band 0 replaces the output, which therefore needs no clearing beforehand.
  _mix_flag = (band != 0);
  return 0;
}

void BandStereoLevelUnit::set_gain_val(float g) { _gain_param.set_val(g); }

void BandStereoLevelUnit::set_pan_val(float p) { _pan_param.set_val(p); }

void BandStereoLevelUnit::set_sample_freq(float fs) {
  _gain_param.set_sample_freq(fs);
  _pan_param.set_sample_freq(fs);
}

void BandStereoLevelUnit::set_default_state() {
  // _band indexes four-entry tables and is -1 until init, so init must have run with a band from 0
  // to 3.
  _gain_param.set_default_state(_default_gain_arr[_band]);
  _pan_param.set_default_state(_default_pan_arr[_band]);
}

void BandStereoLevelUnit::update_time() {
  _gain_param.update_time();
  _pan_param.update_time();
  _update_flag.store(true, std::memory_order_release);
}

void BandStereoLevelUnit::clear_buffers() {
  _gain_param.clear_buffers();
  _pan_param.clear_buffers();
  _fade_remain = 0;
  update_params(true);
  // The band starts at its level: after a clear there is nothing to fade in from.
  save_params();
  // update_params has just computed a step from the levels before the clear, which no longer
  // applies.
  _step = {0, 0};
}

bool BandStereoLevelUnit::tick_params(long len) {
  bool woken = _gain_param.tick_woken(len);
  woken |= _pan_param.tick_woken(len);
  return woken;
}

void BandStereoLevelUnit::tick_state(long /*len*/) { _pos = 0; }

void BandStereoLevelUnit::set_wake(rezi::ParamWake& wake) {
  _gain_param.set_wake(wake);
  _pan_param.set_wake(wake);
}

void BandStereoLevelUnit::update_params(bool force) {
  // The exchange stands first so that a forced update also consumes a pending flag. Its acquire
  // pairs with the release stores in notify and update_time.
  if (!(_update_flag.exchange(false, std::memory_order_acquire) || force)) {
    return;
  }
  _pan = float(_pan_param.get_val());
  _gain = float(_gain_param.get_val());
  // With gain 1 and pan -0.4 this gives 1.4 left and 0.6 right; at the centre both sides get the
  // full gain, and at either end one side is silent and the other doubled.
  _level = {(1 - _pan) * _gain, (1 + _pan) * _gain};
  // 0.00390625 is 1/256, the change per frame over FADE_LEN; the two must be altered together.
  _step = {(_level._l - _prev_level._l) * 0.00390625f, (_level._r - _prev_level._r) * 0.00390625f};
}

void BandStereoLevelUnit::save_params() {
  _prev_gain = _gain;
  _prev_pan = _pan;
  _prev_level = _level;
}

void BandStereoLevelUnit::init_fade() {
  // The two levels add up to twice the gain, so a gain change shows here too, and this one test
  // also serves the mono path.
  if (_level._l != _prev_level._l || _level._r != _prev_level._r) {
    _fade_remain = FADE_LEN;
  }
}

// While a ramp runs, a new change stays in the flag and is taken when the ramp ends. The old
// levels are saved before the update, because the step is computed from them.
void BandStereoLevelUnit::check_fade() {
  if (_fade_remain == 0) {
    save_params();
    update_params(false);
    init_fade();
  }
}

void BandStereoLevelUnit::process_block_stereo(long len, const float* block) {
  // src: the block's next frame, as _pos moves on.
  const float* src =
      (block != nullptr) ? block : &(*_bus_arr_ptr)[_path_ptr->use_band_connection(_band)._work][_pos];
  float* dst_l = &(*_bus_arr_ptr)[0][0];
  float* dst_r = &(*_bus_arr_ptr)[1][0];
  long rem = len;
  while (rem > 0) {
    // Checked again after each stretch: when a ramp ends inside the block, the rest runs at the
    // exact target level or starts the next ramp.
    check_fade();
    if (_fade_remain == 0) {
      process_block_stereo_cv(dst_l + _pos, dst_r + _pos, src, rem, _mix_flag, _level);
      _pos += int(rem);
      return;
    }
    const long n = (rem < _fade_remain) ? rem : _fade_remain;
    // Frames of the ramp already played: with 192 remaining, done is 64 and the piece begins a
    // quarter of the way. Starting from _prev_level each time keeps rounding from adding up across
    // pieces.
    const float done = float(FADE_LEN - _fade_remain);
    const fb_lib::StLevel beg = {_prev_level._l + done * _step._l,
                                 _prev_level._r + done * _step._r};
    process_block_stereo_vv(dst_l + _pos, dst_r + _pos, src, n, _mix_flag, beg, _step);
    _fade_remain -= n;
    _pos += int(n);
    // Only src moves, as the destinations are addressed through _pos.
    src += n;
    rem -= n;
  }
}

void BandStereoLevelUnit::process_blocks_stereo(BandStereoLevelUnit* const unit[4], const float* const block[4],
                                                long len) {
  bool steady_flag = !unit[0]->_mix_flag;
  for (int k = 0; k < 4; ++k) {
    BandStereoLevelUnit& u = *unit[k];
    // Called for every unit before the test, even once steady_flag is false. Repeating it in the
    // fallback is harmless: a started ramp is left alone, and an idle unit merely looks for a
    // change again.
    u.check_fade();
    // The joint pass needs the four units at the same frame of the same buses, with only the first
    // one overwriting.
    steady_flag = steady_flag && u._fade_remain == 0 && u._pos == unit[0]->_pos && u._bus_arr_ptr == unit[0]->_bus_arr_ptr
                  && (k == 0 || u._mix_flag);
  }
  if (!steady_flag) {
    for (int k = 0; k < 4; ++k) unit[k]->process_block_stereo(len, block[k]);
    return;
  }
  // process_block_stereo_cv of band 1, then added to in band order by those of bands 2 to 4:
  // each output sample the same sum, in the same order.
  float* dst_l = &(*unit[0]->_bus_arr_ptr)[0][unit[0]->_pos];
  float* dst_r = &(*unit[0]->_bus_arr_ptr)[1][unit[0]->_pos];
  const float* x0 = block[0];
  const float* x1 = block[1];
  const float* x2 = block[2];
  const float* x3 = block[3];
  __m128 l[4];
  __m128 r[4];
  for (int k = 0; k < 4; ++k) {
    l[k] = _mm_set1_ps(unit[k]->_level._l);
    r[k] = _mm_set1_ps(unit[k]->_level._r);
  }
  long i = 0;
  for (; i + 4 <= len; i += 4) {
    const __m128 a = _mm_loadu_ps(x0 + i);
    const __m128 b = _mm_loadu_ps(x1 + i);
    const __m128 c = _mm_loadu_ps(x2 + i);
    const __m128 d = _mm_loadu_ps(x3 + i);
    __m128 yl = _mm_mul_ps(a, l[0]);
    __m128 yr = _mm_mul_ps(a, r[0]);
    yl = _mm_add_ps(yl, _mm_mul_ps(b, l[1]));
    yr = _mm_add_ps(yr, _mm_mul_ps(b, r[1]));
    yl = _mm_add_ps(yl, _mm_mul_ps(c, l[2]));
    yr = _mm_add_ps(yr, _mm_mul_ps(c, r[2]));
    yl = _mm_add_ps(yl, _mm_mul_ps(d, l[3]));
    yr = _mm_add_ps(yr, _mm_mul_ps(d, r[3]));
    _mm_storeu_ps(dst_l + i, yl);
    _mm_storeu_ps(dst_r + i, yr);
  }
  // The frames left over when len is no multiple of 4, for example the last 2 of 10, with the
  // additions in the same order as above.
  for (; i < len; ++i) {
    float yl = x0[i] * unit[0]->_level._l;
    float yr = x0[i] * unit[0]->_level._r;
    yl += x1[i] * unit[1]->_level._l;
    yr += x1[i] * unit[1]->_level._r;
    yl += x2[i] * unit[2]->_level._l;
    yr += x2[i] * unit[2]->_level._r;
    yl += x3[i] * unit[3]->_level._l;
    yr += x3[i] * unit[3]->_level._r;
    dst_l[i] = yl;
    dst_r[i] = yr;
  }
  for (int k = 0; k < 4; ++k) unit[k]->_pos += int(len);
}

// Writes bus 0 only and applies the gain without the pan. A pan change still starts a ramp, but
// with equal gains at both ends its step is 0.
void BandStereoLevelUnit::process_block_mono(long len, const float* block) {
  const float* src =
      (block != nullptr) ? block : &(*_bus_arr_ptr)[_path_ptr->use_band_connection(_band)._work][_pos];
  float* dst = &(*_bus_arr_ptr)[0][0];
  long rem = len;
  while (rem > 0) {
    check_fade();
    if (_fade_remain == 0) {
      process_block_mono_cv(dst + _pos, src, rem, _mix_flag, _gain);
      _pos += int(rem);
      return;
    }
    const long n = (rem < _fade_remain) ? rem : _fade_remain;
    // Computed here because _step holds the slopes of the left and right levels, not of the gain.
    const float step = (_gain - _prev_gain) * 0.00390625f;
    const float beg = _prev_gain + float(FADE_LEN - _fade_remain) * step;
    process_block_mono_vv(dst + _pos, src, n, _mix_flag, beg, step);
    _fade_remain -= n;
    _pos += int(n);
    src += n;
    rem -= n;
  }
}

void BandStereoLevelUnit::process_block_stereo_cv(float* dst_l, float* dst_r, const float* src,
                                                  long n, bool mix, const fb_lib::StLevel& lvl) {
  if (mix) {
    for (long k = 0; k < n; ++k) {
      dst_l[k] += src[k] * lvl._l;
      dst_r[k] += src[k] * lvl._r;
    }
  } else {
    for (long k = 0; k < n; ++k) {
      dst_l[k] = src[k] * lvl._l;
      dst_r[k] = src[k] * lvl._r;
    }
  }
}

void BandStereoLevelUnit::process_block_stereo_vv(float* dst_l, float* dst_r, const float* src,
                                                  long n, bool mix, const fb_lib::StLevel& beg,
                                                  const fb_lib::StLevel& step) {
  float l = beg._l;
  float r = beg._r;
  for (long k = 0; k < n; ++k) {
    const float x = src[k];
    // Without mix the old output counts as 0, so whatever the bus held is dropped.
    dst_l[k] = x * l + (mix ? dst_l[k] : 0.0f);
    dst_r[k] = x * r + (mix ? dst_r[k] : 0.0f);
    l += step._l;
    r += step._r;
  }
}

void BandStereoLevelUnit::process_block_mono_cv(float* dst, const float* src, long n, bool mix,
                                                float g) {
  for (long k = 0; k < n; ++k) {
    dst[k] = src[k] * g + (mix ? dst[k] : 0.0f);
  }
}

void BandStereoLevelUnit::process_block_mono_vv(float* dst, const float* src, long n, bool mix,
                                                float g_beg, float step) {
  float g = g_beg;
  for (long k = 0; k < n; ++k) {
    dst[k] = src[k] * g + (mix ? dst[k] : 0.0f);
    g += step;
  }
}
