#pragma once

#include <cstdint>

namespace zolt::dsp {

// White noise built directly from random bits: a linear congruential state supplies the sign
// and the seven upper mantissa bits, the exponent is fixed. With the defaults every sample's
// magnitude lies in [0.5, 0.99609375].
class GenWhiteNoiseFast {
public:
  enum Mode {
    Mode_BIPOLAR = 0,
    Mode_POSITIVE,
    Mode_NEGATIVE,
  };

  GenWhiteNoiseFast() = default;
  virtual ~GenWhiteNoiseFast() = default;

  // The level is rounded down to a power of two.
  void set_rough_level(float level, Mode mode);
  // Largest magnitude produced, with the fixed sign.
  float get_max_level() const;

  void process_block(float* data, long nbr_spl);
  void process_block_add(float* data, long nbr_spl);
  void clear_buffers() { _state = 1; }

private:
  float gen_sample();

  std::uint32_t _state = 1;
  std::uint32_t _fixed_bits = 0x3F000000u;
  std::uint32_t _mask = 0x807F0000u;
};

}  // namespace zolt::dsp
