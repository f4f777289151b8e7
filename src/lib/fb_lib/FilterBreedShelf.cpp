/*
 * Filters through one first-order shelf whose kind follows the shape and whose gain follows the
 * aux amount. Shape, frequency and aux changes wait for do_update_filter, whereas a new sample
 * rate is applied at once.
 */
#include "fb_lib/FilterBreedShelf.h"

#include "basic/fnc.h"

namespace fb_lib {

FilterBreedShelf::FilterBreedShelf() {
  _shelf.set_sample_freq(_sample_freq);
  _shelf.set_freq(_freq);
  _shelf.set_gain(_aux);
  do_update_filter();
  do_clear_buffers();
}

void FilterBreedShelf::set_shape(FilterShape shape) {
  _shape = shape;
  _update_flag = true;
}

void FilterBreedShelf::do_set_sample_freq(float fs) {
  _sample_freq = fs;
  _shelf.set_sample_freq(fs);
  do_update_filter();
}

void FilterBreedShelf::do_set_freq(float freq) {
  _freq = freq;
  _shelf.set_freq(freq);
  _update_flag = true;
}

void FilterBreedShelf::do_set_aux(float aux) {
  _aux = aux;
  _shelf.set_gain(aux);
  _update_flag = true;
}

void FilterBreedShelf::do_get_aux_label(char* txt, long len) const {
  basic::strncpy_0(txt, "ShLvl", len);
}

void FilterBreedShelf::do_update_filter() {
  _update_flag = false;
  // The shelf acts on the side to be cut: the lows for a high-pass, the highs for every other
  // shape.
  if (_shape == FilterShape_HP) {
    _shelf.make_low_shelf();
  } else {
    _shelf.make_high_shelf();
  }
}

void FilterBreedShelf::do_process_block(float* out, const float* in, long nbr_spl) {
  _shelf.use_filter().process_block(out, in, nbr_spl);
}

void FilterBreedShelf::do_clear_buffers() {
  // Pending settings are applied first, so the cleared filter starts on current coefficients.
  if (_update_flag) {
    do_update_filter();
  }
  _shelf.use_filter().clear_buffers();
}

}  // namespace fb_lib
