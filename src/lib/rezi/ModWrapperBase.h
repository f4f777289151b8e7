#pragma once

#include <atomic>

#include "rezi/ModProbeInterface.h"

namespace rezi {

// Base of the envelope and LFO modulation wrappers: ticked once per sub-block by the
// parameter that owns it, which then reads _mod_val (value x amount).
class ModWrapperBase : public ModProbeTargetInterface {
public:
  ~ModWrapperBase() override = default;

  // The editor attaches and removes a probe on the main thread while the audio thread ticks.
  void set_probe(ModProbeInterface& probe) override { _probe_ptr.store(&probe, std::memory_order_release); }
  void remove_probe() override { _probe_ptr.store(nullptr, std::memory_order_release); }

  void tick(int nbr_spl) {
    float val = 0.0f;
    float amount = 0.0f;
    do_tick(nbr_spl, val, amount);
    ModProbeInterface* probe_ptr = _probe_ptr.load(std::memory_order_acquire);
    if (probe_ptr != nullptr) probe_ptr->tick(nbr_spl, val, amount);
  }

  float _mod_val = 0.0f;
  float _val = 0.0f;
  float _amount = 0.0f;

protected:
  virtual void do_tick(int nbr_spl, float& val, float& amount) = 0;

private:
  std::atomic<ModProbeInterface*> _probe_ptr{nullptr};
};

}  // namespace rezi
