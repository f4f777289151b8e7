/*
 * Converts a band's feedback amount, frequency and spread to and from text, and maps the frequency
 * on an exponential curve. Amount and spread are fractions shown as percentages.
 */
#include "grindace/ParamBandFbk.h"

#include <cmath>

#include "basic/fnc.h"
#include "rezi/ParamTxtCommon.h"
#include "rezi/ParamBandOps.h"
#include "rezi/ParamTxt.h"

using rezi::ParamTxt;

REZI_PARAM_BAND_NAMES(ParamBandFbkAmount, " Fdbk Amnt", "%")
REZI_PARAM_BAND_NAMES(ParamBandFbkPitch, " Fdbk Freq", "Hz")
REZI_PARAM_BAND_NAMES(ParamBandFbkSpread, " Fdbk Spread", "%")

namespace {

constexpr double ln_2 = 0.6931471805599453;

}  // namespace

void ParamBandFbkAmount::do_print_val(char* txt, long len, double real) const {
  ParamTxt::print(txt, len, "%.1f", 100 * real, 7);
}

double ParamBandFbkAmount::do_scan_val(const char* txt, bool& ok) const {
  return ParamTxt::scan_clamped(txt, ok, 0.01, 0, 1);
}

double ParamBandFbkPitch::denormalize_val(float norm) const {
  // 16 * 2^(6 * norm), six octaves in all: norm 0 gives 16 Hz, 0.5 gives 128 Hz and 1 gives 1024
  // Hz. The 6 is log2(max_freq / min_freq), so it has to follow those limits.
  return min_freq * std::exp(double(6 * norm) * ln_2);
}

float ParamBandFbkPitch::normalize_val(double real) const {
  // 0.0625 is 1 / min_freq and the factor is 1 / (6 * ln 2): 128 Hz gives ln 8 * 0.24045 = 0.5.
  return float(std::log(real * 0.0625) * 0.24044917348149392);
}

void ParamBandFbkPitch::do_print_val(char* txt, long len, double real) const {
  rezi::effect_txt::print_float_5(txt, len, real);
}

double ParamBandFbkPitch::do_scan_val(const char* txt, bool& ok) const {
  return ParamTxt::scan_clamped(txt, ok, 1, min_freq, max_freq);
}

void ParamBandFbkSpread::do_print_val(char* txt, long len, double real) const {
  ParamTxt::print(txt, len, "%.1f", 100 * real, 7);
}

double ParamBandFbkSpread::do_scan_val(const char* txt, bool& ok) const {
  return ParamTxt::scan_clamped(txt, ok, 0.01, -1, 1);
}
