// The operations that the revisions of ControlInterface share.
#include "direzi/ControlInterface.h"

#include "direzi/CtrlGroupItem.h"
#include "direzi/EventListenerInterface.h"
#include "direzi/Messages.h"
#include "direzi/OutlineRect.h"
#include "direzi/RenderingBufferInterface.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace direzi {

ControlInterface::ControlInterface(const Coord2D& rel_pos, EventListenerInterface* listener_ptr, double val,
                                   const Coord2D& size)
    : BoundingBoxDefaultChecker(Rect(0, 0, size._x, size._y)), _val(val), _rel_pos(rel_pos) {
  // This runs set_ci while the derived parts of the control are not yet built, so a virtual call
  // made from there reaches no override of a derived class.
  set_listener(listener_ptr);
}

// The box starts at the control's own origin, so the point is moved there first: with the control
// at (100, 50), the point (110, 60) is tested as (10, 10).
bool ControlInterface::check_point(const Coord2D& pos) const {
  return BoundingBoxDefaultChecker::check_point(pos - _abs_pos);
}

void ControlInterface::refresh_display() { invalidate_all(); }

// A control outside any group answers -1, and the message goes no further.
int ControlInterface::forward_to_group(MessageInterface& msg) {
  if (_group_ptr == nullptr) {
    return -1;
  }
  return _group_ptr->send_message(msg);
}

// These handlers serve messages that travel up: unless a derived control overrides them, each
// passes its message to the group unchanged.
int ControlInterface::invalidate(Invalidate& msg) { return forward_to_group(msg); }
int ControlInterface::mouse_capture(MouseCapture& msg) { return forward_to_group(msg); }
int ControlInterface::mouse_release(MouseRelease& msg) { return forward_to_group(msg); }
int ControlInterface::set_timer(SetTimer& msg) { return forward_to_group(msg); }
int ControlInterface::clear_timer(ClearTimer& msg) { return forward_to_group(msg); }
int ControlInterface::mouse_direct_capture(MouseDirectCapture& msg) { return forward_to_group(msg); }
int ControlInterface::mouse_direct_release(MouseDirectRelease& msg) { return forward_to_group(msg); }

template <class F>
void ControlInterface::for_each_listener(F fnc) {
  // The flag makes the methods that change the list throw during the loop, since a change to the
  // vector would invalidate its iterators. Scopes nest here: send_message already holds one when
  // it calls this.
  const BusyScope busy(_busy_flag);
  for (EventListenerInterface* l : _listener_arr) {
    fnc(*l);
  }
}

int ControlInterface::invalidate_all() {
  // A hidden control has nothing on screen to repaint, so no message is sent and no listener sees
  // one.
  if (!_shown_flag) {
    return 0;
  }
  Invalidate msg(get_box() + _abs_pos);
  return send_message(msg);
}

// The busy scope covers the handler as well as both spy loops, so a handler cannot change the
// listener list either. If the handler throws, the post calls are skipped.
int ControlInterface::send_message(MessageInterface& msg) {
  const BusyScope busy(_busy_flag);
  for_each_listener([&msg](EventListenerInterface& l) { l.spy_message_pre(msg); });
  const int ret = dispatch(msg);
  for_each_listener([&msg](EventListenerInterface& l) { l.spy_message_post(msg); });
  return ret;
}

// Recognises the message by the type its class answers.
int ControlInterface::dispatch(MessageInterface& msg) {
  // The casts below are unchecked: a class whose get_type answered another class's value would be
  // read as the wrong type.
  switch (msg.get_type()) {
    case MsgType::INVALIDATE:
      return invalidate(static_cast<Invalidate&>(msg));
    case MsgType::REDRAW:
      // The three redraw messages are dropped with 0 while the control is hidden; the other
      // handlers are called whether it is shown or not.
      return _shown_flag ? redraw(static_cast<Redraw&>(msg)) : 0;
    case MsgType::REDRAW_BEGIN:
      return _shown_flag ? redraw_begin(static_cast<RedrawBegin&>(msg)) : 0;
    case MsgType::REDRAW_END:
      return _shown_flag ? redraw_end(static_cast<RedrawEnd&>(msg)) : 0;
    case MsgType::MOUSE_CAPTURE:
      return mouse_capture(static_cast<MouseCapture&>(msg));
    case MsgType::MOUSE_RELEASE:
      return mouse_release(static_cast<MouseRelease&>(msg));
    case MsgType::MOUSE_CAPTURE_LOST:
      return mouse_capture_lost(static_cast<MouseCaptureLost&>(msg));
    case MsgType::MOUSE_MOVE:
      return mouse_move(static_cast<MouseMove&>(msg));
    case MsgType::MOUSE_CLICK: {
      auto& click = static_cast<MouseClick&>(msg);
      // Activation comes before the click handler, so the handler finds the control already
      // active. A disabled control is not activated but still gets mouse_click, so a handler that
      // cares must look at the enabled state itself.
      if (click.get_state() != MouseMessage::MouseState_RELEASED && _enabled_flag) {
        activate();
      }
      return mouse_click(click);
    }
    case MsgType::SET_TIMER:
      return set_timer(static_cast<SetTimer&>(msg));
    case MsgType::CLEAR_TIMER:
      return clear_timer(static_cast<ClearTimer&>(msg));
    case MsgType::NOTIFY:
      return notify(static_cast<Notify&>(msg));
    case MsgType::KEY_PRESSED:
      return key_pressed(static_cast<KeyPressed&>(msg));
    case MsgType::TEXT_INPUT_FINISHED:
      return text_input_finished(static_cast<TextInputFinished&>(msg));
    case MsgType::SHOW_OBJECT: {
      auto& show = static_cast<ShowObject&>(msg);
      // The flag changes before the handler runs, so show_object sees the new state. On hiding, a
      // call to invalidate_all from there on sends nothing.
      _shown_flag = show.is_shown();
      const int ret = show_object(show);
      if (!_shown_flag) {
        // A drag or other action under way must not go on in a control that can no longer be seen.
        stop_user_action();
      }
      return ret;
    }
    case MsgType::DISCONNECTING:
      return disconnecting(static_cast<Disconnecting&>(msg));
    case MsgType::MOUSE_DIRECT_CAPTURE:
      return mouse_direct_capture(static_cast<MouseDirectCapture&>(msg));
    case MsgType::MOUSE_DIRECT_RELEASE:
      return mouse_direct_release(static_cast<MouseDirectRelease&>(msg));
    case MsgType::MOUSE_DIRECT_MOVE:
      return mouse_direct_move(static_cast<MouseDirectMove&>(msg));
    case MsgType::MOUSE_WHEEL_MOVE:
      return mouse_wheel_move(static_cast<MouseWheelMove&>(msg));
    // A message that is not travelling up ends here with -1, the same answer as for a control
    // without a group.
    default:
      // The other messages travelling up go on to the window.
      return msg.is_up() ? forward_to_group(msg) : -1;
  }
}

// The listeners may refuse the change; then each one's first pass, then change_num_val, each
// receiving the previous one's result.
template <class F>
bool ControlInterface::change_val(double val, int priority, F first_pass) {
  const BusyScope busy(_busy_flag);
  // The questions are all asked before any value is passed round, so a refusal by the last
  // listener leaves the value and the other listeners as they were.
  for (EventListenerInterface* l : _listener_arr) {
    if (!l->can_num_val_be_changed(priority)) {
      return false;
    }
  }
  for (EventListenerInterface* l : _listener_arr) {
    val = first_pass(*l, val);
  }
  for (EventListenerInterface* l : _listener_arr) {
    val = l->change_num_val(val, priority);
  }
  // The last listener's result is stored as it stands, with no clamping here; without listeners it
  // is the caller's value. If the first pass turns 0.73 into 0.75, change_num_val starts from
  // 0.75. Until this line _val still holds the old value.
  _val = val;
  return true;
}

bool ControlInterface::set_val_user(double val, int priority) {
  const bool ok = change_val(val, priority, [priority](EventListenerInterface& l, double v) {
    return l.change_num_val_user(v, priority);
  });
  // A user change repaints only with automatic update on, whereas set_val_auto repaints after each
  // accepted change. The scope inside change_val has ended by now, so a new one protects the list
  // during the refresh.
  if (ok && _auto_update_flag) {
    const BusyScope busy(_busy_flag);
    refresh_display();
  }
  return ok;
}

bool ControlInterface::set_val_auto(double val, int priority) {
  const bool ok = change_val(val, priority, [priority](EventListenerInterface& l, double v) {
    return l.change_num_val_auto(v, priority);
  });
  if (ok) {
    const BusyScope busy(_busy_flag);
    refresh_display();
  }
  return ok;
}

bool ControlInterface::reserve_val(int priority) {
  const BusyScope busy(_busy_flag);
  // As in change_val, the refusals are collected first, so that no listener has reserved the value
  // when another one says no.
  for (EventListenerInterface* l : _listener_arr) {
    if (!l->can_num_val_be_changed(priority)) {
      return false;
    }
  }
  bool ret = true;
  for (EventListenerInterface* l : _listener_arr) {
    ret = l->reserve_num_val(priority);
  }
  return ret;
}

void ControlInterface::release_val(int priority) {
  for_each_listener([priority](EventListenerInterface& l) { l.release_num_val(priority); });
}

// Each method that changes the list calls this before touching it, so a refused call leaves the
// list whole. The name ends up in the text, as in "direzi::ControlInterface::set_listener() :
// Recursive call."
void ControlInterface::check_not_busy(const char* fnc_name_0) const {
  if (_busy_flag) {
    throw std::runtime_error(std::string("direzi::ControlInterface::") + fnc_name_0 + "() : Recursive call.");
  }
}

void ControlInterface::set_listener(EventListenerInterface* listener_ptr) {
  check_not_busy("set_listener");
  // The old list goes even when the new pointer is null, which is how a caller removes all
  // listeners at once.
  _listener_arr.clear();
  if (listener_ptr != nullptr) {
    _listener_arr.push_back(listener_ptr);
    listener_ptr->set_ci(*this);
  }
}

void ControlInterface::push_back_listener(EventListenerInterface* listener_ptr) {
  check_not_busy("push_back_listener");
  if (listener_ptr != nullptr) {
    // Nothing looks for duplicates here: a listener added twice is called twice for each event.
    _listener_arr.push_back(listener_ptr);
    listener_ptr->set_ci(*this);
  }
}

// A listener already in the list moves to the end, so its change_num_val then has the last word on
// a new value. A null pointer changes nothing, because null is never stored.
void ControlInterface::push_back_listener_unique(EventListenerInterface* listener_ptr) {
  remove_listener(listener_ptr);
  push_back_listener(listener_ptr);
}

void ControlInterface::remove_listener(EventListenerInterface* listener_ptr) {
  check_not_busy("remove_listener");
  // std::remove only shifts the kept pointers forward; erase then cuts the tail. All copies of the
  // listener go, and one that is not listed is no error.
  _listener_arr.erase(std::remove(_listener_arr.begin(), _listener_arr.end(), listener_ptr), _listener_arr.end());
}

EventListenerInterface* ControlInterface::get_listener() const {
  return _listener_arr.empty() ? nullptr : _listener_arr.front();
}

// An index outside the list reads nothing.
EventListenerInterface* ControlInterface::get_listener(int index) const {
  return index >= 0 && index < int(_listener_arr.size()) ? _listener_arr[std::size_t(index)] : nullptr;
}

// The flag is set before the listeners and the hook run, so both see the new state. Nothing tests
// for an active control, so each further press notifies them again.
void ControlInterface::activate() {
  _activated_flag = true;
  for_each_listener([](EventListenerInterface& l) { l.activate(); });
  do_activate(true);
}

void ControlInterface::deactivate() {
  _activated_flag = false;
  for_each_listener([](EventListenerInterface& l) { l.deactivate(); });
  do_activate(false);
}

void ControlInterface::enable() {
  // Unlike in activate, the hook runs before the flag changes and can still read the former state.
  do_enable(true);
  _enabled_flag = true;
}

void ControlInterface::disable() {
  do_enable(false);
  // The action is stopped while _enabled_flag is still true, so code reached from here sees an
  // enabled control.
  stop_user_action();
  _enabled_flag = false;
}

void ControlInterface::send_custom_event(long id, void* data_ptr) {
  for_each_listener([id, data_ptr](EventListenerInterface& l) { l.send_custom_event(id, data_ptr); });
}

void ControlInterface::set_rel_coord(const Coord2D& pos) {
  _rel_pos = pos;
  // With the group at (10, 20), a position of (5, 5) gives (15, 25). Without a group, or while
  // hidden, only the relative position changes. No repaint is requested here, so that is left to
  // the caller.
  if (_group_ptr != nullptr && _shown_flag) {
    _abs_pos = _group_ptr->get_coord() + pos;
  }
}

// A negative count is taken as 0. Pictures that survive the resize are marked empty too, so each
// one must be set again before it is drawn.
void ControlInterface::set_top_layer_nbr_pic(int nbr) {
  _top_layer_arr.resize(std::size_t(std::max(nbr, 0)));
  for (TopLayerPicture& tlp : _top_layer_arr) {
    tlp._empty_flag = true;
  }
}

// An index outside the list changes nothing.
void ControlInterface::set_top_layer_pic(int index, const Picture& pic) {
  if (index < 0 || index >= int(_top_layer_arr.size())) {
    return;
  }
  TopLayerPicture& tlp = _top_layer_arr[std::size_t(index)];
  tlp._pic = pic;
  tlp._empty_flag = false;
}

void ControlInterface::set_cur_top_layer_pic(int index) {
  // The index is not checked here because redraw_top_layer draws nothing for one outside the list;
  // -1 therefore shows no picture.
  _cur_top_layer = index;
  invalidate_all();
}

int ControlInterface::redraw_top_layer(Redraw& msg, int x, int y) {
  if (!_top_layer_flag || _cur_top_layer < 0 || _cur_top_layer >= int(_top_layer_arr.size())) {
    return 0;
  }
  const TopLayerPicture& tlp = _top_layer_arr[std::size_t(_cur_top_layer)];
  if (tlp._empty_flag) {
    return 0;
  }
  const Rect& d = msg.get_dest_rect();
  // The position is that of the redrawn area relative to the control: with the control at (100,
  // 50), an area starting at (110, 60) gives (10, 10) before the offsets are added.
  tlp._pic.blit_subpix(float((d._x1 - _abs_pos._x) + _top_layer_ofs_x + x),
                       float((d._y1 - _abs_pos._y) + _top_layer_ofs_y + y), Coord2D(d.get_w(), d.get_h()),
                       msg.get_rend_buf_ref());
  return 0;
}

void ControlInterface::draw_bounding_rect(Redraw& msg) {
  // Flipping the phase on each call gives successive redraws different outline colours, which
  // makes each repaint visible.
  _outline_phase_flag = !_outline_phase_flag;
  OutlineRect outline;
  outline.set_color(_outline_phase_flag ? AlphaRGB(0, 0, 255, 255) : AlphaRGB(0, 255, 0, 255));
  // The box goes from control to absolute coordinates and then to those of the buffer: a 20 x 20
  // box at (100, 50), drawn for an area starting at (90, 40), becomes (10, 10, 30, 30).
  outline.draw(msg.get_rend_buf_ref(), get_box() + _abs_pos - msg.get_dest_rect().get_top_left());
}

}  // namespace direzi
