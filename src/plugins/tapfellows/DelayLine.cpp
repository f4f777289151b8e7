#include "tapfellows/DelayLine.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <new>

#include "basic/RoundInt.h"
#include "rezi/HostBlockGuards.h"
#include "tapfellows/FinalMixer.h"

namespace {

constexpr int GROUP_LVL_PAN = 6;
constexpr int GROUP_TIME_FDBK = 3;
constexpr int LFO_GROUP_OFFSET = 100;
constexpr double DEF_LVL = 1.0;
constexpr double DEF_TIME = 0.75;
constexpr double DEF_FDBK = 0.5;
constexpr std::int64_t MIN_LINE_LEN = 44100;

}  // namespace

// The smoothstep (3 - 2x) x^2 at x = k / 256, built once on first use (thread-safe).
const float* DelayLine::use_xfade_arr() {
  static const std::array<float, XFADE_LEN> arr = [] {
    std::array<float, XFADE_LEN> a{};
    for (int k = 0; k < XFADE_LEN; ++k) {
      const float x = float(k) * (1.0f / float(XFADE_LEN));
      a[std::size_t(k)] = (3 - 2 * x) * x * x;
    }
    return a;
  }();
  return arr.data();
}

DelayLine::DelayLine() { use_xfade_arr(); }

double DelayLine::default_pan() const {
  if (_host == nullptr || !_host->get_dual_delay_flag()) return 0;
  return (_index == 0) ? -1.0 : 1.0;
}

void DelayLine::init(int index, rezi::PluginInternal& plugin, DelayLineHost& host, FinalMixer& mixer) {
  _index = index;
  _host = &host;
  _mixer = &mixer;
  _time_unit = &plugin.get_time_unit();

  auto* lvl_ptr = new ParamDlyLvl;
  rezi::PluginInternal::ParamSPtr lvl_sp(lvl_ptr);
  auto* pan_ptr = new ParamDlyPan;
  rezi::PluginInternal::ParamSPtr pan_sp(pan_ptr);
  auto* time_ptr = new ParamDlyTime;
  rezi::PluginInternal::ParamSPtr time_sp(time_ptr);
  auto* fdbk_ptr = new ParamDlyFdbk;
  rezi::PluginInternal::ParamSPtr fdbk_sp(fdbk_ptr);
  _lvl_param = lvl_ptr;
  lvl_ptr->rezi::ParamNumbered::init(DEF_LVL, GROUP_LVL_PAN, index);
  pan_ptr->rezi::ParamNumbered::init(default_pan(), GROUP_LVL_PAN, index);
  time_ptr->init(DEF_TIME, GROUP_TIME_FDBK, index, *_time_unit);
  fdbk_ptr->rezi::ParamNumbered::init(DEF_FDBK, GROUP_TIME_FDBK, index);

  plugin.register_param(lvl_sp, -1);
  _pan.init(pan_sp, plugin, LFO_GROUP_OFFSET);
  _time.init(time_sp, plugin, LFO_GROUP_OFFSET);
  _fdbk.init(fdbk_sp, plugin, LFO_GROUP_OFFSET);

  lvl_ptr->set_notified(this);
  _pan.set_notified(this);
  _time.set_notified(this);
  _fdbk.set_notified(this);
  _filter.init(index, plugin);
  _disto.init(index, plugin);
  _shelf.init(index, plugin);

  update_buf_size();
  update_param();
  _xfade_flag = false;
}

void DelayLine::set_default_state() {
  _lvl_param->set_val(DEF_LVL);
  _pan.set_default_state(default_pan());
  _time.set_default_state(DEF_TIME);
  _fdbk.set_default_state(DEF_FDBK);
  _filter.set_default_state();
  _disto.set_default_state();
  _shelf.set_default_state();
  clear_buffers();
}

// Cleared last, so that the delay is taken again at the new rate.
void DelayLine::set_sample_freq(float fs) {
  _pan.set_sample_freq(fs);
  _time.set_sample_freq(fs);
  _fdbk.set_sample_freq(fs);
  _filter.set_sample_freq(fs);
  _disto.set_sample_freq(fs);
  _shelf.set_sample_freq(fs);
  _sample_freq = fs;
  update_buf_size();
  clear_buffers();
}

void DelayLine::clear_buffers() {
  _pan.clear_buffers();
  _time.clear_buffers();
  _fdbk.clear_buffers();
  update_param();
  _update_flag.store(false, std::memory_order_relaxed);
  _xfade_flag = false;
  _dly_cur = _dly_target;
  _fresh.clear();
  _write_pos = 0;
  _filter.clear_buffers();
  _disto.clear_buffers();
  _shelf.clear_buffers();
}

void DelayLine::update_time() {
  _pan.update_time();
  _time.update_time();
  _fdbk.update_time();
  _filter.update_time();
  _disto.update_time();
  update_param();
}

void DelayLine::notify(rezi::NotifierInterface& /*source*/) { _update_flag.store(true, std::memory_order_release); }

void DelayLine::tick(long nbr_spl) {
  _dly_cur = _dly_target;
  _pan.tick(nbr_spl);
  _time.tick(nbr_spl);
  _fdbk.tick(nbr_spl);
  _filter.tick(nbr_spl);
  _disto.tick(nbr_spl);
  _shelf.tick(nbr_spl);
  if (rezi::take_raised(_update_flag)) update_param();
}

void DelayLine::update_buf_size() {
  _dly_max = std::int64_t(std::ceil(double(MAX_DLY_SEC) * double(_sample_freq)));
  const std::int64_t need = std::max(_dly_max + MAX_CHUNK, MIN_LINE_LEN);
  std::int64_t len = 1;
  while (len < need) len <<= 1;
  if (len != _line_len) {
    try {
      _line.resize(std::size_t(len), 0.0f);
    } catch (const std::bad_alloc&) {
      // The kept buffer stays; the longest delay shrinks to what it holds.
    }
    _line_len = std::int64_t(_line.size());
    _line_mask = _line_len - 1;
    std::fill(_line.begin(), _line.end(), 0.0f);
    _fresh.reset_len(_line_len);
  }
  // Room for the cross-fade windows behind the longest delay, so no read wraps onto the write.
  _dly_max = std::min(_dly_max, _line_len - MAX_CHUNK);
  if (_write_pos >= _line_len) _write_pos = 0;
}

void DelayLine::update_param() {
  _mixer->set_level(_index, float(_lvl_param->get_val()));
  _mixer->set_pan(_index, float(_pan.get_val()));
  _mixer->set_feedback(_index, float(_fdbk.get_val()));

  const float sec = float(_time_unit->convert_beats_to_time(_time.get_val()));
  const std::int64_t m = basic::round_int64(double(sec * _sample_freq));
  _dly_target = std::max(std::int64_t(PERIOD), std::min(_dly_max, m));
  if (_dly_target != _dly_cur) {
    _xfade_flag = true;
    _dly_frac = double(_dly_cur);
    _dly_step = double(_dly_target - _dly_cur) * (1.0 / double(PERIOD));
  }
}

void DelayLine::delay_crossfade() {
  if (!_xfade_flag) return;
  // The windows around the new read point and the old one.
  const std::int64_t base = _write_pos - _dly_target;
  _fresh.before_read(_line.data(), (base - XFADE_LEN) & _line_mask, 2 * XFADE_LEN + 1);
  _fresh.before_read(_line.data(), (base - XFADE_LEN + _dly_target - _dly_cur) & _line_mask, 2 * XFADE_LEN + 1);
  if (_dly_target < _dly_cur) {
    delay_crossfade_bkwd();
  } else {
    delay_crossfade_fwd();
  }
  // The fade wrote into the windows, stale parts too: a read zeroes them again.
  _fresh.forget_zeroed();
  _xfade_flag = false;
}

// Walks upward from 256 before the new read point to 255 after it, blending in the sample at
// the same offset from the old read point. Every old sample is read before the walk reaches it.
void DelayLine::delay_crossfade_fwd() {
  const float* x = use_xfade_arr();
  float* line = _line.data();
  const std::int64_t base = _write_pos - _dly_target;
  const std::int64_t d = _dly_target - _dly_cur;
  for (int i = 0; i < XFADE_LEN; ++i) {
    const std::int64_t p = base - XFADE_LEN + i;
    float& n = line[p & _line_mask];
    n = n * x[XFADE_LEN - 1 - i] + line[(p + d) & _line_mask] * x[i];
  }
  for (int j = 0; j < XFADE_LEN; ++j) {
    const std::int64_t p = base + j;
    float& n = line[p & _line_mask];
    n = n * x[j] + line[(p + d) & _line_mask] * x[XFADE_LEN - 1 - j];
  }
}

// The mirror image: walks downward from 256 after the new read point to 255 before it.
void DelayLine::delay_crossfade_bkwd() {
  const float* x = use_xfade_arr();
  float* line = _line.data();
  const std::int64_t base = _write_pos - _dly_target;
  const std::int64_t d = _dly_target - _dly_cur;
  for (int k = 0; k < XFADE_LEN; ++k) {
    const std::int64_t p = base + XFADE_LEN - k;
    float& n = line[p & _line_mask];
    n = n * x[XFADE_LEN - 1 - k] + line[(p + d) & _line_mask] * x[k];
  }
  for (int k = 0; k < XFADE_LEN; ++k) {
    const std::int64_t p = base - k;
    float& n = line[p & _line_mask];
    n = n * x[k] + line[(p + d) & _line_mask] * x[XFADE_LEN - 1 - k];
  }
}

void DelayLine::read_block_moving(long nbr_spl) {
  const double r = 1 - _dly_step;
  if (std::fabs(r) <= 2) {
    double pos = double(_line_len + _write_pos) - _dly_frac;
    if (pos >= double(_line_len)) pos -= double(_line_len);
    // Every position the glide may touch over the block, either way: zeroed ahead as the steady
    // read's are while the line fills (the stale part reads as zeros however early it is zeroed),
    // so that most blocks find them ready. The window is taken by truncation, a position wider at
    // either end than floor and ceil would give it (no library call for them).
    const double span = double(nbr_spl) * r;
    const std::int64_t from = (std::int64_t(pos + std::min(0.0, span)) - 2) & _line_mask;
    const std::int64_t len = std::int64_t(std::fabs(span)) + 6;
    if (!_fresh.is_ready(_read_zeroed, from, len)) {
      _fresh.before_read_ahead(_line.data(), _read_zeroed, from, len, ZERO_AHEAD);
    }
    _filter.process_block_interpol(_out_buf, _line.data(), nbr_spl, _line_mask, pos, r);
    _dly_frac += double(nbr_spl) * _dly_step;
  } else {
    delay_crossfade();
    read_block(nbr_spl);
  }
}

void DelayLine::distort_non_finite(long nbr_spl) {
  float* const out[1] = {_out_buf};
  if (rezi::silence_non_finite_in(out, 1, nbr_spl)) _non_finite_flag = true;
  _disto.process_block(_out_buf, nbr_spl);
}
