#pragma once

namespace rezi {

// Watches a modulation wrapper: per block, the sample count, the wrapper's value and amount.
class ModProbeInterface {
public:
  virtual ~ModProbeInterface() = default;
  virtual void tick(int nbr_spl, float val, float amount) = 0;
};

class ModProbeTargetInterface {
public:
  virtual ~ModProbeTargetInterface() = default;
  virtual void set_probe(ModProbeInterface& probe) = 0;
  virtual void remove_probe() = 0;
};

}  // namespace rezi
