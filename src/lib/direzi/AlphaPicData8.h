#pragma once

#include "direzi/PicDataInterface.h"

namespace direzi {

// 8-bit palette pixels, each with its own alpha; drawn at sub-pixel positions, faded and rotated.
class AlphaPicData8 : public PicDataInterface {
public:
  AlphaPicData8(const Coord2D& size, const AlphaP* pix_ptr, const AlphaRGB* pal_ptr)
      : PicDataInterface(size), _pix_ptr(pix_ptr), _pal_ptr(pal_ptr) {}

  void blit(const Rect& dest, RenderingBufferInterface& rend_buf, const Rect& src_clip) const override;
  void multiply(const Rect& dest, RenderingBufferInterface& rend_buf, const Rect& src_clip) const override;
  void add(const Rect& dest, RenderingBufferInterface& rend_buf, const Rect& src_clip) const override;
  void blit_rotate(float x, float y, const Coord2D& size, float angle, RenderingBufferInterface& rend_buf,
                   const Rect& src_clip) const override;
  void blit_rotate_alpha(float x, float y, const Coord2D& size, float angle, RenderingBufferInterface& rend_buf,
                         const Rect& src_clip, float alpha) const override;
  void interpolate(AlphaRGB* out_ptr, const PicDataInterface& other, float t) const override;
  void accumulate(AlphaRGBInt* out_ptr) const override;
  void copy(AlphaRGB* out_ptr) const override;
  void do_blit_subpix(float x, float y, const Coord2D& size, RenderingBufferInterface& rend_buf,
                      const Rect& src_clip) const override;
  void do_blit_subpix_alpha(float x, float y, const Coord2D& size, RenderingBufferInterface& rend_buf,
                            const Rect& src_clip, float alpha) const override;

private:
  const AlphaP* _pix_ptr;
  const AlphaRGB* _pal_ptr;
};

}  // namespace direzi
