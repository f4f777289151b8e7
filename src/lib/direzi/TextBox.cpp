/*
 * Draws a framed line of text and runs the exchange of messages that edits it. A click on an
 * editable box leads to begin_editing, which sends a request up to the window; the answer comes
 * back later in text_input_finished, and _editing_flag marks the time between.
 */
#include "direzi/TextBox.h"

#include "direzi/FontInterface.h"
#include "direzi/MouseClick.h"
#include "direzi/Redraw.h"
#include "direzi/TextInput.h"

namespace direzi {

void TextBox::stop_user_action() {
  if (_editing_flag) {
    // Stops without validating, so the old text stays. The flag is not cleared here but when the
    // answer arrives.
    TextInputStop msg(false);
    send_message(msg);
  }
}

int TextBox::redraw(Redraw& msg) {
  const Rect r = msg.get_dest_rect() - get_coord();
  RenderingBufferInterface& rend_buf = msg.get_rend_buf_ref();
  if ((_pic_flags & PicFlag_BKG) != 0) {
    _bkg.blit(r, rend_buf);
  }
  if (_font_ptr != nullptr) {
    _font_ptr->print(r + _text_hot, rend_buf, _frame);
  }
  if ((_pic_flags & PicFlag_MASK) != 0) {
    _mask.blit(r, rend_buf);
  }
  return 0;
}

int TextBox::mouse_click(MouseClick& msg) {
  if (msg.get_state() == MouseMessage::MouseState_RELEASED || _editing_flag || !is_enable()) {
    return 0;
  }
  if (_editable_flag) {
    begin_editing();
  } else {
    send_custom_event(EVENT_CLICK, &msg);
  }
  return 1;
}

int TextBox::begin_editing() {
  stop_user_action();
  // The frame's origin lies at minus the hot point: a box at (100, 50) with hot point (4, 2) opens
  // the editor at (96, 48), matching the offset used in redraw.
  const Coord2D tl = get_coord() - _text_hot;
  const Rect zone(tl, tl + _frame.get_size());
  TextInputRequest msg(*this, _frame.get_text(), zone, _legend);
  const int ret = send_message(msg);
  // Status 0 means the window took the request; any other status leaves the box out of editing.
  if (ret == 0) {
    _editing_flag = true;
  }
  return ret;
}

int TextBox::text_input_finished(TextInputFinished& msg) {
  // An answer that comes when no edit is open is ignored. The text is replaced before the event,
  // so the listener already reads the new one.
  if (_editing_flag && msg.is_validated()) {
    _frame.set_text(msg.get_text().c_str());
    send_custom_event(EVENT_EDITED, nullptr);
    refresh_display();
  }
  _editing_flag = false;
  return 0;
}

void TextBox::set_text(const char* text_0) {
  _frame.set_text(text_0);
  invalidate_all();
}

void TextBox::set_frame_size(const Coord2D& size) {
  _frame.set_size(size);
  invalidate_all();
}

void TextBox::set_justification(TextFrame::Justification j) {
  _frame.set_justification(j);
  invalidate_all();
}

void TextBox::set_font_color(long color) {
  _frame.set_font_color(color);
  invalidate_all();
}

void TextBox::set_font_color(int red, int green, int blue) {
  _frame.set_font_color(red, green, blue);
  invalidate_all();
}

void TextBox::set_background(const Picture& pic) {
  _bkg = pic;
  _pic_flags |= PicFlag_BKG;
}

void TextBox::set_mask(const Picture& pic) {
  _mask = pic;
  _pic_flags |= PicFlag_MASK;
}

}  // namespace direzi
