/*
 * Draws a button whose animation supplies the frame position while a separate state picks the row;
 * presses and timer ticks both feed the animation.
 */
#include "direzi/LedButton.h"

#include "direzi/Messages.h"

namespace direzi {

LedButton::~LedButton() { stop_user_action(); }

void LedButton::set_state(State state) {
  if (state != _state) {
    _state = state;
    invalidate_all();
  }
}

void LedButton::do_activate(bool) { invalidate_all(); }

int LedButton::mouse_click(MouseClick& msg) {
  if (msg.get_state() != MouseMessage::MouseState_RELEASED && is_enable()) {
    _anim.press();
  }
  return 0;
}

int LedButton::notify(Notify& msg) {
  _anim.tick(msg.get_time_stamp());
  return 0;
}

int LedButton::redraw(Redraw& msg) {
  // One position serves either row, so changing the state mid-animation keeps the frame position.
  const double pos = _anim.begin_redraw();
  const Rect z = msg.get_dest_rect() - get_coord();
  RenderingBufferInterface& buf = msg.get_rend_buf_ref();
  if ((_flags & Flag_GRADUATION) != 0) {
    _graduation_pic.blit(z, buf);
  }
  (_state == State_ON ? _on_frames : _off_frames).draw(pos, z, buf, 1.0f);
  // Drawn after the frame so that it lies over it.
  if ((_flags & Flag_SELECTION) != 0) {
    _selection_pic.blit(z, buf);
  }
  redraw_top_layer(msg, 0, 0);
  return 0;
}

}  // namespace direzi
