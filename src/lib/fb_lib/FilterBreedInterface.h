#pragma once
// One filter algorithm family behind the filter module. Setters store their value and raise
// the breed's update flag; coefficients are computed in do_update_filter only, which the
// module runs before a block whenever do_is_update_needed says so.

namespace fb_lib {

class FilterBreedInterface {
public:
  virtual ~FilterBreedInterface() = default;

  virtual void do_set_sample_freq(float fs) = 0;
  virtual void do_set_freq(float freq) = 0;
  virtual void do_set_reso(float reso) = 0;
  virtual void do_set_aux(float aux) = 0;
  // The three setters above in that order, for a caller that sets all three at once.
  virtual void do_set_freq_reso_aux(float freq, float reso, float aux) {
    do_set_freq(freq);
    do_set_reso(reso);
    do_set_aux(aux);
  }
  virtual void do_update_filter() = 0;
  virtual bool do_is_update_needed() const = 0;
  virtual bool do_is_using_reso() const = 0;
  virtual bool do_is_using_aux() const = 0;
  virtual void do_get_aux_label(char* txt, long len) const = 0;
  // out may be in.
  virtual void do_process_block(float* out, const float* in, long nbr_spl) = 0;
  // Forgets the signal history; updates first if needed; smoothed gains jump to their targets.
  virtual void do_clear_buffers() = 0;
};

}  // namespace fb_lib
