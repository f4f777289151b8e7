/*
 * Maps normalised positions to real values and back, and turns real values into display text and
 * typed text into real values. Each gain or frequency law sits beside its inverse, built on the
 * same base, so the two must change together. Texts are written through ParamTxt within the
 * caller's len.
 */
#include "gaspwell/GaspwellParams.h"

#include <algorithm>

#include "basic/fnc.h"
#include "rezi/ParamTxt.h"

using rezi::ParamTxt;

namespace {

// ln 256; the 255 in both ParamMasterVol laws is 256 - 1, which brings norm 1 to MASTER_MAX.
constexpr double LN_256 = 5.545177444479562;
// Ten octaves: 20 Hz x 1024 = 20480 Hz, so this must agree with MIN_FREQ and MAX_FREQ.
constexpr double LN_1024 = 6.931471805599453;
constexpr double MASTER_MAX = 4;

}  // namespace

// Choices ---------------------------------------------------------------------------------------

const char* const ParamCombMode::NAME_ARR[NBR_MODES] = {"Classic", "MIDI Mono", "MIDI Poly"};
// In these tables a name's position is the parameter's real value, so reordering names changes
// what a value means.
const char* const ParamCombPolarity::NAME_ARR[2] = {"Positive", "Negative"};
const char* const ParamFilterType::NAME_ARR[NBR_TYPES] = {"LP", "BP", "HP", "Peak"};

void ParamChoice::get_name(char* txt, long len) const { ParamTxt::copy(txt, len, _name); }
void ParamChoice::get_unit(char* txt, long len) const { ParamTxt::copy(txt, len, ""); }
void ParamChoice::do_print_val(char* txt, long len, double real) const {
  ParamTxt::print_name(txt, len, real, _names, _nbr);
}
double ParamChoice::do_scan_val(const char* txt, bool& ok) const { return ParamTxt::scan_name(txt, ok, _names, _nbr); }

// Gains -----------------------------------------------------------------------------------------

void ParamGainDb::get_name(char* txt, long len) const { ParamTxt::copy(txt, len, _name); }
void ParamGainDb::get_unit(char* txt, long len) const { ParamTxt::copy(txt, len, "dB"); }
void ParamGainDb::do_print_val(char* txt, long len, double real) const { ParamTxt::print_db_oo(txt, len, real); }
double ParamGainDb::do_scan_val(const char* txt, bool& ok) const {
  // The limits are linear gains, not decibels: 1 and 10 for ParamDistoGain.
  return ParamTxt::scan_gain(txt, ok, _scan_lo, _scan_hi, true);
}

// Norm 0.5 gives 3.16, or 10 dB; the cap holds a norm above 1 at 10.
double ParamDistoGain::denormalize_val(float norm) const { return std::min(std::pow(10.0, double(norm)), 10.0); }
float ParamDistoGain::normalize_val(double real) const { return float(std::log10(real)); }

double ParamMasterVol::denormalize_val(float norm) const {
  // Subtracting 1 makes norm 0 true silence, which a plain exponential never reaches; norm 0.5
  // gives 4 x 15 / 255 = 0.235, about -12.6 dB.
  return MASTER_MAX * (std::exp(double(norm) * LN_256) - 1) / 255;
}
float ParamMasterVol::normalize_val(double real) const {
  // Adding 1 keeps the logarithm finite at silence: real 0 gives ln 1 = 0.
  return float(std::log(1 + real * 255 / MASTER_MAX) / LN_256);
}

// Frequency and percentage ----------------------------------------------------------------------

void ParamFreq::get_unit(char* txt, long len) const { ParamTxt::copy(txt, len, "Hz"); }
// Equal steps of norm are equal musical intervals: 0.5 gives 20 x 32 = 640 Hz.
double ParamFreq::denormalize_val(float norm) const { return MIN_FREQ * std::exp(double(norm) * LN_1024); }
float ParamFreq::normalize_val(double real) const { return float(std::log(real / MIN_FREQ) / LN_1024); }
void ParamFreq::do_get_name_prefix(char* txt, long len) const { ParamTxt::copy(txt, len, ""); }
// The leading space separates this from the name given at init.
void ParamFreq::do_get_name(char* txt, long len) const { ParamTxt::copy(txt, len, " Freq"); }
void ParamFreq::do_print_val(char* txt, long len, double real) const {
  char work[32];
  basic::print_float(work, real, 5);
  ParamTxt::copy(txt, len, work);
}
double ParamFreq::do_scan_val(const char* txt, bool& ok) const {
  return ParamTxt::scan_clamped(txt, ok, 1, MIN_FREQ, MAX_FREQ);
}

void ParamPercent::get_unit(char* txt, long len) const { ParamTxt::copy(txt, len, "%"); }
void ParamPercent::do_get_name_prefix(char* txt, long len) const { ParamTxt::copy(txt, len, ""); }
void ParamPercent::do_get_name(char* txt, long len) const { ParamTxt::copy(txt, len, ""); }
void ParamPercent::do_print_val(char* txt, long len, double real) const {
  ParamTxt::print(txt, len, "%.1f", real * 100);
}
// The factor 0.01 undoes the x 100 of do_print_val, while the limits 0 and 1 are fractions.
double ParamPercent::do_scan_val(const char* txt, bool& ok) const { return ParamTxt::scan_clamped(txt, ok, 0.01, 0, 1); }
