#pragma once
// "Attractor": below an input magnitude of R = 2 the output moves towards the input and towards
// +-1; once the input reaches R the output orbits between -R and R, pulled to the far side with a
// speed bounded by the input's envelope, until the input falls back inside the orbit.

#include "grindace/DistoDspLoopBase.h"
#include "dsp/EnvFollowerRms.h"

class DistoDspAttract : public DistoDspLoopBase<DistoDspAttract> {
public:
  DistoDspAttract();
  void end_block();

protected:
  void do_set_sample_freq(float fs) override;
  float do_process_sample(float x) override { return step(x, (x + _bias) * _pre_gain); }
  float do_process_sample_tube(float x) override { return step(x, x); }
  void do_clear_buffers() override;
  void do_set_pre_gain(float gain) override { _pre_gain = gain; }
  void do_set_bias(float bias) override { _bias = bias; }
  bool do_has_bias() const override { return true; }
  void do_set_additional_parameter(float param) override;
  bool do_has_additional_parameter() const override { return true; }

private:
  // env_in feeds the follower, v is the driven value.
  float step(float env_in, float v);

  float _sample_freq = 44100;
  float _bias = 0;
  float _pre_gain = 1;
  float _upper = 1;
  float _lower = -1;
  float _radius = 2;
  bool _orbit_flag = false;
  float _heading = 1;
  float _velocity = 0;
  float _time_ratio = 1;
  float _pos = 0;
  dsp::EnvFollowerRms _env;
};
