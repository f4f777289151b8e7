/*
 * Supplies what the kinds of pixel data share: the choice between whole-pixel and sub-pixel
 * drawing, and the clipping that turns positions into start indices, counts and row skips. The
 * public sub-pixel calls refuse unusable positions, send whole ones to the integer operations and
 * the rest to the virtual do_ methods, whose base versions round down to a whole pixel. The clip
 * functions fill a caller's struct and return false when nothing is to be drawn; its indices must
 * not be used then.
 */
#include "direzi/PicDataInterface.h"

#include "basic/RoundInt.h"
#include "direzi/RenderingBufferInterface.h"

#include <algorithm>
#include <cmath>

namespace direzi {

namespace {

enum class IntOp { BLIT, MULTIPLY, ADD };

void call_int_op(const PicDataInterface& data, IntOp op, const Rect& dest, RenderingBufferInterface& rend_buf,
                 const Rect& src_clip) {
  switch (op) {
  case IntOp::BLIT:
    data.blit(dest, rend_buf, src_clip);
    break;
  case IntOp::MULTIPLY:
    data.multiply(dest, rend_buf, src_clip);
    break;
  case IntOp::ADD:
    data.add(dest, rend_buf, src_clip);
    break;
  }
}

// Floors both coordinates and draws with the integer operation.
void floor_int_op(const PicDataInterface& data, IntOp op, float x, float y, const Coord2D& size,
                  RenderingBufferInterface& rend_buf, const Rect& src_clip) {
  if (!PicDataInterface::is_position_usable(x) || !PicDataInterface::is_position_usable(y)) {
    return;
  }
  // Floor rather than a cast, which would round toward zero: -0.5 must become -1, not 0, or the
  // picture would jump at the origin.
  const int fx = int(std::floor(x));
  const int fy = int(std::floor(y));
  call_int_op(data, op, Rect(fx, fy, fx + size._x, fy + size._y), rend_buf, src_clip);
}

// Whole-pixel positions take the integer operation, others the sub-pixel one.
template <class SubpixFnc>
void dispatch_subpix(const PicDataInterface& data, IntOp op, SubpixFnc subpix_fnc, float x, float y,
                     const Coord2D& size, RenderingBufferInterface& rend_buf, const Rect& src_clip) {
  // Tested before the conversions to int, which are undefined for a float outside the int range.
  if (!PicDataInterface::is_position_usable(x) || !PicDataInterface::is_position_usable(y)) {
    return;
  }
  const int ix = basic::round_int(x);
  const int iy = basic::round_int(y);
  // The tolerance is finer than the spacing of floats, so in effect x must be exactly whole: 100.0
  // takes the integer path, 100.5 the other. At 0 the tolerance itself is 0.
  if (std::fabs(double(ix) - double(x)) <= std::fabs(double(ix)) * 1e-9 &&
      std::fabs(double(iy) - double(y)) <= std::fabs(double(iy)) * 1e-9) {
    call_int_op(data, op, Rect(ix, iy, ix + size._x, iy + size._y), rend_buf, src_clip);
  } else {
    (data.*subpix_fnc)(x, y, size, rend_buf, src_clip);
  }
}

}  // namespace

// NaN fails the comparison and is refused as well. The limit stays below the int maximum of about
// 2.147e9, leaving room to add the picture size.
bool PicDataInterface::is_position_usable(float v) { return std::fabs(v) < 1e9f; }

void PicDataInterface::blit_rotate(float, float, const Coord2D&, float, RenderingBufferInterface&, const Rect&) const {}

void PicDataInterface::blit_rotate_alpha(float, float, const Coord2D&, float, RenderingBufferInterface&, const Rect&,
                                         float) const {}

void PicDataInterface::do_blit_subpix(float x, float y, const Coord2D& size, RenderingBufferInterface& rend_buf,
                                      const Rect& src_clip) const {
  floor_int_op(*this, IntOp::BLIT, x, y, size, rend_buf, src_clip);
}

void PicDataInterface::do_add_subpix(float x, float y, const Coord2D& size, RenderingBufferInterface& rend_buf,
                                     const Rect& src_clip) const {
  floor_int_op(*this, IntOp::ADD, x, y, size, rend_buf, src_clip);
}

void PicDataInterface::do_multiply_subpix(float x, float y, const Coord2D& size, RenderingBufferInterface& rend_buf,
                                          const Rect& src_clip) const {
  floor_int_op(*this, IntOp::MULTIPLY, x, y, size, rend_buf, src_clip);
}

void PicDataInterface::do_blit_subpix_alpha(float x, float y, const Coord2D& size, RenderingBufferInterface& rend_buf,
                                            const Rect& src_clip, float) const {
  // Alpha is not used here: the base draws as blit_subpix() does, including its choice of the
  // whole-pixel path.
  blit_subpix(x, y, size, rend_buf, src_clip);
}

void PicDataInterface::blit_subpix(float x, float y, const Coord2D& size, RenderingBufferInterface& rend_buf,
                                   const Rect& src_clip) const {
  // The call through a pointer to a virtual member still reaches the derived class's override.
  dispatch_subpix(*this, IntOp::BLIT, &PicDataInterface::do_blit_subpix, x, y, size, rend_buf, src_clip);
}

void PicDataInterface::multiply_subpix(float x, float y, const Coord2D& size, RenderingBufferInterface& rend_buf,
                                       const Rect& src_clip) const {
  dispatch_subpix(*this, IntOp::MULTIPLY, &PicDataInterface::do_multiply_subpix, x, y, size, rend_buf, src_clip);
}

void PicDataInterface::add_subpix(float x, float y, const Coord2D& size, RenderingBufferInterface& rend_buf,
                                  const Rect& src_clip) const {
  dispatch_subpix(*this, IntOp::ADD, &PicDataInterface::do_add_subpix, x, y, size, rend_buf, src_clip);
}

// Example: dest (-10, 5, 90, 55) on a 100 x 50 buffer with stride 100, source clip (0, 0, 64, 32),
// source width 64. Columns 0 to 63 and rows 5 to 31 remain, so _w = 64 and _h = 27; _src_idx = 5 *
// 64 = 320, _buf_idx = 10, _src_skip = 0 and _buf_skip = 36.
bool PicDataInterface::clip(ClippingVar& cv) {
  const Rect& d = cv._dest;
  const auto [x0, x1, y0, y1] = clip_span(d, cv._src_clip, cv._buf_size);
  cv._w = x1 - x0;
  cv._h = y1 - y0;
  if (x1 <= x0 || y1 <= y0) {
    return false;
  }
  cv._src_idx = std::int64_t(y0) * cv._src_w + x0;
  cv._buf_idx = (std::int64_t(y0) - d._y1) * cv._buf_stride + (std::int64_t(x0) - d._x1);
  cv._src_skip = std::int64_t(cv._src_w) - cv._w;
  cv._buf_skip = std::int64_t(cv._buf_stride) - cv._w;
  return true;
}

// Whole buffer pixels in front of the clip are skipped, but one that the clip covers in part is
// kept. With _x = -2.5, _w = 10 and a clip from 0 to 64, skip_x is 2 and 8 columns remain; _sx =
// -0.5 gives source column -1 and _fx = 0.5. The start can thus lie one column or row before the
// clip, and the code that reads pixels must allow for it.
bool PicDataInterface::clip_subpix(ClipperSubpix& cs) {
  const Rect& c = cs._src_clip;
  const float mx = std::max(cs._x, float(c._x1));
  const float my = std::max(cs._y, float(c._y1));
  const float skip_x = std::floor(mx - cs._x);
  const float skip_y = std::floor(my - cs._y);
  const float cols = std::ceil(std::min(cs._x + float(cs._w), float(c._x2)) - cs._x - skip_x);
  const float rows = std::ceil(std::min(cs._y + float(cs._h), float(c._y2)) - cs._y - skip_y);
  // Written as negated tests so that a NaN also ends here, before the conversion to int.
  if (!(cols > 0) || !(rows > 0)) {
    cs._nbr_cols = 0;
    cs._nbr_rows = 0;
    return false;
  }
  // Never more than the area holds, whatever the rounding at large positions.
  cs._nbr_cols = std::min(int(cols), cs._w - int(skip_x));
  cs._nbr_rows = std::min(int(rows), cs._h - int(skip_y));
  if (cs._nbr_cols <= 0 || cs._nbr_rows <= 0) {
    return false;
  }
  cs._sx = cs._x + skip_x;
  cs._sy = cs._y + skip_y;
  cs._fx = cs._sx - std::floor(cs._sx);
  cs._fy = cs._sy - std::floor(cs._sy);
  cs._src_idx = std::int64_t(std::floor(cs._sy)) * cs._src_w + std::int64_t(std::floor(cs._sx));
  cs._buf_idx = std::int64_t(skip_y) * cs._buf_w + std::int64_t(skip_x);
  return true;
}

void PicDataInterface::clip_rot_limit_dest_coord(ClipperRotation::DestCoord& dc, const ClipperRotation& cr, int px,
                                                 int py) {
  const float dx = float(px) - cr._x0;
  const float dy = float(py) - cr._y0;
  // Kept within +-2^30 so that the box arithmetic cannot overflow.
  constexpr float lim = float(1 << 30);
  // This is the inverse rotation, from a picture corner back to a buffer pixel. The margins of -1
  // and +2 make up for the floor and for the exclusive end: a corner at 64 gives a minimum of 63
  // and a maximum of 66.
  const int u = int(std::clamp(std::floor(cr._cos * dx + cr._sin * dy), -lim, lim));
  const int v = int(std::clamp(std::floor(cr._cos * dy - cr._sin * dx), -lim, lim));
  dc._min_x = std::min(dc._min_x, u - 1);
  dc._min_y = std::min(dc._min_y, v - 1);
  dc._max_x = std::max(dc._max_x, u + 2);
  dc._max_y = std::max(dc._max_y, v + 2);
}

// The four corners of the source clip give an upright box in the buffer, which is then cut to the
// buffer's size. For a slanted picture the box also holds pixels that show nothing of it, so the
// drawing loop still has to test each point.
bool PicDataInterface::clip_rotation(ClipperRotation& cr) {
  ClipperRotation::DestCoord dc;
  const Rect& c = cr._src_clip;
  clip_rot_limit_dest_coord(dc, cr, c._x1, c._y1);
  clip_rot_limit_dest_coord(dc, cr, c._x2, c._y1);
  clip_rot_limit_dest_coord(dc, cr, c._x1, c._y2);
  clip_rot_limit_dest_coord(dc, cr, c._x2, c._y2);
  cr._col_beg = std::max(dc._min_x, 0);
  cr._row_beg = std::max(dc._min_y, 0);
  cr._col_end = std::min(dc._max_x, cr._buf_w);
  cr._row_end = std::min(dc._max_y, cr._buf_h);
  const std::int64_t stride = cr._buf_stride > 0 ? cr._buf_stride : cr._buf_w;
  cr._buf_idx = std::int64_t(cr._row_beg) * stride + cr._col_beg;
  // Added after a row has been walked from _col_beg to _col_end, this leads to _col_beg of the
  // next row: stride 60 with columns 0 to 50 gives 10.
  cr._row_skip = stride + cr._col_beg - cr._col_end;
  return cr._row_beg < cr._row_end && cr._col_beg < cr._col_end;
}

bool PicDataInterface::clip_rotation(ClipperRotation& cr, float x0, float y0, float angle, const Coord2D& buf_size,
                                     const Rect& src_clip, int buf_stride) {
  cr._src_clip = src_clip;
  cr._x0 = x0;
  cr._y0 = y0;
  cr._cos = std::cos(angle);
  cr._sin = std::sin(angle);
  cr._buf_w = buf_size._x;
  cr._buf_h = buf_size._y;
  cr._buf_stride = buf_stride;
  return clip_rotation(cr);
}

}  // namespace direzi
