#pragma once

#include <vector>

#include "direzi/BlitMemo.h"
#include "direzi/RenderingBufferInterface.h"
#include "platform/coregraphics/CoreGraphics.h"

namespace direzi {

// The Cocoa window's drawing buffer: pixels in memory order blue, green, red, alpha, which Core
// Graphics reads as 32-bit little-endian words whose top byte it skips, so what shows is opaque.
// Where the context of the redraw in progress is a bitmap of that format (a window's backing
// store) and the tile lies inside its clip and its pixels at a whole-pixel position, upright in
// the flipped view, the controls draw the tile straight into the bitmap (rows of its stride; the
// fourth bytes they leave are those the format skips); otherwise they draw it into the buffer's
// own 256 x 256 pixels, which are then shown by drawing the buffer, clipped to the tile, into the
// context.
class RenderingBufferCocoa : public RenderingBufferInterface {
public:
  explicit RenderingBufferCocoa(const Coord2D& size);
  ~RenderingBufferCocoa() override;
  RenderingBufferCocoa(const RenderingBufferCocoa&) = delete;
  RenderingBufferCocoa& operator=(const RenderingBufferCocoa&) = delete;

  AlphaRGB* get_data_ptr() override { return _data_ptr; }
  bool begin_tile(const Coord2D& pos, const Coord2D& size) override;
  // pos: the view position of the buffer's top-left pixel; size: the part holding the tile.
  void blit(const Coord2D& pos, const Coord2D& size) override;

  // The context of the redraw in progress, null outside it.
  void set_cg_context(CGContextRef context) { _context_ref = context; }

  // Whether tiles may be drawn straight into a bitmap context (the default), or always through
  // the buffer; a test turns it off to compare the two. Returns the former setting.
  static bool use_context_pixels(bool on);

  static constexpr CGBitmapInfo BITMAP_INFO = kCGBitmapByteOrder32Little | kCGImageAlphaNoneSkipFirst;

private:
  // The context's pixel of the view's top-left tile pixel, or null when the tile must go through
  // the buffer; stride: the context's row length in pixels.
  AlphaRGB* find_context_pixels(const Coord2D& pos, const Coord2D& size, int& stride) const;

  std::vector<AlphaRGB> _pixels;
  AlphaRGB* _data_ptr = nullptr;  // the buffer's own pixels, or the context's during a tile
  Coord2D _own_size;
  BlitMemo _blit_memo;
  CGContextRef _context_ref = nullptr;
  CGColorSpaceRef _color_space_ref = nullptr;
  CGDataProviderRef _provider_ref = nullptr;
};

}  // namespace direzi
