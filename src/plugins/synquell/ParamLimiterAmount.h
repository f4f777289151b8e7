/*
 * Names and prints the limiter's amount as a percentage, so 0.5 reads 50.00; Off covers the range
 * in which OutputLimiter::set_amount leaves the limiter inactive.
 */
#pragma once

#include "synquell/FbtParamBases.h"

// The amount of the output limiter, 0..1; "Off" below 1 %.
class ParamLimiterAmount : public ParamPercentBase<0, 1> {
public:
  void get_name(char* txt, long len) const override { FbtParamTxt::copy(txt, len, "Limiter Amount"); }

protected:
  void do_print_val(char* txt, long len, double real) const override {
    if (100.0 * real >= 1.0) {
      FbtParamTxt::print(txt, len, "%3.2f", 100.0 * real);
    } else {
      FbtParamTxt::copy(txt, len, "Off");
    }
  }
};
