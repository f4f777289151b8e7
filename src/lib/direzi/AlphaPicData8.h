#pragma once

#include "direzi/PicDataTpl.h"

namespace direzi {

// 8-bit palette pixels, each with its own alpha; drawn at sub-pixel positions, faded and rotated.
class AlphaPicData8 : public PicDataTpl<pic_ops::SrcA8> {
public:
  AlphaPicData8(const Coord2D& size, const AlphaP* pix_ptr, const AlphaRGB* pal_ptr)
      : PicDataTpl(size, pic_ops::SrcA8{pix_ptr, pal_ptr}) {}
};

}  // namespace direzi
