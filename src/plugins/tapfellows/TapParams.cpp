#include "tapfellows/TapParams.h"

#include <cmath>

#include "rezi/ParamTxt.h"

using rezi::ParamTxt;

namespace {
constexpr double LN_64 = 4.1588830833596715;
}

void ParamTapMixin::do_get_name_prefix(char* txt, long len) const { ParamTxt::copy(txt, len, "Tap "); }

void ParamTapTime::init(double default_value, int group, int number, rezi::TimeUnit& time_unit) {
  _time_unit_ptr = &time_unit;
  rezi::ParamNumbered::init(default_value, group, number);
}
void ParamTapTime::do_get_name(char* txt, long len) const { ParamTxt::copy(txt, len, " time"); }
void ParamTapTime::get_unit(char* txt, long len) const {
  ParamTxt::copy(txt, len, _time_unit_ptr != nullptr ? _time_unit_ptr->get_unit_txt_0() : "");
}
double ParamTapTime::ext_denormalize_val(float norm) {
  return MAX_BEATS * (std::exp(double(norm) * LN_64) - 1) / 63;
}
float ParamTapTime::ext_normalize_val(double real) { return float(std::log(real / MAX_BEATS * 63 + 1) / LN_64); }
void ParamTapTime::do_print_val(char* txt, long len, double real) const {
  tfl_txt::print_beats(txt, len, real, _time_unit_ptr, 5);
}
double ParamTapTime::do_scan_val(const char* txt, bool& ok) const {
  return tfl_txt::scan_beats(txt, ok, _time_unit_ptr, 0, MAX_BEATS);
}

void ParamTapLvl::do_get_name(char* txt, long len) const { ParamTxt::copy(txt, len, " level"); }

void ParamTapPan::do_get_name(char* txt, long len) const { ParamTxt::copy(txt, len, " pan"); }
