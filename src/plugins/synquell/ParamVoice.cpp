/*
 * Supplies the names, units, curves and text of the voice-wide parameters. Where a parameter has
 * its own curve, denormalize_val() and normalize_val() are inverses that share the constants
 * below, so a bound, its logarithm and the literal reciprocals have to change together. Printing
 * starts from the real value, and scanning returns a real value held within the same range. The
 * scanners written out here set ok only once a number has been read and otherwise leave it as the
 * caller had it.
 */
#include "synquell/ParamVoice.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace {

// 1024 is CUTOFF_MAX / CUTOFF_MIN, so this constant and its inverse depend on those two bounds.
constexpr double LN_1024 = 6.931471805599453;  // ten octaves
constexpr double INV_LN_1024 = 0.14426950408889633;
constexpr double INV_LN_256 = 0.18033688011112042;
constexpr double LN_64 = 4.1588830833596715;
constexpr double CUTOFF_MIN = 20;
constexpr double CUTOFF_MAX = 20480;
constexpr double RESO_MIN = 0.25;
constexpr double RESO_MAX = 64;
constexpr double PORTA_MAX = 4;

}  // namespace

const char* const ParamFilterType::_mode_name_0[NBR_ELT] = {"Low Pass", "High Pass", "Band Pass"};

// A null name becomes an empty one, because a std::string must not be built from a null pointer.
ParamFilterType::ParamFilterType(const char* name_0)
    : FbtParamEnum(_mode_name_0), _name(name_0 != nullptr ? name_0 : "") {}

void ParamFilterType::get_name(char* txt, long len) const { FbtParamTxt::copy(txt, len, _name.c_str()); }

void ParamFilterCutoff::get_name(char* txt, long len) const { FbtParamTxt::copy(txt, len, "Voice Filter Cutoff"); }
void ParamFilterCutoff::get_unit(char* txt, long len) const {
  FbtParamTxt::copy(txt, len, _freq_unit.get_unit_txt_0());
}
double ParamFilterCutoff::denormalize_val(float norm) const {
  // Equal steps of the normalised value are equal musical intervals: 0.5 gives 20 * 32 = 640 Hz,
  // five octaves above the minimum.
  return CUTOFF_MIN * std::exp(LN_1024 * FbtParamTxt::clamp_norm(norm));
}
float ParamFilterCutoff::normalize_val(double real) const {
  // 0.05 is 1 / CUTOFF_MIN. Clamping first keeps the logarithm's argument within 1..1024 and the
  // result within 0..1; 640 Hz gives ln 32 / ln 1024 = 0.5.
  return float(std::log(0.05 * FbtParamTxt::clamp_real(real, CUTOFF_MIN, CUTOFF_MAX)) * INV_LN_1024);
}
void ParamFilterCutoff::do_print_val(char* txt, long len, double real) const {
  char work[64];
  _freq_unit.print_freq(work, real, int(sizeof(work)));
  FbtParamTxt::copy(txt, len, work);
}
double ParamFilterCutoff::do_scan_val(const char* txt, bool& ok) const {
  if (txt == nullptr) return 0;
  bool read = false;
  const double hz = _freq_unit.scan_freq(txt, read);
  // Infinity and NaN are refused rather than clamped, so ok is not set for them.
  if (!read || !std::isfinite(hz)) return 0;
  ok = true;
  return FbtParamTxt::clamp_real(hz, CUTOFF_MIN, CUTOFF_MAX);
}

void ParamFilterReso::get_name(char* txt, long len) const { FbtParamTxt::copy(txt, len, "Voice Filter Reso"); }
void ParamFilterReso::get_unit(char* txt, long len) const { FbtParamTxt::copy(txt, len, "dB"); }
double ParamFilterReso::denormalize_val(float norm) const {
  // 256 is RESO_MAX / RESO_MIN; the middle of the range, 0.5, gives 0.25 * 16 = 4.
  return RESO_MIN * std::exp(FbtParamTxt::LN_256 * FbtParamTxt::clamp_norm(norm));
}
float ParamFilterReso::normalize_val(double real) const {
  // The factor 4 is 1 / RESO_MIN, which makes the lowest gain give ln 1 = 0.
  return float(std::log(4 * FbtParamTxt::clamp_real(real, RESO_MIN, RESO_MAX)) * INV_LN_256);
}
void ParamFilterReso::do_print_val(char* txt, long len, double real) const { FbtParamTxt::print_db(txt, len, real); }
double ParamFilterReso::do_scan_val(const char* txt, bool& ok) const {
  return FbtParamTxt::scan_gain(txt, ok, RESO_MIN, RESO_MAX, false);
}

void ParamOscSubBrightness::get_name(char* txt, long len) const {
  FbtParamTxt::copy(txt, len, "Osc Sub Brightness Amount");
}
void ParamOscSubBrightness::do_print_val(char* txt, long len, double real) const {
  FbtParamTxt::print(txt, len, "%3.2f", 100.0 * real);
}

void ParamOscSubGain::get_name(char* txt, long len) const { FbtParamTxt::copy(txt, len, "Osc Sub Gain"); }

void ParamOscSubTranspCoarse::get_name(char* txt, long len) const {
  FbtParamTxt::copy(txt, len, "Osc Sub Pitch Transp Coarse");
}

void ParamOscSubTranspFine::get_name(char* txt, long len) const {
  FbtParamTxt::copy(txt, len, "Osc Sub Pitch Transp Fine");
}

void ParamOscSpread::get_name(char* txt, long len) const { FbtParamTxt::copy(txt, len, "Osc Spread"); }
void ParamOscSpread::do_print_val(char* txt, long len, double real) const {
  FbtParamTxt::print(txt, len, "%3.2f", 100.0 * real);
}

void ParamOscBal::get_name(char* txt, long len) const { FbtParamTxt::copy(txt, len, "Osc Balance"); }
void ParamOscBal::do_print_val(char* txt, long len, double real) const {
  // The plus sign in the format shows the side of the centre: 0.25 prints as +25.00 and -0.25 as
  // -25.00.
  FbtParamTxt::print(txt, len, "%+3.2f", 100.0 * real);
}

void ParamNoiseAmount::get_name(char* txt, long len) const { FbtParamTxt::copy(txt, len, "Noise Gain"); }

void ParamNoiseColor::get_name(char* txt, long len) const { FbtParamTxt::copy(txt, len, "Noise Color"); }
void ParamNoiseColor::do_print_val(char* txt, long len, double real) const {
  static const char* const color_0_arr[5] = {"Red", "Pink", "White", "Blue-sky", "Violet"};
  // floor(2x + 2.5) in 0..4, so that -1 is red, 0 white and 1 violet.
  const int i = FbtParamTxt::table_index(2.0 * real + 2.0, 5);
  // A negative index would read before the table, so the error text is printed instead of a
  // colour.
  if (i < 0) {
    FbtParamTxt::copy(txt, len, FbtParamTxt::ERROR_TXT);
    return;
  }
  char work[64];
  // A value of 0.5 has index floor(3.5) = 3 and prints as "+50.00 Blue-sky".
  std::snprintf(work, sizeof(work), "%+3.2f %s", 100.0 * real, color_0_arr[i]);
  FbtParamTxt::copy(txt, len, work);
}

void ParamNoiseBalance::get_name(char* txt, long len) const { FbtParamTxt::copy(txt, len, "Noise Balance"); }
void ParamNoiseBalance::do_print_val(char* txt, long len, double real) const {
  FbtParamTxt::print(txt, len, "%+3.2f", 100.0 * real);
}

const char* const ParamNoiseStereo::_mode_name_0[2] = {"Off", "On"};
void ParamNoiseStereo::get_name(char* txt, long len) const { FbtParamTxt::copy(txt, len, "Noise Stereo"); }

void ParamVoiceVol::get_name(char* txt, long len) const { FbtParamTxt::copy(txt, len, "VCA"); }

void ParamPortaTime::get_name(char* txt, long len) const { FbtParamTxt::copy(txt, len, "Portamento time"); }
void ParamPortaTime::get_unit(char* txt, long len) const { FbtParamTxt::copy(txt, len, "ms"); }
double ParamPortaTime::denormalize_val(float norm) const {
  // Taking 1 off the exponential makes the curve start at exactly zero, which a plain exponential
  // never reaches. At 0.5 the time is 4 * (8 - 1) / 63, about 0.444 s, so the short times get most
  // of the travel.
  return PORTA_MAX * (std::exp(LN_64 * FbtParamTxt::clamp_norm(norm)) - 1) / (std::exp(LN_64) - 1);
}
float ParamPortaTime::normalize_val(double real) const {
  const double x = FbtParamTxt::clamp_real(real, 0, PORTA_MAX);
  // 0.25 is 1 / PORTA_MAX. The added 1 keeps the logarithm defined at a time of zero, where it
  // gives 0; 0.444 s leads to ln 8 / ln 64 = 0.5.
  return float(std::log(0.25 * x * (std::exp(LN_64) - 1) + 1) / LN_64);
}
void ParamPortaTime::do_print_val(char* txt, long len, double real) const {
  FbtParamTxt::print_int(txt, len, basic::round_int(1000.0 * real));
}
double ParamPortaTime::do_scan_val(const char* txt, bool& ok) const {
  // Text is typed in milliseconds, as printed, and the factor 0.001 turns it into seconds: 250
  // becomes 0.25.
  return FbtParamTxt::scan_clamped(txt, ok, 0.001, 0, PORTA_MAX);
}

const char* const ParamPolyMode::_mode_name_0[3] = {"Poly", "Legato", "Mono"};
void ParamPolyMode::get_name(char* txt, long len) const { FbtParamTxt::copy(txt, len, "Polyphony Mode"); }

double ParamPolyphony::conv_n_to_d(float norm) {
  // Rounds to the nearest of 32 steps and then counts from 1: 0.5 gives floor(16) + 1 = 17 voices.
  return std::floor(31.0 * FbtParamTxt::clamp_norm(norm) + 0.5) + 1;
}
float ParamPolyphony::conv_d_to_n(double real) {
  // The factor is 1/31. 17 voices give 16/31, which conv_n_to_d() turns back into 17.
  return float((FbtParamTxt::clamp_real(real, MIN_VOICES, MAX_VOICES) - 1) * 0.03225806451612903);
}
void ParamPolyphony::get_name(char* txt, long len) const { FbtParamTxt::copy(txt, len, "Polyphony"); }
void ParamPolyphony::get_unit(char* txt, long len) const { FbtParamTxt::copy(txt, len, ""); }
void ParamPolyphony::do_print_val(char* txt, long len, double real) const {
  // The copy never takes more than 16 bytes, whatever the buffer.
  FbtParamTxt::print_int(txt, std::min(len, 16L), basic::round_int(real));
}
double ParamPolyphony::do_scan_val(const char* txt, bool& ok) const {
  if (txt == nullptr) return 0;
  char* end = nullptr;
  const long v = std::strtol(txt, &end, 10);
  // strtol() leaves end at the start when it finds no number. Digits followed by other text are
  // accepted, so "12 voices" reads as 12.
  if (end == txt) return 0;
  ok = true;
  // Zero and negative numbers give one voice. A number too large for long comes back from strtol()
  // as the largest long and so gives 32.
  return v <= 0 ? MIN_VOICES : (v > MAX_VOICES ? MAX_VOICES : double(v));
}
