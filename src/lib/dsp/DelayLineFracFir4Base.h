/*
 * Pairs a ring buffer with a write position that returns to 0 whenever the buffer is resized or
 * cleared; a new maximum time waits for update_buffer_size().
 */
#pragma once
// Delay line read with a 4-point FIR interpolator; times in samples.

#include "dsp/DelayLineData.h"

namespace dsp {

template <class T, class A = std::allocator<T> >
class DelayLineFracFir4Base {
public:
  DelayLineFracFir4Base() {
    // At rate 1, need is 4 + 3 - 1 = 6, so the ring starts with 8 samples.
    _data.set_sample_freq(1.0f);
    _data.set_max_time(4.0f);
    _data.set_extra_len(3);
    _data.update_buffer_size();
  }
  void set_max_time(float t) { _data.set_max_time(t); }
  void update_buffer_size() {
    _data.update_buffer_size();
    _write_pos = 0;
  }
  void clear_buffers() {
    _data.clear_buffers();
    _write_pos = 0;
  }
  DelayLineData<T, A>& use_data() { return _data; }
  const DelayLineData<T, A>& use_data() const { return _data; }
  long _write_pos = 0;

private:
  DelayLineData<T, A> _data;
};

}  // namespace dsp
