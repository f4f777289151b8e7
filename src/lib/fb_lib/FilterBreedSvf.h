#pragma once
// The "SVF" filter types: up to three saturating state-variable stages in cascade.

#include "dsp/FilterSvf.h"
#include "dsp/WaveshaperPreGainPoly2.h"
#include "fb_lib/FilterBreedInterface.h"
#include "fb_lib/FilterShape.h"
#include "fb_lib/GainSmoother.h"

namespace fb_lib {

class FilterBreedSvf : public FilterBreedInterface {
public:
  static constexpr int MAX_NBR_STAGES = 3;
  typedef dsp::FilterSvf<dsp::WaveshaperPreGainPoly2<1, 64> > Stage;

  FilterBreedSvf();

  void set_shape(FilterShape shape);
  void set_nbr_stages(int nbr);
  FilterShape get_shape() const { return _shape; }
  int get_nbr_stages() const { return _nbr_stages; }
  float get_stage_reso(int i) const { return _stage_arr[i].get_reso(); }
  float get_gain_target() const { return _gain.get_target(); }

  void do_set_sample_freq(float fs) override;
  void do_set_freq(float freq) override;
  void do_set_reso(float reso) override;
  void do_set_aux(float aux) override;
  void do_update_filter() override;
  bool do_is_update_needed() const override { return _update_flag; }
  bool do_is_using_reso() const override { return true; }
  bool do_is_using_aux() const override { return _shape != FilterShape_NOTCH; }
  void do_get_aux_label(char* txt, long len) const override;
  void do_process_block(float* out, const float* in, long nbr_spl) override;
  void do_clear_buffers() override;

private:
  void update_gain();

  float _sample_freq = 44100;
  float _freq = 1000;
  float _reso = 0;
  float _aux = 1.0f;
  bool _update_flag = true;
  FilterShape _shape = FilterShape_LP;
  int _nbr_stages = 1;
  Stage _stage_arr[MAX_NBR_STAGES];
  GainSmoother _gain;
  int _last_shape = -1;
  int _last_nbr_stages = -1;
  float _last_reso = -1;
  float _last_aux = -1;
};

}  // namespace fb_lib
