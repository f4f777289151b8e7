#include "direzi/direzi_mac/RenderingBufferCocoa.h"

#include "zolt/zdbg/Log.h"

namespace direzi {

RenderingBufferCocoa::RenderingBufferCocoa(const Coord2D& size)
    : RenderingBufferInterface(size),
      _pixels(std::size_t(size._x > 0 ? size._x : 0) * std::size_t(size._y > 0 ? size._y : 0), AlphaRGB()) {
  set_blit_memo(&_blit_memo);
  _color_space_ref = CGColorSpaceCreateDeviceRGB();
  if (_color_space_ref == nullptr) ZOLT_LOG_ERROR("CGColorSpaceCreateDeviceRGB - _color_space_ref == 0");
  _provider_ref = CGDataProviderCreateWithData(nullptr, _pixels.data(), _pixels.size() * sizeof(AlphaRGB), nullptr);
  if (_provider_ref == nullptr) ZOLT_LOG_ERROR("CGDataProviderCreateWithData - _provider_ref == 0");
}

RenderingBufferCocoa::~RenderingBufferCocoa() {
  CGDataProviderRelease(_provider_ref);
  CGColorSpaceRelease(_color_space_ref);
}

void RenderingBufferCocoa::blit(const Coord2D& pos, const Coord2D& size) {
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
  CGContextClipToRect(_context_ref, CGRectMake(pos._x, pos._y, size._x, size._y));
  // Back to y-up for the image, which lands upright with its first row at view row pos._y.
  CGContextScaleCTM(_context_ref, 1, -1);
  CGContextDrawImage(_context_ref, CGRectMake(pos._x, -pos._y - h, w, h), image_ref);
  CGContextRestoreGState(_context_ref);
  CGImageRelease(image_ref);
}

}  // namespace direzi
