#pragma once
// The three feedback parameters of a band: amount (0..1), frequency (16..1024 Hz, the period
// of which is the band's feedback delay) and stereo spread (-1..1). Named "B<band> ...".

#include "rezi/ParamBandOps.h"
#include "rezi/NormalizedParamInterface.h"

class ParamBandFbkAmount : public virtual rezi::ParamNumbered {
public:
  REZI_PARAM_BAND_TXT_OPS
  double denormalize_val(float norm) const override { return norm; }
  float normalize_val(double real) const override { return float(real); }
};

class ParamBandFbkPitch : public virtual rezi::ParamNumbered {
public:
  static constexpr double min_freq = 16;
  static constexpr double max_freq = 1024;

  REZI_PARAM_BAND_TXT_OPS
  double denormalize_val(float norm) const override;
  float normalize_val(double real) const override;
};

class ParamBandFbkSpread : public virtual rezi::ParamNumbered {
public:
  static double conv_n_t_d(float norm) { return 2.0 * double(norm) - 1.0; }
  static float conv_d_t_n(double real) { return float((real + 1.0) * 0.5); }

  REZI_PARAM_BAND_TXT_OPS
  double denormalize_val(float norm) const override { return conv_n_t_d(norm); }
  float normalize_val(double real) const override { return conv_d_t_n(real); }
};
