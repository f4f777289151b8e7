#pragma once

#include "direzi/PicDataTpl.h"

namespace direzi {

// Opaque 8-bit palette pixels.
class PicData8 : public PicDataTpl<pic_ops::Src8> {
public:
  PicData8(const Coord2D& size, const unsigned char* idx_ptr, const AlphaRGB* pal_ptr)
      : PicDataTpl(size, pic_ops::Src8{idx_ptr, pal_ptr}) {}
};

}  // namespace direzi
