#pragma once
// Mean-square integrator: a bilinear one-pole low-pass of the squared signal whose cut-off is
// 1 / analysis time. The analysis time should stay above four sample periods.

#include <cmath>

namespace dsp {

class Gate;
class LimiterRms1p;

class RmsDetector {
public:
  RmsDetector();

  void set_sample_freq(float fs);
  void set_analysis_time(float t);

  // Writes the RMS after every sample and returns the last one (0 and nothing for count 0).
  float process_block(float* dst, const float* src, long nbr_spl);
  void process_block_no_sqrt(float* dst, const float* src, long nbr_spl);
  // nbr_spl >= 1.
  float analyse_block(const float* src, long nbr_spl);
  // analyse_block inline, for a caller that runs it on every sub-block of a host's short block.
  float analyse_block_inline(const float* src, long nbr_spl) {
    for (long i = 0; i < nbr_spl; ++i) {
      const double x = src[i];
      step(x * x);
    }
    return float(std::sqrt(_ms));
  }
  // One to four detectors each on its own block, run side by side; rms[k] and each detector's
  // state come out as d[k]->analyse_block(src[k], nbr_spl) gives them.
  static void analyse_blocks(RmsDetector* const d[], int nbr_det, const float* const src[], long nbr_spl, float rms[]);
  // The same for process_block_no_sqrt: dst[k] takes what d[k]->process_block_no_sqrt(dst[k],
  // src[k], nbr_spl) writes.
  static void process_blocks_no_sqrt(RmsDetector* const d[], int nbr_det, const float* const src[], float* const dst[],
                                     long nbr_spl);
  void constant_block(float val, long nbr_spl);

  void clear_buffers();
  // The detector as if every sample it has seen had been k times as large.
  void scale_history(double k);
  bool check_denormal() const;

  double get_mean_square() const { return _ms; }

private:
  friend class Gate;
  friend class LimiterRms1p;
  friend class RmsDetectorLanes;

  void update_coef();
  double step(double q) {
    _ms = double(_b) * (q + _prev_q) - double(_a1) * _ms;
    _prev_q = q;
    return _ms;
  }

  float _sample_freq = 44100.0f;
  float _analysis_time = 0.03f;
  float _b = 0.0f;
  float _a1 = 0.0f;
  double _prev_q = 0.0;
  double _ms = 0.0;
};

}  // namespace dsp
