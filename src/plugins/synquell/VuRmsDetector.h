#pragma once
// Level meter: an RMS detector followed by a block peak follower, switched on and off by the
// editor, which reads the value on its timers.

#include "dsp/EnvFollowerPeakBlock.h"
#include "dsp/RmsDetector.h"

#include <atomic>

class VuRmsDetector {
public:
  virtual ~VuRmsDetector() = default;

  void set_sample_freq(float fs);
  // Attack and hold 0, release the given time in milliseconds.
  void set_analysis_time(float ms);
  void process(const float* buf, int nbr_spl);
  void clear_buffers();

  // Editor side.
  void activate_rms_detection(bool flag) { _active_flag.store(flag, std::memory_order_relaxed); }
  bool is_active() const { return _active_flag.load(std::memory_order_relaxed); }
  float get_val() const { return _val.load(std::memory_order_relaxed); }

private:
  std::atomic<bool> _active_flag{false};
  dsp::RmsDetector _rms;
  dsp::EnvFollowerPeakBlock _peak;
  std::atomic<float> _val{0.0f};
};
