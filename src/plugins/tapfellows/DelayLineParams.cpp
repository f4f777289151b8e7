/*
 * Converts the delay-line parameters between the normalized 0..1 range and real values, and
 * between real values and text. Time follows a logarithmic law, so that each doubling of the delay
 * takes the same ninth of the range.
 */
#include "tapfellows/DelayLineParams.h"

#include <cmath>

#include "rezi/ParamTxt.h"

using rezi::ParamTxt;

void ParamDlyMixin::do_get_name_prefix(char* txt, long len) const { ParamTxt::copy(txt, len, "D"); }

void ParamDlyLvl::do_get_name(char* txt, long len) const { ParamTxt::copy(txt, len, " level"); }

void ParamDlyPan::do_get_name(char* txt, long len) const { ParamTxt::copy(txt, len, " pan"); }

void ParamDlyTime::do_get_name(char* txt, long len) const { ParamTxt::copy(txt, len, " time"); }
// Nine octaves up from 2^-7 beats: norm 0 gives 1/128, 7/9 gives 1 and 1 gives 4.
double ParamDlyTime::ext_denormalize_val(float norm) { return std::exp2(9.0 * double(norm) - 7); }
// The inverse law; real must be above 0 for the logarithm to be finite.
float ParamDlyTime::ext_normalize_val(double real) { return float((std::log2(real) + 7) / 9); }

void ParamDlyFdbk::do_get_name(char* txt, long len) const { ParamTxt::copy(txt, len, " fdbk"); }
void ParamDlyFdbk::get_unit(char* txt, long len) const { ParamTxt::copy(txt, len, "%"); }
void ParamDlyFdbk::do_print_val(char* txt, long len, double real) const { ParamTxt::print(txt, len, "%.1f", real * 100, 5); }
double ParamDlyFdbk::do_scan_val(const char* txt, bool& ok) const { return ParamTxt::scan_clamped(txt, ok, 0.01, 0, 1); }
