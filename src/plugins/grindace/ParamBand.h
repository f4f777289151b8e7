/*
 * Declares one class per band parameter, each fixing the mapping between the normalised 0..1 value
 * and the real one. Linear and on/off mappings sit inline, while the curved ones and the text
 * conversions are defined in the source file. The discrete parameters (type, mid/side, solo, mute)
 * round or threshold in both directions and return 1 from get_range_type. The gate times differ
 * from the rest: they form a template over their range and build their own name in init.
 */
#pragma once
// The parameters of a band module: distortion gain, type, bias and alteration, gate threshold,
// amount and times, pan, volume, dry/wet, mid/side mode, solo and mute. Named "B<band> ...".

#include <cmath>
#include <string>

#include "rezi/ParamBandOps.h"
#include "rezi/ParamBandVolume.h"
#include "rezi/NormalizedParamInterface.h"


// The real value is a linear gain, not decibels; the text methods do that conversion. The limits
// are the ends of the curve, 0.1 at norm 0 and 1000 at norm 1, and also bound typed values, so
// they must follow any change to the curve.
class ParamBandDistoAmount : public rezi::ParamNumbered {
  REZI_PARAM_BAND_TXT_OPS
  static constexpr float _min_value = 0.1f;
  static constexpr float _max_value = 1000.0f;
  double denormalize_val(float norm) const override;
  float normalize_val(double real) const override;
};

// The real value is the slot number held in a double, and the type is reached only through
// DistTypeMap. Use conv_n_to_type to get a type and conv_n_to_d to get a slot: the two are not
// interchangeable.
class ParamBandDistoType : public rezi::ParamNumbered {
  REZI_PARAM_BAND_TXT_OPS
  static float conv_type_to_n(int type);
  static int conv_n_to_type(float norm);
  static double conv_n_to_d(float norm);
  static float conv_d_to_n(double slot);
  int get_range_type() const override { return 1; }
  double denormalize_val(float norm) const override { return conv_n_to_d(norm); }
  float normalize_val(double real) const override { return conv_d_to_n(real); }
};

class ParamBandDistoModifier : public rezi::ParamNumbered {
  REZI_PARAM_BAND_TXT_OPS
  double denormalize_val(float norm) const override { return norm; }
  float normalize_val(double real) const override { return float(real); }
};

// The base is virtual, so a pointer to ParamNumbered can be cast down to this class only with
// dynamic_cast; static_cast does not compile. The same holds for the other classes here that
// inherit virtually.
class ParamBandDistoBias : public virtual rezi::ParamNumbered {
  REZI_PARAM_BAND_TXT_OPS
  double denormalize_val(float norm) const override { return 2.0 * double(norm) - 1.0; }
  float normalize_val(double real) const override { return float((real + 1.0) * 0.5); }
};

// Bipolar: norm 0.5 is a real of 0, and norm 0.25 is -0.5, shown as -50 %.
class ParamBandGateInvert : public virtual rezi::ParamNumbered {
  REZI_PARAM_BAND_TXT_OPS
  double denormalize_val(float norm) const override { return 2.0 * double(norm) - 1.0; }
  float normalize_val(double real) const override { return float((real + 1.0) * 0.5); }
};

// Negative is left and positive right: norm 0.25 gives -0.5, shown as "L 50". The static
// conversions serve callers that have no parameter object.
class ParamBandPan : public virtual rezi::ParamNumbered {
  REZI_PARAM_BAND_TXT_OPS
  static double conv_n_to_d(float norm) { return 2.0 * double(norm) - 1.0; }
  static float conv_d_to_n(double real) { return float((real + 1.0) * 0.5); }
  double denormalize_val(float norm) const override { return conv_n_to_d(norm); }
  float normalize_val(double real) const override { return conv_d_to_n(real); }
};

class ParamBandDryWet : public rezi::ParamNumbered {
  REZI_PARAM_BAND_TXT_OPS
  double denormalize_val(float norm) const override { return norm; }
  float normalize_val(double real) const override { return float(real); }
};

class ParamBandGateTreshold : public virtual rezi::ParamNumbered {
  REZI_PARAM_BAND_TXT_OPS
  static constexpr double activation_threshold = 0.00001;
  double denormalize_val(float norm) const override;
  float normalize_val(double real) const override;
};

class ParamBandMidSideFlag : public virtual rezi::ParamNumbered {
  REZI_PARAM_BAND_TXT_OPS
  int get_range_type() const override { return 1; }
  // Exactly 0.5 counts as on, and so does NaN, which needs its own test because it fails the
  // comparison. The result is therefore always exactly 0 or 1.
  double denormalize_val(float norm) const override { return (std::isnan(norm) || norm >= 0.5f) ? 1.0 : 0.0; }
  float normalize_val(double real) const override { return (std::isnan(real) || real >= 0.5) ? 1.0f : 0.0f; }
};

// Solo and Mute keep their values across program changes and morphs.
class ParamBandSolo : public rezi::ParamNumbered {
  REZI_PARAM_BAND_TXT_OPS
  int get_range_type() const override { return 1; }
  bool is_morphable() const override { return false; }
  // Rounds to the nearest whole number without clamping: 0.49 gives 0 and 0.5 gives 1. A NaN or a
  // value out of range passes through and prints as the error text.
  double denormalize_val(float norm) const override { return std::floor(double(norm) + 0.5); }
  float normalize_val(double real) const override { return float(std::floor(real + 0.5)); }
};

class ParamBandMute : public rezi::ParamNumbered {
  REZI_PARAM_BAND_TXT_OPS
  int get_range_type() const override { return 1; }
  bool is_morphable() const override { return false; }
  double denormalize_val(float norm) const override { return std::floor(double(norm) + 0.5); }
  float normalize_val(double real) const override { return float(std::floor(real + 0.5)); }
};

// A gate time between MINMS and MAXMS milliseconds on a curve of curvature C.
template <long MINMS, long MAXMS, long C, long X>
class ParamBandTime : public rezi::NormalizedParamInterface {
public:
  // The real value is in seconds, though the template arguments, the text and the unit are in
  // milliseconds.
  static constexpr double _min_s = double(MINMS) * 0.001;
  static constexpr double _max_s = double(MAXMS) * 0.001;
  // Must not be 0: curve_k would then be 0 and both conversions would divide or multiply by it.
  static constexpr double _c = double(C);

  // Name "B<band + 1> <name>".
  virtual void init(double default_value, int index, int band, const char* name);
  using rezi::NormalizedParamInterface::init;
  // The four-argument init hides the base's overloads, hence the using line above. The name
  // returned here is empty until the four-argument form has run.
  void get_name(char* txt, long len) const override;
  void get_unit(char* txt, long len) const override;
  double denormalize_val(float norm) const override;
  float normalize_val(double real) const override;

protected:
  void do_print_val(char* txt, long len, double real) const override;
  double do_scan_val(const char* txt, bool& ok) const override;

private:
  // 2^C - 1, the height of the raw curve at norm 1 (15 for C = 4). Dividing by it makes the curve
  // end at the maximum time.
  static double curve_k() { return std::exp(_c * std::log(2.0)) - 1; }
  std::string _name;
};

// Keeps including files from instantiating these two ranges themselves; the source file supplies
// them.
extern template class ParamBandTime<1l, 200l, 4l, 1l>;
extern template class ParamBandTime<2l, 400l, 4l, 1l>;
