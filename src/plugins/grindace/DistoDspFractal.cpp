/*
 * The state _z persists between samples while the input only steers the map's rate r, so the
 * output is the map's orbit passed through the shelf's filter. _base_rate changes only in
 * do_update(), which must follow a new bias or gain.
 */
#include "grindace/DistoDspFractal.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

DistoDspFractal::DistoDspFractal() {
  _shelf.set_freq(5);
  _shelf.set_gain(0);
}

void DistoDspFractal::do_set_sample_freq(float fs) {
  _shelf.set_sample_freq(fs);
  _shelf.set_freq(5);
  _shelf.set_gain(0);
  _shelf.make_low_shelf();
}

void DistoDspFractal::end_block() {
  _shelf.use_filter().kill_denormal();
}

void DistoDspFractal::do_set_additional_parameter(float param) {
  _nbr_it = 3 + long(std::floor(12 * param + 0.5f));
}

void DistoDspFractal::do_update() { _base_rate = float(2 + double(_bias) * std::sqrt(double(_pre_gain))); }

float DistoDspFractal::step(float r, bool nd_flag) {
  // r z (1 - z) peaks at r / 4, so a limit of 4 keeps _z within 0 to 1.
  r = std::max(std::min(r, _max_val), 0.1f);
  // Zero is a fixed point the map cannot leave, and r = 4 reaches it through 0.5, 1, 0.
  if (double(_z) < 1e-9) {
    _z += 1e-9f;
  }
  for (long k = 0; k < _nbr_it; ++k) {
    _z = (1 - _z) * (r * _z);
    const std::uint32_t bits = std::bit_cast<std::uint32_t>(_z);
    if ((bits & 0x7F800000u) == 0 && bits != 0) {
      break;  // subnormal or -0
    }
  }
  dsp::OnePole& f = _shelf.use_filter();
  return nd_flag ? f.process_sample_nd(_z) : f.process_sample(_z);
}
