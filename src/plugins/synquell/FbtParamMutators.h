#pragma once
// The instrument's own mutation rules, beside the framework's: each turns a normalised value and
// an amount (0 to 1) into a new normalised value, drawing from its own generator.

#include "rezi/ParamMutator.h"

// Oscillator pitch-to-playback-rate link: -1, 0 or 1, with 1 the most likely.
class ParamMutatorP2Pr : public virtual rezi::ParamMutatorBase {
public:
  static const double _val_notch_list[7];
  float do_mutate(float val, float amount) override;
};

// Oscillator pitch-to-sample-playback link: 0 to 2 in half steps.
class ParamMutatorP2Spsl : public virtual rezi::ParamMutatorBase {
public:
  static const double _val_notch_list[7];
  float do_mutate(float val, float amount) override;
};

// Coarse transposition, -36 .. +36 semitones, moved along musical intervals.
class ParamMutatorTranspCoarse : public virtual rezi::ParamMutatorBase {
public:
  static constexpr int NBR_NOTCHES = 17;
  static const double _st_notch_list[NBR_NOTCHES];
  float do_mutate(float val, float amount) override;
};

// The band tap-delay time in beats, moved along musical lengths. The result is always a value
// of the parameter's range (0 .. 1): lengths past the delay's 4 beats give its longest time.
class ParamMutatorDelayTime : public virtual rezi::ParamMutatorBase {
public:
  static constexpr int NBR_NOTCHES = 38;
  static const double _delay_time_notch_list[NBR_NOTCHES];
  float do_mutate(float val, float amount) override;
};
