#pragma once
// Trim gains linear in decibels on the fast base-2 curves: ParamTrimMixin<G> spans 1/G .. G
// (with "-oo" for silence), ParamTrimAsymMixin<LO, HI> spans LO dB .. HI dB. The derived class
// gives the name. Real values outside the range are brought into it before the curve, so
// neither a gain of 0 nor an extreme normalised value leaves the float range.

#include <cmath>

#include "dsp/FastExp2.h"
#include "rezi/NormalizedParamInterface.h"
#include "rezi/ParamTxt.h"

namespace rezi {

namespace trim_curve {

// log2(10) / 20: decibels to a base-2 exponent.
inline constexpr double DB_TO_LOG2 = 0.1660964047443681;
inline const double LOG2_10 = std::log2(10.0);

}  // namespace trim_curve

template <long G>
class ParamTrimMixin : public virtual NormalizedParamInterface {
public:
  static inline const double MIN_VALUE = 1.0 / double(G);
  static inline const double MAX_VALUE = double(G);
  static inline const double MAX_DB = 20 * std::log10(double(G));

  void get_unit(char* txt, long len) const override { ParamTxt::copy(txt, len, "dB"); }
  double denormalize_val(float norm) const override {
    const float n = ParamTxt::clamp_norm(norm);
    return dsp::fast_exp2(float((2 * double(n) - 1) * MAX_DB * trim_curve::DB_TO_LOG2));
  }
  float normalize_val(double real) const override {
    const double v = ParamTxt::clamp(real, MIN_VALUE, MAX_VALUE);
    return float((dsp::fast_log2(float(v)) * (20 / trim_curve::LOG2_10) / MAX_DB + 1) * 0.5);
  }

protected:
  void do_print_val(char* txt, long len, double real) const override {
    if (real <= 0.00001) {
      ParamTxt::copy(txt, len, "-oo");
    } else {
      ParamTxt::print(txt, len, "%.1f", std::log(real) * ParamTxt::LN_TO_DB, 5);
    }
  }
  // "oo" (silence) is the lowest gain of the range.
  double do_scan_val(const char* txt, bool& ok) const override {
    if (ParamTxt::contains_ci(txt, "oo")) {
      ok = true;
      return MIN_VALUE;
    }
    return ParamTxt::scan_gain(txt, ok, MIN_VALUE, MAX_VALUE, false);
  }
};

template <long LO_DB, long HI_DB>
class ParamTrimAsymMixin : public virtual NormalizedParamInterface {
public:
  static inline const double MIN_VALUE = std::exp(double(LO_DB) / 20 * std::log(10.0));
  static inline const double MAX_VALUE = std::exp(double(HI_DB) / 20 * std::log(10.0));

  void get_unit(char* txt, long len) const override { ParamTxt::copy(txt, len, "dB"); }
  double denormalize_val(float norm) const override {
    const float n = ParamTxt::clamp_norm(norm);
    return dsp::fast_exp2(float((double(HI_DB - LO_DB) * n + double(LO_DB)) * trim_curve::DB_TO_LOG2));
  }
  float normalize_val(double real) const override {
    const double v = ParamTxt::clamp(real, MIN_VALUE, MAX_VALUE);
    return float((dsp::fast_log2(float(v)) * (20 / trim_curve::LOG2_10) - double(LO_DB)) * double(1.0f / float(HI_DB - LO_DB)));
  }

protected:
  void do_print_val(char* txt, long len, double real) const override {
    ParamTxt::print(txt, len, "%.1f", std::log(real) * ParamTxt::LN_TO_DB, 5);
  }
  double do_scan_val(const char* txt, bool& ok) const override {
    return ParamTxt::scan_gain(txt, ok, MIN_VALUE, MAX_VALUE, false);
  }
};

}  // namespace rezi
