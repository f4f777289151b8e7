#pragma once
// The instrument's DSP object, not initialised, as the host of parameters that a test makes
// itself: it answers for what is registered so far (the framework's stub DSP stands for plug-in
// internals of another class); and the set-up of a modulated parameter as its owners do it.

#include "../../lib/rezi/mod/StubDsp.h"
#include "rezi/MidiModParam.h"
#include "rezi/ModChannel.h"
#include "synquell/FBTessalyDsp.h"
#include "synquell/FullFbtParam.h"

class FbtTestDsp : public FBTessalyDsp {
public:
  int get_nbr_param() const override { return get_next_param_id(); }
  rezi::NormalizedParamInterface& get_param_ref(int index) const override { return use_param(index); }
};

using OtherTestDsp = rezi::test::StubDsp;

struct NotifyCounter : rezi::NotifiedInterface {
  int count = 0;
  void notify(rezi::NotifierInterface&) override { ++count; }
};

// init, owner, sample rate and default state, in the owners' order.
template <class Law>
void setup_fbt(FullFbtParam<Law>& p, FbtTestDsp& dsp, const FullFbtParamBase::ParamSPtr& main,
               rezi::ModChannel& trig, rezi::NotifiedInterface& owner, float fs, double default_val) {
  p.init(main, dsp, 100, trig);
  p.set_notified(&owner);
  p.set_sample_freq(fs);
  p.set_default_state(default_val);
}

// Puts a MIDI-modulated main parameter on the channel with a curve and a sensibility.
inline void connect_midi(rezi::NormalizedParamInterface& main, rezi::ModChannel& chn, int curve, float sens) {
  auto& mm = dynamic_cast<rezi::MidiModParam&>(main);
  mm.set_curve(curve);
  mm.set_sensibility(sens);
  chn.add_dest(&mm.use_dest(0));
}
