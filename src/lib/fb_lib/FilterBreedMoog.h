/*
 * Declares a breed that wraps one ladder filter and answers the module's update query from both
 * its own flag and the filter's state.
 */
#pragma once
// "LP Moog": the four-pole ladder low-pass.

#include "dsp/MoogFilter2.h"
#include "fb_lib/FilterBreedInterface.h"

namespace fb_lib {

class FilterBreedMoog : public FilterBreedInterface {
public:
  FilterBreedMoog();

  void do_set_sample_freq(float fs) override;
  void do_set_freq(float freq) override;
  void do_set_reso(float reso) override;
  void do_set_aux(float aux) override;
  void do_update_filter() override;
  // The ladder can report a change of its own, so the flag alone does not decide.
  bool do_is_update_needed() const override { return _update_flag || _moog.is_changed(); }
  bool do_is_using_reso() const override { return true; }
  bool do_is_using_aux() const override { return true; }
  void do_get_aux_label(char* txt, long len) const override;
  void do_process_block(float* out, const float* in, long nbr_spl) override;
  void do_clear_buffers() override;

private:
  dsp::MoogFilter2<1, 1> _moog;
  float _sample_freq = 44100;
  float _freq = 1000;
  // Kept as set, before the curve that do_set_reso applies on the way to the ladder.
  float _reso = 0;
  float _aux = 1.0f;
  bool _update_flag = true;
};

}  // namespace fb_lib
