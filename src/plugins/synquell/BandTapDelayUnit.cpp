/*
 * Records a band's input into a ring memory and reads it back at the current delay into the work
 * bus. A parameter change raises _update_flag; read_block takes it between transitions, and
 * take_new_delay then sets up a move from the old delay to the new one. During the move
 * read_variable interpolates, either gliding one tap or cross-fading two; otherwise read_constant
 * copies whole frames. Input is written before the read, so even a delay shorter than the piece
 * finds its frames. tick_state must run before each block's pieces, as it finishes the memory's
 * tick and sets _pos back to 0.
 */
#include "BandTapDelayUnit.h"

#include "BandsLinkStage.h"
#include "BandsPathStage.h"
#include "basic/fnc.h"
#include "fb_lib/ParamVoiceLevel.h"
#include "rezi/TimeUnit.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

float BandTapDelayUnit::_xfade_arr[TRANSITION_LEN];
bool BandTapDelayUnit::_xfade_built_flag = false;

namespace {

// A read tap in 32-bit fixed point over a power-of-two memory.
class Tap {
public:
  Tap(double start, double speed, long mask) : _mask(mask) {
    const double fl = std::floor(start);
    // The mask wraps a start beyond the memory, or a negative one, into the ring.
    _idx = std::int64_t(fl) & mask;
    _frac = to_frac(start - fl);
    // Flooring keeps the fraction positive for backward taps too: speed -0.25 becomes -1 plus
    // 0.75.
    const double sf = std::floor(speed);
    _speed_int = std::int64_t(sf);
    _speed_frac = to_frac(speed - sf);
  }
  // A fraction in [0, 1) that rounded up to 1 keeps the largest value.
  static std::uint32_t to_frac(double f) {
    const double x = f * 4294967296.0;
    return (x < 4294967295.0) ? std::uint32_t(x) : 4294967295u;
  }
  float next(const float* m) {
    const float a = m[_idx];
    const float b = m[(_idx + 1) & _mask];
    const float v = a + float(double(_frac) * (1.0 / 4294967296.0)) * (b - a);
    const std::uint32_t f = _frac + _speed_frac;
    // The 32-bit sum wraps at one whole frame; a result smaller than the old fraction reveals the
    // carry, which moves the index one further.
    _idx = (_idx + _speed_int + ((f < _frac) ? 1 : 0)) & _mask;
    _frac = f;
    return v;
  }

private:
  std::int64_t _mask;
  std::int64_t _idx;
  std::uint32_t _frac;
  std::int64_t _speed_int;
  std::uint32_t _speed_frac;
};

// The delay time, which tells the unit's listener when it is set.
class ParamBandDlyTime : public fb_lib::ParamVoiceDlyTime {
public:
  // Keeps a reference to the unit's pointer, not a copy, so a listener registered after init is
  // still told. The unit must outlive the parameter's last set.
  explicit ParamBandDlyTime(DelaySetListener*& listener) : _listener(listener) {}

protected:
  void do_set_val() override {
    if (_listener != nullptr) _listener->on_delay_set();
  }

private:
  DelaySetListener*& _listener;
};

double sgn(double x) { return (x > 0) ? 1.0 : ((x < 0) ? -1.0 : 0.0); }

}  // namespace

void BandTapDelayUnit::build_xfade_arr() {
  for (long i = 0; i < TRANSITION_LEN; ++i) {
    const float x = float(i) / float(TRANSITION_LEN - 1);
    // A smooth S-curve from 0 to 1 with flat ends; at x = 0.25 it gives 0.15625 and at 0.75
    // 0.84375, so the rise mirrors itself.
    _xfade_arr[i] = (3 - 2 * x) * x * x;
  }
  _xfade_built_flag = true;
}

double BandTapDelayUnit::TimeModModifier::compute(float base, float lfo, float env,
                                                  float midi) const {
  // The modulation scales the time instead of adding to it: a sum of 0.5 gives 1.5 times the base
  // beats, and a sum of -1 or less ends at 0 after the clamp.
  const double beats = double(1 + ((lfo + env) + midi)) * fb_lib::ParamVoiceDlyTime::conv_n_to_d(base);
  return clamp(std::clamp(beats, 0.0, fb_lib::ParamVoiceDlyTime::MAX_BEATS));
}

BandTapDelayUnit::BandTapDelayUnit() {
  // A function-local static is initialised once, even with several threads, so all instances share
  // one table built before its first use.
  static const bool built_flag = (build_xfade_arr(), true);
  (void)built_flag;
  _delay_time.set_target(_update_flag);
}

int BandTapDelayUnit::init(rezi::PluginInternal& plugin, BusArr& bus_arr, BandsLinkStage& link,
                           BandsPathStage& path, rezi::ModChannel& channel, int band) {
  auto* dly = new ParamBandDlyTime(_delay_set_listener);
  FbtParamSPtr dly_sptr(dly);
  dly->init(0, 5, band, plugin.get_time_unit());
  _delay_time.bind(dly_sptr, plugin, 100, channel, 0.1f);
  init_common(bus_arr, link, path, plugin.get_time_unit(), band);
  return 0;
}

// Without a plug-in nobody makes the full ring later: it is made at once.
int BandTapDelayUnit::init(BusArr& bus_arr, BandsLinkStage& link, BandsPathStage& path,
                           rezi::TimeUnit& tu, int band) {
  // Has to precede init_common, which initialises the memory.
  _mem.want_full();
  init_common(bus_arr, link, path, tu, band);
  return 0;
}

void BandTapDelayUnit::init_common(BusArr& bus_arr, BandsLinkStage& link, BandsPathStage& path,
                                   rezi::TimeUnit& tu, int band) {
  _bus_arr_ptr = &bus_arr;
  _link_ptr = &link;
  _path_ptr = &path;
  _band = band;
  _time_unit_ptr = &tu;
  _hpf.set_freq(5);
  _hpf.set_gain(0);
  // A low shelf with zero gain removes the lowest frequencies, and so serves as the high-pass.
  _hpf.make_low_shelf();
  _mem.set_max_dly_time(MAX_DLY_TIME);
  _mem.init();
}

bool BandTapDelayUnit::is_delay_set() const {
  return _delay_time.is_bound() ? _delay_time.use_fbt().use_main_param().get_val_norm() > 0 : _delay_time.get_val() > 0;
}

void BandTapDelayUnit::set_delay_beats_val(double beats) { _delay_time.set_val(beats); }

void BandTapDelayUnit::set_sample_freq(float fs) {
  _sample_freq = fs;
  _delay_time.set_sample_freq(fs);
  _mem.set_sample_freq(fs);
  _mem.update_buf_size();
  _hpf.set_sample_freq(fs);
  // The filter's coefficients depend on the sample rate, so the shelf is made again after it
  // changes.
  _hpf.make_low_shelf();
}

void BandTapDelayUnit::set_default_state() {
  _pos = 0;
  _delay_time.set_default_state(0);
  // Comes after the default delay is set, since clearing takes the delay from the parameter.
  clear_buffers();
}

void BandTapDelayUnit::clear_buffers() {
  _mem.clear_buffers();
  _delay_time.clear_buffers();
  _hpf.use_filter().clear_buffers();
  _transition_pos = 0;
  _transition_flag = false;
  _update_flag.reset();
  // May raise _transition_flag again, when the delay differs from the last target; hence it
  // follows the resets.
  take_new_delay();
}

void BandTapDelayUnit::take_new_delay() {
  _prev_delay = _target_delay;
  _prev_step = _step;
  _target_delay = compute_delay();
  // Spreads the change over 256 frames: from 1000 to 1512 the delay grows by 2 per frame.
  _step = (_target_delay - _prev_delay) * 0.00390625;
  if (_target_delay != _prev_delay) {
    _transition_pos = 0;
    _transition_flag = true;
  }
}

void BandTapDelayUnit::update_time() {
  _delay_time.update_time();
  update_params(true);
}

float BandTapDelayUnit::get_cur_delay_time() const {
  return float(_time_unit_ptr->convert_beats_to_time(_delay_time.get_val()));
}

double BandTapDelayUnit::compute_delay() {
  double d = 0;
  if (_link_ptr->get_delay_link_flag()) {
    d = double(_sample_freq * _link_ptr->get_link_delay_time(_band));
  } else {
    d = double(_sample_freq) * _time_unit_ptr->convert_beats_to_time(_delay_time.get_val());
  }
  // Never longer than the memory holds (4 beats exceed it below 60 beats per minute).
  const double d_max = double(_mem.get_buf_size() - MEM_MARGIN);
  if (d > d_max) {
    // The delay is held to what the present ring allows; once tick_state learns that the memory
    // has changed, the flag makes it be computed again.
    _mem.want_full();
  }
  return (d >= 0) ? std::min(d, d_max) : 0.0;  // NaN reads as 0
}

void BandTapDelayUnit::update_params(bool force) {
  if (!(force || _update_flag())) {
    return;
  }
  // Lowered before the delay is read, so a change arriving during the computation raises it again
  // and is not lost.
  _update_flag.reset();
  take_new_delay();
}

bool BandTapDelayUnit::tick_params(long len) { return _delay_time.tick_woken(len); }

void BandTapDelayUnit::set_wake(rezi::ParamWake& wake) { _delay_time.set_wake(wake); }

void BandTapDelayUnit::tick_state(long /*len*/) {
  // Only the first band passes a change on, as the linked bands follow its delay. The flag stays
  // up for this unit's own update.
  if (_update_flag() && _band == 0 && _link_ptr->get_delay_link_flag()) {
    notify_change();
  }
  if (_mem.process_post()) {
    _update_flag.set();  // the delay the small ring held back is taken now
  }
  _pos = 0;
}

void BandTapDelayUnit::process_input(long pos, long len) {
  const BandCnx& cnx = _path_ptr->use_band_connection(_band);
  const float* a = &(*_bus_arr_ptr)[cnx._in][pos];
  if (cnx._serial_in >= 0) {
    _mem.process(a, &(*_bus_arr_ptr)[cnx._serial_in][pos], len);
  } else {
    _mem.process(a, len);
  }
}

void BandTapDelayUnit::process_input_only(long len) {
  process_input(_pos, len);
  _pos += len;
}

void BandTapDelayUnit::process_block(long len) {
  float* work = read_block(len);
  _hpf.use_filter().process_block(work, work, len);
}

// The high-pass is left out: it runs over the whole block afterwards, which gives what it gives
// run piece by piece, since a piece never reads the one before it.
float* BandTapDelayUnit::read_block(long len, float* block) {
  process_input(_pos, len);
  if (block == nullptr) {
    block = &(*_bus_arr_ptr)[_path_ptr->use_band_connection(_band)._work][_pos];
  }
  long rem = len;
  long p = _pos;
  while (rem > 0) {
    float* out = block + (p - _pos);
    if (!_transition_flag) {
      // A running transition is finished first; a change made meanwhile waits in the flag.
      update_params(false);
    }
    if (!_transition_flag) {
      read_constant(out, p, rem);
      break;
    }
    // With 40 frames of transition left and 64 to fill, 40 are read here, and the loop then reads
    // 24 at the constant delay unless a new transition begins.
    const long n = std::min(rem, TRANSITION_LEN - _transition_pos);
    read_variable(out, p, n, _transition_pos);
    _transition_pos += n;
    if (_transition_pos >= TRANSITION_LEN) {
      _transition_flag = false;
    }
    rem -= n;
    p += n;
  }
  _pos += len;
  return block;
}

const float* BandTapDelayUnit::read_block_or_input(long len, float* block) {
  // A pending change must be taken before the test below, as it can start a transition or move the
  // delay away from 0.
  if (!_transition_flag) {
    update_params(false);
  }
  const BandCnx& cnx = _path_ptr->use_band_connection(_band);
  // Two inputs need block to hold their combination; a delay of 0.4 frames rounds to 0 and passes.
  if (_transition_flag || cnx._serial_in >= 0 || basic::round_int(_target_delay) != 0) {
    return read_block(len, block);
  }
  // The frames read_constant would read are those just written, all written since any clear.
  const float* in = &(*_bus_arr_ptr)[cnx._in][_pos];
  // The input is still recorded, so a later, longer delay finds it in the memory.
  process_input(_pos, len);
  _pos += len;
  return in;
}

void BandTapDelayUnit::read_constant(float* out, long pos, long n) {
  const float* m = _mem.use_buffer_data();
  const long mask = _mem.get_buf_mask();
  const long size = _mem.get_buf_size();
  // The delay is rounded to whole frames, so no interpolation is needed.
  long r = (_mem.get_write_pos() + pos - basic::round_int(_target_delay)) & mask;
  _mem.before_read(r, n);
  long done = 0;
  while (done < n) {
    // Stops at the end of the ring: with size 1024, r = 1000 and n = 64, 24 frames are copied,
    // then 40 from index 0.
    const long len = std::min(n - done, size - r);
    std::copy(m + r, m + r + len, out + done);
    done += len;
    r = (r + len) & mask;
  }
}

void BandTapDelayUnit::read_variable(float* out, long pos, long n, long j0) {
  const float* m = _mem.use_buffer_data();
  const long mask = _mem.get_buf_mask();
  // The tap's speed through the memory: a delay growing by 2 per frame reads backwards at -1, and
  // a shrinking one reads faster than 1.
  const double rate = 1 - _step;
  const double prev_rate = 1 - _prev_step;
  // The added buffer size keeps start positions from going negative and vanishes under the tap's
  // mask.
  const double base = double(_mem.get_write_pos() + pos + _mem.get_buf_size());
  // Every position a tap from start at speed may touch over the n frames, either way.
  const auto prepare = [this, n](double start, double speed) {
    const double span = double(n) * speed;
    // A negative span moves the first position down. The extra frames cover rounding and the
    // neighbour each interpolation reads: 64 frames at speed -1 ask for 68 from 65 before the
    // start.
    _mem.before_read(long(std::floor(start + std::min(0.0, span))) - 1, long(std::ceil(std::fabs(span))) + 4);
  };
  // Up to double speed in either direction, that is a step from -1 to 3, one tap glides through
  // the whole change; faster moves use the cross-fade below.
  if (std::fabs(rate) <= 2) {
    prepare(base - (_prev_delay + _step * double(j0)), rate);
    Tap tap(base - (_prev_delay + _step * double(j0)), rate, mask);
    for (long k = 0; k < n; ++k) {
      out[k] = tap.next(m);
    }
    return;
  }
  // Neither tap runs faster than normal speed. For a step of 5 after a steady delay, r is 1: the
  // old tap keeps its delay at speed 1, while the new one reads backwards at -1.
  const double r = std::min({1.0, std::fabs(rate), std::fabs(prev_rate)});
  const double s_out = sgn(prev_rate) * r;
  const double s_in = sgn(rate) * r;
  prepare(base - (_prev_delay + (1 - s_out) * double(j0)), s_out);
  Tap tap_out(base - (_prev_delay + (1 - s_out) * double(j0)), s_out, mask);
  for (long k = 0; k < n; ++k) {
    out[k] = tap_out.next(m) * (1 - _xfade_arr[j0 + k]);
  }
  // Places the incoming tap so that it reaches the target delay exactly at the end of the
  // transition, where read_constant takes over.
  const double d_in = _target_delay + (1 - s_in) * double(j0 - TRANSITION_LEN);
  // A negative delay would read ahead of the frame being written, so the tap then starts from zero
  // delay.
  if (d_in >= 0) {
    prepare(base - d_in, s_in);
  } else {
    prepare(base, 1 - _target_delay / double(TRANSITION_LEN));
  }
  Tap tap_in = (d_in >= 0) ? Tap(base - d_in, s_in, mask)
                           : Tap(base, 1 - _target_delay / double(TRANSITION_LEN), mask);
  for (long k = 0; k < n; ++k) {
    // Adds to what the first loop wrote; the two weights of a frame sum to 1.
    out[k] += tap_in.next(m) * _xfade_arr[j0 + k];
  }
}
