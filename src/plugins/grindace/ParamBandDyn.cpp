/*
 * Prints and scans a band's Shape and Body. Both real values equal their normalised ones, so the
 * only conversion is to and from text: Body as a plain percentage, Shape as a distance of 0 to 100
 * on either side of neutral.
 */
#include "grindace/ParamBandDyn.h"

#include <cmath>
#include <cstdio>

#include "rezi/ParamBandOps.h"
#include "rezi/ParamTxt.h"

using rezi::ParamTxt;

REZI_PARAM_BAND_NAMES(ParamBandCharacter, " Shape", "%")
REZI_PARAM_BAND_NAMES(ParamBandIntensity, " Body", "%")

void ParamBandCharacter::do_print_val(char* txt, long len, double real) const {
  char work[64];
  // The distance from 0.5 is scaled by 200: 0.75 prints "Sharp 50" and 0.2 prints "Phat 60".
  const double dist = real - 0.5;
  if (std::fabs(dist) <= 0.004) {
    std::snprintf(work, sizeof(work), "neutral");
  } else if (dist > 0) {
    std::snprintf(work, sizeof(work), "Sharp %d", int(std::floor(200 * dist + 0.5)));
  } else {
    std::snprintf(work, sizeof(work), "Phat %d", int(std::floor(-200 * dist + 0.5)));
  }
  work[31] = '\0';
  ParamTxt::copy(txt, len, work);
}

// Only the first 30 characters count. A leading number with an "S" is sharpness, with a "P"
// phatness; otherwise an "n" is neutral.
double ParamBandCharacter::do_scan_val(const char* txt, bool& ok) const {
  char head[31];
  ParamTxt::copy(head, sizeof(head), txt);
  double x = 0;
  const bool has_nbr = ParamTxt::scan_number(head, x);
  // "s" has to be tested before "p", because "sharp" contains both letters. "50 sharp" gives 50 /
  // 200 + 0.5 = 0.75, and "50 phat" gives 0.25.
  if (has_nbr && ParamTxt::contains_ci(head, "s")) {
    ok = true;
    // The clamp keeps a sharp value on its own side: 300 stops at 1 and a negative number at 0.5.
    return ParamTxt::clamp(x / 200 + 0.5, 0.5, 1);
  }
  if (has_nbr && ParamTxt::contains_ci(head, "p")) {
    ok = true;
    return ParamTxt::clamp(x / -200 + 0.5, 0, 0.5);
  }
  if (ParamTxt::contains_ci(head, "n")) {
    ok = true;
    return 0.5;
  }
  return 0;
}

void ParamBandIntensity::do_print_val(char* txt, long len, double real) const {
  ParamTxt::print(txt, len, "%.1f", 100 * real, 5);
}

double ParamBandIntensity::do_scan_val(const char* txt, bool& ok) const {
  return ParamTxt::scan_clamped(txt, ok, 0.01, 0, 1);
}
