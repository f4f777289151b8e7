#pragma once
// "Comb +" and "Comb -": a tuned feedback comb followed by a 10 Hz DC blocker. It owns its
// delay buffer, sized for the lowest comb frequency of 20 Hz at the current rate.

#include "dsp/Filter2p.h"
#include "dsp/FilterBypass.h"
#include "dsp/FilterComb.h"
#include "dsp/InterpFirMakerLagrange4.h"
#include "fb_lib/FilterBreedBase.h"

#include <memory>

namespace fb_lib {

class FilterBreedComb : public FilterBreedCtrlBase {
public:
  enum Polarity { Polarity_POS = 0, Polarity_NEG };
  static constexpr float MIN_FREQ = 20.0f;
  typedef dsp::FilterComb<dsp::InterpFirMakerLagrange4<float>, dsp::FilterBypass,
                          dsp::FilterBypass, std::allocator<float> >
    Comb;

  FilterBreedComb();

  void set_polarity(Polarity pol);
  float get_comb_freq() const { return _comb_freq; }
  float get_feedback() const { return _feedback; }
  float get_input_gain() const { return _input_gain; }
  long get_buf_len() const { return _comb.get_buf_len(); }

  void do_set_sample_freq(float fs) override;
  void do_update_filter() override;
  bool do_is_using_reso() const override { return true; }
  bool do_is_using_aux() const override { return true; }
  void do_get_aux_label(char* txt, long len) const override;
  void do_process_block(float* out, const float* in, long nbr_spl) override;
  void do_clear_buffers() override;

private:
  Polarity _polarity = Polarity_POS;
  float _comb_freq = 1000;
  float _feedback = 0;
  float _input_gain = 1.0f;
  float _last_comb_freq = -1;
  float _last_feedback = -1;
  float _prev_input_gain = 0;
  Comb _comb;
  dsp::Filter2p _dc_block;
};

}  // namespace fb_lib
