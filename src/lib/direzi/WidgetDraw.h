#pragma once
// Drawing rules the widgets share: pictures drawn with an opacity, and frame choice.

#include "direzi/Coord2D.h"
#include "direzi/Picture.h"
#include "direzi/Rect.h"

#include "basic/DynArray.h"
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

// A new overall opacity: true (and stored) when it differs from the stored one by more than a
// relative 1e-9, so that the caller redraws.
inline bool change_transparency(float& stored, float t) {
  if (std::fabs(t - stored) <= std::fabs(t) * 1e-9f) {
    return false;
  }
  stored = t;
  return true;
}

// One frame of a widget drawn from frames: its picture and whether it was set.
class PicFrame {
public:
  Picture _pic;
  bool _set_flag = false;
};

// The frames of a widget. A new count different from the present one replaces every frame by
// an empty, unset one; the same count keeps them.
class FrameSet {
public:
  explicit FrameSet(int nbr) { set_count(nbr); }

  void set_count(int nbr) {
    if (nbr != _nbr) {
      _arr.resize(std::uint64_t(nbr > 0 ? nbr : 0));
    }
    _nbr = nbr;
  }
  int get_count() const { return _nbr; }
  // An index outside the frames changes nothing.
  void set_pic(int index, const Picture& pic) {
    if (index >= 0 && index < int(_arr.size())) {
      _arr[std::uint64_t(index)]._pic = pic;
      _arr[std::uint64_t(index)]._set_flag = true;
    }
  }
  void remove_pic(int index) {
    if (index >= 0 && index < int(_arr.size())) {
      _arr[std::uint64_t(index)]._set_flag = false;
    }
  }
  const PicFrame& use_frame(int index) const { return _arr[std::uint64_t(index)]; }

  // The frame shown at a display position (frame_index), or null when there is none, or when
  // it is not set and set frames are asked for.
  const PicFrame* find(double pos, bool need_set = true) const {
    const int i = frame_index(pos, int(_arr.size()));
    if (i < 0 || (need_set && !_arr[std::uint64_t(i)]._set_flag)) {
      return nullptr;
    }
    return &_arr[std::uint64_t(i)];
  }
  void draw(double pos, const Rect& r, RenderingBufferInterface& buf, float opacity, bool need_set = true) const {
    if (const PicFrame* f = find(pos, need_set)) {
      blit_opacity(f->_pic, r, buf, opacity);
    }
  }

private:
  basic::DynArray<PicFrame> _arr;
  int _nbr = 0;
};

}  // namespace direzi
