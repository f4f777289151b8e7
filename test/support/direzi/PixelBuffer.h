#pragma once
// A rendering buffer in memory for toolkit tests: its pixels are readable, and every blit
// (tile shown) is recorded. Its rows may lie further apart than its width (a stride), as a
// window's pixels do when the tiles are drawn straight into them.

#include "direzi/AlphaRGB.h"
#include "direzi/Coord2D.h"
#include "direzi/RenderingBufferInterface.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace zolt_test {

class PixelBuffer : public direzi::RenderingBufferInterface {
public:
  struct BlitRec {
    direzi::Coord2D _pos;
    direzi::Coord2D _size;
  };

  explicit PixelBuffer(direzi::Coord2D size, direzi::AlphaRGB fill = direzi::AlphaRGB(), int stride = 0)
      : direzi::RenderingBufferInterface(size),
        _pix_arr(std::size_t(std::max(stride, size._x > 0 ? size._x : 0)) * std::size_t(size._y > 0 ? size._y : 0),
                 fill) {
    _stride = std::max(stride, size._x);
  }

  direzi::AlphaRGB* get_data_ptr() override { return _pix_arr.data(); }
  void blit(const direzi::Coord2D& pos, const direzi::Coord2D& size) override { _blit_arr.push_back({pos, size}); }

  direzi::AlphaRGB& at(int x, int y) { return _pix_arr[std::size_t(y) * std::size_t(_stride) + std::size_t(x)]; }
  // The pixel as the word 0xAARRGGBB.
  std::uint32_t word(int x, int y) {
    const direzi::AlphaRGB& p = at(x, y);
    return (std::uint32_t(p._a) << 24) | (std::uint32_t(p._r) << 16) | (std::uint32_t(p._g) << 8) | p._b;
  }
  void fill(direzi::AlphaRGB c) {
    for (auto& p : _pix_arr) {
      p = c;
    }
  }

  std::vector<direzi::AlphaRGB> _pix_arr;
  std::vector<BlitRec> _blit_arr;
};

// A pixel from its word 0xAARRGGBB.
inline direzi::AlphaRGB argb(std::uint32_t w) {
  return direzi::AlphaRGB(std::uint8_t(w), std::uint8_t(w >> 8), std::uint8_t(w >> 16), std::uint8_t(w >> 24));
}

}  // namespace zolt_test
