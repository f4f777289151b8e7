#pragma once

#include "direzi/AlphaRGB.h"
#include "direzi/Coord2D.h"

namespace direzi {

// An off-screen buffer of 32-bit pixels that controls draw into: rows of exactly width pixels,
// top row first, pixel (x, y) at index y * width + x.
class RenderingBufferInterface {
public:
  explicit RenderingBufferInterface(const Coord2D& size) : _size(size) {}
  virtual ~RenderingBufferInterface() = default;

  virtual AlphaRGB* get_data_ptr() = 0;
  // Shows the buffer's area of that size at that position of the window.
  virtual void blit(const Coord2D& pos, const Coord2D& size) = 0;

  const Coord2D& get_size() const { return _size; }

protected:
  Coord2D _size;
};

}  // namespace direzi
