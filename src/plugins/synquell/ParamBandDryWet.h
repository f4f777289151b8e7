#pragma once

#include "fb_lib/ParamVoiceBase.h"

// The wet share of a band, 0..1 used linearly; shown as the dry and wet percentages.
class ParamBandDryWet : public fb_lib::ParamVoicePercent {
protected:
  void do_get_name(char* txt, long len) const override;
  void do_print_val(char* txt, long len, double d) const override;
};
