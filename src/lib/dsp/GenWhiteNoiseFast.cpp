/*
 * Turns one running integer state into noise samples, written or added; the state carries over
 * between calls, so cutting a block differently gives the same sequence.
 */
#include "dsp/GenWhiteNoiseFast.h"

#include <bit>

namespace dsp {

void GenWhiteNoiseFast::set_rough_level(float x) {
  _rough_level = std::bit_cast<std::uint32_t>(x) & 0x7f800000u;
}

float GenWhiteNoiseFast::get_max_level() const {
  // For a rough level of 0.5 this gives 0x3f7f0000, which is 0.99609375.
  return std::bit_cast<float>(_rough_level + 0x007f0000u);
}

inline float GenWhiteNoiseFast::next() {
  // Uses the state before it advances; its low 16 bits never reach the output.
  const float v = std::bit_cast<float>((_state & 0x807f0000u) | _rough_level);
  _state = _state * 1234567u + 890123u;
  return v;
}

void GenWhiteNoiseFast::process_block(float* out, long nbr_spl) {
  for (long i = 0; i < nbr_spl; ++i) {
    out[i] = next();
  }
}

void GenWhiteNoiseFast::process_block_mix(float* buf, long nbr_spl) {
  for (long i = 0; i < nbr_spl; ++i) {
    buf[i] += next();
  }
}

}  // namespace dsp
