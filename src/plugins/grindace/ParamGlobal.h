/*
 * Declares the parameters that exist once for the whole effect, and the band split frequency,
 * which is numbered. Five classes share one macro for their overrides, since they differ only in
 * the bodies in the source file. The two trims take their mapping and text from mixins and add
 * little more than a name.
 */
#pragma once
// The effect's global parameters (the tempo is the framework's ParamTempo).

#include "rezi/ParamTone.h"
#include "rezi/NormalizedParamInterface.h"
#include "rezi/ParamTrimMixin.h"

// Declares the six overrides of a plain parameter. The text hooks are protected, and the macro
// ends in a public section, so anything added after it in a class is public. A class using it must
// define all six; get_name and get_unit come from the matching macro in the source file.
#define GRINDACE_PARAM_GLOBAL_OPS(base)                                  \
 public:                                                                 \
  void get_name(char* txt, long len) const override;                     \
  void get_unit(char* txt, long len) const override;                     \
  double denormalize_val(float norm) const override;                     \
  float normalize_val(double real) const override;                       \
                                                                         \
 protected:                                                              \
  void do_print_val(char* txt, long len, double real) const override;    \
  double do_scan_val(const char* txt, bool& ok) const override;          \
                                                                         \
 public:

class ParamBypassFlag : public rezi::NormalizedParamInterface {
  GRINDACE_PARAM_GLOBAL_OPS()
};
class ParamDynLinkFlag : public rezi::NormalizedParamInterface {
  GRINDACE_PARAM_GLOBAL_OPS()
};
class ParamDryWet : public rezi::NormalizedParamInterface {
  GRINDACE_PARAM_GLOBAL_OPS()
};
class ParamMasterVol : public rezi::NormalizedParamInterface {
  GRINDACE_PARAM_GLOBAL_OPS()
};
// The two hidden spectrum switches: never shown, never typed.
class ParamSpectrumDisplay : public rezi::NormalizedParamInterface {
  GRINDACE_PARAM_GLOBAL_OPS()
};

#undef GRINDACE_PARAM_GLOBAL_OPS

// The range comes from the template argument. Being non-morphable, like Solo and Mute of the
// bands, the trim is kept out of morphs.
class ParamInputTrim : public rezi::ParamTrimMixin<100> {
public:
  void get_name(char* txt, long len) const override;
  bool is_morphable() const override { return false; }
};

// The lower and upper limits are separate arguments because the range is not symmetric about 0.
class ParamDistoAmount : public rezi::ParamTrimAsymMixin<-20, 60> {
public:
  void get_name(char* txt, long len) const override;
};

// Split k shows as "B<k + 1> Upper Freq": 20 Hz .. 20480 Hz, an octave per 0.1.
class ParamBandSplitFrq : public rezi::ParamNumbered {
public:
  void get_unit(char* txt, long len) const override;
  double denormalize_val(float norm) const override;
  float normalize_val(double real) const override;

protected:
  // The prefix and name hooks replace get_name, which this class leaves to ParamNumbered so that
  // the split number can be inserted.
  void do_get_name_prefix(char* txt, long len) const override;
  void do_get_name(char* txt, long len) const override;
  void do_print_val(char* txt, long len, double real) const override;
  double do_scan_val(const char* txt, bool& ok) const override;
};
