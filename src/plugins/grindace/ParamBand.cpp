/*
 * Converts the band parameters between the normalised 0..1 float, the real value and the text
 * shown or typed. denormalize_val and normalize_val undo each other, apart from rounding, so a
 * curve constant changed in one has to change in the other. Printing and scanning work on the real
 * value, never on the normalised one. A scan returns a real value and reports success through ok;
 * the scans that search the text themselves leave ok as it was when they recognise nothing.
 */
#include "grindace/ParamBand.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "basic/fnc.h"
#include "grindace/DistType.h"
#include "grindace/DistTypeMap.h"
#include "rezi/ParamTxtCommon.h"
#include "rezi/ParamTxt.h"

using rezi::ParamTxt;

namespace {

// Natural logs of the curve bases: exp(x * ln_10) is 10 to the power x, and exp(x * ln_64) is 64
// to the power x.
constexpr double ln_10 = 2.302585092994046;
constexpr double ln_64 = 4.1588830833596715;

// Rounds halves upwards, below zero too: 2.5 gives 3 and -2.5 gives -2. The value must be finite
// and fit an int, so callers that may hold a NaN test for it first.
int round_int(double v) { return int(std::floor(v + 0.5)); }

void print_percent(char* txt, long len, double real, int cut) { ParamTxt::print(txt, len, "%.1f", 100 * real, cut); }

}  // namespace

// The names start with a space because they follow the "B<band>" prefix.
REZI_PARAM_BAND_NAMES(ParamBandDistoAmount, " Disto Gain", "dB")
REZI_PARAM_BAND_NAMES(ParamBandDistoType, " Disto Type", "")
REZI_PARAM_BAND_NAMES(ParamBandDistoModifier, " Disto Alteration", "%")
REZI_PARAM_BAND_NAMES(ParamBandDistoBias, " Disto Bias", "%")
REZI_PARAM_BAND_NAMES(ParamBandGateInvert, " Gate Amount", "%")
REZI_PARAM_BAND_NAMES(ParamBandPan, " Pan", "%")
REZI_PARAM_BAND_NAMES(ParamBandDryWet, " Dry/Wet mix", "%")
REZI_PARAM_BAND_NAMES(ParamBandGateTreshold, " Gate Threshold", "dB")
REZI_PARAM_BAND_NAMES(ParamBandMidSideFlag, " Mid Side mode", "")
REZI_PARAM_BAND_NAMES(ParamBandSolo, " Solo", "")
REZI_PARAM_BAND_NAMES(ParamBandMute, " Mute", "")

// Disto Gain: 0.1 .. 1000, a quarter of the range per decade.
double ParamBandDistoAmount::denormalize_val(float norm) const { return std::exp((4 * double(norm) - 1) * ln_10); }
// The factor is 1 / (4 * ln 10) and 0.25 is the place of unity gain. A real of 10 gives 2.3026 *
// 0.10857 + 0.25 = 0.5, which denormalize_val turns back into 10. The real must be above 0 for the
// log to be finite.
float ParamBandDistoAmount::normalize_val(double real) const {
  return float(std::log(real) * 0.10857362047581294 + 0.25);
}
// Within 0.1 dB of unity the text is a lone zero; from 0.1 dB on it is signed.
void ParamBandDistoAmount::do_print_val(char* txt, long len, double real) const {
  // 20 * log10(real), the second factor being 1 / ln 10: 0.1 gives -20 dB and 1000 gives +60 dB.
  const double d = std::log(real) * 20 * 0.43429448190325176;
  if (d >= 0.1) {
    ParamTxt::print(txt, len, "+%f", d, 5);
  } else if (d > -0.1) {
    ParamTxt::copy(txt, len, "    0");
  } else {
    ParamTxt::print(txt, len, "%f", d, 5);
  }
}
double ParamBandDistoAmount::do_scan_val(const char* txt, bool& ok) const {
  return ParamTxt::scan_gain(txt, ok, _min_value, _max_value, false);
}

// Disto Type: slot 0..150 (DistTypeMap).
float ParamBandDistoType::conv_type_to_n(int type) {
  // The factor is 1 / 150 as a float, so a slot comes back only approximately; the rounding in
  // conv_n_to_type and conv_n_to_d recovers the whole number. Slot 75 gives about 0.5, and 150 *
  // 0.5 rounds to 75 again.
  return float(round_int(DistTypeMap::convert_type_to_slot(type))) * 0.006666667f;
}
int ParamBandDistoType::conv_n_to_type(float norm) { return DistTypeMap::convert_slot_to_type(round_int(150 * double(norm))); }
double ParamBandDistoType::conv_n_to_d(float norm) { return round_int(150 * double(norm)); }
float ParamBandDistoType::conv_d_to_n(double slot) { return float(round_int(slot)) * 0.006666667f; }
void ParamBandDistoType::do_print_val(char* txt, long len, double real) const {
  // The real value is a slot, not a type, so it has to pass through the map before it can index
  // the names. The range test then keeps a type outside the table from reading past it.
  const int type = DistTypeMap::convert_slot_to_type(round_int(real));
  ParamTxt::copy(txt, len, (type >= 0 && type < DistType::NBR_TYPES) ? DistType::_type_name_0_arr[type] : ParamTxt::ERROR_TXT);
}
// The first type whose name occurs in the text, else a leading type number.
double ParamBandDistoType::do_scan_val(const char* txt, bool& ok) const {
  if (txt == nullptr) {
    return 0;
  }
  // The loop runs only while ok is false, so the caller has to clear ok first; otherwise the names
  // are skipped and only a number is read. When one name contains another, the lower type wins.
  for (int type = 0; type < DistType::NBR_TYPES && !ok; ++type) {
    if (ParamTxt::contains_ci(txt, DistType::_type_name_0_arr[type])) {
      ok = true;
      return DistTypeMap::convert_type_to_slot(type);
    }
  }
  char* end_ptr = nullptr;
  const long nbr = std::strtol(txt, &end_ptr, 10);
  // strtol leaves end_ptr at the start when it finds no digits, which tells "no number" from a
  // typed 0.
  if (end_ptr == txt) {
    return 0;
  }
  ok = true;
  // Out-of-range numbers go to the nearest type: -3 becomes type 0 and a huge number the last
  // type. The clamp is done on the long, before the narrowing to int.
  const int type = int(std::clamp(nbr, 0L, long(DistType::NBR_TYPES - 1)));
  return DistTypeMap::convert_type_to_slot(type);
}

void ParamBandDistoModifier::do_print_val(char* txt, long len, double real) const { print_percent(txt, len, real, 5); }
double ParamBandDistoModifier::do_scan_val(const char* txt, bool& ok) const {
  return ParamTxt::scan_clamped(txt, ok, 0.01, 0, 1);
}

void ParamBandDistoBias::do_print_val(char* txt, long len, double real) const { print_percent(txt, len, real, 7); }
double ParamBandDistoBias::do_scan_val(const char* txt, bool& ok) const {
  return ParamTxt::scan_clamped(txt, ok, 0.01, -1, 1);
}

void ParamBandGateInvert::do_print_val(char* txt, long len, double real) const { print_percent(txt, len, real, 7); }
double ParamBandGateInvert::do_scan_val(const char* txt, bool& ok) const {
  return ParamTxt::scan_clamped(txt, ok, 0.01, -1, 1);
}

void ParamBandPan::do_print_val(char* txt, long len, double real) const {
  char work[32];
  // Beyond 0.005 the rounded percentage is at least 1, so "R 0" and "L 0" never appear: 0.006
  // prints "R 1", while 0.005 prints "Mid".
  if (std::fabs(real) > 0.005) {
    std::snprintf(work, sizeof(work), (real > 0) ? "R %d" : "L %d", round_int(100 * std::fabs(real)));
  } else {
    std::snprintf(work, sizeof(work), "Mid");
  }
  ParamTxt::copy(txt, len, work);
}
// "mid" is the centre; otherwise the number after the later of "l" and "r", or after a "-",
// or at the start.
double ParamBandPan::do_scan_val(const char* txt, bool& ok) const {
  if (txt == nullptr) {
    return 0;
  }
  if (ParamTxt::contains_ci(txt, "mid")) {
    ok = true;
    return 0;
  }
  const long pos_l = basic::search_str_ci("l", txt);
  const long pos_r = basic::search_str_ci("r", txt);
  const char* nbr_ptr = txt;
  double sign = 1;
  if (pos_l >= 0 || pos_r >= 0) {
    // An absent letter has a negative position and at least one was found, so the greater position
    // is a valid one. The number is read from the character after it.
    const bool left = (pos_l > pos_r);
    nbr_ptr = txt + (left ? pos_l : pos_r) + 1;
    sign = left ? -1 : 1;
  } else {
    const long pos_minus = basic::search_str_ci("-", txt);
    if (pos_minus >= 0) {
      // The minus sign is skipped and carried by the factor instead: "-30" is read as 30 with
      // -0.01, giving -0.3, the same as "L 30".
      nbr_ptr = txt + pos_minus + 1;
      sign = -1;
    }
  }
  return ParamTxt::scan_clamped(nbr_ptr, ok, 0.01 * sign, -1, 1);
}

void ParamBandDryWet::do_print_val(char* txt, long len, double real) const {
  rezi::effect_txt::print_dry_wet(txt, len, real);
}
double ParamBandDryWet::do_scan_val(const char* txt, bool& ok) const { return rezi::effect_txt::scan_dry_wet(txt, ok); }

// Gate Threshold: 0 .. 1.
double ParamBandGateTreshold::denormalize_val(float norm) const {
  // (64^norm - 1) / 63: subtracting 1 brings the curve down to exactly 0 at norm 0, and the
  // division brings it to 1 at norm 1. A norm of 0.5 gives 7 / 63, about 0.111.
  return (std::exp(double(norm) * ln_64) - 1) / (std::exp(ln_64) - 1);
}
float ParamBandGateTreshold::normalize_val(double real) const {
  // Adding 1 keeps the log defined at a real of 0, which gives norm 0. A real of 1/9 gives ln 8 /
  // ln 64 = 0.5.
  return float(std::log((std::exp(ln_64) - 1) * real + 1) / ln_64);
}
void ParamBandGateTreshold::do_print_val(char* txt, long len, double real) const { rezi::effect_txt::print_db_oo(txt, len, real, 15); }
double ParamBandGateTreshold::do_scan_val(const char* txt, bool& ok) const {
  // Tested before the gain scan, since "off" holds no number; it stands for a threshold of 0.
  if (ParamTxt::contains_ci(txt, "off")) {
    ok = true;
    return 0;
  }
  return ParamTxt::scan_gain(txt, ok, 0, 1, true);
}

void ParamBandMidSideFlag::do_print_val(char* txt, long len, double real) const {
  rezi::effect_txt::print_flag(txt, len, real);
}
double ParamBandMidSideFlag::do_scan_val(const char* txt, bool& ok) const { return rezi::effect_txt::scan_flag(txt, ok); }

namespace {

void print_on_off(char* txt, long len, double real) {
  // NaN is tested by name because both comparisons are false for it, and converting it to int in
  // round_int would be undefined. Inside 0..1, 0.5 already reads as "On".
  if (std::isnan(real) || real < 0 || real > 1) {
    ParamTxt::copy(txt, len, ParamTxt::ERROR_TXT);
  } else {
    ParamTxt::copy(txt, len, (round_int(real) == 0) ? "Off" : "On");
  }
}

}  // namespace

void ParamBandSolo::do_print_val(char* txt, long len, double real) const { print_on_off(txt, len, real); }
double ParamBandSolo::do_scan_val(const char* txt, bool& ok) const { return rezi::effect_txt::scan_flag(txt, ok); }
void ParamBandMute::do_print_val(char* txt, long len, double real) const { print_on_off(txt, len, real); }
double ParamBandMute::do_scan_val(const char* txt, bool& ok) const { return rezi::effect_txt::scan_flag(txt, ok); }

template <long MINMS, long MAXMS, long C, long X>
void ParamBandTime<MINMS, MAXMS, C, X>::init(double default_value, int index, int band, const char* name) {
  // The base takes the value and index; the name is built here because it depends on the band.
  // Band 0 shows as "B1", a null name leaves "B1 ", and a text over 63 characters is cut.
  rezi::NormalizedParamInterface::init(default_value, index);
  char work[64];
  std::snprintf(work, sizeof(work), "B%d %s", band + 1, (name != nullptr) ? name : "");
  _name = work;
}

template <long MINMS, long MAXMS, long C, long X>
void ParamBandTime<MINMS, MAXMS, C, X>::get_name(char* txt, long len) const {
  ParamTxt::copy(txt, len, _name.c_str());
}

template <long MINMS, long MAXMS, long C, long X>
void ParamBandTime<MINMS, MAXMS, C, X>::get_unit(char* txt, long len) const {
  ParamTxt::copy(txt, len, "ms");
}

template <long MINMS, long MAXMS, long C, long X>
double ParamBandTime<MINMS, MAXMS, C, X>::denormalize_val(float norm) const {
  // min + (max - min) * (2^(C * norm) - 1) / (2^C - 1), in seconds. For 1..200 ms with C = 4, a
  // norm of 0.5 gives 3 / 15 = 0.2 of the span, so 40.8 ms.
  return _min_s + (_max_s - _min_s) * (std::exp(double(norm) * _c * std::log(2.0)) - 1) / curve_k();
}

template <long MINMS, long MAXMS, long C, long X>
float ParamBandTime<MINMS, MAXMS, C, X>::normalize_val(double real) const {
  // Undoes denormalize_val step by step: 40.8 ms is 0.2 of the span, 0.2 * 15 + 1 = 4, and ln 4 /
  // (4 * ln 2) = 0.5.
  return float(std::log((real - _min_s) / (_max_s - _min_s) * curve_k() + 1) / (_c * std::log(2.0)));
}

template <long MINMS, long MAXMS, long C, long X>
void ParamBandTime<MINMS, MAXMS, C, X>::do_print_val(char* txt, long len, double real) const {
  rezi::effect_txt::print_float_5(txt, len, 1000 * real);
}

template <long MINMS, long MAXMS, long C, long X>
double ParamBandTime<MINMS, MAXMS, C, X>::do_scan_val(const char* txt, bool& ok) const {
  // Typed milliseconds become seconds through the factor; the limits are already in seconds.
  return ParamTxt::scan_clamped(txt, ok, 0.0010000000474974513, _min_s, _max_s);
}

// The member bodies live in this source file, so other files can link only against the ranges
// instantiated here. A new range needs a line here and a matching extern line in the header.
template class ParamBandTime<1l, 200l, 4l, 1l>;
template class ParamBandTime<2l, 400l, 4l, 1l>;
