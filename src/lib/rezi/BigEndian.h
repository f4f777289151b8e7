#pragma once
// Big-endian field access for the program, bank and state images.

#include "zolt/util/ByteOrder.h"

#include <cstdint>
#include <cstring>

namespace rezi::be {

using zolt::util::be::read_u32;
using zolt::util::be::write_u32;

inline int32_t read_s32(const uint8_t* p) { return int32_t(read_u32(p)); }
inline int16_t read_s16(const uint8_t* p) { return int16_t(zolt::util::be::read_u16(p)); }

inline void write_s32(uint8_t* p, int32_t v) { write_u32(p, uint32_t(v)); }
inline void write_s16(uint8_t* p, int16_t v) { zolt::util::be::write_u16(p, uint16_t(v)); }

// Floats travel as raw bit patterns, so every value (NaN patterns included) survives.
inline float read_f32_bits(const uint8_t* p) {
  uint32_t u = read_u32(p);
  float f;
  std::memcpy(&f, &u, 4);
  return f;
}
inline void write_f32_bits(uint8_t* p, float f) {
  uint32_t u;
  std::memcpy(&u, &f, 4);
  write_u32(p, u);
}

}  // namespace rezi::be
