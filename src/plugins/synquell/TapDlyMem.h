#pragma once
// Delay memory of one band: a power-of-two ring of input frames, written one block between two
// commits, carrying the band's input level meter.

#include "VuRmsDetector.h"
#include "dsp/RingFreshness.h"

#include <vector>

class TapDlyMem {
public:
  static constexpr long MIN_SIZE = 44100;
  static constexpr long TRANSITION_LEN = 256;

  virtual ~TapDlyMem() = default;

  void set_max_dly_time(float t) { _max_dly_time = t; }
  void set_sample_freq(float fs);
  // Allocates when the size changes.
  void update_buf_size();
  void update() { update_buf_size(); }
  void init();
  void process(const float* src, long n);
  void process(const float* src_1, const float* src_2, long n);
  void process_post();
  void clear_buffers();
  void activate_rms_detection(bool flag) { _vu.activate_rms_detection(flag); }
  const VuRmsDetector& use_meter() const { return _vu; }

  const float* use_buffer_data() const { return _data.data(); }
  // Before len frames are read from pos on (any position; taken modulo the ring): what was not
  // written since the last clear reads as silence.
  void before_read(long pos, long len) { _fresh.before_read(_data.data(), pos & _mask, len); }
  long get_buf_size() const { return _size; }
  long get_buf_mask() const { return _mask; }
  long get_write_pos() const { return _write_pos; }
  long get_max_dly_spl() const { return _max_dly_spl; }

private:
  template <class F>
  void write(long n, F src);

  std::vector<float> _data;
  // What of the ring was written since the last clear (a clear then costs nothing).
  dsp::RingFreshness _fresh;
  long _capacity = 0;
  float _max_dly_time = 4.0f;
  long _max_dly_spl = 0;
  long _size = 0;
  long _mask = -1;
  long _write_pos = 0;
  float _sample_freq = 0;
  long _pending = 0;
  VuRmsDetector _vu;
};
