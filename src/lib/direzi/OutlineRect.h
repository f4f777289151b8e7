#pragma once

#include "direzi/AlphaRGB.h"
#include "direzi/Rect.h"

namespace direzi {

class RenderingBufferInterface;

// A one-pixel rectangle outline, written as whole words without blending.
class OutlineRect {
public:
  virtual ~OutlineRect() = default;

  void set_color(const AlphaRGB& color) { _color = color; }
  // r in buffer coordinates; only the border pixels inside the buffer are written.
  void draw(RenderingBufferInterface& rend_buf, const Rect& r) const;

private:
  AlphaRGB _color;
};

}  // namespace direzi
