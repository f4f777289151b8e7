/*
 * Turns values into text and typed text back into values for frequencies, levels, pans and beats.
 * The mixin methods are thin: they hand their range or time unit to the tfl_txt functions or to
 * ParamTxt. The beat and pan scans return 0 without touching ok when they refuse a text, so the
 * caller has to start ok at false.
 */
#include "tapfellows/TapfellowsTxt.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>

#include "rezi/ParamTxt.h"

using rezi::ParamTxt;

namespace tfl_txt {

bool within_ci(const char* txt, const char* word) {
  if (txt == nullptr) return false;
  const std::size_t n = std::strlen(txt);
  const std::size_t m = std::strlen(word);
  // Adding n to start, instead of subtracting it from m, avoids unsigned wrap-around when txt is
  // longer than word; the loop then does not run.
  for (std::size_t start = 0; start + n <= m; ++start) {
    std::size_t i = 0;
    while (i < n && std::tolower(static_cast<unsigned char>(txt[i])) ==
                        std::tolower(static_cast<unsigned char>(word[start + i]))) {
      ++i;
    }
    if (i == n) return true;
  }
  return false;
}

void print_freq(char* txt, long len, double freq) {
  if (freq >= 999.5) {
    // The cap at 1e9 keeps the cast within the range of int.
    ParamTxt::print_int(txt, len, int(std::floor(std::min(freq, 1e9) + 0.5)));
  } else {
    ParamTxt::print(txt, len, "%f", freq, 5);
  }
}

double scan_gain_oo(const char* txt, bool& ok, double hi) {
  // Tested before the numeric scan, since "-oo" holds no number to read.
  if (within_ci(txt, "-oo")) {
    ok = true;
    return 0;
  }
  return ParamTxt::scan_gain(txt, ok, 0, hi, false);
}

void print_beats(char* txt, long len, double beats, const rezi::TimeUnit* unit_ptr, int len_cut) {
  char work[32] = "";
  if (unit_ptr != nullptr) unit_ptr->print_time(work, unit_ptr->convert_beats_to_time(beats), len_cut);
  ParamTxt::copy(txt, len, work);
}

double scan_beats(const char* txt, bool& ok, const rezi::TimeUnit* unit_ptr, double lo, double hi) {
  if (unit_ptr == nullptr || txt == nullptr) return 0;
  bool read = false;
  const double sec = unit_ptr->scan_time(txt, read);
  const double beats = unit_ptr->convert_time_to_beats(sec);
  // A finite time outside the range is still accepted: with hi at 4, a typed 9 beats becomes 4.
  if (!read || !std::isfinite(beats)) return 0;
  ok = true;
  return ParamTxt::clamp(beats, lo, hi);
}

}  // namespace tfl_txt

namespace {
constexpr double LN_256 = 5.545177444479562;
constexpr double MAX_LVL = 4;
}  // namespace

void ParamLvlMixin::get_unit(char* txt, long len) const { ParamTxt::copy(txt, len, "dB"); }

// Computes 4 * (256^norm - 1) / 255: 0 gives silence, 0.5 gives 4 * 15 / 255 = 0.235 and 1 gives
// 4. normalize_val is the inverse, so the two have to change together.
double ParamLvlMixin::denormalize_val(float norm) const {
  return MAX_LVL * (std::exp(double(norm) * LN_256) - 1) / 255;
}

float ParamLvlMixin::normalize_val(double real) const {
  return float(std::log(real / MAX_LVL * 255 + 1) / LN_256);
}

void ParamLvlMixin::do_print_val(char* txt, long len, double real) const { ParamTxt::print_db_oo(txt, len, real); }

double ParamLvlMixin::do_scan_val(const char* txt, bool& ok) const {
  return tfl_txt::scan_gain_oo(txt, ok, MAX_LVL);
}

void ParamPanMixin::get_unit(char* txt, long len) const { ParamTxt::copy(txt, len, "%"); }

void ParamPanMixin::do_print_val(char* txt, long len, double real) const { ParamTxt::print_pan(txt, len, real); }

double ParamPanMixin::do_scan_val(const char* txt, bool& ok) const {
  if (txt == nullptr) return 0;
  if (tfl_txt::within_ci(txt, "mid")) {
    ok = true;
    return 0;
  }
  const char* l_ptr = std::strpbrk(txt, "lL");
  const char* r_ptr = std::strpbrk(txt, "rR");
  if (l_ptr == nullptr && r_ptr == nullptr) return 0;
  // The letter that comes later decides the side, and the number is read behind it: "L 30" gives
  // 30 * -0.01 = -0.3.
  const bool r_later = r_ptr != nullptr && (l_ptr == nullptr || r_ptr > l_ptr);
  return ParamTxt::scan_clamped((r_later ? r_ptr : l_ptr) + 1, ok, r_later ? 0.01 : -0.01, -1, 1);
}

void ParamBeatsMixin::init(double default_value, int group, int number, rezi::TimeUnit& time_unit) {
  // Only the address is kept, so the time unit has to outlive the parameter.
  _time_unit_ptr = &time_unit;
  // The qualified call is needed because this class overrides the three-argument init with an
  // empty body.
  rezi::ParamNumbered::init(default_value, group, number);
}

void ParamBeatsMixin::get_unit(char* txt, long len) const {
  ParamTxt::copy(txt, len, _time_unit_ptr != nullptr ? _time_unit_ptr->get_unit_txt_0() : "");
}

void ParamBeatsMixin::do_print_val(char* txt, long len, double real) const {
  tfl_txt::print_beats(txt, len, real, _time_unit_ptr, 5);
}

double ParamBeatsMixin::do_scan_val(const char* txt, bool& ok) const {
  return tfl_txt::scan_beats(txt, ok, _time_unit_ptr, get_min_beats(), get_max_beats());
}
