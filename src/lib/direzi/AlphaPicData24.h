#pragma once

#include "direzi/PicDataTpl.h"

namespace direzi {

// 24-bit pixels with alpha in byte 3; drawn at sub-pixel positions, faded and rotated.
class AlphaPicData24 : public PicDataTpl<pic_ops::SrcA24> {
public:
  AlphaPicData24(const Coord2D& size, const AlphaRGB* pix_ptr) : PicDataTpl(size, pic_ops::SrcA24{pix_ptr}) {}

  // The rotation sampler for one buffer pixel: picture pixel (x, y), fractions 0..255, global
  // weight a (256 = 1.0).
  void bilinear_clip(AlphaRGB& dest, int x, int y, int fx, int fy, const Rect& src_clip, int a) const {
    pic_ops::bilinear_clip(use_src(), get_size()._x, dest, x, y, fx, fy, src_clip, a);
  }
};

}  // namespace direzi
