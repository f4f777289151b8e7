#pragma once

#include "SampleLoadObj.h"
#include "SplDspInterfaces.h"
#include "SynthCore.h"

// The sample oscillators of the synth core's voices as the DSP sample manager reaches them.
class SplVoiceOscSynthCore : public SplVoiceOscInterface {
public:
  explicit SplVoiceOscSynthCore(SynthCore& core) : _core(core) {}

protected:
  // A table set the oscillators refuse leaves them without sample.
  void do_set_osc_sample_data(int osc, const SampleLoadObj& obj) override {
    if (!_core.set_sample_data(osc, obj)) {
      _core.remove_sample_data(osc);
    }
  }
  void do_clear_osc_sample_data(int osc) override { _core.remove_sample_data(osc); }

private:
  SynthCore& _core;
};
