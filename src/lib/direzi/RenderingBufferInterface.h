#pragma once

#include "direzi/AlphaRGB.h"
#include "direzi/Coord2D.h"

namespace direzi {

class BlitMemo;

// A buffer of 32-bit pixels that controls draw into: width x height pixels, top row first, rows
// a stride of pixels apart (at least the width), pixel (x, y) at index y * stride + x.
class RenderingBufferInterface {
public:
  explicit RenderingBufferInterface(const Coord2D& size) : _size(size), _stride(size._x) {}
  virtual ~RenderingBufferInterface() = default;

  virtual AlphaRGB* get_data_ptr() = 0;
  // Readies the buffer for a tile of that size at that position of the window, before the
  // controls draw it; true when the buffer then stands for the window's own pixels there, of
  // any size (what is drawn into it is on the window already), false when it keeps its own
  // pixels and size (the base).
  virtual bool begin_tile(const Coord2D& /*pos*/, const Coord2D& /*size*/) { return false; }
  // Shows the buffer's area of that size at that position of the window, and ends the tile.
  virtual void blit(const Coord2D& pos, const Coord2D& size) = 0;

  const Coord2D& get_size() const { return _size; }
  // The distance from one row to the next, in pixels.
  int get_stride() const { return _stride; }
  // The memo of the blits drawn into this buffer (BlitMemo), or null: they are drawn plainly.
  BlitMemo* use_blit_memo() const { return _blit_memo_ptr; }

protected:
  // The memo stays the owner's, and must outlive its use here.
  void set_blit_memo(BlitMemo* memo_ptr) { _blit_memo_ptr = memo_ptr; }

  Coord2D _size;
  int _stride;

private:
  BlitMemo* _blit_memo_ptr = nullptr;
};

}  // namespace direzi
