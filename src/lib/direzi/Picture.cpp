/*
 * Places shared pixel data by a hot spot and forwards drawing to it. The box holds the placement
 * relative to the hot spot, so subtracting its top left corner turns a caller's position into
 * picture pixels; the drawing calls do this and then pass the source clipper along. set_data comes
 * first: set_hot and set_src_clipper need the data's size, and set_data resets what they have set.
 */
#include "direzi/Picture.h"

#include "direzi/PicDataInterface.h"
#include "direzi/PicDataOps.h"

#include <algorithm>
#include <cmath>

namespace direzi {

bool Picture::check_point(const Coord2D& pos) const {
  // The box test comes first; the point is then moved into picture pixels and tested against the
  // clipper, whose right and bottom edges are excluded. A point inside the box but in a
  // clipped-off part is therefore a miss.
  if (!BoundingBoxDefaultChecker::check_point(pos)) {
    return false;
  }
  const Coord2D p = pos - get_box().get_top_left();
  return _src_clipper._x1 <= p._x && p._x < _src_clipper._x2 && _src_clipper._y1 <= p._y && p._y < _src_clipper._y2;
}

void Picture::set_data(const PicDataInterface& data) {
  // Only the address is kept, so the data has to outlive this picture and its copies, or be
  // removed first.
  _data_ptr = &data;
  const Coord2D& size = data.get_size();
  set_box(Rect(0, 0, size._x, size._y));
  set_src_clipper(Rect(0, 0, size._x, size._y));
}

void Picture::set_hot(const Coord2D& hot) {
  if (_data_ptr == nullptr) {
    return;
  }
  const Coord2D& size = _data_ptr->get_size();
  // For a 64 x 64 picture, hot spot (10, 5) gives the box (-10, -5, 54, 59); get_hot negates the
  // top left corner to get (10, 5) back.
  set_box(Rect(-hot._x, -hot._y, size._x - hot._x, size._y - hot._y));
}

Coord2D Picture::get_hot() const { return Coord2D(-get_box()._x1, -get_box()._y1); }

void Picture::set_src_clipper(const Rect& clipper) {
  if (_data_ptr == nullptr) {
    return;
  }
  const Coord2D& size = _data_ptr->get_size();
  Rect c(std::max(clipper._x1, 0), std::max(clipper._y1, 0), std::min(clipper._x2, size._x),
         std::min(clipper._y2, size._y));
  // Clamping can turn a rectangle inside out: columns 70 to 80 of a 64 pixel wide picture become
  // 70 to 64. Such a result is replaced by an empty clipper.
  if (c._x2 - c._x1 < 0 || c._y2 - c._y1 < 0) {
    c = Rect(0, 0, 0, 0);
  }
  _src_clipper = c;
}

// Subtracting the negative corner adds the hot spot: with hot spot (10, 5), a rectangle starting
// at (0, 0) starts at picture pixel (10, 5).
Rect Picture::to_pic(const Rect& r) const { return r - get_box().get_top_left(); }

void Picture::blit(const Rect& r, RenderingBufferInterface& rend_buf) const {
  if (_data_ptr != nullptr) {
    _data_ptr->blit(to_pic(r), rend_buf, _src_clipper);
  }
}

Rect Picture::blit_span(const Rect& r, RenderingBufferInterface& rend_buf) const {
  return _data_ptr != nullptr ? pic_ops::blit_span(*_data_ptr, to_pic(r), rend_buf, _src_clipper) : Rect(0, 0, 0, 0);
}

bool Picture::has_fixed_pixels() const { return _data_ptr != nullptr && _data_ptr->has_fixed_pixels(); }

bool Picture::reaches(const Rect& r, const Coord2D& buf_size) const {
  return _data_ptr != nullptr && PicDataInterface::reaches(to_pic(r), _src_clipper, buf_size);
}

void Picture::multiply(const Rect& r, RenderingBufferInterface& rend_buf) const {
  if (_data_ptr != nullptr) {
    _data_ptr->multiply(to_pic(r), rend_buf, _src_clipper);
  }
}

void Picture::add(const Rect& r, RenderingBufferInterface& rend_buf) const {
  if (_data_ptr != nullptr) {
    _data_ptr->add(to_pic(r), rend_buf, _src_clipper);
  }
}

void Picture::blit_alpha(const Rect& r, RenderingBufferInterface& rend_buf, float alpha) const {
  if (_data_ptr != nullptr) {
    // Goes through the sub-pixel routine with whole-number positions; the size comes from the
    // rectangle's width and height.
    _data_ptr->do_blit_subpix_alpha(float(r._x1 - get_box()._x1), float(r._y1 - get_box()._y1),
                                    Coord2D(r.get_w(), r.get_h()), rend_buf, _src_clipper, alpha);
  }
}

void Picture::blit_subpix(float x, float y, const Coord2D& size, RenderingBufferInterface& rend_buf) const {
  if (_data_ptr != nullptr) {
    _data_ptr->blit_subpix(x - float(get_box()._x1), y - float(get_box()._y1), size, rend_buf, _src_clipper);
  }
}

void Picture::multiply_subpix(float x, float y, const Coord2D& size, RenderingBufferInterface& rend_buf) const {
  if (_data_ptr != nullptr) {
    _data_ptr->multiply_subpix(x - float(get_box()._x1), y - float(get_box()._y1), size, rend_buf, _src_clipper);
  }
}

void Picture::add_subpix(float x, float y, const Coord2D& size, RenderingBufferInterface& rend_buf) const {
  if (_data_ptr != nullptr) {
    _data_ptr->add_subpix(x - float(get_box()._x1), y - float(get_box()._y1), size, rend_buf, _src_clipper);
  }
}

void Picture::blit_subpix_alpha(float x, float y, const Coord2D& size, RenderingBufferInterface& rend_buf,
                                float alpha) const {
  if (_data_ptr != nullptr) {
    _data_ptr->do_blit_subpix_alpha(x - float(get_box()._x1), y - float(get_box()._y1), size, rend_buf, _src_clipper,
                                    alpha);
  }
}

// The position rotated by the angle, moved into picture pixels.
void Picture::rotate_pos(float& x, float& y, float angle) const {
  // Both results are computed before x and y are overwritten, since each needs the two inputs.
  // With a quarter turn, (10, 0) becomes (0, 10), and hot spot (10, 5) then moves it to (10, 15).
  const float c = std::cos(angle);
  const float s = std::sin(angle);
  const double xr = double(c) * x - double(s) * y;
  const double yr = double(s) * x + double(c) * y;
  x = float(xr) - float(get_box()._x1);
  y = float(yr) - float(get_box()._y1);
}

void Picture::blit_rotate(float x, float y, const Coord2D& size, float angle, RenderingBufferInterface& rend_buf) const {
  if (_data_ptr == nullptr || !std::isfinite(angle) || !std::isfinite(x) || !std::isfinite(y)) {
    return;
  }
  // This branch has to come before rotate_pos: blit_subpix subtracts the box corner itself, so a
  // position already converted would be shifted twice.
  if (std::fabs(double(angle)) < 1e-9) {
    blit_subpix(x, y, size, rend_buf);
    return;
  }
  rotate_pos(x, y, angle);
  _data_ptr->blit_rotate(x, y, size, angle, rend_buf, _src_clipper);
}

Rect Picture::rotation_span(float x, float y, float angle, const Coord2D& buf_size) const {
  if (_data_ptr == nullptr || !std::isfinite(angle) || !std::isfinite(x) || !std::isfinite(y)) {
    return Rect(0, 0, 0, 0);
  }
  // The same threshold as in blit_rotate and blit_rotate_alpha. If one of them changes alone, the
  // span no longer tells which angles take the rotated path.
  if (std::fabs(double(angle)) < 1e-9) {
    return Rect(0, 0, 0, 0);
  }
  rotate_pos(x, y, angle);
  PicDataInterface::ClipperRotation cr;
  // The span comes from the clipping computation alone, without touching a buffer; its end column
  // and row are excluded.
  if (!PicDataInterface::clip_rotation(cr, x, y, angle, buf_size, _src_clipper)) {
    return Rect(0, 0, 0, 0);
  }
  return Rect(cr._col_beg, cr._row_beg, cr._col_end, cr._row_end);
}

void Picture::blit_rotate_alpha(float x, float y, const Coord2D& size, float angle, RenderingBufferInterface& rend_buf,
                                float alpha) const {
  if (_data_ptr == nullptr || !std::isfinite(angle) || !std::isfinite(x) || !std::isfinite(y)) {
    return;
  }
  // The sub-pixel path gets the unrotated position here too, with the opacity passed on.
  if (std::fabs(double(angle)) < 1e-9) {
    blit_subpix_alpha(x, y, size, rend_buf, alpha);
    return;
  }
  rotate_pos(x, y, angle);
  _data_ptr->blit_rotate_alpha(x, y, size, angle, rend_buf, _src_clipper, alpha);
}

}  // namespace direzi
