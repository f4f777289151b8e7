#pragma once
// One-pole RMS limiter: brings the detector's RMS estimate down to `level` whenever the mean
// square exceeds `threshold` (normally level squared).

#include <cmath>

#include "dsp/RmsDetector.h"

namespace dsp {

class LimiterRms1p {
public:
  LimiterRms1p() = default;
  virtual ~LimiterRms1p() = default;

  void set_sample_freq(float fs) { _detector.set_sample_freq(fs); }
  void set_analysis_time(float t) { _detector.set_analysis_time(t); }
  void clear_buffers() { _detector.clear_buffers(); }
  bool check_denormal() const { return _detector.check_denormal(); }

  void set_level(float level) { _level = level; }
  float get_level() const { return _level; }
  void set_threshold(float thr) { _threshold = thr; }
  float get_threshold() const { return _threshold; }
  // For owners that run the detector in SIMD lanes (dsp::RmsDetectorLanes).
  RmsDetector& use_detector() { return _detector; }

  float process_sample(float x) {
    const double ms = _detector.step(double(x) * double(x));
    return ms > double(_threshold) ? float(double(x * _level) / std::sqrt(ms)) : x;
  }
  // Destinations may be the sources; nbr_spl >= 1.
  void process_block(float* dst, const float* src, long nbr_spl);
  void process_block_stereo(float* dst_l, float* dst_r, const float* src_l, const float* src_r,
                            long nbr_spl);

private:
  RmsDetector _detector;
  float _level = 1.0f;
  float _threshold = 1.0f;
};

}  // namespace dsp
