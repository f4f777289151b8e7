/*
 * Makes noise by joining masked bits of a linear congruential state to a fixed exponent;
 * set_rough_level chooses the range and sign, and the block methods either store the samples or
 * add them.
 */
#include "zolt/dsp/GenWhiteNoiseFast.h"

#include <cstring>

namespace zolt::dsp {

namespace {

std::uint32_t float_bits(float x) {
  std::uint32_t bits;
  std::memcpy(&bits, &x, sizeof(bits));
  return bits;
}

float bits_float(std::uint32_t bits) {
  float x;
  std::memcpy(&x, &bits, sizeof(x));
  return x;
}

}  // namespace

void GenWhiteNoiseFast::set_rough_level(float level, Mode mode) {
  // Keeping only the exponent bits drops the sign and mantissa: a level of 3.0 becomes 2.0, and
  // magnitudes then reach 3.984375.
  _fixed_bits = float_bits(level) & 0x7F800000u;
  _mask = 0x807F0000u;
  if (mode == Mode_POSITIVE) {
    _mask = 0x007F0000u;
  } else if (mode == Mode_NEGATIVE) {
    _fixed_bits |= 0x80000000u;
  }
}

float GenWhiteNoiseFast::get_max_level() const { return bits_float(_fixed_bits | 0x007F0000u); }

inline float GenWhiteNoiseFast::gen_sample() {
  const float x = bits_float((_state & _mask) | _fixed_bits);
  _state = _state * 1664525u + 1013904223u;
  return x;
}

void GenWhiteNoiseFast::process_block(float* data, long nbr_spl) {
  for (long i = 0; i < nbr_spl; ++i) {
    data[i] = gen_sample();
  }
}

void GenWhiteNoiseFast::process_block_add(float* data, long nbr_spl) {
  for (long i = 0; i < nbr_spl; ++i) {
    data[i] += gen_sample();
  }
}

}  // namespace zolt::dsp
