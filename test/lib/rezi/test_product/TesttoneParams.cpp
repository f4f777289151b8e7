/*
 * Turns the test product's parameter values from normalized to real, back again, and to and from
 * text. The logarithmic laws for frequency and release come in pairs that must stay exact
 * inverses, so a change to one constant has to be made in both. Scanned numbers are clamped to the
 * parameter's range instead of being refused, so ok reports only whether the text could be read.
 */
#include "TesttoneParams.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "basic/fnc.h"

namespace {
void empty(char* txt, long len) { basic::strncpy_0(txt, "", len); }
}  // namespace

void TesttoneParamBase::do_get_name_prefix(char* txt, long len) const { empty(txt, len); }
void TesttoneParamBase::do_get_name(char* txt, long len) const { empty(txt, len); }

void TesttoneParamGain::get_unit(char* txt, long len) const { basic::strncpy_0(txt, "dB", len); }
void TesttoneParamGain::do_print_val(char* txt, long len, double real) const {
  char work[32];
  std::snprintf(work, sizeof(work), "%.1f", real);
  basic::strncpy_0(txt, work, len);
}
// Text after the number is ignored, so "-6 dB" gives -6, and "5" gives 0 with ok still true.
// sscanf also accepts "nan" and "inf"; without the isfinite test, fmax would turn a NaN into -60
// and pass it off as a valid entry.
double TesttoneParamGain::do_scan_val(const char* txt, bool& ok) const {
  double v = 0;
  ok = std::sscanf(txt, "%lf", &v) == 1 && std::isfinite(v);
  return ok ? std::fmin(std::fmax(v, -60.0), 0.0) : 0.0;
}

void TesttoneParamFreq::get_unit(char* txt, long len) const { basic::strncpy_0(txt, _unit.get_unit_txt_0(), len); }
// 1000 is the ratio of the range's ends, 20000 / 20, so equal steps of norm multiply the frequency
// equally: 0 gives 20 Hz, 1/3 gives 200 Hz and 1 gives 20 kHz.
double TesttoneParamFreq::denormalize_val(float norm) const { return 20.0 * std::pow(1000.0, double(norm)); }
// The value must be above zero for the logarithm to be finite.
float TesttoneParamFreq::normalize_val(double real) const { return float(std::log(real / 20.0) / std::log(1000.0)); }
void TesttoneParamFreq::do_print_val(char* txt, long len, double real) const {
  _unit.print_freq(txt, real, int(len));
}
double TesttoneParamFreq::do_scan_val(const char* txt, bool& ok) const {
  const double v = _unit.scan_freq(txt, ok);
  // The 0 returned on failure lies outside the range and has no finite normalized value, so ok
  // must be checked first.
  return ok ? std::fmin(std::fmax(v, 20.0), 20000.0) : 0.0;
}

void TesttoneParamRelease::get_unit(char* txt, long len) const { basic::strncpy_0(txt, _unit.get_unit_txt_0(), len); }
// The ratio here is 10 s / 0.001 s = 10000: norm 0.5 gives 0.001 * 100 = 0.1 s.
double TesttoneParamRelease::denormalize_val(float norm) const { return 0.001 * std::pow(10000.0, double(norm)); }
float TesttoneParamRelease::normalize_val(double real) const {
  return float(std::log(real / 0.001) / std::log(10000.0));
}
void TesttoneParamRelease::do_print_val(char* txt, long len, double real) const {
  _unit.print_time(txt, real, int(len) - 1);
}
double TesttoneParamRelease::do_scan_val(const char* txt, bool& ok) const {
  const double v = _unit.scan_time(txt, ok);
  return ok ? std::fmin(std::fmax(v, 0.001), 10.0) : 0.0;
}

void TesttoneParamWave::get_unit(char* txt, long len) const { empty(txt, len); }
void TesttoneParamWave::do_print_val(char* txt, long len, double real) const {
  basic::strncpy_0(txt, real >= 0.5 ? "Square" : "Sine", len);
}
double TesttoneParamWave::do_scan_val(const char* txt, bool& ok) const {
  if (basic::search_str_ci("square", txt) == 0) {
    ok = true;
    return 1;
  }
  if (basic::search_str_ci("sine", txt) == 0) {
    ok = true;
    return 0;
  }
  return 0;
}
