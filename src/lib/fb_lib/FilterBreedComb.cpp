/*
 * Runs the input through a ramped gain, a feedback comb and a high-pass, the last two in place in
 * the output buffer. do_update_filter turns the stored settings into comb frequency, feedback and
 * input gain. do_process_block then takes the comb there from the values it last ran with.
 */
#include "fb_lib/FilterBreedComb.h"

#include "basic/fnc.h"
#include "dsp/BasicMixing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace fb_lib {

FilterBreedComb::FilterBreedComb() {
  // The lowest frequency sets the longest delay, so it is given before the buffer is sized.
  _comb.set_min_freq(MIN_FREQ);
  _comb.set_sample_freq(44100);
  _comb.update_buffer();
  _comb.update_interpolator();
  _dc_block.set_type(dsp::Filter2p::Type_HP);
  _dc_block.set_shape_a(0.75f);
  _dc_block.set_freq(10);
  _dc_block.set_sample_freq(44100);
  _dc_block.update_eq();
  do_update_filter();
  do_clear_buffers();
}

void FilterBreedComb::set_polarity(Polarity pol) {
  _polarity = pol;
  _update_flag = true;
}

void FilterBreedComb::do_set_sample_freq(float fs) {
  _sample_freq = fs;
  _comb.set_sample_freq(fs);
  _comb.update_buffer();
  _comb.update_interpolator();
  _dc_block.set_sample_freq(fs);
  _dc_block.update_eq();
  _update_flag = true;
}

void FilterBreedComb::do_get_aux_label(char* txt, long len) const {
  basic::strncpy_0(txt, "Fatness", len);
}

void FilterBreedComb::do_update_filter() {
  _update_flag = false;
  const float fs_max = _comb.get_sample_freq() * 0.25f;
  const bool neg = (_polarity == Polarity_NEG);
  // Negative feedback flips the sign on each pass, which puts the lowest resonance at half the
  // loop frequency: for 100 Hz the loop runs at 200 Hz.
  const float f = neg ? 2 * _freq : _freq;
  // Kept within the range the buffer was sized for (a NaN falls to the floor too).
  _comb_freq = (f >= MIN_FREQ) ? std::min(f, fs_max) : MIN_FREQ;
  double p = std::sin(double(_reso) * std::numbers::pi * 0.5);
  if (p > 0) {
    // The loop gain applies once per period, so this exponent evens out the decay per second
    // across pitches: half resonance gives 0.707 at 160 Hz and 0.841 at 320 Hz.
    p = std::pow(p, 160.0 / double(_comb_freq));
  }
  p = std::min(p, 0.999);
  _feedback = float(neg ? -p : p);
  const double e = std::sqrt(1 - p * p);
  // With p = 0.6, e is 0.8, and an aux of 0.5 gives 0.9.
  _input_gain = float(e + (1 - e) * double(_aux));
}

void FilterBreedComb::do_process_block(float* out, const float* in, long nbr_spl) {
  dsp::BasicMixing::copy_1_1_vlrauto(out, in, nbr_spl, _prev_input_gain, _input_gain);
  _prev_input_gain = _input_gain;
  if (_feedback == _last_feedback && _comb_freq == _last_comb_freq) {
    _comb.process_block(out, nbr_spl);
  } else {
    _comb.process_block_glide(out, nbr_spl, _comb_freq, _feedback);
    _last_comb_freq = _comb_freq;
    _last_feedback = _feedback;
  }
  _dc_block.use_filter().process_block(out, nbr_spl);
}

void FilterBreedComb::do_clear_buffers() {
  if (_update_flag) {
    do_update_filter();
  }
  _comb.set_freq(_comb_freq);
  _comb.set_feedback(_feedback);
  _comb.update_interpolator();
  _last_comb_freq = _comb_freq;
  _last_feedback = _feedback;
  _comb.clear_buffers();
  _dc_block.use_filter().clear_buffers();
}

}  // namespace fb_lib
