#pragma once
// Comb filter: a fractional delay with feedback, y = fb * (interpolated y delayed) + x. The
// delay is d = fs / f + 1 samples, read from the nodes D - 3 .. D with D = ceil(d) by the
// interpolator IM; FFB and FFF are filters of the feedback path (dsp::FilterBypass for none),
// run in that order on the delayed signal. Each comb owns its two filters, so filters with a
// state (a dsp::FilterCascade of them, for instance) serve one comb each.

#include "dsp/DelayLineFracFir4Base.h"
#include "dsp/FilterBypass.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include <xmmintrin.h>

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

  // Two combs, each in place on its own buffer, as two SIMD lanes: the same outputs and states
  // as a.process_block(buf_a, n) and b.process_block(buf_b, n). L runs the two combs' FFB
  // filters side by side: L lanes(a.use_fdbk_filter_1(), b.use_fdbk_filter_1()); lanes.step(x)
  // takes comb a's sample in the lowest float of x and comb b's in the next, and gives the
  // filtered pair so; lanes.store(a.use_fdbk_filter_1(), b.use_fdbk_filter_1(), n) writes the
  // states back after n steps.
  template <class L>
  static void process_block_pair(FilterComb& a, float* buf_a, FilterComb& b, float* buf_b, long nbr_spl) {
    static_assert(std::is_same_v<FFF, FilterBypass>, "the second feedback filter is not run in lanes");
    L lanes(a._ffb, b._ffb);
    // Taps 0 and 1 of both combs, then taps 2 and 3: {a0, b0, a1, b1}, {a2, b2, a3, b3}.
    const __m128 h_01 = _mm_setr_ps(a._h_fb[0], b._h_fb[0], a._h_fb[1], b._h_fb[1]);
    const __m128 h_23 = _mm_setr_ps(a._h_fb[2], b._h_fb[2], a._h_fb[3], b._h_fb[3]);
    float* line_a = a._line.use_data().use_buffer();
    float* line_b = b._line.use_data().use_buffer();
    const long mask_a = a._line.use_data().get_mask();
    const long mask_b = b._line.use_data().get_mask();
    long w_a = a._line._write_pos;
    long w_b = b._line._write_pos;
    const long rd_a = a._read_delay;
    const long rd_b = b._read_delay;
    for (long i = 0; i < nbr_spl; ++i) {
      const __m128 v_a = read_4(line_a, w_a - rd_a, mask_a);
      const __m128 v_b = read_4(line_b, w_b - rd_b, mask_b);
      const __m128 p_01 = _mm_mul_ps(_mm_unpacklo_ps(v_a, v_b), h_01);
      const __m128 p_23 = _mm_mul_ps(_mm_unpackhi_ps(v_a, v_b), h_23);
      // The scalar step's order: ((h0 v0 + h1 v1) + h2 v2) + h3 v3.
      __m128 fb = _mm_add_ps(p_01, _mm_movehl_ps(p_01, p_01));
      fb = _mm_add_ps(fb, p_23);
      fb = _mm_add_ps(fb, _mm_movehl_ps(p_23, p_23));
      const __m128 x = _mm_unpacklo_ps(_mm_load_ss(buf_a + i), _mm_load_ss(buf_b + i));
      const __m128 y = _mm_add_ps(lanes.step(fb), x);
      const __m128 y_b = _mm_shuffle_ps(y, y, _MM_SHUFFLE(1, 1, 1, 1));
      _mm_store_ss(line_a + w_a, y);
      _mm_store_ss(line_b + w_b, y_b);
      _mm_store_ss(buf_a + i, y);
      _mm_store_ss(buf_b + i, y_b);
      w_a = (w_a + 1) & mask_a;
      w_b = (w_b + 1) & mask_b;
    }
    a._line._write_pos = w_a;
    b._line._write_pos = w_b;
    lanes.store(a._ffb, b._ffb, nbr_spl);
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
  // Nodes r .. r + 3 of the ring, in one load where they do not wrap.
  static __m128 read_4(const float* buf, long r, long mask) {
    const long k = r & mask;
    if (k + 3 <= mask) return _mm_loadu_ps(buf + k);
    return _mm_setr_ps(buf[k], buf[(r + 1) & mask], buf[(r + 2) & mask], buf[(r + 3) & mask]);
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
