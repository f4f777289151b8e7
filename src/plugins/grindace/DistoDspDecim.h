#pragma once
// "Decimator": the driven input is shaped, low-passed and held at a lower rate by a band-limited
// sample-and-hold. Hold rate 400 Hz at a = 0 up to 15000 Hz at a = 1 along a hyperbola, never
// above 0.475 fs; the low-pass sits at the hold rate, moved two octaves per unit of bias. The
// hold rate and the cutoff follow at update(), the pre-gain at once.

#include "grindace/DistType.h"
#include "grindace/DistoDspInterface.h"
#include "grindace/WshpTable.h"
#include "dsp/Filter2p.h"
#include "dsp/Interpolator.h"
#include "dsp/SampleAndHold.h"
#include "dsp/WavetablePolyphaseData.h"

class DistoDspDecim : public DistoDspInterface {
public:
  using Shaper = WshpTable<15, DistType::FncTubeAsym2>;
  using Hold = dsp::SampleAndHold<dsp::Interpolator::Linear, dsp::WavetablePolyphaseData<16, 8, float>>;

  DistoDspDecim();

  float get_hold_freq() const { return _hold.hold_freq; }
  float get_cutoff() const { return _filter.use_filter().get_freq(); }

protected:
  void do_set_sample_freq(float fs) override;
  void do_process_block(float* out_ptr, const float* in_ptr, long nbr_spl) override;
  void do_process_block(float* data_ptr, long nbr_spl) override;
  float do_process_sample(float x) override { return step(x * _pre_gain); }
  float do_process_sample_tube(float x) override { return step(x); }
  void do_clear_buffers() override;
  void do_set_pre_gain(float gain) override { _pre_gain = gain; }
  void do_set_bias(float bias) override;
  bool do_has_bias() const override { return true; }
  void do_set_additional_parameter(float param) override;
  bool do_has_additional_parameter() const override { return true; }
  void do_update() override;

private:
  float step(float v);
  void shape_filter_hold(float* data_ptr, long nbr_spl);

  float _sample_freq = 44100;
  dsp::Filter2p _filter;
  Hold _hold;
  float _param = 0;
  float _bias = 0;
  float _pre_gain = 1;
  bool _stale_flag = true;
};
