#pragma once
// The two parameters of a band's dynamics stage: Shape (character, neutral at 0.5) and Body
// (intensity), both 0..1. Named "B<band> Shape" and "B<band> Body".

#include "rezi/ParamBandOps.h"
#include "rezi/NormalizedParamInterface.h"

class ParamBandCharacter : public rezi::ParamNumbered {
public:
  REZI_PARAM_BAND_TXT_OPS
  double denormalize_val(float norm) const override { return norm; }
  float normalize_val(double real) const override { return float(real); }
};

class ParamBandIntensity : public rezi::ParamNumbered {
public:
  REZI_PARAM_BAND_TXT_OPS
  double denormalize_val(float norm) const override { return norm; }
  float normalize_val(double real) const override { return float(real); }
};
