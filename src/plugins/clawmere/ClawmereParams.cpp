/*
 * Converts the distortion's parameter values between three forms: the host's normalized 0..1, the
 * real value the DSP works with, and the text shown to the user. For each parameter,
 * denormalize_val and normalize_val are inverse laws, and printing and scanning both work on the
 * real value, so typed text still has to pass through normalize_val to become a host value. The
 * limits given to the scanners equal the real values at the two ends of the normalized range, so a
 * law and its limits must change together. Apart from the constant table of curve names, nothing
 * is stored here.
 */
#include "clawmere/ClawmereParams.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "rezi/ParamTxtCommon.h"
#include "rezi/ParamTxt.h"

using rezi::ParamTxt;

namespace {

constexpr double ln_2 = 0.6931471805599453;
constexpr double ln_64 = 4.1588830833596715;

// Halves go upwards: 2.5 gives 3, and -2.5 gives -2.
double nearest(double x) { return std::floor(x + 0.5); }
// NaN counts as on, and so does exactly 0.5.
double flag_of(double x) { return (std::isnan(x) || x >= 0.5) ? 1 : 0; }
void print_percent(char* txt, long len, double real) { ParamTxt::print(txt, len, "%.1f", 100 * real, 5); }

// The whole text, case ignored, occurs within "oo": "", "o", "oo".
bool is_within_oo(const char* txt) {
  // The text must not be null; ParamMasterVol::do_scan_val tests that before calling.
  const std::size_t n = std::strlen(txt);
  if (n > 2) return false;
  for (std::size_t i = 0; i < n; ++i) {
    // The cast keeps characters above 127 from reaching tolower as negative values, which would be
    // undefined.
    if (std::tolower(static_cast<unsigned char>(txt[i])) != 'o') return false;
  }
  return true;
}

}  // namespace

// The position in this table is the parameter's real value, so reordering or inserting a name
// changes what a stored normalized value selects. For example, 0.5 gives 12 * 0.5 = 6, "Hardclip".
const char* const ParamDistoType::_type_name_0[NBR_TYPES] = {
    "Tube Sym 1", "Tube Sym 2", "Tube Sym 3", "Tube Sym 4", "Tube Asym 1", "Tube Asym 2", "Hardclip",
    "SmartE 1",   "SmartE 2",   "Puncher",    "Ravudozero", "Slew Rate 1", "Slew Rate 2"};

#define CLAWMERE_PARAM_GLOBAL_NAMES(cls, name, unit)                                \
  void cls::get_name(char* txt, long len) const { ParamTxt::copy(txt, len, name); } \
  void cls::get_unit(char* txt, long len) const { ParamTxt::copy(txt, len, unit); }

CLAWMERE_PARAM_GLOBAL_NAMES(ParamStereoBoostingFlag, "Stereo Boost", "")
CLAWMERE_PARAM_GLOBAL_NAMES(ParamOverSamplingFlag, "Oversampling", "")
CLAWMERE_PARAM_GLOBAL_NAMES(ParamStereoAmount, "Stereo Phase", "ms")
CLAWMERE_PARAM_GLOBAL_NAMES(ParamFeedbackAmount, "Fdbk Amnt", "%")
CLAWMERE_PARAM_GLOBAL_NAMES(ParamFeedbackPitch, "Fdbk Freq", "Hz")
CLAWMERE_PARAM_GLOBAL_NAMES(ParamMasterVol, "Master Vol", "dB")
REZI_PARAM_BAND_NAMES(ParamBandSplitFrq, " Upper Freq", "Hz")
REZI_PARAM_BAND_NAMES(ParamCharacter, " Character", "%")
REZI_PARAM_BAND_NAMES(ParamIntensity, " Intensity", "%")
REZI_PARAM_BAND_NAMES(ParamDistoAmount, " Dist Amnt", "dB")
REZI_PARAM_BAND_NAMES(ParamDistoType, " Dist Type", "")
REZI_PARAM_BAND_NAMES(ParamSolo, " Solo", "")

#undef CLAWMERE_PARAM_GLOBAL_NAMES

#define CLAWMERE_FLAG_OPS(cls)                                                                                  \
  double cls::denormalize_val(float norm) const { return norm >= 0.5f ? 1 : 0; }                                \
  float cls::normalize_val(double real) const { return float(flag_of(real)); }                                  \
  void cls::do_print_val(char* txt, long len, double real) const { rezi::effect_txt::print_flag(txt, len, real); } \
  double cls::do_scan_val(const char* txt, bool& ok) const { return rezi::effect_txt::scan_flag(txt, ok); }

CLAWMERE_FLAG_OPS(ParamStereoBoostingFlag)
CLAWMERE_FLAG_OPS(ParamOverSamplingFlag)

#undef CLAWMERE_FLAG_OPS

// Stereo Phase: x = log10(1 + 900 v).
double ParamStereoAmount::denormalize_val(float norm) const { return 0.01 * (std::pow(10.0, double(norm)) - 1) / 9; }
// The 1 inside the logarithm lets a delay of zero map to 0; the upper end, 0.01 s, gives log10(10)
// = 1. Half the range is only about 2.4 ms, which leaves finer control over short delays.
float ParamStereoAmount::normalize_val(double real) const { return float(std::log10(1 + 900 * real)); }
void ParamStereoAmount::do_print_val(char* txt, long len, double real) const {
  ParamTxt::print(txt, len, "%lf", 1000 * real, 5);
}
double ParamStereoAmount::do_scan_val(const char* txt, bool& ok) const {
  // The limits 0 and 10 are milliseconds, because the division to seconds comes after the
  // clamping.
  return ParamTxt::scan_clamped(txt, ok, 1, 0, 10) / 1000;
}

double ParamFeedbackAmount::denormalize_val(float norm) const { return norm; }
float ParamFeedbackAmount::normalize_val(double real) const { return float(real); }
void ParamFeedbackAmount::do_print_val(char* txt, long len, double real) const { print_percent(txt, len, real); }
double ParamFeedbackAmount::do_scan_val(const char* txt, bool& ok) const {
  return ParamTxt::scan_clamped(txt, ok, 0.01, 0, 1);
}

// Fdbk Freq: x = log2(v / 16) / 6.
double ParamFeedbackPitch::denormalize_val(float norm) const { return 16 * std::exp2(6 * double(norm)); }
// Needs a frequency above zero. 64 Hz gives log2(4) / 6, a third of the range.
float ParamFeedbackPitch::normalize_val(double real) const { return float(std::log2(real / 16) / 6); }
void ParamFeedbackPitch::do_print_val(char* txt, long len, double real) const {
  rezi::effect_txt::print_float_5(txt, len, real);
}
double ParamFeedbackPitch::do_scan_val(const char* txt, bool& ok) const {
  return ParamTxt::scan_clamped(txt, ok, 1, 16, 1024);
}

// Master Vol: x = ln(1 + 31.5 v) / ln 64. Only a text within "oo" reads as minus infinity:
// the printed "-oo" is neither that nor a number.
double ParamMasterVol::denormalize_val(float norm) const { return 2 * (std::exp(double(norm) * ln_64) - 1) / 63; }
// The factor 31.5 is 63 / 2, the inverse of the scaling in denormalize_val. Gain 0 maps to 0, gain
// 2 to 1, and unity gain lands at about 0.837.
float ParamMasterVol::normalize_val(double real) const { return float(std::log(1 + 31.5 * real) / ln_64); }
void ParamMasterVol::do_print_val(char* txt, long len, double real) const {
  rezi::effect_txt::print_db_oo(txt, len, real, 5);
}
double ParamMasterVol::do_scan_val(const char* txt, bool& ok) const {
  // A null text leaves ok as the caller set it.
  if (txt == nullptr) return 0;
  if (is_within_oo(txt)) {
    ok = true;
    return 0;
  }
  // The limits are linear gains, not decibels.
  return ParamTxt::scan_gain(txt, ok, 0, 2, false);
}

// Upper Freq: x = log2(v / 20) / 10, in double precision.
double ParamBandSplitFrq::denormalize_val(float norm) const { return 20 * std::exp(double(norm) * 10 * ln_2); }
// 640 Hz gives log2(32) / 10 = 0.5. The setting above 20000 Hz, where the split is off, takes only
// the range above about 0.9966.
float ParamBandSplitFrq::normalize_val(double real) const { return float(std::log2(real / 20) / 10); }
void ParamBandSplitFrq::do_print_val(char* txt, long len, double real) const {
  rezi::effect_txt::print_float_5(txt, len, real);
}
double ParamBandSplitFrq::do_scan_val(const char* txt, bool& ok) const {
  return ParamTxt::scan_clamped(txt, ok, 1, 20, 20480);
}

double ParamCharacter::denormalize_val(float norm) const { return norm; }
float ParamCharacter::normalize_val(double real) const { return float(real); }
void ParamCharacter::do_print_val(char* txt, long len, double real) const {
  char tmp[64];
  // The tolerance is 0.8 on the printed scale of 0 to 100, so 0.503, which would round to "S 1",
  // still reads as neutral.
  if (std::fabs(real - 0.5) <= 0.004) {
    ParamTxt::copy(tmp, sizeof(tmp), "neutral");
  } else if (real > 0.5) {
    // The half range above 0.5 is spread over 0 to 100: 0.75 prints as "S 50".
    std::snprintf(tmp, sizeof(tmp), "S %d", int(nearest((real - 0.5) * 200)));
  } else if (real < 0.5) {
    std::snprintf(tmp, sizeof(tmp), "P %d", int(nearest((0.5 - real) * 200)));
  } else {
    // Reached only by NaN, for which all three comparisons fail.
    ParamTxt::copy(tmp, sizeof(tmp), ParamTxt::ERROR_TXT);
  }
  // Limits the text to seven characters, exactly the length of "neutral"; on a shorter text the
  // extra terminator changes nothing.
  tmp[7] = '\0';
  ParamTxt::copy(txt, len, tmp);
}
// "S <n>" and "P <n>" as printed; a text with an "n" elsewhere is neutral.
double ParamCharacter::do_scan_val(const char* txt, bool& ok) const {
  if (txt == nullptr) return 0;
  char up[32];
  std::size_t n = 0;
  // Stops at 31 characters so that the terminator still fits. Upper case lets the patterns below
  // match either case.
  for (; n < 31 && txt[n] != '\0'; ++n) up[n] = char(std::toupper(static_cast<unsigned char>(txt[n])));
  up[n] = '\0';
  double num = 0;
  // The number conversion skips blanks, so "S50" and "S 50" both give 50 / 200 + 0.5 = 0.75.
  if (std::sscanf(up, "S%lf", &num) == 1) {
    // The conversion also accepts "inf" and "nan", which must not become a parameter value; ok is
    // then left untouched.
    if (!std::isfinite(num)) return 0;
    ok = true;
    // The lower limit of 0.5 keeps an "S" text on the expander side: "S -20" gives neutral, not a
    // compressor setting.
    return ParamTxt::clamp(num / 200 + 0.5, 0.5, 1);
  }
  if (std::sscanf(up, "P%lf", &num) == 1) {
    if (!std::isfinite(num)) return 0;
    ok = true;
    return ParamTxt::clamp(0.5 - num / 200, 0, 0.5);
  }
  // Comes after the two numeric forms, so this looser test cannot take a text that they can read.
  if (std::strchr(up, 'N') != nullptr) {
    ok = true;
    return 0.5;
  }
  return 0;
}

double ParamIntensity::denormalize_val(float norm) const { return norm; }
float ParamIntensity::normalize_val(double real) const { return float(real); }
void ParamIntensity::do_print_val(char* txt, long len, double real) const { print_percent(txt, len, real); }
double ParamIntensity::do_scan_val(const char* txt, bool& ok) const { return ParamTxt::scan_clamped(txt, ok, 0.01, 0, 1); }

// Dist Amnt: x = log10(v) / 3 + 1/3.
double ParamDistoAmount::denormalize_val(float norm) const { return std::pow(10.0, 3 * double(norm) - 1); }
// Needs a drive above zero. Unity drive lies at a third of the range and 10 (+20 dB) at two
// thirds.
float ParamDistoAmount::normalize_val(double real) const { return float(std::log10(real) / 3 + 1.0 / 3); }
void ParamDistoAmount::do_print_val(char* txt, long len, double real) const {
  const double db = 20 * std::log10(real);
  if (db >= 0.1) {
    ParamTxt::print(txt, len, "+%f", db, 5);
  } else if (db > -0.1) {
    ParamTxt::copy(txt, len, "    0");
  } else {
    ParamTxt::print(txt, len, "%f", db, 5);
  }
}
double ParamDistoAmount::do_scan_val(const char* txt, bool& ok) const {
  return ParamTxt::scan_gain(txt, ok, 0.1, 100, false);
}

// Dist Type: x = type / 12.
double ParamDistoType::denormalize_val(float norm) const {
  // The rounding is needed because most twelfths are not exact as floats: 7 / 12 times 12 may miss
  // 7 slightly.
  return nearest(12 * double(ParamTxt::clamp_norm(norm)));
}
float ParamDistoType::normalize_val(double real) const {
  return float(ParamTxt::clamp(nearest(real), 0, NBR_TYPES - 1) / (NBR_TYPES - 1));
}
void ParamDistoType::do_print_val(char* txt, long len, double real) const {
  ParamTxt::print_name(txt, len, real, _type_name_0, NBR_TYPES);
}
// A type name anywhere in the text, else a whole number brought into 0..12.
double ParamDistoType::do_scan_val(const char* txt, bool& ok) const {
  // Names go first because several contain digits themselves, such as "Slew Rate 2"; the number is
  // tried only when no name was found.
  const double t = ParamTxt::scan_name(txt, ok, _type_name_0, NBR_TYPES);
  if (ok) return t;
  double num = 0;
  if (!ParamTxt::scan_number(txt, num)) return 0;
  ok = true;
  // Fractions are dropped here, not rounded as in normalize_val: "3.9" selects type 3.
  return ParamTxt::clamp(std::trunc(num), 0, NBR_TYPES - 1);
}

double ParamSolo::denormalize_val(float norm) const { return nearest(double(ParamTxt::clamp_norm(norm))); }
float ParamSolo::normalize_val(double real) const { return float(ParamTxt::clamp(nearest(real), 0, 1)); }
void ParamSolo::do_print_val(char* txt, long len, double real) const {
  // Printing reports a value outside 0..1 as an error, whereas normalize_val brings it into range.
  if (std::isnan(real) || real < 0 || real > 1) {
    ParamTxt::copy(txt, len, ParamTxt::ERROR_TXT);
  } else {
    ParamTxt::copy(txt, len, nearest(real) == 0 ? "Off" : "On");
  }
}
double ParamSolo::do_scan_val(const char* txt, bool& ok) const { return rezi::effect_txt::scan_flag(txt, ok); }
