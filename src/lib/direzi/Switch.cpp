/*
 * Chooses a position by finding the picture under the click and storing its index as a value from
 * 0 to 1. The mouse is then captured until the release, and _captured_flag keeps further presses
 * out in the meantime.
 */
#include "direzi/Switch.h"

#include "direzi/Messages.h"

namespace direzi {

namespace {

const int PRIORITY_USER = 200;

}  // namespace

Switch::~Switch() { stop_user_action(); }

void Switch::stop_user_action() {
  if (_captured_flag) {
    MouseRelease rel(*this);
    // The flag is cleared only if the release is accepted with status 0; otherwise the control
    // still counts as capturing.
    if (mouse_release(rel) == 0) {
      _captured_flag = false;
    }
  }
}

void Switch::do_activate(bool) { invalidate_all(); }

void Switch::do_highlight(int, HighlightInfo::Level) { invalidate_all(); }

int Switch::mouse_capture_lost(MouseCaptureLost&) {
  _captured_flag = false;
  return 0;
}

int Switch::mouse_click(MouseClick& msg) {
  if (msg.get_state() == MouseMessage::MouseState_RELEASED) {
    stop_user_action();
    return 0;
  }
  if (_captured_flag || !is_enable()) {
    return 0;
  }
  const Coord2D p = msg.get_pos() - get_coord();
  const int n = _frames.get_count();
  if (n <= 0) {
    return 0;
  }
  int found = -1;
  // The search stops at the first match, so where pictures overlap the lowest index wins.
  for (int i = 0; i < n && found < 0; ++i) {
    if (_frames.use_frame(i)._pic.check_point(p)) {
      found = i;
    }
  }
  if (found < 0) {
    return 0;
  }
  // With four positions, a click on index 2 gives 2 / 3, about 0.667. A single position gets 0.0,
  // which avoids dividing by zero.
  set_val_user(n > 1 ? double(found) / double(n - 1) : 0.0, PRIORITY_USER);
  // Set before the request and taken back if it is refused, since a flag left on would block every
  // later press.
  _captured_flag = true;
  MouseCapture cap(*this, MouseCapture::TrackingType_NORMAL);
  if (mouse_capture(cap) != 0) {
    _captured_flag = false;
  }
  return 0;
}

int Switch::redraw(Redraw& msg) {
  const Rect z = msg.get_dest_rect() - get_coord();
  RenderingBufferInterface& buf = msg.get_rend_buf_ref();
  if ((_flags & Flag_GRADUATION) != 0) {
    _graduation_pic.blit(z, buf);
  }
  _frames.draw(get_val(), z, buf, 1.0f, false);
  for_each_shown_highlight(*this, [&](const Picture& pic) { pic.blit(z, buf); });
  if (is_activated() && (_flags & Flag_SELECTION) != 0) {
    _selection_pic.blit(z, buf);
  }
  redraw_top_layer(msg, 0, 0);
  return 0;
}

}  // namespace direzi
