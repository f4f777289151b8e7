/*
 * Implements the names, value mappings and texts of the effect's global parameters. The flags
 * reduce to 0 or 1, the mix is its own normalised value, and the master volume and split
 * frequencies follow exponential curves. Text methods take and return real values, mostly through
 * the shared rezi helpers.
 */
#include "grindace/ParamGlobal.h"

#include <cmath>

#include "rezi/ParamTxtCommon.h"
#include "rezi/ParamTxt.h"

using rezi::ParamTxt;

namespace {

constexpr double ln_2 = 0.6931471805599453;

// Maps a real value to a flag: 0.5 and above is on, and so is NaN, which would otherwise fail the
// comparison.
double flag_of(double x) { return (std::isnan(x) || x >= 0.5) ? 1 : 0; }

}  // namespace

// Defines get_name and get_unit for one class. The trim parameters further down stay out of it
// because they define a name only and take their unit from their base.
#define GRINDACE_PARAM_GLOBAL_NAMES(cls, name, unit)                                  \
  void cls::get_name(char* txt, long len) const { ParamTxt::copy(txt, len, name); }   \
  void cls::get_unit(char* txt, long len) const { ParamTxt::copy(txt, len, unit); }

GRINDACE_PARAM_GLOBAL_NAMES(ParamBypassFlag, "Bypass", "")
GRINDACE_PARAM_GLOBAL_NAMES(ParamDynLinkFlag, "Stereo link", "")
GRINDACE_PARAM_GLOBAL_NAMES(ParamDryWet, "Dry/Wet mix", "%")
GRINDACE_PARAM_GLOBAL_NAMES(ParamMasterVol, "Master Vol", "dB")
GRINDACE_PARAM_GLOBAL_NAMES(ParamSpectrumDisplay, "Not Displayed", "")

#undef GRINDACE_PARAM_GLOBAL_NAMES

double ParamBypassFlag::denormalize_val(float norm) const { return norm >= 0.5f ? 1 : 0; }
float ParamBypassFlag::normalize_val(double real) const { return float(flag_of(real)); }
void ParamBypassFlag::do_print_val(char* txt, long len, double real) const { rezi::effect_txt::print_flag(txt, len, real); }
double ParamBypassFlag::do_scan_val(const char* txt, bool& ok) const { return rezi::effect_txt::scan_flag(txt, ok); }

double ParamDynLinkFlag::denormalize_val(float norm) const { return norm >= 0.5f ? 1 : 0; }
float ParamDynLinkFlag::normalize_val(double real) const { return float(flag_of(real)); }
void ParamDynLinkFlag::do_print_val(char* txt, long len, double real) const { rezi::effect_txt::print_flag(txt, len, real); }
double ParamDynLinkFlag::do_scan_val(const char* txt, bool& ok) const { return rezi::effect_txt::scan_flag(txt, ok); }

double ParamDryWet::denormalize_val(float norm) const { return norm; }
float ParamDryWet::normalize_val(double real) const { return float(real); }
void ParamDryWet::do_print_val(char* txt, long len, double real) const { rezi::effect_txt::print_dry_wet(txt, len, real); }
double ParamDryWet::do_scan_val(const char* txt, bool& ok) const { return rezi::effect_txt::scan_dry_wet(txt, ok); }

// Master Vol: 0 .. 100 (+40 dB).
double ParamMasterVol::denormalize_val(float norm) const {
  // 100 * (2^(18 * norm) - 1) / (2^18 - 1). The subtraction makes norm 0 a true silence instead of
  // a small gain. Norm 0.5 gives 100 * 511 / 262143, about 0.195 or -14.2 dB.
  return 100 * (std::exp(18 * double(norm) * ln_2) - 1) / (std::exp2(18.0) - 1);
}
float ParamMasterVol::normalize_val(double real) const {
  // Adding 1 keeps the log defined at a real of 0. Unity gain gives log2(2622.4) / 18, about
  // 0.631. The 0.01 undoes the 100 of denormalize_val, to float precision.
  return float(std::log(real * double(0.01f) * (std::exp2(18.0) - 1) + 1) / (18 * ln_2));
}
void ParamMasterVol::do_print_val(char* txt, long len, double real) const { rezi::effect_txt::print_db_oo(txt, len, real, 5); }
double ParamMasterVol::do_scan_val(const char* txt, bool& ok) const { return ParamTxt::scan_gain(txt, ok, 0, 100, true); }

double ParamSpectrumDisplay::denormalize_val(float norm) const { return norm; }
float ParamSpectrumDisplay::normalize_val(double real) const { return float(real); }
// Never shown: an empty, terminated text.
void ParamSpectrumDisplay::do_print_val(char* txt, long len, double /*real*/) const { ParamTxt::copy(txt, len, ""); }
// Leaves ok untouched, so typed text is never reported as recognised.
double ParamSpectrumDisplay::do_scan_val(const char* /*txt*/, bool& /*ok*/) const { return 0; }

void ParamInputTrim::get_name(char* txt, long len) const { ParamTxt::copy(txt, len, "Input trim"); }
void ParamDistoAmount::get_name(char* txt, long len) const { ParamTxt::copy(txt, len, "Pre Disto"); }

void ParamBandSplitFrq::get_unit(char* txt, long len) const { ParamTxt::copy(txt, len, "Hz"); }
// The name comes in two parts, this prefix and the text from do_get_name, with the number between
// them.
void ParamBandSplitFrq::do_get_name_prefix(char* txt, long len) const { ParamTxt::copy(txt, len, "B"); }
void ParamBandSplitFrq::do_get_name(char* txt, long len) const { ParamTxt::copy(txt, len, " Upper Freq"); }
// 20 * 2^(10 * norm), ten octaves: norm 0.5 gives 20 * 32 = 640 Hz.
double ParamBandSplitFrq::denormalize_val(float norm) const { return 20 * std::exp(double(norm) * 10 * ln_2); }
// 0.05 is 1 / 20 and the last factor 1 / (10 * ln 2): 640 Hz gives ln 32 * 0.14427 = 0.5. The real
// must be above 0.
float ParamBandSplitFrq::normalize_val(double real) const { return float(std::log(real * 0.05)) * 0.14426951f; }
void ParamBandSplitFrq::do_print_val(char* txt, long len, double real) const { rezi::effect_txt::print_float_5(txt, len, real); }
double ParamBandSplitFrq::do_scan_val(const char* txt, bool& ok) const {
  // These limits are the ends of the curve, so a typed frequency always normalises to about 0..1.
  return ParamTxt::scan_clamped(txt, ok, 1, 20, 20480);
}
