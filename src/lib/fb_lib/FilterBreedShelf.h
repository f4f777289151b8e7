#pragma once
// The 6 dB "STD" types: a first-order shelf whose far gain is the auxiliary amount ("ShLvl");
// at 0 it is a plain first-order low-pass (any shape but high-pass) or high-pass.

#include "dsp/Shelf.h"
#include "fb_lib/FilterBreedInterface.h"
#include "fb_lib/FilterShape.h"

namespace fb_lib {

class FilterBreedShelf : public FilterBreedInterface {
public:
  FilterBreedShelf();

  void set_shape(FilterShape shape);

  void do_set_sample_freq(float fs) override;
  void do_set_freq(float freq) override;
  void do_set_reso(float /*reso*/) override {}
  void do_set_aux(float aux) override;
  void do_update_filter() override;
  bool do_is_update_needed() const override { return _update_flag; }
  bool do_is_using_reso() const override { return false; }
  bool do_is_using_aux() const override { return true; }
  void do_get_aux_label(char* txt, long len) const override;
  void do_process_block(float* out, const float* in, long nbr_spl) override;
  void do_clear_buffers() override;

private:
  dsp::Shelf _shelf;
  FilterShape _shape = FilterShape_LP;
  float _sample_freq = 44100;
  float _freq = 1000;
  float _aux = 0;
  bool _update_flag = true;
};

}  // namespace fb_lib
