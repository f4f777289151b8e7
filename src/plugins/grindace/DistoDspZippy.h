#pragma once
// "Zippy": the shaped signal plus a Lorenz attractor's Z (centred on 29), scaled by the signal's
// level and shrunk where the signal moves fast. The attractor runs at the same speed in seconds
// at any rate, 0.1 to 10 times its base speed from the additional parameter, in Euler steps of
// at most 0.02.

#include "grindace/DistoDspLoopBase.h"
#include "dsp/EnvFollowerPeakAR.h"
#include "dsp/InterpFncFiniteAsym.h"
#include "dsp/WsInterFtorAsym1.h"

class DistoDspZippy : public DistoDspLoopBase<DistoDspZippy> {
public:
  using Table = dsp::InterpFncFiniteAsym<-4, 4, dsp::WsInterFtorAsym1, dsp::InterpNanPolicy::HIGH_END>;

  DistoDspZippy();
  void end_block();

  int get_nbr_iterations() const { return _nbr_it; }
  float get_dt() const { return _dt; }

protected:
  void do_set_sample_freq(float fs) override;
  float do_process_sample(float x) override { return do_process_sample_tube((x + _bias) * _pre_gain); }
  float do_process_sample_tube(float x) override;
  void do_clear_buffers() override;
  void do_set_pre_gain(float gain) override { _pre_gain = gain; }
  void do_set_bias(float bias) override { _bias = bias; }
  bool do_has_bias() const override { return true; }
  void do_set_additional_parameter(float param) override;
  bool do_has_additional_parameter() const override { return true; }

private:
  void update_internal_var();

  float _sample_freq = 44100;
  float _pre_gain = 1;
  float _bias = 0;
  float _param = 0;
  float _prev = 0;
  float _x = 2;
  float _y = 5;
  float _z = 20;
  float _dt = 0.01f;
  float _slope_scale = 44100;
  int _nbr_it = 1;
  dsp::EnvFollowerPeakAR _env_slope;
  dsp::EnvFollowerPeakAR _env_level;
};
