#pragma once
// Shared forms of the band parameters.

#include "fb_lib/ParamTxt.h"
#include "fb_lib/ParamVoiceMixin.h"
#include "rezi/MidiModParam.h"

namespace fb_lib {

// A MIDI-modulated band parameter, initialised with its default, class tag and band.
class ParamVoiceBase : public virtual rezi::ParamNumbered,
                       public virtual rezi::MidiModParam,
                       private ParamVoiceMixin {
public:
  void init(double default_val, int class_tag, int band) override;

protected:
  using ParamVoiceMixin::do_get_name_prefix;
  // A band parameter is set up with its class tag and band: the index-only form is for the
  // band forms' own set-up, out of reach from outside.
  using rezi::MidiModParam::init;
};

// A band parameter from 0 to 1, used as is and shown as a percentage.
class ParamVoicePercent : public ParamVoiceBase {
public:
  static double conv_n_to_d(float n) { return ParamTxt::clamp_norm(n); }
  static float conv_d_to_n(double d) { return float(ParamTxt::clamp(d, 0, 1)); }

  void get_unit(char* txt, long len) const override { ParamTxt::copy(txt, len, "%"); }
  double denormalize_val(float n) const override { return conv_n_to_d(n); }
  float normalize_val(double d) const override { return conv_d_to_n(d); }

protected:
  void do_print_val(char* txt, long len, double d) const override {
    ParamTxt::print(txt, len, "%.1f", 100 * d);
  }
  double do_scan_val(const char* txt, bool& ok) const override {
    return ParamTxt::scan_clamped(txt, ok, 0.01, 0, 1);
  }
};

}  // namespace fb_lib
