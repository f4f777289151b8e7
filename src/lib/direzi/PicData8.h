#pragma once

#include "direzi/PicDataInterface.h"

namespace direzi {

// Opaque 8-bit palette pixels.
class PicData8 : public PicDataInterface {
public:
  PicData8(const Coord2D& size, const unsigned char* idx_ptr, const AlphaRGB* pal_ptr)
      : PicDataInterface(size), _idx_ptr(idx_ptr), _pal_ptr(pal_ptr) {}

  void blit(const Rect& dest, RenderingBufferInterface& rend_buf, const Rect& src_clip) const override;
  void multiply(const Rect& dest, RenderingBufferInterface& rend_buf, const Rect& src_clip) const override;
  void add(const Rect& dest, RenderingBufferInterface& rend_buf, const Rect& src_clip) const override;
  void interpolate(AlphaRGB* out_ptr, const PicDataInterface& other, float t) const override;
  void accumulate(AlphaRGBInt* out_ptr) const override;
  void copy(AlphaRGB* out_ptr) const override;

private:
  const unsigned char* _idx_ptr;
  const AlphaRGB* _pal_ptr;
};

}  // namespace direzi
