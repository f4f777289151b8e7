#pragma once
// Comb filter: a fractional delay with feedback, y = fb * (interpolated y delayed) + x. The
// delay is d = fs / f + 1 samples, read from the nodes D - 3 .. D with D = ceil(d) by the
// interpolator IM; FFB and FFF are filters of the feedback path (dsp::FilterBypass for none),
// run in that order on the delayed signal. Each comb owns its two filters, so filters with a
// state (a dsp::FilterCascade of them, for instance) serve one comb each.

#include "dsp/DelayLineFracFir4Base.h"

#include <algorithm>
#include <cmath>

namespace dsp {

template <class IM, class FFB, class FFF, class A>
class FilterComb {
public:
  FilterComb() { update_interpolator(); }

  void set_sample_freq(float fs) { _sample_freq = fs; }
  float get_sample_freq() const { return _sample_freq; }
  // Lowest frequency, which sizes the buffer; later frequencies are kept at or above it.
  void set_min_freq(float f) {
    _min_freq = f;
    _freq = std::max(_freq, _min_freq);
  }
  float get_min_freq() const { return _min_freq; }
  void set_freq(float f) { _freq = std::max(f, _min_freq); }
  float get_freq() const { return _freq; }
  void set_feedback(float fb) { _feedback = fb; }
  float get_feedback() const { return _feedback; }
  long get_buf_len() const { return _line.use_data().get_len(); }
  float get_delay() const { return _delay; }
  FFB& use_fdbk_filter_1() { return _ffb; }
  FFF& use_fdbk_filter_2() { return _fff; }

  // Sizes the buffer for the minimum frequency and clears it.
  void update_buffer() {
    _max_delay = long(std::ceil(double(_sample_freq) / double(_min_freq))) + 2;
    _line.set_max_time(float(_max_delay));
    _line.update_buffer_size();
  }
  void update_interpolator() {
    set_delay(_sample_freq / _freq + 1);
    update_feedback();
  }
  void update_feedback() {
    for (int k = 0; k < 4; ++k) {
      _h_fb[k] = _h[k] * _feedback;
    }
  }

  // Every sample with the fixed taps, in place.
  void process_block(float* buf, long nbr_spl) {
    const float* h = _h_fb;
    for (long i = 0; i < nbr_spl; ++i) {
      buf[i] = step(buf[i], h);
    }
  }

  // Moves delay and feedback linearly to those of freq and fb across the block, then sets them
  // exactly.
  void process_block_glide(float* buf, long nbr_spl, float freq, float fb) {
    freq = std::max(freq, _min_freq);
    const float d_beg = _delay;
    const float d_end = _sample_freq / freq + 1;
    const float fb_beg = _feedback;
    const float inv_n = 1.0f / float(nbr_spl);
    float h[4];
    for (long i = 0; i < nbr_spl; ++i) {
      const float r = float(i) * inv_n;
      set_delay(d_beg + (d_end - d_beg) * r);
      const float fb_cur = fb_beg + (fb - fb_beg) * r;
      for (int k = 0; k < 4; ++k) {
        h[k] = _h[k] * fb_cur;
      }
      buf[i] = step(buf[i], h);
    }
    _freq = freq;
    _feedback = fb;
    update_interpolator();
  }

  void clear_buffers() {
    _line.clear_buffers();
    _ffb.clear_buffers();
    _fff.clear_buffers();
  }

private:
  void set_delay(float d) {
    const float d_max = float(_max_delay);
    d = std::min(std::max(d, 4.0f), d_max);
    _delay = d;
    _int_delay = long(std::ceil(d));
    _read_delay = _int_delay;
    IM::make_interpolator(_h, float(_int_delay) - d);
  }
  float step(float x, const float h[4]) {
    float* buf = _line.use_data().use_buffer();
    const long mask = _line.use_data().get_mask();
    const long w = _line._write_pos;
    const long r = w - _read_delay;
    float fb = h[0] * buf[r & mask];
    fb += h[1] * buf[(r + 1) & mask];
    fb += h[2] * buf[(r + 2) & mask];
    fb += h[3] * buf[(r + 3) & mask];
    const float y = _fff.process_sample(_ffb.process_sample(fb)) + x;
    buf[w] = y;
    _line._write_pos = (w + 1) & mask;
    return y;
  }

  float _h[4] = {0, 1, 0, 0};
  float _h_fb[4] = {0, 0, 0, 0};
  DelayLineFracFir4Base<float, A> _line;
  [[no_unique_address]] FFB _ffb;
  [[no_unique_address]] FFF _fff;
  long _max_delay = 4;
  long _read_delay = 99;
  float _sample_freq = 44100;
  float _freq = 441;
  float _delay = 99;
  float _min_freq = 50;
  float _feedback = 0.5f;
  long _int_delay = 99;
};

}  // namespace dsp
