/*
 * Gives a gain parameter its value mapping, unit and text handling as overrides, so a concrete
 * class gets them by inheriting this next to its own base. The interface is a virtual base, so
 * other bases that derive from it virtually share one interface object with this class.
 */
#pragma once
// The volume curve: a linear gain from 0 to MAXG along d = MAXG (1000^n - 1) / 999, shown in
// decibels with "-oo" for silence.

#include "fb_lib/ParamTxt.h"
#include "rezi/NormalizedParamInterface.h"

#include <cmath>

namespace fb_lib {

template <int MAXG>
class ParamVolumeMixin : public virtual rezi::NormalizedParamInterface {
public:
  static constexpr double K = 6.907755278982138;  // ln 1000
  static constexpr double LN_TO_DB = ParamTxt::LN_TO_DB;
  static constexpr double DB_TO_LN = ParamTxt::DB_TO_LN;

  // With MAXG = 10, n = 0.5 gives 10 * 30.62 / 999 = 0.307, about -10.3 dB.
  static double conv_n_to_d(float n) {
    const double c = ParamTxt::clamp_norm(n);
    return MAXG * (std::exp(K * c) - 1) / (std::exp(K) - 1);
  }
  static float conv_d_to_n(double d) {
    // Keeps the logarithm's argument within 1..1000, so the result stays within 0..1.
    const double c = ParamTxt::clamp(d, 0, MAXG);
    return float(std::log(1 + c * (1.0 / MAXG) * (std::exp(K) - 1)) / K);
  }

  void get_unit(char* txt, long len) const override { ParamTxt::copy(txt, len, "dB"); }
  double denormalize_val(float n) const override { return conv_n_to_d(n); }
  float normalize_val(double d) const override { return conv_d_to_n(d); }

protected:
  void do_print_val(char* txt, long len, double d) const override { ParamTxt::print_db_oo(txt, len, d); }
  double do_scan_val(const char* txt, bool& ok) const override { return ParamTxt::scan_gain(txt, ok, 0, MAXG, true); }
};

}  // namespace fb_lib
