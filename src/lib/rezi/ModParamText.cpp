#include "rezi/ModParamText.h"

#include <cmath>
#include <cstdio>

#include "basic/fnc.h"
#include "rezi/TimeUnit.h"

namespace rezi::mod_param_text {

void print_scaled(char* txt, long len, const char* fmt, double real, double scale, int cut) {
  char work[64];
  std::snprintf(work, sizeof(work), fmt, real * scale);
  if (cut > 0 && cut < int(sizeof(work))) work[cut] = '\0';
  basic::strncpy_0(txt, work, len);
}

bool scan_number(const char* txt, double& val) {
  double v = 0;
  if (txt == nullptr || std::sscanf(txt, "%lf", &v) != 1 || !std::isfinite(v)) return false;
  val = v;
  return true;
}

double limit(double val, double lo, double hi) { return val < lo ? lo : (val > hi ? hi : val); }

void print_beats(char* txt, long len, const TimeUnit* unit_ptr, double beats) {
  char work[16];
  work[0] = '\0';
  if (unit_ptr != nullptr) unit_ptr->print_time(work, unit_ptr->convert_beats_to_time(beats), 6);
  basic::strncpy_0(txt, work, len);
}

double scan_beats(const char* txt, bool& ok, const TimeUnit* unit_ptr, double lo, double hi) {
  if (unit_ptr == nullptr || txt == nullptr) return lo;
  const double sec = unit_ptr->scan_time(txt, ok);
  if (!ok) return lo;
  return limit(unit_ptr->convert_time_to_beats(sec), lo, hi);
}

void unit_text(char* txt, long len, const TimeUnit* unit_ptr) {
  basic::strncpy_0(txt, unit_ptr != nullptr ? unit_ptr->get_unit_txt_0() : "", len);
}

}  // namespace rezi::mod_param_text
