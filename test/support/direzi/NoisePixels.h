#pragma once
// Pixels of every byte value, for tests that draw the same thing two ways and compare.

#include "direzi/AlphaRGB.h"
#include "support/direzi/PixelBuffer.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zolt_test {

// The whole buffer from a seed.
inline void fill_noise(PixelBuffer& buf, std::uint32_t seed) {
  for (std::size_t i = 0; i < buf._pix_arr.size(); ++i) {
    const auto v = std::uint32_t(i + seed) * 2246822519u;
    buf._pix_arr[i] =
        direzi::AlphaRGB(std::uint8_t(v), std::uint8_t(v >> 8), std::uint8_t(v >> 16), std::uint8_t(v >> 24));
  }
}

// A picture's w x h pixels: colour bytes from the seed, the alpha alpha_of(x, y, v) of the
// pixel's word v.
template <class F>
std::vector<direzi::AlphaRGB> noise_pixels(int w, int h, std::uint32_t seed, F alpha_of) {
  std::vector<direzi::AlphaRGB> pix(std::size_t(w) * std::size_t(h));
  for (int i = 0; i < w * h; ++i) {
    const auto v = std::uint32_t(i + seed) * 2654435761u;
    pix[std::size_t(i)] = direzi::AlphaRGB(std::uint8_t(v), std::uint8_t(v >> 8), std::uint8_t(v >> 16),
                                           std::uint8_t(alpha_of(i % w, i / w, v)));
  }
  return pix;
}

}  // namespace zolt_test
