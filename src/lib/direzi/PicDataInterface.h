#pragma once

#include "direzi/AlphaRGB.h"
#include "direzi/Coord2D.h"
#include "direzi/Rect.h"

#include <algorithm>
#include <cstdint>

namespace direzi {

class RenderingBufferInterface;

// Picture pixel data of a fixed size, drawn into a rendering buffer by exact integer rules.
// None of the kinds owns its pixels.
//
// The integer operations take a dest rectangle: the buffer's area in picture pixels, its
// top-left corner being the picture pixel that falls on buffer pixel (0, 0). The source clip
// limits the picture pixels used and lies inside the picture.
class PicDataInterface {
public:
  // One integer clip.
  class ClippingVar {
  public:
    ClippingVar(const Rect& dest, const Rect& src_clip, int src_w, const Coord2D& buf_size, int buf_stride)
        : _dest(dest), _src_clip(src_clip), _src_w(src_w), _buf_size(buf_size), _buf_stride(buf_stride) {}

    const Rect& _dest;
    const Rect& _src_clip;
    int _src_w;
    Coord2D _buf_size;
    int _buf_stride;  // the buffer's row length in pixels
    int _w = 0;
    int _h = 0;
    std::int64_t _src_idx = 0;
    std::int64_t _buf_idx = 0;
    std::int64_t _src_skip = 0;
    std::int64_t _buf_skip = 0;
  };

  // One sub-pixel clip: (x, y) is the picture point on buffer pixel (0, 0).
  class ClipperSubpix {
  public:
    Rect _src_clip;
    float _x = 0;
    float _y = 0;
    int _w = 0;
    int _h = 0;
    int _buf_w = 0;  // the buffer's row length in pixels
    int _src_w = 0;
    int _nbr_cols = 0;
    int _nbr_rows = 0;
    float _sx = 0;
    float _sy = 0;
    float _fx = 0;
    float _fy = 0;
    std::int64_t _src_idx = 0;
    std::int64_t _buf_idx = 0;
  };

  // One rotated blit: buffer pixel (g, i) shows the picture point (x0 + c g - s i, y0 + s g + c i).
  class ClipperRotation {
  public:
    class DestCoord {
    public:
      int _min_x = (1 << 30) - 1;
      int _min_y = (1 << 30) - 1;
      int _max_x = -(1 << 30);
      int _max_y = -(1 << 30);
    };

    Rect _src_clip;
    float _x0 = 0;
    float _y0 = 0;
    float _cos = 1;
    float _sin = 0;
    int _buf_w = 0;
    int _buf_h = 0;
    int _buf_stride = 0;  // the buffer's row length in pixels; 0: its width
    int _col_beg = 0;
    int _col_end = 0;
    int _row_beg = 0;
    int _row_end = 0;
    std::int64_t _buf_idx = 0;
    std::int64_t _row_skip = 0;
  };

  PicDataInterface() = default;
  explicit PicDataInterface(const Coord2D& size) : _size(size) {}
  PicDataInterface(const PicDataInterface&) = default;
  PicDataInterface& operator=(const PicDataInterface&) = default;
  virtual ~PicDataInterface() = default;

  const Coord2D& get_size() const { return _size; }
  void set_size(const Coord2D& size) { _size = size; }
  // Pixels that stay as they are for the data's life (a picture read from a bundle's or a
  // file's bytes): what was drawn with them may be kept and put back (the knob's memo).
  bool has_fixed_pixels() const { return _fixed_flag; }
  void set_fixed_pixels() { _fixed_flag = true; }

  virtual void blit(const Rect& dest, RenderingBufferInterface& rend_buf, const Rect& src_clip) const = 0;
  virtual void multiply(const Rect& dest, RenderingBufferInterface& rend_buf, const Rect& src_clip) const = 0;
  virtual void add(const Rect& dest, RenderingBufferInterface& rend_buf, const Rect& src_clip) const = 0;
  // The base draws nothing rotated.
  virtual void blit_rotate(float x, float y, const Coord2D& size, float angle, RenderingBufferInterface& rend_buf,
                           const Rect& src_clip) const;
  virtual void blit_rotate_alpha(float x, float y, const Coord2D& size, float angle, RenderingBufferInterface& rend_buf,
                                 const Rect& src_clip, float alpha) const;
  // Each pixel moved toward the same pixel of the other data by t (0..1). Writes nothing when the
  // other data is of another kind or has fewer pixels.
  virtual void interpolate(AlphaRGB* out_ptr, const PicDataInterface& other, float t) const = 0;
  virtual void accumulate(AlphaRGBInt* out_ptr) const = 0;
  virtual void copy(AlphaRGB* out_ptr) const = 0;
  virtual void do_blit_subpix(float x, float y, const Coord2D& size, RenderingBufferInterface& rend_buf,
                              const Rect& src_clip) const;
  virtual void do_add_subpix(float x, float y, const Coord2D& size, RenderingBufferInterface& rend_buf,
                             const Rect& src_clip) const;
  virtual void do_multiply_subpix(float x, float y, const Coord2D& size, RenderingBufferInterface& rend_buf,
                                  const Rect& src_clip) const;
  virtual void do_blit_subpix_alpha(float x, float y, const Coord2D& size, RenderingBufferInterface& rend_buf,
                                    const Rect& src_clip, float alpha) const;

  // Draw so that buffer pixel (0, 0) falls on the picture point (x, y); a whole-pixel position
  // takes the integer operation. A position that is not finite draws nothing.
  void blit_subpix(float x, float y, const Coord2D& size, RenderingBufferInterface& rend_buf, const Rect& src_clip) const;
  void multiply_subpix(float x, float y, const Coord2D& size, RenderingBufferInterface& rend_buf,
                       const Rect& src_clip) const;
  void add_subpix(float x, float y, const Coord2D& size, RenderingBufferInterface& rend_buf, const Rect& src_clip) const;

  // False when nothing is to be drawn. The dest is also kept inside the buffer.
  static bool clip(ClippingVar& cv);
  // Whether clip() finds something to draw, without the rest of its work: a blit that reaches
  // no pixel is passed over before the data's call.
  static bool reaches(const Rect& dest, const Rect& src_clip, const Coord2D& buf_size) {
    const Span s = clip_span(dest, src_clip, buf_size);
    return s._x0 < s._x1 && s._y0 < s._y1;
  }
  static bool clip_subpix(ClipperSubpix& cs);
  static bool clip_rotation(ClipperRotation& cr);
  // The same for the rotated blit that puts the picture point (x0, y0) on buffer pixel (0, 0),
  // turned by the angle (radians): cr filled from them first (buf_stride 0: rows of the width).
  static bool clip_rotation(ClipperRotation& cr, float x0, float y0, float angle, const Coord2D& buf_size,
                            const Rect& src_clip, int buf_stride = 0);
  static void clip_rot_limit_dest_coord(ClipperRotation::DestCoord& dc, const ClipperRotation& cr, int px, int py);

  // Positions beyond this magnitude (and non-finite ones) lie off every buffer: nothing is drawn.
  static bool is_position_usable(float v);

private:
  // The picture columns [x0, x1) and rows [y0, y1) that a blit at dest draws.
  class Span {
  public:
    int _x0, _x1, _y0, _y1;
  };
  static Span clip_span(const Rect& d, const Rect& c, const Coord2D& buf_size) {
    // The dest must describe an area of the buffer; anything beyond it is not drawn.
    const int d_right = int(std::min<std::int64_t>(d._x2, std::int64_t(d._x1) + std::max(buf_size._x, 0)));
    const int d_bottom = int(std::min<std::int64_t>(d._y2, std::int64_t(d._y1) + std::max(buf_size._y, 0)));
    return Span{std::max(d._x1, c._x1), std::min(d_right, c._x2), std::max(d._y1, c._y1),
                std::min(d_bottom, c._y2)};
  }

  Coord2D _size;
  bool _fixed_flag = false;
};

}  // namespace direzi
