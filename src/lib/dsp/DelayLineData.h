#pragma once
// Storage of a delay line: a power-of-two ring of samples whose positions wrap by masking.
// Times are in units of 1 / sample rate (a rate of 1 gives times in samples).
// Optional margins hold samples just below index 0 and above the last index, so that an
// interpolator reading around the wrap point needs no wrap test; the owner fills them.

#include <algorithm>
#include <cmath>
#include <vector>

namespace dsp {

template <class T, class A = std::allocator<T> >
class DelayLineData {
public:
  void set_sample_freq(float fs) { _sample_freq = fs; }
  void set_max_time(float t) { _max_time = t; }
  float get_max_time() const { return _max_time; }
  void set_extra_len(long n) { _extra_len = n; }
  // Samples kept before index 0 and after the last index; takes effect at update_buffer_size().
  void set_margins(long before, long after) {
    _margin_before = before;
    _margin_after = after;
  }
  long get_margin_before() const { return _margin_before; }
  long get_margin_after() const { return _margin_after; }

  // Smallest power of two above the frames the maximum time needs plus the interpolator's
  // extra samples. Allocates only when the length changes; the contents are always cleared.
  void update_buffer_size() {
    const long len = compute_len(_sample_freq, _max_time, _extra_len);
    const size_t storage_len = size_t(_margin_before + len + _margin_after);
    if (len != _len || storage_len != _buf.size()) {
      _buf.assign(storage_len, T(0));  // zeros already
      _len = len;
      _mask = len - 1;
    } else {
      clear_buffers();
    }
  }
  // The length update_buffer_size() gives for these settings.
  static long compute_len(float fs, float max_time, long extra_len = 3) {
    const long need = long(std::ceil(double(fs) * double(max_time))) + extra_len - 1;
    long len = 1;
    while (len <= need) {
      len <<= 1;
    }
    return len;
  }
  // Margins included.
  void clear_buffers() { std::fill(_buf.begin(), _buf.end(), T(0)); }

  // Index 0 of the ring; the margins lie at negative indices and from get_len() on.
  T* use_buffer() { return _buf.empty() ? nullptr : _buf.data() + _margin_before; }
  const T* use_buffer() const { return _buf.empty() ? nullptr : _buf.data() + _margin_before; }
  // Samples allocated, margins included.
  long get_storage_len() const { return long(_buf.size()); }
  long get_len() const { return _len; }
  long get_mask() const { return _mask; }

private:
  std::vector<T, A> _buf;
  float _sample_freq = 1.0f;
  float _max_time = 0.0f;
  long _extra_len = 3;
  long _margin_before = 0;
  long _margin_after = 0;
  long _len = 0;
  long _mask = -1;
};

}  // namespace dsp
