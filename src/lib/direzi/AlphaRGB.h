#pragma once

#include <cstdint>

namespace direzi {

// One pixel in memory order blue, green, red, alpha (the little-endian word 0xAARRGGBB). The
// pixel of rendering buffers and of 24-bit picture data, and the entry of palettes.
class AlphaRGB {
public:
  AlphaRGB() = default;
  AlphaRGB(std::uint8_t b, std::uint8_t g, std::uint8_t r, std::uint8_t a) : _b(b), _g(g), _r(r), _a(a) {}

  std::uint8_t _b = 0;
  std::uint8_t _g = 0;
  std::uint8_t _r = 0;
  std::uint8_t _a = 0;
};
static_assert(sizeof(AlphaRGB) == 4, "a pixel is one 32-bit word");

// One pixel accumulator.
class AlphaRGBInt {
public:
  std::int32_t _a = 0;
  std::int32_t _r = 0;
  std::int32_t _g = 0;
  std::int32_t _b = 0;
};

// One pixel of 8-bit alpha picture data: palette index, then alpha (0 transparent, 255 opaque).
class AlphaP {
public:
  std::uint8_t _index = 0;
  std::uint8_t _alpha = 0;
};
static_assert(sizeof(AlphaP) == 2, "an 8-bit alpha pixel is two bytes");

}  // namespace direzi
