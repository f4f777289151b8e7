#pragma once
// "Porridge": an RMS limiter fast enough (2 ms at a = 0 down to 0.1 ms at a = 1) for its gain to
// follow the waveform and shape it; the RMS settles at 0.3 for loud inputs. The bias offset
// shrinks from 0.45 b at 0 dB of pre-gain towards 0.1 b as the pre-gain grows. Parameters are
// recomputed lazily, at the next sample or block.

#include "grindace/DistoDspInterface.h"
#include "dsp/LimiterRms1p.h"

class DistoDspLimiter : public DistoDspInterface {
public:
  DistoDspLimiter();

protected:
  void do_set_sample_freq(float fs) override { _limiter.set_sample_freq(fs); }
  void do_process_block(float* out_ptr, const float* in_ptr, long nbr_spl) override;
  void do_process_block(float* data_ptr, long nbr_spl) override { do_process_block(data_ptr, data_ptr, nbr_spl); }
  float do_process_sample(float x) override;
  float do_process_sample_tube(float x) override;
  void do_clear_buffers() override { _limiter.clear_buffers(); }
  void do_set_pre_gain(float gain) override;
  void do_set_bias(float bias) override;
  bool do_has_bias() const override { return true; }
  void do_set_additional_parameter(float param) override;
  bool do_has_additional_parameter() const override { return true; }

private:
  void update_if_dirty();
  float limit(float s) {
    float y;
    _limiter.process_block(&y, &s, 1);
    return y;
  }

  float _bias = 0;
  float _pre_gain = 1;
  float _param = 0;
  bool _dirty_flag = true;
  float _offset = 0;
  float _pre_gain_eff = 1;
  dsp::LimiterRms1p _limiter;
};
