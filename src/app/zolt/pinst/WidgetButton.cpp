#include "zolt/pinst/WidgetButton.h"

#include "zolt/pinst/Engine.h"

namespace zolt::pinst {

void WidgetButton::dress(const std::string& path) {
  if (!_prim) {
    return;
  }
  dress_picture(_prim->on, path + ".on.png");
  dress_picture(_prim->off, path + ".off.png");
  dress_picture(_prim->over, path + ".over.png");
}

void WidgetButton::set_state(PrimButton::State state) {
  if (_prim) {
    _prim->state.assign(state);
  }
}

void WidgetButton::req_rollover_begin(Event& /*event*/) { set_state(PrimButton::State_OVER); }
void WidgetButton::req_rollover_end(Event& /*event*/) { set_state(PrimButton::State_OFF); }
void WidgetButton::req_gesture_entered(Event& /*event*/) { set_state(PrimButton::State_ON); }
void WidgetButton::req_gesture_exited(Event& /*event*/) { set_state(PrimButton::State_OFF); }
void WidgetButton::req_gesture_signal(Event& /*event*/) { use_engine().signal(*this); }

void WidgetFlipFlop::dress(const std::string& path) {
  if (!_prim) {
    return;
  }
  dress_picture(_prim->on, path + ".on.png");
  dress_picture(_prim->on_over, path + ".on.over.png");
  dress_picture(_prim->off, path + ".off.png");
  dress_picture(_prim->off_over, path + ".off.over.png");
}

void WidgetFlipFlop::show_on(bool on_flag) {
  if (_prim) {
    _prim->on_flag.assign(on_flag);
  }
}

void WidgetFlipFlop::set(bool on_flag) {
  show_on(on_flag);
  _on_flag = on_flag;
}

void WidgetFlipFlop::req_rollover_begin(Event& /*event*/) {
  if (_prim) {
    _prim->rollover.assign(true);
  }
}
void WidgetFlipFlop::req_rollover_end(Event& /*event*/) {
  if (_prim) {
    _prim->rollover.assign(false);
  }
}
void WidgetFlipFlop::req_gesture_entered(Event& /*event*/) { show_on(!_on_flag); }
void WidgetFlipFlop::req_gesture_exited(Event& /*event*/) { show_on(_on_flag); }
void WidgetFlipFlop::req_gesture_signal(Event& /*event*/) {
  _on_flag = !_on_flag;
  show_on(_on_flag);
  use_engine().signal(*this);
}

}  // namespace zolt::pinst
