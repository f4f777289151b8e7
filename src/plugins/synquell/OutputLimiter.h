#pragma once
// RMS limiter of the effect's output, active from an amount of 0.01 on; its level and
// analysis time follow the amount.

#include "dsp/LimiterRms1p.h"

class OutputLimiter {
public:
  virtual ~OutputLimiter() = default;

  void set_sample_freq(float fs) { _limiter_rms.set_sample_freq(fs); }
  void set_amount(float amount);
  void process_block_stereo(float* left, float* right, long nbr_spl);
  void process_block_mono(float* buf, long nbr_spl);
  void clear_buffers() { _limiter_rms.clear_buffers(); }
  bool is_active() const { return _active_flag; }
  float get_level() const { return _limiter_rms.get_level(); }
  float get_analysis_time() const { return _analysis_time; }

private:
  dsp::LimiterRms1p _limiter_rms;
  bool _active_flag = false;
  float _analysis_time = 0.03f;
};
