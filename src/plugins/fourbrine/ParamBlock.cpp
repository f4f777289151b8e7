/*
 * Converts the block parameters between the normalised range, their real values and text. Source
 * and block selectors move in whole steps, sensitivity follows an exponential curve, and density
 * is the same number in both ranges. Scanning undoes what printing does and reports through ok
 * whether the text was understood; typed numbers are held to the parameter's range.
 */
#include "fourbrine/ParamBlock.h"

#include <cmath>

#include "basic/fnc.h"
#include "rezi/ParamTxt.h"

namespace fourbrine {

using rezi::ParamTxt;

namespace {

// The natural logarithm of SENS_MAX: change both together, or norm 1 no longer gives the maximum
// that scanning clamps to.
constexpr double LN_64 = 4.1588830833596715;
constexpr double SENS_MIN = 1;
constexpr double SENS_MAX = 64;

}  // namespace

void ParamBlockMixin::do_get_name_prefix(char* txt, long len) const { basic::strncpy_0(txt, "Pb", len); }

// Source ---------------------------------------------------------------------------------------

const char* const ParamBlockSrc::_name_list[NBR_SRC] = {"Input",  "Band 1", "Band 2",  "Band 3",
                                                        "Band 4", "Output", "M-pitch", "M-vel"};

void ParamBlockSrc::get_unit(char* txt, long len) const { basic::strncpy_0(txt, "", len); }

void ParamBlockSrc::do_get_name(char* txt, long len) const { basic::strncpy_0(txt, " src", len); }

// Eight sources make seven steps: norm 0.4 gives 2.8, which rounds to 3, "Band 3".
double ParamBlockSrc::denormalize_val(float norm) const { return std::floor(7 * double(norm) + 0.5); }

float ParamBlockSrc::normalize_val(double real) const { return float(std::floor(real + 0.5) / 7); }

void ParamBlockSrc::do_print_val(char* txt, long len, double real) const {
  const int i = ParamTxt::table_index(real, NBR_SRC);
  ParamTxt::copy(txt, len, i >= 0 ? _name_list[i] : ParamTxt::ERROR_TXT);
}

double ParamBlockSrc::do_scan_val(const char* txt, bool& ok) const {
  ok = false;
  if (txt == nullptr) return 0;
  for (int i = 0; i < NBR_SRC; ++i) {
    // The first match in list order wins, so a text that matches several names gives the lowest
    // index.
    if (basic::search_str_ci(_name_list[i], txt) >= 0) {
      ok = true;
      return i;
    }
  }
  // 0 is also the index of "Input", so only ok tells a failure from a match.
  return 0;
}

// Sensitivity ----------------------------------------------------------------------------------

void ParamBlockEventSensitivity::get_unit(char* txt, long len) const { basic::strncpy_0(txt, "dB", len); }

void ParamBlockEventSensitivity::do_get_name(char* txt, long len) const { basic::strncpy_0(txt, " sens", len); }

// This is 64 to the power of norm: 0 gives 1, 0.5 gives 8 and 1 gives 64.
double ParamBlockEventSensitivity::denormalize_val(float norm) const { return std::exp(double(norm) * LN_64); }

// real must be above 0 for the logarithm; 8 gives 0.5.
float ParamBlockEventSensitivity::normalize_val(double real) const { return float(std::log(real) * (1 / LN_64)); }

void ParamBlockEventSensitivity::do_print_val(char* txt, long len, double real) const {
  // The inverse turns the gain into an attenuation: 8 is printed as 0.125, about -18.1 dB.
  ParamTxt::print_db_oo(txt, len, 1 / real);
}

double ParamBlockEventSensitivity::do_scan_val(const char* txt, bool& ok) const {
  ok = false;
  // "-oo" is an endless attenuation: the largest gain.
  if (ParamTxt::contains_ci(txt, "-oo")) {
    ok = true;
    return SENS_MAX;
  }
  double db = 0;
  if (!ParamTxt::scan_number(txt, db)) return 0;
  ok = true;
  // The minus sign undoes the inverse taken when printing: -6 gives a gain of about 2, while +6
  // would give about 0.5 and is held at 1.
  return ParamTxt::clamp(ParamTxt::db_to_gain(-db), SENS_MIN, SENS_MAX);
}

// Density --------------------------------------------------------------------------------------

void ParamBlockEventDensity::get_unit(char* txt, long len) const { basic::strncpy_0(txt, "%", len); }

void ParamBlockEventDensity::do_get_name(char* txt, long len) const { basic::strncpy_0(txt, " dens", len); }

void ParamBlockEventDensity::do_print_val(char* txt, long len, double real) const {
  ParamTxt::print_int(txt, len, int(std::floor(std::fabs(real * 100) + 0.5)));
}

double ParamBlockEventDensity::do_scan_val(const char* txt, bool& ok) const {
  ok = false;
  return ParamTxt::scan_clamped(txt, ok, 0.01, 0, 1);
}

// Block selectors ------------------------------------------------------------------------------

void ParamModBlockSel::get_unit(char* txt, long len) const { basic::strncpy_0(txt, "", len); }

void ParamModBlockSel::do_get_name_prefix(char* txt, long len) const { basic::strncpy_0(txt, "", len); }

double ParamModBlockSel::denormalize_val(float norm) const { return std::floor(5 * double(norm) + 0.5); }

// Nothing is rounded here; denormalize_val does it on the way back, so 2.4 becomes 0.48 and then
// 2.
float ParamModBlockSel::normalize_val(double real) const { return 0.2f * float(real); }

void ParamModBlockSel::do_print_val(char* txt, long len, double real) const {
  ParamTxt::print_int(txt, len, int(std::floor(ParamTxt::clamp(real, 0, NBR_BLOCKS - 1) + 0.5)) + 1);
}

double ParamModBlockSel::do_scan_val(const char* txt, bool& ok) const {
  ok = false;
  double k = 0;
  if (!ParamTxt::scan_number(txt, k)) return 0;
  // Shown numbers count from 1 and values from 0: 3 gives 2, 2.9 gives 1, and 0 or 9 end at 0 or 5
  // with ok still true.
  ok = true;
  // The whole number that leads the text, as "%d" reads it.
  return ParamTxt::clamp(std::trunc(k) - 1, 0, NBR_BLOCKS - 1);
}

}  // namespace fourbrine
