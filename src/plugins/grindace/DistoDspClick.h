#pragma once
// "Clicks": randomly timed level jumps added to the signal before the tanh table. On average
// 0.1 x 10^(4a) clicks per second; each sets a new Gaussian level (q |q| / 16) that a
// second-order Butterworth low-pass with a freshly drawn cutoff (1 % to 50 % of the rate, mostly
// low) smooths into a step. Every object starts from the same generator states, so the two
// channels of a band click together.

#include "grindace/DistoDspLinStageBase.h"
#include "grindace/WshpTable.h"
#include "dsp/BiquadS.h"
#include "dsp/RandGaussian.h"

#include <cmath>
#include <cstdint>

class DistoDspClick : public DistoDspLinStageBase<DistoDspClick> {
public:
  class WaveshaperFnc {
  public:
    double operator()(double x) const { return std::tanh(x); }
  };
  using Table = WshpTableAsym<-8, 8, WaveshaperFnc>;

  DistoDspClick();

  // The input plus the filtered click level (scaled by the pre-gain), through the table.
  float transfer(float v);

  std::int64_t get_click_threshold() const { return _click_threshold; }

protected:
  void do_set_sample_freq(float fs) override;
  void do_clear_buffers() override { _filter.clear_buffers(); }
  void do_set_additional_parameter(float param) override;

private:
  void update_click_proba();

  float _sample_freq = 44100;
  float _param = 0;
  float _click_level = 0;
  std::int64_t _click_threshold = 100;
  std::int64_t _trigger_state = 1;
  dsp::RandGaussian _gauss;
  dsp::BiquadS _filter;
};
