#pragma once
// Drawing rules the widgets share: pictures drawn with an opacity, and frame choice.

#include "direzi/Coord2D.h"
#include "direzi/Picture.h"
#include "direzi/Rect.h"

#include "basic/RoundInt.h"

#include <cmath>

namespace direzi {

class RenderingBufferInterface;

// Below 1/256 nothing is drawn, from 255/256 on the plain form, in between the alpha form.
constexpr float OPACITY_MIN = 1.0f / 256;
constexpr float OPACITY_FULL = 255.0f / 256;

inline void blit_opacity(const Picture& pic, const Rect& r, RenderingBufferInterface& buf, float a) {
  if (!(a >= OPACITY_MIN)) {
    return;
  }
  if (a >= OPACITY_FULL) {
    pic.blit(r, buf);
  } else {
    pic.blit_alpha(r, buf, a);
  }
}

inline void blit_subpix_opacity(const Picture& pic, float x, float y, const Coord2D& size, RenderingBufferInterface& buf,
                                float a) {
  if (!(a >= OPACITY_MIN)) {
    return;
  }
  if (a >= OPACITY_FULL) {
    pic.blit_subpix(x, y, size, buf);
  } else {
    pic.blit_subpix_alpha(x, y, size, buf, a);
  }
}

// Rotated, or placed with sub-pixel precision when the angle is exactly 0.
inline void blit_rotate_opacity(const Picture& pic, float x, float y, const Coord2D& size, float angle,
                                RenderingBufferInterface& buf, float a) {
  if (!(a >= OPACITY_MIN)) {
    return;
  }
  if (angle == 0) {
    blit_subpix_opacity(pic, x, y, size, buf, a);
  } else if (a >= OPACITY_FULL) {
    pic.blit_rotate(x, y, size, angle, buf);
  } else {
    pic.blit_rotate_alpha(x, y, size, angle, buf, a);
  }
}

// A position clamped to 0..1, not a number taken as 0.
inline double clamp_pos(double p) { return p > 0 ? (p < 1 ? p : 1.0) : 0.0; }

// The frame shown for a display position among n frames, or -1 when there is no frame.
inline int frame_index(double pos, int n) {
  if (n < 1) {
    return -1;
  }
  const int i = basic::round_int(clamp_pos(pos) * (n - 1));
  return i < 0 ? 0 : (i >= n ? n - 1 : i);
}

}  // namespace direzi
