/*
 * Multiplies each sample by a gain that moves between 1 and a running cosine. Frequency changes go
 * straight to the oscillator, so there is no update step, while the color amount is ramped across
 * each block.
 */
#include "fb_lib/FilterBreedRingMod.h"

#include "basic/fnc.h"

#include <cmath>

namespace fb_lib {

FilterBreedRingMod::FilterBreedRingMod() {
  _color.set_inertia_time(0.005f);
  _color._start = 1;
  _color._target = 1;
  _color._cur = 1;
  _carrier.set_sample_freq(_sample_freq);
  _carrier.set_freq(_freq);
  do_clear_buffers();
}

void FilterBreedRingMod::do_set_sample_freq(float fs) {
  _sample_freq = fs;
  _carrier.set_sample_freq(fs);
}

void FilterBreedRingMod::do_set_freq(float freq) {
  _freq = freq;
  _carrier.set_freq(freq);
}

void FilterBreedRingMod::do_set_aux(float aux) { _color.set_val(aux); }

void FilterBreedRingMod::do_get_aux_label(char* txt, long len) const {
  basic::strncpy_0(txt, "Color", len);
}

void FilterBreedRingMod::do_process_block(float* out, const float* in, long nbr_spl) {
  const float c0 = float(_color._cur);
  _color.tick(nbr_spl);
  const float c1 = float(_color._cur);
  const float dc = (c1 - c0) / float(nbr_spl);
  for (long i = 0; i < nbr_spl; ++i) {
    const float c = (c0 == c1) ? c0 : c0 + float(i) * dc;
    // Color 0 leaves the input as it is and color 1 gives the plain product; at 0.5 a carrier of
    // -1 gives silence.
    out[i] = in[i] * (1 + c * (_carrier._x - 1));
    _carrier.step();
  }
  // Rescales the carrier to unit length once per block, so rounding in the steps cannot build up
  // into a level drift. A zero or NaN length restarts it at phase zero.
  const float len = std::sqrt(_carrier._x * _carrier._x + _carrier._y * _carrier._y);
  if (len > 0) {
    _carrier._x /= len;
    _carrier._y /= len;
  } else {
    _carrier._x = 1;
    _carrier._y = 0;
  }
}

void FilterBreedRingMod::do_clear_buffers() {
  _carrier._x = 1;
  _carrier._y = 0;
  _color._start = _color._target;
  _color._cur = _color._target;
  _color._step = 0;
}

}  // namespace fb_lib
