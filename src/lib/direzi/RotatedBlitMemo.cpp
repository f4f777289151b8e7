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
    const auto room = std::size_t(std::min(diag * diag, buf_px));
    if (room > _room) {
      _room = room;
      _pix_arr.assign(2 * NBR_ENTRIES * _room, AlphaRGB());
      clear();
    }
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
  AlphaRGB* buf_ptr = buf.get_data_ptr();
  const int buf_w = buf.get_stride();
  // The span follows from the call alone (the picture's box and clip, the position, the angle
  // and the buffer's size): an entry of the same call has it, and only a call no entry knows
  // works it out. No entry holds an empty span or one larger than the room.
  int k = -1;
  for (int i = 0; i < NBR_ENTRIES; ++i) {
    const Entry& e = _entry_arr[std::size_t(i)];
    if (e._valid_flag && e._call == call) {
      if (KeptSpan::put_back(buf_ptr, buf_w, e._span, use_block(i, false), use_block(i, true))) {
        return;
      }
      k = i;
      break;
    }
  }
  const Rect span = k >= 0 ? _entry_arr[std::size_t(k)]._span : pic.rotation_span(x, y, angle, buf.get_size());
  if (span._x2 <= span._x1 || span._y2 <= span._y1 || KeptSpan::nbr_px(span) > _room) {
    // The latter never for a span of the clip's rotation; drawn as it is rather than grow
    // during a redraw.
    blit_rotate_opacity(pic, x, y, size, angle, buf, a);
    return;
  }
  if (k < 0) {
    k = _next_entry;
    _next_entry = (_next_entry + 1) % NBR_ENTRIES;
  }
  Entry& e = _entry_arr[std::size_t(k)];
  KeptSpan::keep(buf_ptr, buf_w, span, use_block(k, false), use_block(k, true),
                 [&] { blit_rotate_opacity(pic, x, y, size, angle, buf, a); });
  e._call = call;
  e._span = span;
  e._valid_flag = true;
}

void RotatedBlitMemo::clear() {
  for (Entry& e : _entry_arr) {
    e._valid_flag = false;
  }
}

}  // namespace direzi
