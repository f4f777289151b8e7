/*
 * Turns mouse input and calls from the program into note events, and paints the keys from the
 * state those events leave behind. Mouse messages end in hit_key(), which finds the key under the
 * point and calls set_note_on() or set_note_off(); calls by note code reach the same two methods
 * with the user flag false. In normal mode _latest_key is the key the mouse holds and
 * _mouse_held_flag tells whether the capture is ours; in toggle mode hit_key() touches neither.
 */
#include "direzi/PianoKeyboard.h"

#include "direzi/Messages.h"
#include "direzi/RenderingBufferInterface.h"

namespace direzi {

float KeyVelocityDefaultMapper::map_velocity(const Coord2D& pos) const {
  if (_custom_ptr != nullptr) {
    return _custom_ptr->map_velocity(pos);
  }
  const int h = _box._y2 - _box._y1;
  if (h == 0) {
    return 1.0f;
  }
  // Runs from 0 at the top of the box over 1 in the middle to 2 at the bottom: 25 pixels down a
  // box 100 high gives 0.5. Points above or below are clamped.
  const float v = 2.0f * float(pos._y - _box._y1) / float(h);
  return v < 0 ? 0.0f : (v > 2 ? 2.0f : v);
}

// During destruction the call resolves to this class's own stop_user_action(), which gives back a
// capture still held.
PianoKeyboard::~PianoKeyboard() { stop_user_action(); }

void PianoKeyboard::set_key_info(int index, int type, int overlay_type, int note_code, int x, int y) {
  KeyInfo& k = key(index);
  k._type = type;
  k._overlay_type = overlay_type;
  k._note_code = note_code;
  k._pos = Coord2D(x, y);
}

// The note code, position, pressed flag and level stay, so a sounding key can change its look
// without a new event.
void PianoKeyboard::change_type(int index, int type, int overlay_type) {
  key(index)._type = type;
  key(index)._overlay_type = overlay_type;
}

void PianoKeyboard::remove_key_pic(int type, int frame) {
  _desc_arr[type]._frames.set_pic(frame, Picture());
  _desc_arr[type]._frames.remove_pic(frame);
}

void PianoKeyboard::set_note_on(int index, float velocity, bool user) {
  KeyInfo& k = key(index);
  // Set before the event goes out, so a listener asking is_pressed() sees the new state. The event
  // lives on the stack and ends with this call: a listener must copy what it wants to keep.
  k._pressed_flag = true;
  NoteEvent ev{k._note_code, user, velocity};
  send_custom_event(Event_NOTE_ON, &ev);
  k._level = 1.0;
  invalidate_all();
}

void PianoKeyboard::set_note_off(int index, bool user) {
  KeyInfo& k = key(index);
  k._pressed_flag = false;
  NoteEvent ev{k._note_code, user, 1.0f};
  send_custom_event(Event_NOTE_OFF, &ev);
  k._level = 0;
  invalidate_all();
}

// With duplicate codes the lowest index wins; -1 means that no key has the code, and the callers
// by code then do nothing.
int PianoKeyboard::find_index_by_code(int code) const {
  for (int i = 0; i < get_nbr_keys(); ++i) {
    if (_key_arr[std::uint64_t(i)]._note_code == code) {
      return i;
    }
  }
  return -1;
}

void PianoKeyboard::set_note_on_code(int code) { set_note_on_off_code(code, true); }

void PianoKeyboard::set_note_off_code(int code) { set_note_on_off_code(code, false); }

void PianoKeyboard::set_note_on_off_code(int code, bool on) {
  const int i = find_index_by_code(code);
  if (i < 0) {
    return;
  }
  if (on) {
    set_note_on(i, 1.0f, false);
  } else {
    set_note_off(i, false);
  }
}

// Needs _latest_key >= 0, as it is used as an index without a check; the callers test it first.
void PianoKeyboard::release_held_key() {
  set_note_off(_latest_key, true);
  _latest_key = -1;
  invalidate_all();
}

bool PianoKeyboard::release_latest_pressed_key() {
  if (_latest_key < 0) {
    return false;
  }
  release_held_key();
  return true;
}

bool PianoKeyboard::release_all_keys(bool user) {
  bool any = false;
  for (int i = 0; i < get_nbr_keys(); ++i) {
    if (key(i)._pressed_flag) {
      set_note_off(i, user);
      any = true;
    }
  }
  invalidate_all();
  return any;
}

void PianoKeyboard::set_all_notes_off() { release_all_keys(false); }

// Keys are tried from index 0 up and the first hit ends the search, so where keys overlap the
// lower index plays. A point on no key changes nothing: a drag that leaves the keys keeps the last
// one held.
void PianoKeyboard::hit_key(const Coord2D& pos) {
  for (int i = 0; i < get_nbr_keys(); ++i) {
    const KeyInfo& k = key(i);
    const Coord2D p = pos - get_coord() - k._pos;
    const ButtonDesc& desc = _desc_arr[k._type];
    if (!desc._hit_box.check_point(p)) {
      continue;
    }
    const float velocity = desc._mapper.map_velocity(p);
    if (_toggle_flag) {
      if (k._pressed_flag) {
        set_note_off(i, true);
      } else {
        set_note_on(i, velocity, true);
      }
    } else {
      // Gliding to another key ends the old note before the new one starts; staying on the same
      // key sends nothing more.
      if (_latest_key >= 0 && _latest_key != i) {
        release_held_key();
      }
      if (!key(i)._pressed_flag) {
        set_note_on(i, velocity, true);
      }
      _latest_key = i;
    }
    return;
  }
}

void PianoKeyboard::draw_key(const Rect& zone, RenderingBufferInterface& buf, double level, int type,
                             float alpha) const {
  if (const PicFrame* f = _desc_arr[type]._frames.find(level)) {
    // Near-full intensity takes the plain blit, so an overlay at 0.99 or more is not blended by
    // alpha.
    if (alpha >= 0.99f) {
      // A redraw goes by tiles: most keys lie outside each.
      if (f->_pic.reaches(zone, buf.get_size())) {
        f->_pic.blit(zone, buf);
      }
    } else {
      f->_pic.blit_alpha(zone, buf, alpha);
    }
  }
}

int PianoKeyboard::redraw(Redraw& msg) {
  const Rect z = msg.get_dest_rect() - get_coord();
  RenderingBufferInterface& buf = msg.get_rend_buf_ref();
  // Painted from the last key to the first, so lower indices end on top, matching the order in
  // which hit_key() searches. The mask goes over them all.
  for (int i = get_nbr_keys() - 1; i >= 0; --i) {
    const KeyInfo& k = _key_arr[std::uint64_t(i)];
    const Rect zone = z - k._pos;
    draw_key(zone, buf, k._level, k._type, 1.0f);
    if (k._overlay_type >= 0) {
      draw_key(zone, buf, k._level, k._overlay_type, k._overlay_intensity);
    }
  }
  if (_mask_pic.has_data()) {
    _mask_pic.blit(z, buf);
  }
  return 0;
}

int PianoKeyboard::mouse_click(MouseClick& msg) {
  if (!_toggle_flag && _latest_key >= 0) {
    release_held_key();
  }
  // This gives back the capture but does not end the note, which is why the held key is released
  // above.
  stop_user_action();
  if (msg.get_state() == MouseMessage::MouseState_RELEASED) {
    return 0;
  }
  if (!_toggle_flag) {
    MouseCapture cap(*this, MouseCapture::TrackingType_NORMAL);
    mouse_capture(cap);
    _mouse_held_flag = true;
  }
  hit_key(msg.get_pos());
  return 0;
}

int PianoKeyboard::mouse_move(MouseMove& msg) {
  if (_mouse_held_flag && !_toggle_flag) {
    hit_key(msg.get_pos());
  }
  return 0;
}

void PianoKeyboard::stop_user_action() {
  if (_mouse_held_flag) {
    // Cleared before the release, so a nested call finds nothing left to give back.
    _mouse_held_flag = false;
    MouseRelease rel(*this);
    mouse_release(rel);
  }
}

int PianoKeyboard::mouse_capture_lost(MouseCaptureLost&) {
  _mouse_held_flag = false;
  if (!_toggle_flag && _latest_key >= 0) {
    release_held_key();
  }
  return 0;
}

void PianoKeyboard::do_activate(bool) { invalidate_all(); }

}  // namespace direzi
