#pragma once

#include <cstdint>

namespace dsp {

// Very cheap white noise: each sample's bits are a random sign and the 7 highest mantissa
// bits from the generator state, the exponent from the rough level. Magnitudes lie between
// L and L * 255/128, L the power of two at or below the rough level.
class GenWhiteNoiseFast {
public:
  void set_rough_level(float x);
  float get_max_level() const;

  // A count of 0 or less writes nothing.
  void process_block(float* out, long nbr_spl);
  void process_block_mix(float* buf, long nbr_spl);

private:
  float next();

  std::uint32_t _state = 1;
  std::uint32_t _rough_level = 0x3f000000u;  // exponent field of 0.5
};

}  // namespace dsp
