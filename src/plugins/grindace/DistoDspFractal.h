#pragma once
// "Fractal": the driven input sets the parameter r of the logistic map z <- r z (1 - z), iterated
// 3 to 15 times per sample (from the additional parameter); r = 2 + b sqrt(g) at zero input, held
// within [0.1, 4]. Below r = 3 the map settles on 1 - 1/r, above it oscillates and turns chaotic;
// a 5 Hz high-pass removes the offset.

#include "grindace/DistoDspLoopBase.h"
#include "dsp/Shelf.h"

class DistoDspFractal : public DistoDspLoopBase<DistoDspFractal> {
public:
  DistoDspFractal();
  void end_block();

  long get_nbr_iterations() const { return _nbr_it; }

  static inline float _max_val = 4.0f;

protected:
  void do_set_sample_freq(float fs) override;
  float do_process_sample(float x) override { return step(x * _pre_gain + _base_rate, false); }
  float do_process_sample_tube(float x) override { return step(x + 2, true); }
  void do_clear_buffers() override { _z = 0.5f; }
  void do_set_pre_gain(float gain) override { _pre_gain = gain; }
  void do_set_bias(float bias) override { _bias = bias; }
  bool do_has_bias() const override { return true; }
  void do_set_additional_parameter(float param) override;
  bool do_has_additional_parameter() const override { return true; }
  void do_update() override;

private:
  float step(float r, bool nd_flag);

  dsp::Shelf _shelf;
  long _nbr_it = 10;
  float _z = 0;
  float _bias = 0;
  float _pre_gain = 1;
  float _base_rate = 2;
};
