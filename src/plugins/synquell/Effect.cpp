/*
 * Turns the signal on the shared bus array into the instrument's output, one block at a time. Each
 * block first ticks parameters and states, then runs the four bands, either together on blocks of
 * their own or one after the other, depending on how they are connected. The master volume, the
 * limiter and a hard bound follow, and the meters read the result last. An init has to come before
 * processing, since it gives the bands their bus, link stage and path stage. Changed volume and
 * limiter values arrive through notification flags, which the volume step looks at between fades.
 */
#include "Effect.h"

#include <algorithm>
#include <cassert>

#include <xmmintrin.h>

#include "ParamLimiterAmount.h"
#include "dsp/BasicMixing.h"
#include "fb_lib/ParamLink.h"

Effect::Effect(BusArr& bus_arr, rezi::TimeUnit& time_unit)
: _bus_arr(bus_arr), _time_unit(time_unit) {
  _master_vol.set_target(_vol_change_flag);
  _limiter_amount.set_target(_limiter_change_flag);
  _master_vol.set_val(DEFAULT_MASTER_VOL);
}

int Effect::init(rezi::PluginInternal& plugin, rezi::ModChannel& channel,
                 rezi::FreqUnit& freq_unit) {
  auto* vol = new fb_lib::ParamMasterVol;
  FbtParamSPtr vol_sptr(vol);
  auto* lim = new ParamLimiterAmount;
  FbtParamSPtr lim_sptr(lim);
  vol->rezi::MidiModParam::init(DEFAULT_MASTER_VOL, 0);
  lim->init(0, 0);
  _master_vol.bind(vol_sptr, plugin);
  _limiter_amount.bind(lim_sptr, plugin);
  BandStage* band_ptr_arr[NBR_BANDS];
  for (int b = 0; b < NBR_BANDS; ++b) {
    band_ptr_arr[b] = &_band_arr[b];
  }
  _link_stage.init(plugin, band_ptr_arr, NBR_BANDS, channel);
  _path_stage.init(plugin);
  for (int b = 0; b < NBR_BANDS; ++b) {
    _band_arr[b].use_tap_delay().set_delay_set_listener(*this);
    _band_arr[b].init(plugin, _bus_arr, _link_stage, _path_stage, channel, freq_unit, b);
    _band_arr[b].set_wake(_wake);
  }
  _link_stage.set_wake(_wake);
  return 0;
}

int Effect::init() {
  BandStage* band_ptr_arr[NBR_BANDS];
  for (int b = 0; b < NBR_BANDS; ++b) {
    band_ptr_arr[b] = &_band_arr[b];
  }
  _link_stage.init(band_ptr_arr, NBR_BANDS);
  _path_stage.init();
  for (int b = 0; b < NBR_BANDS; ++b) {
    _band_arr[b].init(_bus_arr, _link_stage, _path_stage, _time_unit, b);
  }
  return 0;
}

void Effect::set_master_vol_val(double gain) { _master_vol.set_val(gain); }

void Effect::set_limiter_amount_val(double amount) { _limiter_amount.set_val(amount); }

void Effect::make_delay_rings() {
  // The same lock is held while the sample rate changes, so no ring is made from a half-changed
  // rate. A std::mutex cannot be locked twice by one thread, so nothing called under it may come
  // back here.
  const std::lock_guard<std::mutex> lock(_ring_mutex);
  const bool first_set = _band_arr[0].use_tap_delay().is_delay_set();
  for (auto& b : _band_arr) {
    BandTapDelayUnit& dly = b.use_tap_delay();
    // A delay set on band 0 brings in all four bands; with just band 2 set, band 2 alone gets its
    // ring, plus any band that asked for one.
    if (first_set || dly.is_delay_set() || dly.is_full_mem_wanted()) {
      dly.make_full_mem();
    }
  }
}

// Before set_threads has run, _main_ptr is null and nothing happens; the two pointers are set
// together, so testing one covers both. During a render, or on another thread, neither the lock
// nor the allocation is touched here.
void Effect::on_delay_set() {
  if (_main_ptr != nullptr && _main_ptr->is_current() && !_rendering_ptr->is_current()) {
    make_delay_rings();
  }
}

void Effect::set_sample_freq(float fs) {
  const std::lock_guard<std::mutex> lock(_ring_mutex);
  _link_stage.set_sample_freq(fs);
  for (auto& b : _band_arr) {
    b.set_sample_freq(fs);
  }
  _limiter.set_sample_freq(fs);
}

void Effect::set_default_state() {
  set_master_vol_val(DEFAULT_MASTER_VOL);
  set_limiter_amount_val(0);
  _link_stage.set_default_state();
  _path_stage.set_default_state();
  for (auto& b : _band_arr) {
    b.set_default_state();
  }
}

void Effect::clear_buffers() {
  _link_stage.clear_buffers();
  for (auto& b : _band_arr) {
    b.clear_buffers();
  }
  _vol_fade_remain = 0;
  // Forced, so that the target is the parameter's present value even with no flag raised; the copy
  // into _vol_cur below relies on it.
  update_params(true);
  // Cleared buffers hold silence: the volume starts at its value rather than fading in, so the
  // first notes sound in full from their first frame.
  _vol_cur = _vol_target;
}

void Effect::update_time() {
  _link_stage.update_time();
  for (auto& b : _band_arr) {
    b.update_time();
  }
  update_params(true);
}

void Effect::update_params(bool force) {
  if (force || _vol_change_flag()) {
    // Reset before the value is read: a change that comes in between leaves the flag raised and is
    // picked up by the next call. In the other order it could be lost.
    _vol_change_flag.reset();
    _vol_target = float(_master_vol.get_val());
  }
  if (force || _limiter_change_flag()) {
    _limiter_change_flag.reset();
    _limiter.set_amount(float(_limiter_amount.get_val()));
  }
}

// A fade has the same length whatever the distance, and equal levels start none. It sets just the
// counter; the slope is worked out from _vol_cur and _vol_target, so both must stay put until the
// counter is back at 0.
void Effect::init_fade() {
  if (_vol_cur != _vol_target) {
    _vol_fade_remain = VOL_FADE_LEN;
  }
}

void Effect::tick(long nbr_spl) {
  // The parameters first (they read nothing that the stages' own ticks write), those of the
  // link stage and of each band a member of the wake's group.
  _wake.tick_pass<NBR_BANDS + 1>([&](int k) {
    // Member 0 is the link stage and member k is band k - 1, so members 1 to 4 stand for bands 0
    // to 3.
    return k == 0 ? _link_stage.tick_params(int(nbr_spl)) : _band_arr[k - 1].tick_params(nbr_spl);
  });
  _link_stage.tick_state(int(nbr_spl));
  // Has to come before process_block reads the band connections, which decide how the bands are
  // run.
  _path_stage.update_params(false);
  for (auto& b : _band_arr) {
    b.tick_state(nbr_spl);
  }
}

template <bool STEREO>
void Effect::process_bands_side_by_side(long nbr_spl) {
  // 128 is the length of a row of _band_copy_arr. The assertion is gone in builds with NDEBUG, so
  // callers must keep to the limit themselves.
  assert(nbr_spl <= 128);
  BandFilterUnit* unit_arr[NBR_BANDS];
  float* copy_arr[NBR_BANDS];
  const float* src_arr[NBR_BANDS];
  dsp::OnePole* hpf_arr[NBR_BANDS];
  BandDistoUnit* disto_arr[NBR_BANDS];
  // The pointer arrays are packed, while _band_copy_arr stays indexed by band. If bands 0 and 2
  // alone return true, entries 0 and 1 describe them and nbr_wet is 2. The loops after the shared
  // passes go over all four bands again, by band index.
  int nbr_wet = 0;
  for (int b = 0; b < NBR_BANDS; ++b) {
    const float* src = nullptr;
    if (_band_arr[b].process_block_head_src(nbr_spl, _band_copy_arr[b], src)) {
      src_arr[nbr_wet] = src;
      unit_arr[nbr_wet] = &_band_arr[b].use_filter();
      hpf_arr[nbr_wet] = &_band_arr[b].use_tap_delay().use_hpf();
      disto_arr[nbr_wet] = &_band_arr[b].use_disto();
      copy_arr[nbr_wet] = _band_copy_arr[b];
      ++nbr_wet;
    }
  }
  BandFilterUnit::process_block_copies(unit_arr, nbr_wet, copy_arr, nbr_spl, hpf_arr, src_arr);
  BandDistoUnit::process_block_copies(disto_arr, nbr_wet, copy_arr, nbr_spl);
  // The joint placement takes two channels and exactly four bands. Every band must be blended
  // before it and forwarded after it; in the other case each band does its own remaining steps in
  // process_block_tail.
  if constexpr (STEREO && NBR_BANDS == 4) {
    // The bands placed together into the output.
    BandStereoLevelUnit* level_arr[NBR_BANDS];
    const float* block_arr[NBR_BANDS];
    for (int b = 0; b < NBR_BANDS; ++b) {
      _band_arr[b].process_block_blend(nbr_spl, false, _band_copy_arr[b]);
      level_arr[b] = &_band_arr[b].use_stereo_level();
      block_arr[b] = _band_copy_arr[b];
    }
    BandStereoLevelUnit::process_blocks_stereo(level_arr, block_arr, nbr_spl);
    for (int b = 0; b < NBR_BANDS; ++b) {
      _band_arr[b].process_block_forward(nbr_spl);
    }
  } else {
    for (int b = 0; b < NBR_BANDS; ++b) {
      _band_arr[b].process_block_tail<STEREO>(nbr_spl, false, _band_copy_arr[b]);
    }
  }
}

// The order matters: tick brings the connections up to date, the bands fill the bus, and the
// volume, limiter and bound work on their sum.
template <bool STEREO>
void Effect::process_block(long nbr_spl) {
  tick(nbr_spl);
  // A negative index means no connection. A single band with, say, _fwd = 2 clears the flag, and
  // the bands then run strictly in order, because one needs what another has produced.
  bool parallel_flag = true;
  for (int b = 0; b < NBR_BANDS; ++b) {
    const BandCnx& cnx = _path_stage.use_band_connection(b);
    parallel_flag = parallel_flag && cnx._serial_in < 0 && cnx._fwd < 0;
  }
  if (parallel_flag) {
    process_bands_side_by_side<STEREO>(nbr_spl);
  } else {
    for (auto& b : _band_arr) {
      STEREO ? b.process_block_stereo(nbr_spl) : b.process_block_mono(nbr_spl);
    }
  }
  // Without the limiter, the volume's steady part bounds the output in the same pass.
  const bool bounded_flag = process_final_vol<STEREO>(nbr_spl, true);
  if constexpr (STEREO) {
    // False means the block held part of a fade, or the limiter is active. The bound comes after
    // the limiter so that it has the last word on the level.
    if (!bounded_flag) {
      _limiter.process_block_stereo(&_bus_arr[0][0], &_bus_arr[1][0], nbr_spl);
      bound_output(&_bus_arr[0][0], nbr_spl);
      bound_output(&_bus_arr[1][0], nbr_spl);
    }
    process_signal_analysis_stereo(nbr_spl);
  } else {
    if (!bounded_flag) {
      _limiter.process_block_mono(&_bus_arr[0][0], nbr_spl);
      bound_output(&_bus_arr[0][0], nbr_spl);
    }
    process_signal_analysis_mono(nbr_spl);
  }
}

void Effect::process_block_stereo(long nbr_spl) { process_block<true>(nbr_spl); }

void Effect::process_block_mono(long nbr_spl) { process_block<false>(nbr_spl); }

// Walks the block in segments, each a piece of a fade or the steady rest. With 50 frames of a fade
// left and a block of 128, frames 0 to 49 are ramped; the parameters are then read again, and if
// the volume is unchanged the other 78 frames get the constant gain. A change made during a fade
// waits for its end and starts a new fade at that frame.
template <bool STEREO>
bool Effect::process_final_vol(long nbr_spl, bool bound_flag) {
  float* l = &_bus_arr[0][0];
  float* r = &_bus_arr[1][0];
  long pos = 0;
  long rem = nbr_spl;
  while (rem > 0) {
    if (_vol_fade_remain == 0) {
      // The finished fade's target becomes the current level before update_params may replace the
      // target. Otherwise the next fade would start from the old level and jump.
      _vol_cur = _vol_target;
      update_params(false);  // the limiter's amount too: it stays so to the block's end
      init_fade();
      if (_vol_fade_remain == 0) {
        if (bound_flag && !_limiter.is_active()) {
          // The frames before pos already have their faded gain and just need the bound; with no
          // fade in this block pos is 0 and this does nothing.
          bound_output(l, pos);
          scale_bound_output(l + pos, rem, _vol_target);
          if constexpr (STEREO) {
            bound_output(r, pos);
            scale_bound_output(r + pos, rem, _vol_target);
          }
          return true;
        }
        if constexpr (STEREO) {
          subprocess_final_vol_stereo_cv(l + pos, r + pos, rem, _vol_target);
        } else {
          subprocess_final_vol_mono_cv(l + pos, rem, _vol_target);
        }
        return false;
      }
    }
    const float p = float(VOL_FADE_LEN - _vol_fade_remain);
    // The factor is 1 / 256 and has to change along with VOL_FADE_LEN. Going from 0.5 to 1.0 the
    // step is 0.001953125; with 128 frames left p is 128 and the segment begins at 0.75. Working
    // from both ends each time keeps rounding errors from carrying over between blocks.
    const float step = (_vol_target - _vol_cur) * 0.00390625f;
    const float beg = _vol_cur + p * step;
    // Stops at the end of the block or of the fade, whichever is nearer, so the counter lands
    // exactly on 0.
    const long len = long(std::min<std::int64_t>(rem, _vol_fade_remain));
    if constexpr (STEREO) {
      subprocess_final_vol_stereo_vv(l + pos, r + pos, len, beg, step);
    } else {
      subprocess_final_vol_mono_vv(l + pos, len, beg, step);
    }
    _vol_fade_remain -= len;
    rem -= len;
    pos += len;
  }
  return false;
}

void Effect::process_final_vol_stereo(long nbr_spl) { process_final_vol<true>(nbr_spl, false); }

void Effect::process_final_vol_mono(long nbr_spl) { process_final_vol<false>(nbr_spl, false); }

// The gain is applied before it is stepped, so frame i gets beg + i * step. A whole fade thus ends
// one step short of the target, which the next frame takes.
void Effect::subprocess_final_vol_stereo_vv(float* l, float* r, long n, float beg, float step) {
  float g = beg;
  for (long i = 0; i < n; ++i) {
    l[i] *= g;
    r[i] *= g;
    g += step;
  }
}

void Effect::subprocess_final_vol_mono_vv(float* buf, long n, float beg, float step) {
  float g = beg;
  for (long i = 0; i < n; ++i) {
    buf[i] *= g;
    g += step;
  }
}

void Effect::subprocess_final_vol_stereo_cv(float* l, float* r, long n, float gain) {
  dsp::BasicMixing::scale_1_v(l, n, gain);
  dsp::BasicMixing::scale_1_v(r, n, gain);
}

void Effect::subprocess_final_vol_mono_cv(float* buf, long n, float gain) { dsp::BasicMixing::scale_1_v(buf, n, gain); }

void Effect::bound_output(float* buf, long n) {
  // std::max(x, lo) is (x < lo) ? lo : x, which _mm_max_ps(lo, x) gives, x itself when it is
  // NaN; std::min(y, hi) likewise _mm_min_ps(hi, y).
  const __m128 lo = _mm_set1_ps(-OUTPUT_CEILING);
  const __m128 hi = _mm_set1_ps(OUTPUT_CEILING);
  long i = 0;
  // Unaligned loads and stores, so buf may start anywhere, as it does when the volume pass hands
  // in l + pos.
  for (; i + 4 <= n; i += 4) _mm_storeu_ps(buf + i, _mm_min_ps(hi, _mm_max_ps(lo, _mm_loadu_ps(buf + i))));
  // The 0 to 3 frames left over: 10 frames make two groups of four and two single ones.
  for (; i < n; ++i) buf[i] = std::min(std::max(buf[i], -OUTPUT_CEILING), OUTPUT_CEILING);
}

void Effect::scale_bound_output(float* buf, long n, float gain) {
  // The product rounded to a float as scale_1_v stores it, then bounded as bound_output does.
  const __m128 g = _mm_set1_ps(gain);
  const __m128 lo = _mm_set1_ps(-OUTPUT_CEILING);
  const __m128 hi = _mm_set1_ps(OUTPUT_CEILING);
  long i = 0;
  for (; i + 4 <= n; i += 4) {
    _mm_storeu_ps(buf + i, _mm_min_ps(hi, _mm_max_ps(lo, _mm_mul_ps(g, _mm_loadu_ps(buf + i)))));
  }
  for (; i < n; ++i) {
    const float y = gain * buf[i];
    buf[i] = std::min(std::max(y, -OUTPUT_CEILING), OUTPUT_CEILING);
  }
}

void Effect::process_signal_analysis_stereo(long nbr_spl) {
  // One detector takes both channels in turn, so its state covers the pair and does not tell which
  // side clipped.
  _clip_detector.process_block(&_bus_arr[0][0], nbr_spl);
  _clip_detector.process_block(&_bus_arr[1][0], nbr_spl);
  // Relaxed order is enough, since the flag and each peak stand alone and publish no other data.
  // While the flag is off the last peaks stay readable.
  if (_peak_active_flag.load(std::memory_order_relaxed)) {
    for (int c = 0; c < 2; ++c) {
      const float v = _peak_env_arr[c].analyse_block(&_bus_arr[c][0], nbr_spl);
      _peak_out_arr[c].store(v, std::memory_order_relaxed);
    }
  }
}

void Effect::process_signal_analysis_mono(long nbr_spl) {
  _clip_detector.process_block(&_bus_arr[0][0], nbr_spl);
  if (_peak_active_flag.load(std::memory_order_relaxed)) {
    const float v = _peak_env_arr[0].analyse_block(&_bus_arr[0][0], nbr_spl);
    _peak_out_arr[0].store(v, std::memory_order_relaxed);
    // The single channel's peak goes to both outputs, so a two-channel meter shows the same level
    // on each side.
    _peak_out_arr[1].store(v, std::memory_order_relaxed);
  }
}

void Effect::activate_signal_detection(bool flag, bool band_input_flag) {
  _peak_active_flag.store(flag, std::memory_order_relaxed);
  for (auto& b : _band_arr) {
    // The band takes its input flag first and its output flag second, the reverse of this method's
    // parameters.
    b.activate_rms_detection(band_input_flag, flag);
  }
}

float Effect::get_peak_out_val(int chn) const {
  return (chn >= 0 && chn < 2) ? _peak_out_arr[chn].load(std::memory_order_relaxed) : 0.0f;
}

float Effect::get_rms_band_val_input(int band) const {
  return (band >= 0 && band < NBR_BANDS) ? _band_arr[band].get_rms_val_input() : 0.0f;
}

float Effect::get_rms_band_val_output(int band) const {
  return (band >= 0 && band < NBR_BANDS) ? _band_arr[band].get_rms_val_output() : 0.0f;
}
