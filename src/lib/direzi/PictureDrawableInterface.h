#pragma once

#include "direzi/RenderingBufferInterface.h"

namespace direzi {

class PicDataInterface;

// An off-screen buffer whose pixels are also picture data.
class PictureDrawableInterface : public RenderingBufferInterface {
public:
  explicit PictureDrawableInterface(const Coord2D& size) : RenderingBufferInterface(size) {}
  virtual PicDataInterface& do_use_pic_data() = 0;
};

}  // namespace direzi
