/*
 * Gives the tile drawing code a pixel pointer and a row stride that lead either into the buffer's
 * own memory or straight into the bitmap context of the redraw in progress. begin_tile switches to
 * the context when find_context_pixels accepts the tile. blit then either switches back or, if the
 * own pixels were used, draws them into the context as an image. A successful begin_tile therefore
 * needs its blit before the own pixels come into use again, and the context has to be set before
 * both.
 */
#include "direzi/direzi_mac/RenderingBufferCocoa.h"

#include <atomic>
#include <cmath>
#include <cstdint>

#include "zolt/zdbg/Log.h"

namespace direzi {

namespace {

// Shared by every buffer in the process; relaxed access is enough because no other data is
// published through it.
std::atomic<bool> context_pixels_flag{true};

}  // namespace

bool RenderingBufferCocoa::use_context_pixels(bool on) { return context_pixels_flag.exchange(on); }

// A negative side counts as 0, so the size_t product cannot wrap; 256 x 256 gives 65536 pixels.
RenderingBufferCocoa::RenderingBufferCocoa(const Coord2D& size)
    : RenderingBufferInterface(size),
      _pixels(std::size_t(size._x > 0 ? size._x : 0) * std::size_t(size._y > 0 ? size._y : 0), AlphaRGB()),
      _data_ptr(_pixels.data()),
      _own_size(size) {
  set_blit_memo(&_blit_memo);
  _color_space_ref = CGColorSpaceCreateDeviceRGB();
  if (_color_space_ref == nullptr) ZOLT_LOG_ERROR("CGColorSpaceCreateDeviceRGB - _color_space_ref == 0");
  // The provider reads the vector's memory in place and has no release callback, so _pixels must
  // not be reallocated while the provider lives.
  _provider_ref = CGDataProviderCreateWithData(nullptr, _pixels.data(), _pixels.size() * sizeof(AlphaRGB), nullptr);
  if (_provider_ref == nullptr) ZOLT_LOG_ERROR("CGDataProviderCreateWithData - _provider_ref == 0");
}

RenderingBufferCocoa::~RenderingBufferCocoa() {
  CGDataProviderRelease(_provider_ref);
  CGColorSpaceRelease(_color_space_ref);
}

AlphaRGB* RenderingBufferCocoa::find_context_pixels(const Coord2D& pos, const Coord2D& size, int& stride) const {
  CGContextRef c = _context_ref;
  if (c == nullptr || !context_pixels_flag.load(std::memory_order_relaxed)) {
    return nullptr;
  }
  auto* data = static_cast<unsigned char*>(CGBitmapContextGetData(c));
  const std::size_t row_bytes = CGBitmapContextGetBytesPerRow(c);
  if (data == nullptr || CGBitmapContextGetBitmapInfo(c) != BITMAP_INFO || row_bytes % 4 != 0 ||
      row_bytes > 0x7FFFFFFC) {
    return nullptr;
  }
  // The flipped view's matrix at a whole-pixel offset: view pixel (x, y) is device pixel
  // (x + tx, ty - y - 1), memory row height - ty + y. The tile must lie inside the clip (itself
  // inside the bitmap) and its rows.
  const CGAffineTransform m = CGContextGetCTM(c);
  // Written as a negated conjunction so that a NaN fails too; the 2^30 bound keeps the conversions
  // to long defined.
  if (!(m.a == 1 && m.b == 0 && m.c == 0 && m.d == -1 && std::fabs(m.tx) < 0x1p30 && std::fabs(m.ty) < 0x1p30)) {
    return nullptr;
  }
  const CGRect clip = CGContextGetClipBoundingBox(c);
  const long tx = long(m.tx);
  const long ty = long(m.ty);
  // With a context 600 rows high and ty = 580, a tile at view row 256 starts at memory row 600 -
  // 580 + 256 = 276.
  const long col = pos._x + tx;
  const long row = long(CGBitmapContextGetHeight(c)) - ty + pos._y;
  // A fractional offset fails here: 10.5 truncates to 10, which differs. The sign tests are needed
  // too, since column -10 plus a width of 256 would pass the row-length test as 246.
  if (!(double(tx) == m.tx && double(ty) == m.ty && col >= 0 && row >= 0 &&
        std::size_t(col + size._x) <= row_bytes / 4 &&
        std::size_t(row + size._y) <= CGBitmapContextGetHeight(c) && clip.origin.x <= pos._x &&
        clip.origin.y <= pos._y && pos._x + size._x <= clip.origin.x + clip.size.width &&
        pos._y + size._y <= clip.origin.y + clip.size.height)) {
    return nullptr;
  }
  stride = int(row_bytes / 4);
  return reinterpret_cast<AlphaRGB*>(data + std::size_t(row) * row_bytes + std::size_t(col) * 4);
}

bool RenderingBufferCocoa::begin_tile(const Coord2D& pos, const Coord2D& size) {
  int stride = 0;
  AlphaRGB* p = find_context_pixels(pos, size, stride);
  if (p == nullptr) {
    return false;
  }
  // Reached only on success; on false nothing has changed and the tile goes to the own pixels.
  _data_ptr = p;
  _size = size;
  _stride = stride;
  return true;
}

void RenderingBufferCocoa::blit(const Coord2D& pos, const Coord2D& size) {
  if (_data_ptr != _pixels.data()) {
    // Drawn in the context's pixels, whose fourth bytes the format skips: nothing left to show.
    _data_ptr = _pixels.data();
    _size = _own_size;
    _stride = _own_size._x;
    return;
  }
  const int w = _size._x;
  const int h = _size._y;
  CGImageRef image_ref = CGImageCreate(std::size_t(w), std::size_t(h), 8, 32, std::size_t(w) * 4, _color_space_ref,
                                       BITMAP_INFO, _provider_ref, nullptr, false, kCGRenderingIntentDefault);
  if (image_ref == nullptr) ZOLT_LOG_ERROR("CGImageCreate - image_ref == 0");
  if (_context_ref == nullptr) ZOLT_LOG_ERROR("_context_ref == 0");
  if (image_ref == nullptr || _context_ref == nullptr) {
    CGImageRelease(image_ref);
    return;
  }
  CGContextSaveGState(_context_ref);
  // The image covers the whole buffer, so the clip hides what lies outside a smaller tile.
  CGContextClipToRect(_context_ref, CGRectMake(pos._x, pos._y, size._x, size._y));
  // Back to y-up for the image, which lands upright with its first row at view row pos._y.
  CGContextScaleCTM(_context_ref, 1, -1);
  // After the flip view row y lies at -y: for pos._y = 256 and h = 256 the image spans -512 to
  // -256, its top edge on row 256.
  CGContextDrawImage(_context_ref, CGRectMake(pos._x, -pos._y - h, w, h), image_ref);
  CGContextRestoreGState(_context_ref);
  CGImageRelease(image_ref);
}

}  // namespace direzi
