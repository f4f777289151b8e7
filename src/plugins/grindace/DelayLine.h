#pragma once
// Block-wise delay line with NT interpolated taps. A block is granted only as long as no tap
// needs a sample of the block itself; it is then read through the taps, written in one piece,
// and the write position advances at its end. The ring has one sample of margin below index 0
// and two above its end, so the 4-point interpolator reads without a wrap test. Every change
// of a tap's delay is reached by a 256-sample linear ramp.

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <type_traits>

#include <xmmintrin.h>

#include "dsp/BasicMixing.h"
#include "dsp/DelayLineData.h"

template <class T, class IM, class A = std::allocator<T> >
class DelayLineTap {
public:
  static constexpr int ramp_len = 256;
  static inline const float _ramp_len_inv = 1.0f / float(ramp_len);

  DelayLineTap() = default;
  virtual ~DelayLineTap() = default;
  DelayLineTap(const DelayLineTap&) = delete;
  DelayLineTap& operator=(const DelayLineTap&) = delete;

  // The interpolator reads from integer delay + span_before down to integer delay - span_after.
  void attach(dsp::DelayLineData<T, A>& data, int span_before, int span_after) {
    _data_ptr = &data;
    _span_before = span_before;
    _span_after = span_after;
    const int fir_len = span_before + span_after + 1;
    if (_fir_len != fir_len || _weight_arr == nullptr) {
      _weight_arr = std::make_unique<T[]>(size_t(fir_len));
      _fir_len = fir_len;
    }
    compute_weights();
  }

  // A rate change keeps the current delay: the next ramp starts from it.
  void set_sample_freq(float fs) {
    _sample_freq = fs;
    _delay_changed = false;
    start_ramp();
  }

  // Taken at the next update().
  void set_delay_time(float t) {
    _delay_time = t;
    _delay_changed = true;
  }
  float get_delay_time() const { return _delay_time; }

  void update() {
    if (_delay_changed) {
      _delay_changed = false;
      start_ramp();
    }
  }

  void set_block_limit(bool flag) {
    _block_limit = flag;
    update_block_bound();
  }
  bool is_block_limit() const { return _block_limit; }
  // The longest block this tap allows, the integer delay taken now.
  long get_max_block_len() const { return _int_delay - _span_after; }
  // The same where the tap limits the blocks, no bound otherwise: kept with every change of the
  // integer delay, the span and the switch, so that the line's grant reads one word a tap.
  long get_block_bound() const { return _block_bound; }

  void start_block() { _pos_in_block = 0; }
  void set_block_start(long write_pos) { _block_start_pos = write_pos; }

  // Reads the next nbr_spl samples of the granted block. Inline for a host's short block with
  // the ramp done (its count stops at ramp_len) and no ring wrap in it: two groups of the steady
  // read and a few tests; any other read out of line.
  [[gnu::always_inline]] void read_block(T* dst_ptr, long nbr_spl) {
    if constexpr (std::is_same_v<T, float>) {
      if (nbr_spl == 8 && _ramp_pos >= ramp_len && _fir_len == 4) {
        const long mask = _data_ptr->get_mask();
        const long idx = (_block_start_pos + _pos_in_block - _int_delay) & mask;
        if (idx + 8 <= mask + 1) {
          const float* src = _data_ptr->use_buffer() + idx - _span_before;
          const __m128 w_all = _mm_loadu_ps(_weight_arr.get());
          group_4(w_all, src, dst_ptr);
          group_4(w_all, src + 4, dst_ptr + 4);
          _pos_in_block += 8;
          return;
        }
      }
    }
    read_block_any(dst_ptr, nbr_spl);
  }

  double get_cur_delay() const { return _cur_delay; }
  long get_int_delay() const { return _int_delay; }
  float get_target_delay() const { return _target_delay; }

private:
  // Four outputs of the steady read from src into dst, each lane summed as read_one sums: the
  // weights w (all four) broadcast one by one.
  static void group_4(__m128 w, const float* src, float* dst) {
    __m128 sum = _mm_add_ps(_mm_setzero_ps(), _mm_mul_ps(_mm_shuffle_ps(w, w, _MM_SHUFFLE(0, 0, 0, 0)), _mm_loadu_ps(src)));
    sum = _mm_add_ps(sum, _mm_mul_ps(_mm_shuffle_ps(w, w, _MM_SHUFFLE(1, 1, 1, 1)), _mm_loadu_ps(src + 1)));
    sum = _mm_add_ps(sum, _mm_mul_ps(_mm_shuffle_ps(w, w, _MM_SHUFFLE(2, 2, 2, 2)), _mm_loadu_ps(src + 2)));
    sum = _mm_add_ps(sum, _mm_mul_ps(_mm_shuffle_ps(w, w, _MM_SHUFFLE(3, 3, 3, 3)), _mm_loadu_ps(src + 3)));
    _mm_storeu_ps(dst, sum);
  }

  [[gnu::noinline]] void read_block_any(T* dst_ptr, long nbr_spl) {
    const T* data_ptr = _data_ptr->use_buffer();
    const long mask = _data_ptr->get_mask();
    if constexpr (std::is_same_v<T, float>) {
      if (_ramp_pos >= ramp_len && _fir_len == 4) {
        read_steady_4(dst_ptr, nbr_spl, data_ptr, mask);
        return;
      }
    }
    const long nbr_ramp = std::clamp<long>(ramp_len - _ramp_pos, 0, nbr_spl);
    long j = 0;
    for (; j < nbr_ramp; ++j) {
      _cur_delay += _step;
      set_weights();
      dst_ptr[j] = read_one(data_ptr, mask);
    }
    // The bound is read between blocks alone: once after the ramp's steps.
    update_block_bound();
    _ramp_pos += int(nbr_ramp);
    if constexpr (std::is_same_v<T, float>) {
      if (_fir_len == 4) {
        read_steady_4(dst_ptr + j, nbr_spl - j, data_ptr, mask);
        return;
      }
    }
    for (; j < nbr_spl; ++j) {
      dst_ptr[j] = read_one(data_ptr, mask);
    }
  }

  // The interpolated sample at the current position; the position moves on by one.
  T read_one(const T* data_ptr, long mask) {
    const long base = ((_block_start_pos + _pos_in_block - _int_delay) & mask) - _span_before;
    const T* src_ptr = data_ptr + base;
    T sum = 0;
    for (int k = 0; k < _fir_len; ++k) {
      sum += _weight_arr[size_t(k)] * src_ptr[k];
    }
    ++_pos_in_block;
    return sum;
  }

  // read_one nbr_spl times with the weights steady, four outputs a step between ring wraps (the
  // sources of consecutive outputs are consecutive there), each lane summed as read_one sums.
  void read_steady_4(float* dst_ptr, long nbr_spl, const float* data_ptr, long mask) {
    const float* w = _weight_arr.get();
    const __m128 w_all = _mm_loadu_ps(w);
    long pos = _pos_in_block;
    long j = 0;
    while (j < nbr_spl) {
      const long idx = (_block_start_pos + pos - _int_delay) & mask;
      const long run = std::min(nbr_spl - j, mask + 1 - idx);
      const float* src = data_ptr + idx - _span_before;
      float* dst = dst_ptr + j;
      long i = 0;
      for (; i + 4 <= run; i += 4) {
        group_4(w_all, src + i, dst + i);
      }
      for (; i < run; ++i) {
        float sum = 0;
        sum += w[0] * src[i];
        sum += w[1] * src[i + 1];
        sum += w[2] * src[i + 2];
        sum += w[3] * src[i + 3];
        dst[i] = sum;
      }
      j += run;
      pos += run;
    }
    _pos_in_block = pos;
  }

  void start_ramp() {
    _target_delay = _sample_freq * _delay_time;
    _step = (_target_delay - float(_cur_delay)) * _ramp_len_inv;
    _ramp_pos = 0;
    compute_weights();
  }
  void compute_weights() {
    set_weights();
    update_block_bound();
  }
  void set_weights() {
    _int_delay = long(std::ceil(_cur_delay));
    if (_weight_arr != nullptr) {
      IM::make_interpolator(_weight_arr.get(), T(double(_int_delay) - _cur_delay));
    }
  }
  void update_block_bound() {
    _block_bound = _block_limit ? get_max_block_len() : std::numeric_limits<long>::max();
  }

  dsp::DelayLineData<T, A>* _data_ptr = nullptr;
  std::unique_ptr<T[]> _weight_arr;
  float _sample_freq = 44100;
  bool _block_limit = true;
  float _delay_time = 0.001f;
  bool _delay_changed = true;
  long _pos_in_block = 0;
  int _ramp_pos = 0;
  long _block_start_pos = 0;
  double _cur_delay = 44.0;
  long _int_delay = 0;
  long _block_bound = 1;  // an unattached tap's: its integer delay 0 less its span -1
  float _target_delay = 44.0f;
  double _step = 0;
  int _span_before = -1;
  int _span_after = -1;
  int _fir_len = -1;
};

template <class T, int NT, class IM, class A = std::allocator<T> >
class DelayLine {
  static_assert(IM::NBR_TAPS == 4, "the line's margins are sized for a 4-point interpolator");

public:
  using Tap = DelayLineTap<T, IM, A>;
  static constexpr int nbr_taps = NT;
  static constexpr int margin_before = 1;
  static constexpr int margin_after = 2;

  DelayLine() = default;
  virtual ~DelayLine() = default;
  DelayLine(const DelayLine&) = delete;
  DelayLine& operator=(const DelayLine&) = delete;

  // Attaches the taps. Storage comes with the first sample rate.
  long init(float max_delay_s, long max_block_len) {
    _max_block_len = max_block_len;
    _data.set_max_time(max_delay_s);
    _data.set_extra_len(max_block_len);
    _data.set_margins(margin_before, margin_after);
    if (_sample_freq_set) {
      _data.update_buffer_size();
    }
    for (auto& tap : _tap_arr) {
      tap.attach(_data, margin_before, margin_after);
    }
    return 0;
  }

  void set_sample_freq(float fs) {
    _sample_freq = fs;
    _sample_freq_set = true;
    _data.set_sample_freq(fs);
    _data.update_buffer_size();
    for (auto& tap : _tap_arr) {
      tap.set_sample_freq(fs);
    }
    clear_buffers();
  }
  float get_sample_freq() const { return _sample_freq; }

  // Whole storage to 0, write position 0.
  void clear_buffers() {
    _data.clear_buffers();
    reset_pos();
  }

  // Back to the ring's start without touching its content.
  void reset_pos() {
    _write_pos = 0;
    _margin_copy = false;
    for (auto& tap : _tap_arr) {
      tap.set_block_start(0);
    }
  }

  Tap& use_tap(int idx) { return _tap_arr[idx]; }
  const Tap& use_tap(int idx) const { return _tap_arr[idx]; }

  // Length granted for the next block: up to the ring's end and to each limiting tap's
  // integer delay - 2, so that no tap reads the block being written.
  long start_block(long request) {
    long k = std::min(request, _data.get_len() - _write_pos);
    for (const auto& tap : _tap_arr) {
      k = std::min(k, tap.get_block_bound());
    }
    _block_len = k;
    for (auto& tap : _tap_arr) {
      tap.start_block();
    }
    return k;
  }

  void write_block(const T* src_ptr) {
    dsp::BasicMixing::copy_1_1(_data.use_buffer() + _write_pos, src_ptr, _block_len);
  }

  void end_block() {
    T* data_ptr = _data.use_buffer();
    const long len = _data.get_len();
    _write_pos += _block_len;
    if (_margin_copy && _write_pos >= margin_after) {
      for (int i = 0; i < margin_after; ++i) {
        data_ptr[len + i] = data_ptr[i];
      }
      _margin_copy = false;
    }
    if (_write_pos >= len) {
      data_ptr[-1] = data_ptr[len - 1];
      _margin_copy = true;
      _write_pos = 0;
    }
    for (auto& tap : _tap_arr) {
      tap.set_block_start(_write_pos);
    }
  }

  long get_write_pos() const { return _write_pos; }
  long get_block_len() const { return _block_len; }
  const dsp::DelayLineData<T, A>& use_data() const { return _data; }

private:
  dsp::DelayLineData<T, A> _data;
  float _sample_freq = 44100;
  bool _sample_freq_set = false;
  long _max_block_len = 0;
  long _block_len = 0;
  long _write_pos = 0;
  bool _margin_copy = false;
  Tap _tap_arr[NT];
};
