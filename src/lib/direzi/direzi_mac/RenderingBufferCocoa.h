#pragma once

#include <vector>

#include "direzi/BlitMemo.h"
#include "direzi/RenderingBufferInterface.h"
#include "platform/coregraphics/CoreGraphics.h"

namespace direzi {

// The Cocoa window's off-screen buffer: pixels in memory order blue, green, red, alpha, which
// Core Graphics reads as 32-bit little-endian words whose top byte it skips, so what shows is
// opaque. A tile is shown by drawing the whole buffer, clipped to the tile, into the context of
// the redraw in progress.
class RenderingBufferCocoa : public RenderingBufferInterface {
public:
  explicit RenderingBufferCocoa(const Coord2D& size);
  ~RenderingBufferCocoa() override;
  RenderingBufferCocoa(const RenderingBufferCocoa&) = delete;
  RenderingBufferCocoa& operator=(const RenderingBufferCocoa&) = delete;

  AlphaRGB* get_data_ptr() override { return _pixels.data(); }
  // pos: the view position of the buffer's top-left pixel; size: the part holding the tile.
  void blit(const Coord2D& pos, const Coord2D& size) override;

  // The context of the redraw in progress, null outside it.
  void set_cg_context(CGContextRef context) { _context_ref = context; }

  static constexpr CGBitmapInfo BITMAP_INFO = kCGBitmapByteOrder32Little | kCGImageAlphaNoneSkipFirst;

private:
  std::vector<AlphaRGB> _pixels;
  BlitMemo _blit_memo;
  CGContextRef _context_ref = nullptr;
  CGColorSpaceRef _color_space_ref = nullptr;
  CGDataProviderRef _provider_ref = nullptr;
};

}  // namespace direzi
