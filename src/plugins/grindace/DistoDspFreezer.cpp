/*
 * transfer() drives a four-phase cycle: the envelope sets the crossing level, a crossing advances
 * _phase, and the phase decides whether the sample is recorded and passed or replaced by the loop.
 * The ring, its positions and the fade counter are shared by both halves of the cycle. Ring
 * capacity only grows, while _buf_len, the part in use, follows the sample rate.
 */
#include "grindace/DistoDspFreezer.h"

#include "dsp/WinCoefGenBHMinLobe.h"
#include "dsp/WinGeneric.h"

#include <algorithm>
#include <vector>

DistoDspFreezer::DistoDspFreezer() {
  Table::init_coef();
  _env.set_attack_time(0.0001f);
  _env.set_release_time(0.1f);
  _detector.set_level(0);
  _detector.set_dir(true, false);
  _buf.set_max_time(MAX_TIME);
  do_make_room(4 * _sample_freq);
  _buf_len = dsp::DelayLineData<float>::compute_len(_sample_freq, MAX_TIME);
  // Clearing fills _buf_len samples, so the ring must be allocated and its length known by now.
  do_clear_buffers();
  do_set_pre_gain(_pre_gain);
  do_set_additional_parameter(_param);
  init_static_data();
}

void DistoDspFreezer::init_static_data() {
  // The window is shared by all instances and filled once, even if several are constructed
  // concurrently.
  std::call_once(_static_inited_flag, [] {
    dsp::WinGeneric<dsp::WinCoefGenBHMinLobe> win;
    double w[FADE_LEN];
    win.make_win(w, FADE_LEN);
    for (int i = 0; i < FADE_LEN; ++i) {
      _window[i] = float(w[i]);
    }
  });
}

float DistoDspFreezer::transfer(float x) {
  _envelope = _env.process_sample(x);
  if (_phase == 0 || _phase == 2) {
    _detector.set_level(_level_factor * _envelope);
  }
  _last_cross_flag = _detector.process_sample(x);
  if (_last_cross_flag && _fade_count <= 0) {
    // Tested before _phase moves on: leaving 1 is the freeze and leaving 3 the restart, the two
    // changes of source that need a fade.
    if ((_phase & 1) != 0) {
      _fade_count = FADE_LEN;
    }
    _phase = (_phase + 1) & 3;
    if ((_phase & 1) != 0) {
      // Odd phases wait for a zero crossing; the level stays at 0 because the envelope only
      // updates it in phases 0 and 2.
      _detector.set_level(0);
    }
    if (_phase == 0) {
      _write_pos = 0;
      _rec_count = 0;
      _loop_len = 0;
      _read_pos = 0;
    } else if (_phase == 2) {
      // Frozen at an envelope of 0.5 the gain is 2, so a later envelope of 0.25 plays the loop at
      // half level. Below 0.001 the loop is muted instead of dividing by almost nothing.
      _loop_gain = (double(_envelope) >= 0.001) ? 1 / _envelope : 0.0f;
    }
  }
  float* buf = _buf.use_buffer();
  float o;
  if (_phase < 2) {
    buf[wrap(_write_pos)] = x;
    _write_pos = wrap(_write_pos + 1);
    ++_rec_count;
    ++_loop_len;
    o = x;
    if (_fade_count > 0) {
      const long c = _fade_count--;
      // c runs from 16 down to 1, so the input reads the window forwards while the last loop
      // sample, held constant, reads it backwards.
      o = x * _window[FADE_LEN - c] + _last_loop_spl * _window[c - 1];
    }
  } else {
    // Position and count advance together, so their difference keeps pointing at the start of the
    // recording during playback; writing stops before it would overwrite that start.
    if (_rec_count < _buf_len - 1) {
      buf[wrap(_write_pos)] = x;
      _write_pos = wrap(_write_pos + 1);
      ++_rec_count;
    } else {
      _rec_count = _buf_len - 1;
    }
    const float p = buf[wrap(_write_pos - _rec_count + _read_pos)] * _envelope * _loop_gain;
    _read_pos = (_read_pos + 1) % std::max(_loop_len, 1L);
    _last_loop_spl = p;
    o = p;
    if (_fade_count > 0) {
      const long c = _fade_count--;
      o = p * _window[FADE_LEN - c] + x * _window[c - 1];
    }
  }
  return Table::eval(o);
}

// Grows the ring, keeping what it holds.
void DistoDspFreezer::do_make_room(float fs) {
  const float room_fs = std::min(fs, MAX_SAMPLE_FREQ);
  if (_buf.get_len() >= dsp::DelayLineData<float>::compute_len(room_fs, MAX_TIME)) return;
  const std::vector<float> kept(_buf.use_buffer(), _buf.use_buffer() + _buf.get_len());
  _buf.set_sample_freq(room_fs);
  _buf.update_buffer_size();  // cleared
  std::copy(kept.begin(), kept.end(), _buf.use_buffer());
}

void DistoDspFreezer::do_set_sample_freq(float fs) {
  // Room comes first, since _buf_len is limited to the ring's allocated length below.
  do_make_room(fs);
  _sample_freq = fs;
  _env.set_sample_freq(fs);
  // Rates above the largest one use the whole ring (a shorter maximum time).
  _buf_len = std::min(dsp::DelayLineData<float>::compute_len(fs, MAX_TIME), _buf.get_len());
}

void DistoDspFreezer::end_block() {
  _env.clear_denormal();
}

void DistoDspFreezer::do_clear_buffers() {
  _phase = 0;
  _detector.set_level(0);
  _detector.clear_buffers();
  _last_cross_flag = false;
  std::fill(_buf.use_buffer(), _buf.use_buffer() + _buf_len, 0.0f);
  _write_pos = 0;
  _rec_count = 0;
  _read_pos = 0;
  _fade_count = 0;
  _loop_len = 1;
  _last_loop_spl = 0;
}

void DistoDspFreezer::do_set_pre_gain(float gain) {
  // The loop and the envelope follow the new gain at once. A previous gain of 0 leaves nothing
  // to scale.
  if (_pre_gain != 0) {
    const float r = gain / _pre_gain;
    _loop_gain *= r;
    _env.sqr_env *= r;
  }
  _pre_gain = gain;
}

void DistoDspFreezer::do_set_additional_parameter(float param) {
  _param = param;
  if (param < 0.5f) {
    _level_factor = 2 * param;
    _env.set_release_time(0.1f);
  } else {
    _level_factor = 1;
    // The release joins the lower half at 0.1 for param 0.5, then falls to 0.01 at 0.75 and 0.001
    // at 1.
    _env.set_release_time(float(0.1 * std::exp((2 - 4 * double(param)) * 2.302585092994046)));
  }
}
