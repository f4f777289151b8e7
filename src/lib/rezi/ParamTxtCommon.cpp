/*
 * Prints and scans on/off switches, dry/wet mixes and gains on top of ParamTxt, which does the
 * copying and clamping. The scans set ok only on success and otherwise return 0, so ok must be
 * false beforehand.
 */
#include "rezi/ParamTxtCommon.h"

#include <cmath>
#include <cstdio>

#include "basic/fnc.h"
#include "rezi/ParamTxt.h"

using rezi::ParamTxt;

namespace rezi::effect_txt {

void print_flag(char* txt, long len, double real) {
  if (std::isnan(real) || real < 0 || real > 1) {
    ParamTxt::copy(txt, len, ParamTxt::ERROR_TXT);
  } else {
    ParamTxt::copy(txt, len, (real >= 0.5) ? "On" : "Off");
  }
}

double scan_flag(const char* txt, bool& ok) {
  if (ParamTxt::contains_ci(txt, "on")) {
    ok = true;
    return 1;
  }
  if (ParamTxt::contains_ci(txt, "off")) {
    ok = true;
    return 0;
  }
  double v = 0;
  if (!ParamTxt::scan_number(txt, v)) {
    return 0;
  }
  ok = true;
  return (v >= 0.5) ? 1 : 0;
}

void print_dry_wet(char* txt, long len, double real) {
  char work[32];
  // The dry part is taken from the rounded wet part, so the two add up to 100: 0.256 gives
  // "74/26".
  const int a = int(std::floor(100 * real + 0.5));
  std::snprintf(work, sizeof(work), "%d/%d", 100 - a, a);
  work[5] = '\0';
  ParamTxt::copy(txt, len, work);
}

double scan_dry_wet(const char* txt, bool& ok) {
  if (txt == nullptr) {
    return 0;
  }
  double a = 0;
  double b = 0;
  const int nbr = std::sscanf(txt, "%lf/%lf", &a, &b);
  // "30/70" and "70" both end as 0.7. An empty text makes sscanf return EOF, which the nbr < 1
  // test catches.
  const double v = (nbr == 2) ? b : a;
  if (nbr < 1 || !std::isfinite(v)) {
    return 0;
  }
  ok = true;
  return ParamTxt::clamp(v, 0, 100) * 0.01;
}

void print_db_oo(char* txt, long len, double gain, int cut) {
  if (gain <= 0.00001) {
    ParamTxt::copy(txt, len, "-oo");
  } else {
    ParamTxt::print(txt, len, "%.1f", std::log(gain) * ParamTxt::LN_TO_DB, cut);
  }
}

void print_float_5(char* txt, long len, double real) {
  char work[8];
  basic::print_float(work, real, 5);
  ParamTxt::copy(txt, len, work);
}

}  // namespace rezi::effect_txt
