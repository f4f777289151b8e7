#pragma once

#include "direzi/PicDataTpl.h"

namespace direzi {

// Opaque 24-bit pixels; byte 3 is copied by blits but not used for blending.
class PicData24 : public PicDataTpl<pic_ops::Src24> {
public:
  PicData24(const Coord2D& size, const AlphaRGB* pix_ptr) : PicDataTpl(size, pic_ops::Src24{pix_ptr}) {}
};

}  // namespace direzi
