#pragma once

#include "direzi/AlphaRGB.h"
#include "direzi/Coord2D.h"

namespace direzi {

class BlitMemo;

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
  // The memo of the blits drawn into this buffer (BlitMemo), or null: they are drawn plainly.
  BlitMemo* use_blit_memo() const { return _blit_memo_ptr; }

protected:
  // The memo stays the owner's, and must outlive its use here.
  void set_blit_memo(BlitMemo* memo_ptr) { _blit_memo_ptr = memo_ptr; }

  Coord2D _size;

private:
  BlitMemo* _blit_memo_ptr = nullptr;
};

}  // namespace direzi
