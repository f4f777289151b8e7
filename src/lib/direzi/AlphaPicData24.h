#pragma once

#include "direzi/PicDataInterface.h"

namespace direzi {

// 24-bit pixels with alpha in byte 3; drawn at sub-pixel positions, faded and rotated.
class AlphaPicData24 : public PicDataInterface {
public:
  AlphaPicData24(const Coord2D& size, const AlphaRGB* pix_ptr) : PicDataInterface(size), _pix_ptr(pix_ptr) {}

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

  // The rotation sampler for one buffer pixel: picture pixel (x, y), fractions 0..255, global
  // weight a (256 = 1.0).
  void bilinear_clip(AlphaRGB& dest, int x, int y, int fx, int fy, const Rect& src_clip, int a) const;

private:
  const AlphaRGB* _pix_ptr;
};

}  // namespace direzi
