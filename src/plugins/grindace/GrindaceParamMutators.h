#pragma once
// The effect's own mutation rules: the band splits (a split at the top end moves rarely) and
// the distortion bias (squared around the centre, so small biases stay small).

#include "rezi/ParamMutator.h"

class MutatorParamBandFreq : public virtual rezi::ParamMutatorBase {
public:
  float do_mutate(float val, float amount) override;
};

class MutatorParamBias : public virtual rezi::ParamMutatorLowBase {
public:
  float do_mutate(float val, float amount) override;
};
