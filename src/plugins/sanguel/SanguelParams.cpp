/*
 * Converts the shifter's parameters between the host's 0..1 range, their real units and the text
 * that is shown or typed. For a given parameter, denormalize_val and normalize_val are inverse
 * laws, do_print_val turns a real value into text and do_scan_val reads it back, clamping numbers
 * to the parameter's range. The laws keep no state. The delay time alone depends on a shared
 * object, the time unit given to its init, for its unit text, printing and scanning.
 */
#include "sanguel/SanguelParams.h"

#include <cmath>
#include <cstdio>

#include "basic/fnc.h"
#include "rezi/ParamTxt.h"

using rezi::ParamTxt;

namespace {

// The natural logarithm of 1000, which sets how strongly the shift law curves. normalize_val holds
// the matching 999, that is 1000 - 1, as a literal, so the two must change together.
constexpr double LN_1000 = 6.907755278982137;

// Formats into a local 32-byte buffer first, because print_float is given no buffer length; width
// must therefore stay well below 32. The copy then gets the caller's len.
void print_width(char* txt, long len, double val, long width) {
  char work[32];
  basic::print_float(work, val, width);
  ParamTxt::copy(txt, len, work);
}

}  // namespace

// Shift frequencies ------------------------------------------------------------------------------

double ParamShiftFreqMixin::conv_mag(double y) {
  // Subtracting 1 above and below the line makes the curve start at exactly 0 and reach MAX_FREQ
  // at |y| = 1. For y = 0.5 it gives (31.62 - 1) / 999 * 5000, about 153 Hz, so half the travel
  // covers only 3% of the range.
  return (std::exp(std::fabs(y) * LN_1000) - 1) / (std::exp(LN_1000) - 1) * MAX_FREQ;
}

void ParamShiftFreqMixin::get_unit(char* txt, long len) const { ParamTxt::copy(txt, len, "Hz"); }

double ParamShiftFreqMixin::denormalize_val(float norm) const {
  // Moves the centre of the range to 0: norm 0.75 gives y = 0.5 and about 153 Hz, norm 0.25 gives
  // about -153 Hz, and norm 0.5 gives 0 Hz.
  const float y = 2 * norm - 1;
  const double mag = conv_mag(double(y));
  return y >= 0 ? mag : -mag;
}

float ParamShiftFreqMixin::normalize_val(double real) const {
  // Solves conv_mag for |y|: 153.3 Hz gives log(31.62) / LN_1000 = 0.5, hence 0.75, or 0.25 for
  // -153.3 Hz. At 0 Hz a is 0, so both signs meet at 0.5. Nothing is clamped here: a value beyond
  // MAX_FREQ lands outside 0..1.
  const double a = std::log(std::fabs(real) / MAX_FREQ * 999 + 1) / LN_1000;
  return float(real >= 0 ? 0.5 + 0.5 * a : 0.5 - 0.5 * a);
}

void ParamShiftFreqMixin::do_print_val(char* txt, long len, double real) const { print_width(txt, len, real, 6); }

double ParamShiftFreqMixin::do_scan_val(const char* txt, bool& ok) const {
  return ParamTxt::scan_clamped(txt, ok, 1, -MAX_FREQ, MAX_FREQ);
}

void ParamAmount::get_name(char* txt, long len) const { ParamTxt::copy(txt, len, "Amount"); }

void ParamEnvAmount::get_name(char* txt, long len) const { ParamTxt::copy(txt, len, "Env amnt"); }

// Envelope times ---------------------------------------------------------------------------------

void ParamEnvTimeMixin::get_unit(char* txt, long len) const { ParamTxt::copy(txt, len, "ms"); }

double ParamEnvTimeMixin::denormalize_val(float norm) const {
  // Three decades from 0.01 s: norm 0 gives 0.01 s, 0.5 about 0.316 s and 1 gives 10 s. The clamp
  // keeps rounding in pow from leaving the range.
  return ParamTxt::clamp(std::pow(10.0, 3 * double(norm) - 2), MIN_TIME, MAX_TIME);
}

// The real value must be above 0, since the logarithm has no finite value there; 1 s gives 2/3.
float ParamEnvTimeMixin::normalize_val(double real) const { return float((std::log10(real) + 2) / 3); }

void ParamEnvTimeMixin::do_print_val(char* txt, long len, double real) const { print_width(txt, len, real * 1000, 5); }

double ParamEnvTimeMixin::do_scan_val(const char* txt, bool& ok) const {
  // The factor takes typed milliseconds to seconds, the unit of both bounds: 250 becomes 0.25.
  return ParamTxt::scan_clamped(txt, ok, 0.001, MIN_TIME, MAX_TIME);
}

void ParamEnvAtkTime::get_name(char* txt, long len) const { ParamTxt::copy(txt, len, "Env Atk Time"); }

void ParamEnvRelTime::get_name(char* txt, long len) const { ParamTxt::copy(txt, len, "Env Rel Time"); }

// Delay routing ----------------------------------------------------------------------------------

const char* const ParamDlyRouting::_name_list_0[NBR_ROUTINGS] = {"Feedback", "Direct"};

void ParamDlyRouting::get_name(char* txt, long len) const { ParamTxt::copy(txt, len, "Delay routing"); }
void ParamDlyRouting::get_unit(char* txt, long len) const { ParamTxt::copy(txt, len, ""); }
// Rounds to the nearest routing: below 0.5 is 0, from 0.5 up is 1.
double ParamDlyRouting::denormalize_val(float norm) const { return std::floor(double(norm) + 0.5); }
float ParamDlyRouting::normalize_val(double real) const { return float(std::floor(real + 0.5)); }

void ParamDlyRouting::do_print_val(char* txt, long len, double real) const {
  const int i = ParamTxt::table_index(real, NBR_ROUTINGS);
  ParamTxt::copy(txt, len, i >= 0 ? _name_list_0[i] : ParamTxt::ERROR_TXT);
}

double ParamDlyRouting::do_scan_val(const char* txt, bool& ok) const {
  // The first name of the list wins when a text holds both.
  for (int i = 0; i < NBR_ROUTINGS; ++i) {
    if (ParamTxt::contains_ci(txt, _name_list_0[i])) {
      ok = true;
      return i;
    }
  }
  // Without a match ok keeps the value it came in with, so the caller must set it to false
  // beforehand; the 0 alone does not tell a failure from "Feedback".
  return 0;
}

// Delay time -------------------------------------------------------------------------------------

void ParamDlyTime::init(double default_value, int index, rezi::TimeUnit& time_unit) {
  // Keeps a pointer, not a copy: the time unit must outlive the parameter, and a later change of
  // unit shows in the texts without another init.
  _time_unit_ptr = &time_unit;
  // The qualified call is needed because this class overrides the two-argument init with an empty
  // body, which a plain virtual call would reach.
  rezi::NormalizedParamInterface::init(default_value, index);
}

void ParamDlyTime::get_name(char* txt, long len) const { ParamTxt::copy(txt, len, "Delay Time"); }

void ParamDlyTime::get_unit(char* txt, long len) const {
  ParamTxt::copy(txt, len, _time_unit_ptr != nullptr ? _time_unit_ptr->get_unit_txt_0() : "");
}

// Nine octaves of beats: norm 0 gives 2^-7 = 1/128, norm 7/9 gives 1 beat and norm 1 gives 2^2 =
// 4.
double ParamDlyTime::denormalize_val(float norm) const { return std::exp2(9 * double(norm) - 7); }
float ParamDlyTime::normalize_val(double real) const { return float((std::log2(real) + 7) / 9); }

void ParamDlyTime::do_print_val(char* txt, long len, double real) const {
  // Starts empty so that a parameter without a time unit prints an empty text.
  char work[32] = "";
  if (_time_unit_ptr != nullptr) _time_unit_ptr->print_time(work, _time_unit_ptr->convert_beats_to_time(real), 5);
  ParamTxt::copy(txt, len, work);
}

double ParamDlyTime::do_scan_val(const char* txt, bool& ok) const {
  // The early returns leave ok untouched, so 0 beats, which is below MIN_BEATS, is never reported
  // as read.
  if (_time_unit_ptr == nullptr || txt == nullptr) return 0;
  bool read = false;
  const double sec = _time_unit_ptr->scan_time(txt, read);
  if (!read) return 0;
  const double beats = _time_unit_ptr->convert_time_to_beats(sec);
  // A tempo or a time so large that the product overflows reads nothing.
  if (std::isnan(beats)) return 0;
  ok = true;
  return ParamTxt::clamp(beats, MIN_BEATS, MAX_BEATS);
}

// Delay feedback and dry/wet mix -----------------------------------------------------------------

void ParamDlyFdbk::get_name(char* txt, long len) const { ParamTxt::copy(txt, len, "Delay Fdbk"); }
void ParamDlyFdbk::get_unit(char* txt, long len) const { ParamTxt::copy(txt, len, "%"); }
void ParamDlyFdbk::do_print_val(char* txt, long len, double real) const { ParamTxt::print(txt, len, "%.1f", real * 100, 5); }
double ParamDlyFdbk::do_scan_val(const char* txt, bool& ok) const { return ParamTxt::scan_clamped(txt, ok, 0.01, 0, 1); }

void ParamDryWetMix::get_name(char* txt, long len) const { ParamTxt::copy(txt, len, "Dry/Wet mix"); }
void ParamDryWetMix::get_unit(char* txt, long len) const { ParamTxt::copy(txt, len, "%"); }

void ParamDryWetMix::do_print_val(char* txt, long len, double real) const {
  // Both shares come from this one rounded number, so they add up to 100: 0.7 gives wet 70 and the
  // text "30/70".
  const int wet = int(std::floor(ParamTxt::clamp(real, 0, 1) * 100 + 0.5));
  char work[32];
  std::snprintf(work, sizeof(work), "%d/%d", 100 - wet, wet);
  // The longest texts, such as "100/0" and "30/70", have five characters, so this cut leaves them
  // whole.
  work[5] = '\0';
  ParamTxt::copy(txt, len, work);
}

double ParamDryWetMix::do_scan_val(const char* txt, bool& ok) const { return ParamTxt::scan_clamped(txt, ok, 0.01, 0, 1); }
