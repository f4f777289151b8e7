#pragma once

#include "direzi/BoundingBoxDefaultChecker.h"
#include "direzi/Coord2D.h"
#include "direzi/Rect.h"

namespace direzi {

class PicDataInterface;
class RenderingBufferInterface;

// A light handle on shared pixel data, placed by its hot spot and clipped to a source rectangle.
// The box is the placement rectangle relative to the hot spot. Rectangles given to the drawing
// operations are in the coordinates whose origin is where the hot spot is placed.
//
// An empty picture (no data) draws nothing, and set_hot and set_src_clipper leave it unchanged.
class Picture : public BoundingBoxDefaultChecker {
public:
  Picture() = default;
  Picture(const Picture&) = default;
  Picture& operator=(const Picture&) = default;
  ~Picture() override = default;

  bool check_point(const Coord2D& pos) const override;

  void set_data(const PicDataInterface& data);
  bool has_data() const { return _data_ptr != nullptr; }
  const PicDataInterface* get_data() const { return _data_ptr; }
  void remove_data() { _data_ptr = nullptr; }

  void set_hot(const Coord2D& hot);
  Coord2D get_hot() const;
  void set_src_clipper(const Rect& clipper);
  const Rect& get_src_clipper() const { return _src_clipper; }

  void blit(const Rect& r, RenderingBufferInterface& rend_buf) const;
  // Whether blit(r, ...) into a buffer of that size draws any pixel: where it does not, a caller
  // with many pictures to try spares the calls.
  bool reaches(const Rect& r, const Coord2D& buf_size) const;
  void multiply(const Rect& r, RenderingBufferInterface& rend_buf) const;
  void add(const Rect& r, RenderingBufferInterface& rend_buf) const;
  void blit_alpha(const Rect& r, RenderingBufferInterface& rend_buf, float alpha) const;
  void blit_subpix(float x, float y, const Coord2D& size, RenderingBufferInterface& rend_buf) const;
  void multiply_subpix(float x, float y, const Coord2D& size, RenderingBufferInterface& rend_buf) const;
  void add_subpix(float x, float y, const Coord2D& size, RenderingBufferInterface& rend_buf) const;
  void blit_subpix_alpha(float x, float y, const Coord2D& size, RenderingBufferInterface& rend_buf, float alpha) const;
  // Rotates the placement about the hot spot (radians). A position or angle that is not finite
  // draws nothing.
  void blit_rotate(float x, float y, const Coord2D& size, float angle, RenderingBufferInterface& rend_buf) const;
  void blit_rotate_alpha(float x, float y, const Coord2D& size, float angle, RenderingBufferInterface& rend_buf,
                         float alpha) const;
  // The buffer pixels (x1 .. x2 - 1, y1 .. y2 - 1) that the rotated blit of blit_rotate and
  // blit_rotate_alpha with these arguments may change, in a buffer of that size; an empty
  // rectangle where they draw nothing, or take the sub-pixel blit (an angle that small).
  Rect rotation_span(float x, float y, float angle, const Coord2D& buf_size) const;
  // The buffer pixels that blit(r, rend_buf) may change; empty where it draws nothing.
  Rect blit_span(const Rect& r, RenderingBufferInterface& rend_buf) const;
  // Whether the picture's pixels stay as they are for its data's life (PicDataInterface).
  bool has_fixed_pixels() const;

private:
  // The placement moved into picture pixels.
  Rect to_pic(const Rect& r) const;
  void rotate_pos(float& x, float& y, float angle) const;

  const PicDataInterface* _data_ptr = nullptr;
  Rect _src_clipper;
};

}  // namespace direzi
