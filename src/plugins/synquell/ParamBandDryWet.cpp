#include "synquell/ParamBandDryWet.h"

#include <cstdio>

#include "synquell/FbtParamTxt.h"

void ParamBandDryWet::init(double default_value, int index, int band) {
  rezi::ParamNumbered::init(default_value, index, band);
  rezi::MidiModParam::init(default_value, index);
}

void ParamBandDryWet::get_unit(char* txt, long len) const { FbtParamTxt::copy(txt, len, "%"); }

double ParamBandDryWet::denormalize_val(float norm) const { return FbtPercentLaw<0, 1>::denormalize(norm); }

float ParamBandDryWet::normalize_val(double real) const { return FbtPercentLaw<0, 1>::normalize(real); }

// The band prefix of the effect's band parameters.
void ParamBandDryWet::do_get_name_prefix(char* txt, long len) const { FbtParamTxt::copy(txt, len, "B"); }

void ParamBandDryWet::do_get_name(char* txt, long len) const { FbtParamTxt::copy(txt, len, " Dry/Wet"); }

void ParamBandDryWet::do_print_val(char* txt, long len, double real) const {
  char work[64];
  std::snprintf(work, sizeof(work), "[%.1f]/[%.1f]", 100 - 100 * real, 100 * real);
  FbtParamTxt::copy(txt, len, work);
}

double ParamBandDryWet::do_scan_val(const char* txt, bool& ok) const { return FbtPercentLaw<0, 1>::scan(txt, ok); }
