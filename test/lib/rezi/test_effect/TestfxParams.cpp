/*
 * Turns the switch's value into the word Normal or Inverted, split at 0.5, and reads the same
 * words back as 0 or 1.
 */
#include "TestfxParams.h"

#include "basic/fnc.h"

void TestfxParamPolarity::get_unit(char* txt, long len) const { basic::strncpy_0(txt, "", len); }

void TestfxParamPolarity::do_print_val(char* txt, long len, double real) const {
  basic::strncpy_0(txt, real >= 0.5 ? "Inverted" : "Normal", len);
}

double TestfxParamPolarity::do_scan_val(const char* txt, bool& ok) const {
  // Text that matches neither word clears ok, and the value returned is then 0, the same as for
  // normal.
  ok = basic::search_str_ci("inverted", txt) == 0 || basic::search_str_ci("normal", txt) == 0;
  return basic::search_str_ci("inverted", txt) == 0 ? 1 : 0;
}
