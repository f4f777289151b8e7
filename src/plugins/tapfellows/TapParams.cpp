/*
 * Maps a tap's time fader to beats through a pair of inverse exponential functions, and supplies
 * the name parts of the tap's parameters.
 */
#include "tapfellows/TapParams.h"

#include <cmath>

#include "rezi/ParamTxt.h"

using rezi::ParamTxt;

namespace {
constexpr double LN_64 = 4.1588830833596715;
}

void ParamTapMixin::do_get_name_prefix(char* txt, long len) const { ParamTxt::copy(txt, len, "Tap "); }

void ParamTapTime::do_get_name(char* txt, long len) const { ParamTxt::copy(txt, len, " time"); }
// Computes 4 * (64^norm - 1) / 63, so 0.5 gives 4 * 7 / 63 = 0.444 beats.
double ParamTapTime::ext_denormalize_val(float norm) {
  return MAX_BEATS * (std::exp(double(norm) * LN_64) - 1) / 63;
}
float ParamTapTime::ext_normalize_val(double real) { return float(std::log(real / MAX_BEATS * 63 + 1) / LN_64); }

void ParamTapLvl::do_get_name(char* txt, long len) const { ParamTxt::copy(txt, len, " level"); }

void ParamTapPan::do_get_name(char* txt, long len) const { ParamTxt::copy(txt, len, " pan"); }
