#pragma once

#include <atomic>

#include "basic/SharedPtr.h"
#include "rezi/ModProbeInterface.h"
#include "rezi/ProbeLink.h"

namespace rezi {
class ModDest;
class NormalizedParamInterface;
}  // namespace rezi

namespace rezi {

// Base of the envelope and LFO modulation wrappers: ticked once per sub-block by the
// parameter that owns it, which then reads _mod_val (value x amount).
class ModWrapperBase : public ModProbeTargetInterface {
public:
  ~ModWrapperBase() override = default;

  // The editor attaches and removes a probe on the main thread while the audio thread ticks;
  // removing waits out a tick feeding it.
  void set_probe(ModProbeInterface& probe) override { _probe.set(probe); }
  void remove_probe() override { _probe.remove(); }
  ModProbeInterface* use_probe() const { return _probe.get(); }
  // An attached probe raises the wake of the owner's group (see ParamWake).
  void set_probe_wake(ParamWake* wake) { _probe.set_wake(wake); }

  void tick(int nbr_spl) {
    float val = 0.0f;
    float amount = 0.0f;
    do_tick(nbr_spl, val, amount);
    _probe.tick(nbr_spl, val, amount);
  }

  float _mod_val = 0.0f;
  float _val = 0.0f;
  float _amount = 0.0f;

  // The value of the source on the destination's channel; 0 without channel or source.
  static float read_trigger(const ModDest& dest);

protected:
  virtual void do_tick(int nbr_spl, float& val, float& amount) = 0;
  // The probe's part of tick, for a wrapper's own tick that returns more.
  void tick_probe(int nbr_spl, float val, float amount) { _probe.tick(nbr_spl, val, amount); }

  // A new parameter of the wrapper, owned by the shared pointer (then handed to the registry).
  template <class P>
  static P* make_param(basic::SharedPtr<NormalizedParamInterface>& sptr) {
    P* p = new P;
    sptr = basic::SharedPtr<NormalizedParamInterface>(p);
    return p;
  }
  // Sets the destination's activity and tells its channel when it changed.
  static void set_dest_active(ModDest& dest, bool flag);

private:
  ProbeLink _probe;
};

}  // namespace rezi
