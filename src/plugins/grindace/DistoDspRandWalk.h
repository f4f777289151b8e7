#pragma once
// "Random Walk": a piecewise-linear walk through the shaped input. Each segment heads in a
// straight line for the mean of the shaped samples of the previous segment; the segment lengths
// are log-normally spread around one walk period (1000 Hz at a = 0 up to 256 kHz at a = 1,
// counted in samples as fs / walk frequency). No bias. Every object walks the same random
// sequence; clearing restarts the segment, not the sequence.

#include "grindace/DistType.h"
#include "grindace/DistoDspLoopBase.h"
#include "grindace/WshpTable.h"
#include "dsp/RandGaussian.h"

#include <cstdint>

class DistoDspRandWalk : public DistoDspLoopBase<DistoDspRandWalk> {
public:
  using Table = WshpTable<64, DistType::FncTubeAtan>;

  DistoDspRandWalk() { Table::init_coef(); }

protected:
  void do_set_sample_freq(float fs) override;
  float do_process_sample(float x) override { return do_process_sample_tube(x * _pre_gain); }
  float do_process_sample_tube(float x) override;
  void do_clear_buffers() override;
  void do_set_pre_gain(float gain) override { _pre_gain = gain; }
  void do_set_additional_parameter(float param) override;
  bool do_has_additional_parameter() const override { return true; }

private:
  float _sample_freq = 44100;
  float _walk_freq = 4000;
  float _pre_gain = 1;
  dsp::RandGaussian _gauss;
  float _sum = 0;
  float _val = 0;
  float _step = 0;
  float _spl_per_walk = 44100.0f / 4000;
  std::int64_t _count = 0;
  std::int64_t _seg_len = 1;
};
