/*
 * Converts the transition time between a fader position and seconds, and to and from text. The law
 * is exponential: position 0.5 gives 99 * (10 - 1) / 99 = 9 s, so the lower half of the travel
 * covers only 0 to 9 s.
 */
#include "rezi/PresetPaneRules.h"

#include <cmath>
#include <cstdio>

namespace rezi {

namespace {
const double TIME_K = 4.605170185988092;  // ln (100)
}

double PresetPaneRules::normalize_time(double t) {
  return std::log((t / MAX_TIME) * (std::exp(TIME_K) - 1) + 1) / TIME_K;
}

double PresetPaneRules::denormalize_time(double n) {
  return MAX_TIME * (std::exp(TIME_K * n) - 1) / (std::exp(TIME_K) - 1);
}

void PresetPaneRules::print_time(char* txt, long len, double t, int nbr_decimals, int width, bool right_align) {
  if (txt == nullptr || len <= 0) {
    return;
  }
  const size_t size = size_t(len);
  if (nbr_decimals != 0) {
    std::snprintf(txt, size, right_align ? "%-*.*lf" : "%0*.*lf", width, nbr_decimals, t);
  } else {
    const double r = std::floor(t + 0.5);
    // The range test must precede the cast, since converting an out-of-range double to int is
    // undefined; NaN fails both comparisons.
    const int secs = (r >= -2147483648.0 && r <= 2147483647.0) ? int(r) : 0;
    std::snprintf(txt, size, right_align ? "%-*d" : "%0*d", width, secs);
  }
}

double PresetPaneRules::scan_time(const char* txt) {
  double t = 0;
  if (txt == nullptr || std::sscanf(txt, "%lf", &t) != 1 || std::isnan(t) || t < 0) {
    return 0;
  }
  return t > MAX_TIME ? MAX_TIME : t;
}

std::string PresetPaneRules::selector_label(int index, const char* name) {
  char num_0[16];
  // Index 4 gives " 5 - ".
  std::snprintf(num_0, sizeof(num_0), "%2d - ", index + 1);
  std::string label = num_0;
  if (name != nullptr) {
    label += name;
  }
  return label;
}

}  // namespace rezi
