/*
 * Converts parameter values to and from text, passing plain numbers to ParamTxt and beats to the
 * caller's TimeUnit.
 */
#include "rezi/ModParamText.h"

#include "basic/fnc.h"
#include "rezi/ParamTxt.h"
#include "rezi/TimeUnit.h"

namespace rezi::mod_param_text {

void print_scaled(char* txt, long len, const char* fmt, double real, double scale, int cut) {
  ParamTxt::print(txt, len, fmt, real * scale, cut);
}

bool scan_number(const char* txt, double& val) { return ParamTxt::scan_number(txt, val); }

double limit(double val, double lo, double hi) { return val < lo ? lo : (val > hi ? hi : val); }

void print_beats(char* txt, long len, const TimeUnit* unit_ptr, double beats) {
  char work[16];
  // Without a unit nothing else writes the buffer, so the copied text is empty.
  work[0] = '\0';
  if (unit_ptr != nullptr) unit_ptr->print_time(work, unit_ptr->convert_beats_to_time(beats), 6);
  basic::strncpy_0(txt, work, len);
}

// A null unit or text returns lo and leaves ok untouched, so the caller sets ok beforehand. A time
// that converts to 5 beats with limits 0 and 4 gives 4.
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
