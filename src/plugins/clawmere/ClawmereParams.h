#pragma once
// The four-band distortion's own parameter classes. The tone pair and the band volume are the
// framework's, shared with the multiband distortion (rezi/ParamTone.h, rezi/ParamBandVolume.h); the split
// frequency and the master volume are this effect's own, with its own laws.
//
// Global parameters return their whole name; band parameters are "B<band> <suffix>".

#include "rezi/ParamBandOps.h"
#include "rezi/NormalizedParamInterface.h"

#define CLAWMERE_PARAM_TXT_OPS                                           \
 protected:                                                              \
  void do_print_val(char* txt, long len, double real) const override;    \
  double do_scan_val(const char* txt, bool& ok) const override;          \
                                                                         \
 public:                                                                 \
  double denormalize_val(float norm) const override;                     \
  float normalize_val(double real) const override;

#define CLAWMERE_PARAM_GLOBAL_OPS                                        \
  CLAWMERE_PARAM_TXT_OPS                                                 \
  void get_name(char* txt, long len) const override;                     \
  void get_unit(char* txt, long len) const override;

// The band classes share their name and text declarations with the multiband distortion's.
#define CLAWMERE_PARAM_BAND_OPS                                          \
  REZI_PARAM_BAND_TXT_OPS                                                \
  double denormalize_val(float norm) const override;                     \
  float normalize_val(double real) const override;

// "Stereo Boost" and "Oversampling": switches 0 or 1.
class ParamStereoBoostingFlag : public rezi::NormalizedParamInterface {
  CLAWMERE_PARAM_GLOBAL_OPS
  int get_range_type() const override { return 1; }
};
class ParamOverSamplingFlag : public rezi::NormalizedParamInterface {
  CLAWMERE_PARAM_GLOBAL_OPS
  int get_range_type() const override { return 1; }
};
// "Stereo Phase": 0 .. 0.01 s, shown in milliseconds.
class ParamStereoAmount : public rezi::NormalizedParamInterface {
  CLAWMERE_PARAM_GLOBAL_OPS
};
// "Fdbk Amnt": 0 .. 1, shown in percent.
class ParamFeedbackAmount : public rezi::NormalizedParamInterface {
  CLAWMERE_PARAM_GLOBAL_OPS
};
// "Fdbk Freq": 16 .. 1024 Hz, an octave per sixth of the range.
class ParamFeedbackPitch : public rezi::NormalizedParamInterface {
  CLAWMERE_PARAM_GLOBAL_OPS
};
// "Master Vol": a linear gain 0 .. 2 (+6 dB), shown in dB.
class ParamMasterVol : public rezi::NormalizedParamInterface {
  CLAWMERE_PARAM_GLOBAL_OPS
};

// "B<k + 1> Upper Freq": 20 .. 20480 Hz, an octave per 0.1; above 20000 Hz the split is off.
class ParamBandSplitFrq : public rezi::ParamNumbered {
  CLAWMERE_PARAM_BAND_OPS
};
// "B<n> Character": 0 .. 1, compressor below 0.5 ("P"), expander above ("S").
class ParamCharacter : public rezi::ParamNumbered {
  CLAWMERE_PARAM_BAND_OPS
};
// "B<n> Intensity": 0 .. 1, shown in percent.
class ParamIntensity : public rezi::ParamNumbered {
  CLAWMERE_PARAM_BAND_OPS
};
// "B<n> Dist Amnt": a linear drive 0.1 .. 100 (-20 .. +40 dB).
class ParamDistoAmount : public rezi::ParamNumbered {
  CLAWMERE_PARAM_BAND_OPS
};
// "B<n> Dist Type": one of the thirteen curves, 0 .. 12.
class ParamDistoType : public rezi::ParamNumbered {
  CLAWMERE_PARAM_BAND_OPS
  enum { NBR_TYPES = 13 };
  static const char* const _type_name_0[NBR_TYPES];
  int get_range_type() const override { return 1; }
};
// "B<n> Solo": 0 or 1.
class ParamSolo : public rezi::ParamNumbered {
  CLAWMERE_PARAM_BAND_OPS
  int get_range_type() const override { return 1; }
};

#undef CLAWMERE_PARAM_BAND_OPS
#undef CLAWMERE_PARAM_GLOBAL_OPS
#undef CLAWMERE_PARAM_TXT_OPS
