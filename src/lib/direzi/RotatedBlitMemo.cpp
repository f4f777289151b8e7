#include "direzi/RotatedBlitMemo.h"

#include "direzi/KeptSpan.h"
#include "direzi/Picture.h"
#include "direzi/RenderingBufferInterface.h"
#include "direzi/WidgetDraw.h"

#include <algorithm>
#include <cmath>

namespace direzi {

void RotatedBlitMemo::draw(const Picture& pic, float x, float y, const Coord2D& size, float angle,
                           RenderingBufferInterface& buf, float a) {
  if (!pic.has_data()) {
    blit_rotate_opacity(pic, x, y, size, angle, buf, a);
    return;
  }
  // The block is made at the first draw, upright or hidden as it may be, with room for the span
  // at any angle (the clip's diagonal and a margin, squared, within the buffer), so that a knob
  // leaving its centre or fading in makes none during a redraw; what the entries knew is gone
  // with an old block. The sizes the room was last worked out for need no other look.
  const Rect& c = pic.get_src_clipper();
  const Coord2D clip_size(c.get_w(), c.get_h());
  if (clip_size != _room_clip_size || buf.get_size() != _room_buf_size) {
    _room_clip_size = clip_size;
    _room_buf_size = buf.get_size();
    const double diag = std::ceil(std::hypot(double(clip_size._x), double(clip_size._y))) + 4;
    const double buf_px = double(_room_buf_size._x) * double(_room_buf_size._y);
    _kept.reserve(std::size_t(std::min(diag * diag, buf_px)));
  }
  // Only the rotated blit is kept: nothing drawn, or the sub-pixel blit, goes straight through.
  if (!(a >= OPACITY_MIN) || angle == 0) {
    blit_rotate_opacity(pic, x, y, size, angle, buf, a);
    return;
  }
  Call call;
  call._data_ptr = pic.get_data();
  call._pic_box = pic.get_box();
  call._src_clip = pic.get_src_clipper();
  call._x = KeptSpan::bits(x);
  call._y = KeptSpan::bits(y);
  call._angle = KeptSpan::bits(angle);
  call._a = KeptSpan::bits(a);
  call._size = size;
  call._buf_size = buf.get_size();
  // No entry holds an empty span or one larger than the room; the latter never for a span of
  // the clip's rotation.
  _kept.draw(
      call, buf.get_data_ptr(), buf.get_stride(), [&] { return pic.rotation_span(x, y, angle, buf.get_size()); },
      [&] { blit_rotate_opacity(pic, x, y, size, angle, buf, a); });
}

void RotatedBlitMemo::clear() { _kept.clear(); }

}  // namespace direzi
