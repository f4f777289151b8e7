/*
 * Turns a band's level, pan, distortion and delay values into text, reads typed pan and delay text
 * back, and maps the delay time between a 0..1 position and beats. Both scanners here return 0 and
 * leave ok untouched when they find nothing usable; they set ok only together with a value inside
 * the parameter's range. The delay can show or read a time only after the four-argument init() has
 * given it a time unit.
 */
#include "fb_lib/ParamVoiceLevel.h"

#include "rezi/TimeUnit.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace fb_lib {

void ParamVoiceGain::do_get_name(char* txt, long len) const { ParamTxt::copy(txt, len, " Gain"); }

void ParamVoicePan::do_get_name(char* txt, long len) const { ParamTxt::copy(txt, len, " Pan"); }

void ParamVoicePan::do_print_val(char* txt, long len, double d) const {
  const double a = std::fabs(d);
  // The negated test also sends NaN to "Mid". Above 0.005 the rounded percentage is at least 1, so
  // "R 0" never appears; -0.256 prints as "L 26".
  if (!(a > 0.005)) {
    ParamTxt::copy(txt, len, "Mid");
    return;
  }
  ParamTxt::print(txt, len, (d > 0) ? "R %.0f" : "L %.0f", std::floor(a * 100 + 0.5));
}

double ParamVoicePan::do_scan_val(const char* txt, bool& ok) const {
  if (txt == nullptr) {
    return 0;
  }
  if (ParamTxt::contains_ci(txt, "mid")) {
    ok = true;
    return 0;
  }
  const char* l_ptr = nullptr;
  const char* r_ptr = nullptr;
  for (const char* c = txt; *c != '\0'; ++c) {
    const int u = std::tolower(static_cast<unsigned char>(*c));
    if (u == 'l' && l_ptr == nullptr) {
      l_ptr = c;
    } else if (u == 'r' && r_ptr == nullptr) {
      r_ptr = c;
    }
  }
  const char* from = txt;
  double sign = 1;
  if (l_ptr != nullptr || r_ptr != nullptr) {
    // When both letters occur, the one whose first occurrence comes later gives the side: in
    // "Centre L 20" the L wins over the r of "Centre", and the number is read after it.
    const bool left = (r_ptr == nullptr) || (l_ptr != nullptr && l_ptr > r_ptr);
    from = (left ? l_ptr : r_ptr) + 1;
    sign = left ? -1 : 1;
  } else if (const char* m = std::strchr(txt, '-')) {
    // Steps past the minus so that the direction is applied once, through sign.
    from = m + 1;
    sign = -1;
  }
  double v = 0;
  if (!ParamTxt::scan_number(from, v)) {
    return 0;
  }
  ok = true;
  return ParamTxt::clamp(sign * v * 0.01, -1, 1);
}

void ParamVoiceDistType::do_get_name(char* txt, long len) const {
  ParamTxt::copy(txt, len, " Dist Type");
}

void ParamVoiceDistType::do_print_val(char* txt, long len, double d) const {
  static const char* const name_arr[2] = {"Odrv", "Pnch"};
  const int i = ParamTxt::table_index(d, 2);
  char work[64];
  // A negative index has no name and must not reach name_arr.
  std::snprintf(work, sizeof(work), "%.1f %s", 100 * d, (i < 0) ? "# ERROR #" : name_arr[i]);
  ParamTxt::copy(txt, len, work);
}

void ParamVoiceDistLvl::do_get_name(char* txt, long len) const {
  ParamTxt::copy(txt, len, " Dist Lvl");
}

void ParamVoiceDistDensity::do_get_name(char* txt, long len) const {
  ParamTxt::copy(txt, len, " Dist Fat");
}

// n = 0 gives 0 beats, 0.5 gives 4 * 7 / 63 = 0.444 and 1 gives 4, so short times get the finer
// resolution.
double ParamVoiceDlyTime::conv_n_to_d(float n) {
  const double c = ParamTxt::clamp_norm(n);
  return MAX_BEATS * (std::exp(K * c) - 1) / (std::exp(K) - 1);
}

float ParamVoiceDlyTime::conv_d_to_n(double d) {
  // Clamping first keeps the logarithm's argument within 1..64 and so the result within 0..1.
  const double c = ParamTxt::clamp(d, 0, MAX_BEATS);
  return float(std::log(1 + c / MAX_BEATS * (std::exp(K) - 1)) / K);
}

void ParamVoiceDlyTime::init(double default_val, int class_tag, int band,
                             rezi::TimeUnit& time_unit) {
  // Kept as a pointer, so the time unit must outlive this parameter.
  _time_unit_ptr = &time_unit;
  ParamVoiceBase::init(default_val, class_tag, band);
}

void ParamVoiceDlyTime::get_unit(char* txt, long len) const {
  ParamTxt::copy(txt, len, (_time_unit_ptr != nullptr) ? _time_unit_ptr->get_unit_txt_0() : "");
}

void ParamVoiceDlyTime::do_get_name(char* txt, long len) const {
  ParamTxt::copy(txt, len, " Dly");
}

void ParamVoiceDlyTime::do_print_val(char* txt, long len, double d) const {
  if (_time_unit_ptr == nullptr) {
    ParamTxt::copy(txt, len, "");
    return;
  }
  char work[8];
  _time_unit_ptr->print_time(work, _time_unit_ptr->convert_beats_to_time(d), 5);
  ParamTxt::copy(txt, len, work);
}

double ParamVoiceDlyTime::do_scan_val(const char* txt, bool& ok) const {
  if (_time_unit_ptr == nullptr || txt == nullptr) {
    return 0;
  }
  bool read = false;
  const double s = _time_unit_ptr->scan_time(txt, read);
  if (!read) {
    return 0;
  }
  ok = true;
  // MAX_BEATS is in beats, so the clamp has to follow the conversion.
  return ParamTxt::clamp(_time_unit_ptr->convert_time_to_beats(s), 0, MAX_BEATS);
}

}  // namespace fb_lib
