/*
 * Keeps the state of four modulated taps and renders the ones whose length is changing. Each tick
 * saves a tap's last length and gains as the ramp's start, reads its parameters and works out the
 * steps to the new values; the blocks of that tick then advance the running gains and glide
 * length. Taps with nothing to play are left out of a list rebuilt after each change of tap state.
 * The ring's size and the longest tap are set together, before tap lengths are computed for a new
 * sample rate.
 */
#include "tapfellows/StereoTapDelay.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "basic/RoundInt.h"
#include "dsp/RingBufferVectorizer.h"
#include "dsp/SwitchFade.h"

namespace {

constexpr int GROUP_TIME_LVL = 5;
constexpr int GROUP_PAN = 7;
constexpr int LFO_GROUP_OFFSET = 100;
constexpr double MAX_DLY_SEC = 4.0;
// Limits the head's speed, 1 minus the length step per frame, to 1.25 frames per frame either way.
// Over 256 frames a tap can therefore glide 64 frames shorter or 576 longer; a larger change
// cross-fades.
constexpr double MAX_GLIDE_SPEED = 1.25;
constexpr long MIN_RING = 44099;
// 2 to the power 32, the weight of one whole frame in the 32-bit fraction.
constexpr double FRAC_SCALE = 4294967296.0;

double default_lvl(int index) { return (index == 0) ? 1.0 : 0.0; }

// A moving head in 32.32 fixed point: linear interpolation between frames p and p + 1.
template <bool RAMP, bool MIX>
void mix_glide(float* out_l, float* out_r, const StereoTapDelay::StereoSample* ring, long mask, long n,
               dsp::StereoLevel& g, const dsp::StereoLevel& step, long pos, std::uint32_t frac, long speed,
               std::uint32_t speed_frac) {
  constexpr float INV_SCALE = float(1.0 / FRAC_SCALE);
  for (long i = 0; i < n; ++i) {
    const auto& a = ring[pos];
    // The mask wraps the second frame too, so interpolation works across the ring's end.
    const auto& b = ring[(pos + 1) & mask];
    const float f = float(frac) * INV_SCALE;
    const float sl = a._l + f * (b._l - a._l);
    const float sr = a._r + f * (b._r - a._r);
    const float l = sl * g.l_to_l + sr * g.r_to_l;
    const float r = sl * g.l_to_r + sr * g.r_to_r;
    tap_mix::put<MIX>(out_l[i], out_r[i], l, r);
    if constexpr (RAMP) tap_mix::advance(g, step);
    const std::uint32_t old = frac;
    frac += speed_frac;
    // The unsigned fraction wraps on overflow, which shows as a sum smaller than the old value;
    // that carry moves the head one more frame.
    pos = (pos + speed + (frac < old ? 1 : 0)) & mask;
  }
}

// Splits x into its floor and a 32-bit fraction.
void split_fixed(double x, long& int_part, std::uint32_t& frac) {
  // floor rather than truncation keeps the fraction positive for a backward speed: -0.5 becomes -1
  // and a half, which adds up to half a frame back.
  const double fl = std::floor(x);
  int_part = long(fl);
  // The cap keeps the product within 32 bits should the scaled fraction round up to a whole frame.
  frac = std::uint32_t(std::min((x - fl) * FRAC_SCALE, FRAC_SCALE - 1));
}

}  // namespace

// Tap -------------------------------------------------------------------------------------------

void TapUnit::init(int index, rezi::PluginInternal& plugin) {
  _index = index;
  _time_unit = &plugin.get_time_unit();
  auto* time_ptr = new ParamTapTime;
  rezi::PluginInternal::ParamSPtr time_sp(time_ptr);
  auto* lvl_ptr = new ParamTapLvl;
  rezi::PluginInternal::ParamSPtr lvl_sp(lvl_ptr);
  auto* pan_ptr = new ParamTapPan;
  rezi::PluginInternal::ParamSPtr pan_sp(pan_ptr);
  time_ptr->init(0, GROUP_TIME_LVL, index, *_time_unit);
  lvl_ptr->rezi::ParamNumbered::init(default_lvl(index), GROUP_TIME_LVL, index);
  pan_ptr->rezi::ParamNumbered::init(0, GROUP_PAN, index);
  _time.init(time_sp, plugin, LFO_GROUP_OFFSET);
  _lvl.init(lvl_sp, plugin, LFO_GROUP_OFFSET);
  _pan.init(pan_sp, plugin, LFO_GROUP_OFFSET);
  _time.set_notified(this);
  _lvl.set_notified(this);
  _pan.set_notified(this);
}

void TapUnit::notify(rezi::NotifierInterface& /*source*/) {
  _dirty.store(true, std::memory_order_release);
  if (_owner != nullptr) _owner->notify(*this);
}

void TapUnit::update(bool force_flag) {
  // The flag is taken first, even when forced, so a forced update also uses up a pending change.
  // Taking it before reading the parameters leaves a change made meanwhile flagged for the next
  // tick.
  if (!rezi::take_raised(_dirty) && !force_flag) return;
  _time_sec = float(_time_unit->convert_beats_to_time(_time.get_val()));
  _cur_lvl = float(_lvl.get_val());
  _cur_pan = float(_pan.get_val());
  // Limited while still 64-bit, then kept from going negative: 0.5 s at 44100 Hz gives 22050
  // frames, or _max_len if that is less.
  _len = long(std::min(basic::round_int64(double(_time_sec * _sample_freq)), std::int64_t(_max_len)));
  _len = std::max(_len, 0L);
  const float l = _cur_lvl;
  const float p = _cur_pan;
  // Panning moves one channel into the other side and leaves the other in place. With level 1 and
  // pan 0.5, the left input goes half to each output, while the right stays whole on the right.
  _gains.l_to_l = l * std::min(1.0f, 1 - p);
  _gains.l_to_r = l * std::max(0.0f, p);
  _gains.r_to_l = l * std::max(0.0f, -p);
  _gains.r_to_r = l * std::min(1.0f, 1 + p);
  keep_run_state();
}

void TapUnit::keep_as_previous() {
  _prev_len = _len;
  _prev_lvl = _cur_lvl;
  _prev_pan = _cur_pan;
  // Starting from the exact gains drops the rounding error that the last ramp's repeated additions
  // left behind.
  _run_gains = _gains;
  keep_run_state();
}

void TapUnit::keep_run_state() {
  _steady = _cur_lvl == _prev_lvl && _cur_pan == _prev_pan;
  // A tap fading to zero is not silent yet: it still has its ramp to play and leaves the list at
  // the next tick.
  _silent = _steady && _cur_lvl == 0;
}

void TapUnit::tick(long nbr_spl, bool& len_changed_flag) {
  // Must come before the update: the current values become the ramp's start, which the update then
  // overwrites with its end.
  keep_as_previous();
  _time.tick(nbr_spl);
  _lvl.tick(nbr_spl);
  _pan.tick(nbr_spl);
  update(false);
  // nbr_spl must be above zero, and the ramps reach their targets only if the blocks that follow
  // add up to it.
  const float inv_n = 1.0f / float(nbr_spl);
  if (_cur_lvl != _prev_lvl || _cur_pan != _prev_pan) {
    _gain_steps = {(_gains.l_to_l - _run_gains.l_to_l) * inv_n, (_gains.l_to_r - _run_gains.l_to_r) * inv_n,
                   (_gains.r_to_l - _run_gains.r_to_l) * inv_n, (_gains.r_to_r - _run_gains.r_to_r) * inv_n};
  }
  if (_len != _prev_len) {
    _glide_len = double(_prev_len);
    // Going from 1000 to 1128 frames over a 256-frame tick gives 0.5, so the head reads at half
    // speed.
    _len_step = double(_len - _prev_len) / double(nbr_spl);
    len_changed_flag = true;
  }
}

void TapUnit::clear_buffers() {
  _time.clear_buffers();
  _lvl.clear_buffers();
  _pan.clear_buffers();
  update(true);
  // Makes the previous state equal to the new one, so the next block neither ramps nor glides from
  // values held before the clear.
  keep_as_previous();
}

void TapUnit::set_default_state() {
  _time.set_default_state(0);
  _lvl.set_default_state(default_lvl(_index));
  _pan.set_default_state(0);
  clear_buffers();
}

void TapUnit::set_sample_freq(float fs) {
  _sample_freq = fs;
  _time.set_sample_freq(fs);
  _lvl.set_sample_freq(fs);
  _pan.set_sample_freq(fs);
  clear_buffers();
}

void TapUnit::update_time() {
  _time.update_time();
  _lvl.update_time();
  _pan.update_time();
  update(true);
}

void TapUnit::set_max_len(long max_len) {
  _max_len = max_len;
  _len = std::min(_len, _max_len);
}

// Tap delay -------------------------------------------------------------------------------------

void StereoTapDelay::init(rezi::PluginInternal& plugin) {
  for (int t = 0; t < NBR_TAPS; ++t) {
    _tap_arr[t].init(t, plugin);
    _tap_arr[t]._owner = this;
  }
  update_buf_size();
}

void StereoTapDelay::notify(rezi::NotifierInterface& /*source*/) {}

void StereoTapDelay::update_buf_size() {
  const long max_len = long(std::ceil(double(_sample_freq) * MAX_DLY_SEC));
  // A block is written before the taps read, so the ring needs the longest tap plus a 256-frame
  // block, or the write would overwrite the oldest frames still to be read. At 44100 Hz that is
  // 176400 + 256, which rounds up to 262144; a power of two lets a mask do the wrapping.
  const long c = (max_len + 256 > MIN_RING) ? max_len + 255 : MIN_RING;
  long size = 1;
  while (size <= c) size <<= 1;
  if (size != _ring_size) {
    try {
      _ring.resize(std::size_t(size), StereoSample{0, 0});
    } catch (const std::bad_alloc&) {
      // The old ring stays, and so does the longest tap it holds.
      if (_write_pos >= _ring_size) _write_pos = 0;
      // Leaves before _max_len and the taps' limits change, so they still match the ring that was
      // kept.
      return;
    }
    _ring_size = size;
    _mask = size - 1;
    std::fill(_ring.begin(), _ring.end(), StereoSample{0, 0});
    _fresh.reset_len(size);
  }
  _max_len = max_len;
  for (auto& tap : _tap_arr) tap.set_max_len(_max_len);
  if (_write_pos >= _ring_size) _write_pos = 0;
}

void StereoTapDelay::list_sounding() {
  _nbr_sounding = 0;
  for (auto& tap : _tap_arr) {
    if (!tap._silent) _sounding[_nbr_sounding++] = &tap;
  }
}

void StereoTapDelay::silence_ring() {
  // Marks the content as stale instead of zeroing it; the before_read calls deal with stale frames
  // ahead of each read.
  _fresh.clear();
  _write_pos = 0;
}

void StereoTapDelay::set_sample_freq(float fs) {
  silence_ring();
  _sample_freq = fs;
  // Must precede the taps' own call, which computes lengths for the new rate against the limit set
  // here.
  update_buf_size();
  for (auto& tap : _tap_arr) tap.set_sample_freq(fs);
  list_sounding();
}

void StereoTapDelay::clear_buffers() {
  silence_ring();
  for (auto& tap : _tap_arr) tap.clear_buffers();
  list_sounding();
}

void StereoTapDelay::set_default_state() {
  _frames_in_tick = 0;
  for (auto& tap : _tap_arr) tap.set_default_state();
  clear_buffers();
}

void StereoTapDelay::update_time() {
  for (auto& tap : _tap_arr) tap.update_time();
  // A forced update can change whether a tap is silent, so the list is rebuilt.
  list_sounding();
}

void StereoTapDelay::tick(long nbr_spl) {
  _frames_in_tick = 0;
  bool len_changed_flag = false;
  for (auto& tap : _tap_arr) tap.tick(nbr_spl, len_changed_flag);
  list_sounding();
}

void StereoTapDelay::process_block_st_vt(float* const* out, long nbr_spl, TapUnit& tap, bool cv_flag, bool mix_flag) {
  // The write head moves one frame per frame, so a delay growing by _len_step leaves the read head
  // the difference; a step of 1 holds it still.
  const double speed = 1 - tap._len_step;
  if (std::fabs(speed) <= MAX_GLIDE_SPEED) {
    process_block_st_vt_glide(out, nbr_spl, tap, cv_flag, mix_flag);
    return;
  }
  // Too fast to glide: the old read point fades out and the new one in over the tick, along a
  // raised cosine (a linear fade would bend the signal at both ends, a click on a low tone).
  const long old_pos = (_write_pos - tap._prev_len) & _mask;
  const long new_pos = (_write_pos - tap._len) & _mask;
  _fresh.before_read(_ring.data(), old_pos, nbr_spl);
  _fresh.before_read(_ring.data(), new_pos, nbr_spl);
  dsp::SwitchFade fade;
  fade.set_len(TICK_LEN);
  fade.start();
  // A tick may arrive in several blocks, so each one resumes the fade at the frames already
  // played.
  fade.advance(_frames_in_tick);
  // The running gains do not advance on this path: they stay at the tick's start values and the
  // fade alone carries the level over to the new ones.
  const dsp::StereoLevel& g_old = tap._run_gains;
  const dsp::StereoLevel& g_new = tap._gains;
  for (long i = 0; i < nbr_spl; ++i) {
    const StereoSample& o = _ring[std::size_t((old_pos + i) & _mask)];
    const StereoSample& q = _ring[std::size_t((new_pos + i) & _mask)];
    const float w = fade.gain(i);
    const float l = (o._l * g_old.l_to_l + o._r * g_old.r_to_l) * (1 - w) + (q._l * g_new.l_to_l + q._r * g_new.r_to_l) * w;
    const float r = (o._l * g_old.l_to_r + o._r * g_old.r_to_r) * (1 - w) + (q._l * g_new.l_to_r + q._r * g_new.r_to_r) * w;
    if (mix_flag) {
      out[0][i] += l;
      out[1][i] += r;
    } else {
      out[0][i] = l;
      out[1][i] = r;
    }
  }
}

void StereoTapDelay::process_block_st_vt_glide(float* const* out, long nbr_spl, TapUnit& tap, bool cv_flag,
                                               bool mix_flag) {
  long pos = 0;
  std::uint32_t frac = 0;
  // Adding the ring size keeps the position positive when the delay reaches back past index 0; the
  // mask then removes it.
  split_fixed(double(_write_pos + _ring_size) - tap._glide_len, pos, frac);
  pos &= _mask;
  long speed = 0;
  std::uint32_t speed_frac = 0;
  split_fixed(1 - tap._len_step, speed, speed_frac);
  {
    // Every position the glide may touch over the block, either way.
    const double span = double(nbr_spl) * (1 - tap._len_step);
    // Starts one frame early and runs past the span to cover the interpolation's second frame and
    // rounding. For 64 frames at half speed the span is 32, so 36 frames are prepared from pos -
    // 1.
    const long from = long(std::floor(std::min(0.0, span))) - 1;
    _fresh.before_read(_ring.data(), (pos + from) & _mask, long(std::ceil(std::fabs(span))) + 4);
  }
  const StereoSample* ring = _ring.data();
  const dsp::StereoLevel none{0, 0, 0, 0};
  const dsp::StereoLevel& step = cv_flag ? none : tap._gain_steps;
  if (cv_flag) {
    dsp::StereoLevel g = tap._run_gains;
    if (mix_flag) {
      mix_glide<false, true>(out[0], out[1], ring, _mask, nbr_spl, g, step, pos, frac, speed, speed_frac);
    } else {
      mix_glide<false, false>(out[0], out[1], ring, _mask, nbr_spl, g, step, pos, frac, speed, speed_frac);
    }
  } else if (mix_flag) {
    // The tap's own gains are passed so that the ramp goes on in the next block of the tick; the
    // steady case works on a copy.
    mix_glide<true, true>(out[0], out[1], ring, _mask, nbr_spl, tap._run_gains, step, pos, frac, speed, speed_frac);
  } else {
    mix_glide<true, false>(out[0], out[1], ring, _mask, nbr_spl, tap._run_gains, step, pos, frac, speed, speed_frac);
  }
  // The next block derives its position from this double, so the fixed-point rounding inside one
  // block does not build up over the tick.
  tap._glide_len += double(nbr_spl) * tap._len_step;
}
