#pragma once
// A band's "B<band> Volume": a linear gain 0 .. 10 shown in dB, in the multiband and the
// four-band distortion.

#include "rezi/ParamBandOps.h"
#include "rezi/NormalizedParamInterface.h"

class ParamBandVolume : public rezi::ParamNumbered {
  REZI_PARAM_BAND_TXT_OPS
  double denormalize_val(float norm) const override;
  float normalize_val(double real) const override;
};
