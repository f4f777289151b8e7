/*
 * Maps a band's normalized volume to linear gain along an exponential curve and back, with the
 * texts left to shared dB helpers.
 */
#include "rezi/ParamBandVolume.h"

#include <cmath>

#include "rezi/ParamTxtCommon.h"
#include "rezi/ParamTxt.h"

using rezi::ParamTxt;

namespace {

constexpr double ln_100 = 4.605170185988092;

}  // namespace

REZI_PARAM_BAND_NAMES(ParamBandVolume, " Volume", "dB")

// Volume: 0 .. 10, 0 dB at n = 0.5187132.
double ParamBandVolume::denormalize_val(float norm) const {
  // Equals 10 * (100^n - 1) / 99, so n = 0 gives exactly 0 and n = 0.5 gives 10 * 9 / 99, about
  // 0.909.
  return 10 * (std::exp(double(norm) * ln_100) - 1) / (std::exp(ln_100) - 1);
}
float ParamBandVolume::normalize_val(double real) const {
  // Inverse of the curve: gain 1 gives ln(10.9) / ln(100), about 0.5187.
  const double n = std::log(real / 10 * (std::exp(ln_100) - 1) + 1) / ln_100;
  return float(ParamTxt::clamp(n, 0, 1));
}
void ParamBandVolume::do_print_val(char* txt, long len, double real) const { rezi::effect_txt::print_db_oo(txt, len, real, 5); }
double ParamBandVolume::do_scan_val(const char* txt, bool& ok) const { return ParamTxt::scan_gain(txt, ok, 0, 10, true); }
