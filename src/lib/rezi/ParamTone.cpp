/*
 * Converts the two tone parameters between normalised values, real values and text: the frequency
 * on a logarithmic scale, the shape unchanged but shown as a percentage.
 */
#include "rezi/ParamTone.h"

#include <cmath>

#include "rezi/ParamTxtCommon.h"
#include "rezi/ParamTxt.h"

using rezi::ParamTxt;

namespace {

constexpr double ln_2 = 0.6931471805599453;

}  // namespace

void ParamToneFrq::get_name(char* txt, long len) const { ParamTxt::copy(txt, len, "Tone Freq"); }
void ParamToneFrq::get_unit(char* txt, long len) const { ParamTxt::copy(txt, len, "Hz"); }
void ParamToneColor::get_name(char* txt, long len) const { ParamTxt::copy(txt, len, "Tone Shape"); }
void ParamToneColor::get_unit(char* txt, long len) const { ParamTxt::copy(txt, len, "%"); }

// Tone Freq: 2000 .. 8000 Hz.
double ParamToneFrq::denormalize_val(float norm) const { return 2000 * std::exp2(2 * double(norm)); }
// Divides by the logarithm of the whole span, 8000 / 2000 = 4, so 4000 Hz gives 0.5, which
// denormalize_val turns back into 4000. The value is not limited here and must be above 0 for the
// logarithm.
float ParamToneFrq::normalize_val(double real) const { return float(std::log(real / 2000) / (2 * ln_2)); }
void ParamToneFrq::do_print_val(char* txt, long len, double real) const { rezi::effect_txt::print_float_5(txt, len, real); }
double ParamToneFrq::do_scan_val(const char* txt, bool& ok) const { return ParamTxt::scan_clamped(txt, ok, 1, 2000, 8000); }

double ParamToneColor::denormalize_val(float norm) const { return norm; }
float ParamToneColor::normalize_val(double real) const { return float(real); }
void ParamToneColor::do_print_val(char* txt, long len, double real) const {
  // The value stays 0 .. 1 and only the text is scaled: 0.25 prints as 25.0.
  ParamTxt::print(txt, len, "%.1f", 100 * real, 5);
}
// The factor 0.01 undoes the scaling by 100 in the printed text; the limits 0 and 1 are in real
// units, not percent.
double ParamToneColor::do_scan_val(const char* txt, bool& ok) const { return ParamTxt::scan_clamped(txt, ok, 0.01, 0, 1); }
