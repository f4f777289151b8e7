/*
 * Passes the settings to a ladder filter and keeps a copy of each. Setters raise the update flag,
 * and the coefficients follow in do_update_filter, which a clear also runs when an update is due.
 */
#include "fb_lib/FilterBreedMoog.h"

#include "basic/fnc.h"

namespace fb_lib {

FilterBreedMoog::FilterBreedMoog() {
  _moog.set_sample_freq(_sample_freq);
  _moog.set_freq(_freq);
  do_set_reso(_reso);
  do_set_aux(_aux);
  // The flag is still raised from the setters, so this also computes the first coefficients.
  do_clear_buffers();
}

void FilterBreedMoog::do_set_sample_freq(float fs) {
  _sample_freq = fs;
  _moog.set_sample_freq(fs);
  _moog.update_filter();
  _update_flag = true;
}

void FilterBreedMoog::do_set_freq(float freq) {
  _freq = freq;
  _moog.set_freq(freq);
  _update_flag = true;
}

void FilterBreedMoog::do_set_reso(float reso) {
  _reso = reso;
  // Equal to 1 - (1 - reso)^2: the ends stay at 0 and 1, while 0.5 becomes 0.75.
  _moog.set_reso(reso * (2 - reso));
  _update_flag = true;
}

void FilterBreedMoog::do_set_aux(float aux) {
  _aux = aux;
  _moog.set_aux(aux);
  _update_flag = true;
}

void FilterBreedMoog::do_get_aux_label(char* txt, long len) const {
  basic::strncpy_0(txt, "Fatness", len);
}

void FilterBreedMoog::do_update_filter() {
  _update_flag = false;
  _moog.update_filter();
}

void FilterBreedMoog::do_process_block(float* out, const float* in, long nbr_spl) {
  _moog.process_block(out, in, nbr_spl);
}

void FilterBreedMoog::do_clear_buffers() {
  if (do_is_update_needed()) {
    do_update_filter();
  }
  _moog.clear_buffers();
}

}  // namespace fb_lib
