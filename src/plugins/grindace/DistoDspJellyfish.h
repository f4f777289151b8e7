#pragma once
// "Jellyfish": mirrors the driven input's magnitude inside the band between two envelopes, a fast
// RMS follower of the input (5 ms) and a slow one (0.05 s to about 5 s from the additional
// parameter) of the compressed magnitude 8 - 64 / (|x| + 8). Outside the band, or when the two
// envelopes are equal, the input passes.

#include "grindace/DistoDspLinStageBase.h"
#include "dsp/EnvFollowerRms.h"

class DistoDspJellyfish : public DistoDspLinStageBase<DistoDspJellyfish> {
public:
  DistoDspJellyfish();

  float transfer(float x);
  void end_block();

protected:
  void do_set_sample_freq(float fs) override;
  void do_clear_buffers() override;
  void do_set_pre_gain(float gain) override;
  void do_set_additional_parameter(float param) override;

private:
  void update_time_ratio();

  dsp::EnvFollowerRms _env_fast;
  dsp::EnvFollowerRms _env_slow;
  float _time_base = 0.005f;
  float _time_ratio = 10;
};
