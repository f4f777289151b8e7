#pragma once
// Parameter mutators: one small random rule per parameter, turning a normalised value into a
// mutated one for an amount of 0 (no change) to 1 (strongest). Each mutator draws from its own
// 31-bit linear congruential generator, seeded with 1 and never reseeded, so a fresh set of
// mutators repeats the same sequences. Audio thread; nothing allocates.

#include <cstdint>

#include "rezi/TimeUnit.h"

namespace rezi {

class ParamMutatorInterface {
public:
  virtual ~ParamMutatorInterface() = default;
  float mutate(float val, float amount) { return do_mutate(val, amount); }
  virtual float do_mutate(float val, float amount) = 0;
};

// Leaves the parameter as it is, whatever the amount.
class ParamMutatorConst : public ParamMutatorInterface {
public:
  float do_mutate(float val, float) override { return val; }
};

class ParamMutatorBase : public ParamMutatorInterface {
public:
  // Advances the state to (state × 1103515245 + 12345) modulo 2^31 and answers state ÷ (2^31 − 1).
  double draw() {
    _state = (_state * 1103515245 + 12345) & 0x7FFFFFFF;
    return double(_state) / 2147483647.0;
  }
  static float sgn(float x) { return x > 0 ? 1.0f : (x < 0 ? -1.0f : 0.0f); }

private:
  std::int64_t _state = 1;
};

// The amplitude and the probability of the two amount rules.
class ParamMutatorLowBase : public virtual ParamMutatorBase {
public:
  void set_mutation_amp(float amp) { _amp = amp; }
  void set_mutation_proba(float p) { _proba = p; }

protected:
  float _amp = 1.0f;
  float _proba = 1.0f;
};

// Mutates with chance amount × probability, moving the value uniformly by up to ± amount ×
// spread within minimum .. maximum.
class ParamMutatorDefault : public virtual ParamMutatorBase {
public:
  void set_weight(float w) { _spread = 1.0f / w; }
  void set_mutation_probability(float p) { _proba = p; }
  void set_min_max(float mn, float mx) {
    _min = mn;
    _max = mx;
  }
  float do_mutate(float val, float amount) override;

private:
  float _spread = 0.5f;
  float _proba = 0.7f;
  float _min = 0.0f;
  float _max = 1.0f;
};

// Stepped parameters: a cubic chance in the amount (none below about 0.24, 0.5 at 1), a uniform
// move of up to ± amount.
class ParamMutatorDefaultInt : public virtual ParamMutatorBase {
public:
  float do_mutate(float val, float amount) override;
};

// Envelope amounts signed around the middle of their range.
class ParamMutatorAdsrAmp : public virtual ParamMutatorLowBase {
public:
  float do_mutate(float val, float amount) override;
};

// Unsigned modulation amounts.
class ParamMutatorLfoAmp : public virtual ParamMutatorLowBase {
public:
  float do_mutate(float val, float amount) override;
};

// Shared by the two notch rules: the index of the notch nearest to t (ties to the lower index),
// moved by a random offset of up to ± ceil(amount × count) notches and limited to the table.
class ParamMutatorNotch {
public:
  static int find_nearest(const double* list, int nbr, double t);
  static int move_index(ParamMutatorBase& gen, int index, float amount, int nbr);
};

// LFO periods, snapped to musical lengths from 1/64 to 256.
template <TimeUnit::BasicUnitType U>
class ParamMutatorLfoPer : public virtual ParamMutatorBase {
public:
  static constexpr int NBR_NOTCHES = 31;
  static const double _lfo_per_notch_list[NBR_NOTCHES];
  float do_mutate(float val, float amount) override;
};

// Envelope times, snapped to musical lengths from 1/256 to 256.
template <TimeUnit::BasicUnitType U>
class ParamMutatorAdsrTime : public virtual ParamMutatorBase {
public:
  static constexpr int NBR_NOTCHES = 35;
  static const double _adsr_time_notch_list[NBR_NOTCHES];
  float do_mutate(float val, float amount) override;
};

}  // namespace rezi
