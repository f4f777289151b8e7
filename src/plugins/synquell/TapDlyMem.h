#pragma once
// Delay memory of one band: a power-of-two ring of input frames, written one block between two
// commits, carrying the band's input level meter.
//
// While the band's delay is short the ring is a small one (SMALL_SIZE frames, which holds every
// delay up to SMALL_SIZE - 1024 frames exactly as the full ring does); the ring for the longest
// delay is made off the audio thread (make_full) when the delay asks for more, and the audio
// thread moves to it at the end of a block, taking the small ring's frames with it.

#include "VuRmsDetector.h"
#include "dsp/RingFreshness.h"

#include <atomic>
#include <vector>

class TapDlyMem {
public:
  static constexpr long MIN_SIZE = 44100;
  static constexpr long SMALL_SIZE = 4096;
  static constexpr long TRANSITION_LEN = 256;

  virtual ~TapDlyMem() = default;

  void set_max_dly_time(float t) { _max_dly_time = t; }
  void set_sample_freq(float fs);
  // Sizes the rings for the rate; allocates when a size changes. Not while the audio thread
  // renders.
  void update_buf_size();
  void update() { update_buf_size(); }
  void init();
  void process(const float* src, long n);
  void process(const float* src_1, const float* src_2, long n);
  // Ends the block; true when the ring moved to the full one (the delay may now be longer).
  bool process_post();
  void clear_buffers();
  void activate_rms_detection(bool flag) { _vu.activate_rms_detection(flag); }
  const VuRmsDetector& use_meter() const { return _vu; }

  // Any thread: the delay asks for more than the small ring holds.
  void want_full() {
    if (!_full_flag.load(std::memory_order_relaxed)) _full_wanted.store(true, std::memory_order_relaxed);
  }
  bool is_full_wanted() const { return _full_wanted.load(std::memory_order_relaxed); }
  // Makes the ring for the longest delay and hands it to the audio thread. Never on the audio
  // thread; not on two threads at once.
  void make_full();
  bool has_full() const { return _full_flag.load(std::memory_order_acquire); }

  const float* use_buffer_data() const { return _data; }
  // Before len frames are read from pos on (any position; taken modulo the ring): what was not
  // written since the last clear reads as silence.
  void before_read(long pos, long len) { _fresh.before_read(_data, pos & _mask, len); }
  long get_buf_size() const { return _size; }
  long get_buf_mask() const { return _mask; }
  long get_write_pos() const { return _write_pos; }
  long get_max_dly_spl() const { return _max_dly_spl; }

private:
  template <class F>
  void write(long n, F fill);  // fill(dst, i, len): frames i .. i + len - 1 of the block into dst
  void use_ring(float* data, long size);
  void take_full();

  std::vector<float> _small;
  std::vector<float> _full;  // read by the audio thread once _full_flag is seen
  float* _data = nullptr;
  // What of the ring was written since the last clear (a clear then costs nothing).
  dsp::RingFreshness _fresh;
  long _full_size = 0;
  std::atomic<bool> _full_flag{false};
  std::atomic<bool> _full_wanted{false};
  float _max_dly_time = 4.0f;
  long _max_dly_spl = 0;
  long _size = 0;
  long _mask = -1;
  long _write_pos = 0;
  float _sample_freq = 0;
  long _pending = 0;
  VuRmsDetector _vu;
};
