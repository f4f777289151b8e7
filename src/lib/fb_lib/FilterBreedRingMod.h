#pragma once
// "Ring Mod": the input times a blend of 1 and a cosine carrier at the frequency; the
// auxiliary amount ("Color") is the share of the carrier.

#include "dsp/OscSinCosEuler.h"
#include "dsp/ParamInertia.h"
#include "fb_lib/FilterBreedInterface.h"

namespace fb_lib {

class FilterBreedRingMod : public FilterBreedInterface {
public:
  FilterBreedRingMod();

  void do_set_sample_freq(float fs) override;
  void do_set_freq(float freq) override;
  void do_set_reso(float /*reso*/) override {}
  void do_set_aux(float aux) override;
  void do_update_filter() override {}
  bool do_is_update_needed() const override { return false; }
  bool do_is_using_reso() const override { return false; }
  bool do_is_using_aux() const override { return true; }
  void do_get_aux_label(char* txt, long len) const override;
  void do_process_block(float* out, const float* in, long nbr_spl) override;
  void do_clear_buffers() override;

private:
  float _sample_freq = 44100;
  float _freq = 1000;
  dsp::ParamInertia _color;
  dsp::OscSinCosEuler _carrier;
};

}  // namespace fb_lib
