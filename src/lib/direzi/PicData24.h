#pragma once

#include "direzi/PicDataInterface.h"

namespace direzi {

// Opaque 24-bit pixels; byte 3 is copied by blits but not used for blending.
class PicData24 : public PicDataInterface {
public:
  PicData24(const Coord2D& size, const AlphaRGB* pix_ptr) : PicDataInterface(size), _pix_ptr(pix_ptr) {}

  void blit(const Rect& dest, RenderingBufferInterface& rend_buf, const Rect& src_clip) const override;
  void multiply(const Rect& dest, RenderingBufferInterface& rend_buf, const Rect& src_clip) const override;
  void add(const Rect& dest, RenderingBufferInterface& rend_buf, const Rect& src_clip) const override;
  void interpolate(AlphaRGB* out_ptr, const PicDataInterface& other, float t) const override;
  void accumulate(AlphaRGBInt* out_ptr) const override;
  void copy(AlphaRGB* out_ptr) const override;

private:
  const AlphaRGB* _pix_ptr;
};

}  // namespace direzi
