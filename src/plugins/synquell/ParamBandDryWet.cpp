/*
 * Writes a band's wet share and its complement as a pair of percentages, so 0.25 reads
 * [75.0]/[25.0].
 */
#include "ParamBandDryWet.h"

#include <cstdio>

void ParamBandDryWet::do_get_name(char* txt, long len) const {
  fb_lib::ParamTxt::copy(txt, len, " Dry/Wet");
}

void ParamBandDryWet::do_print_val(char* txt, long len, double d) const {
  char work[64];
  std::snprintf(work, sizeof(work), "[%.1f]/[%.1f]", 100 * (1 - d), 100 * d);
  fb_lib::ParamTxt::copy(txt, len, work);
}
