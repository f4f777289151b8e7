/*
 * Each setter recomputes the rotation's cosine and sine but leaves the vector alone, so the phase
 * runs on.
 */
#include "dsp/OscSinCosEuler.h"

#include <cmath>

namespace dsp {

OscSinCosEuler::OscSinCosEuler() { update_step(); }

void OscSinCosEuler::set_freq(float f) {
  _freq = f;
  update_step();
}

void OscSinCosEuler::set_sample_freq(float fs) {
  _sample_freq = fs;
  update_step();
}

void OscSinCosEuler::update_step() {
  // Radians per sample: 11025 at 44100 gives pi / 2, a quarter turn.
  const double angle = double(_freq) * 2 * 3.14159265358979323846 / double(_sample_freq);
  _c = float(std::cos(angle));
  _s = float(std::sin(angle));
}

}  // namespace dsp
