/*
 * Routes messages, positions and redraw requests from a control group to its controls and nested
 * groups. A message going down takes one of two walks, chosen by whether it is a mouse message,
 * and the first non-zero answer ends the walk. The lists hold plain pointers, so the group owns
 * none of its members. A handler may add or remove members while a walk runs: push_back and erase
 * raise a stop flag, which the loop tests before it touches the list again.
 */
#include "direzi/CtrlGroupItem.h"

#include "direzi/ControlInterface.h"
#include "direzi/Invalidate.h"
#include "direzi/MessageCategories.h"
#include "direzi/MessageDown.h"
#include "direzi/ShowObject.h"

#include <algorithm>
#include <cstdint>

namespace direzi {

// Sub-groups get the same position because they share this origin; a control gets it plus its own
// relative position, so with the group at (100, 50) a control at (20, 5) lands on (120, 55).
void CtrlGroupItem::refresh_coord(const Coord2D& pos) {
  SPTreeNodeInterface::refresh_coord(pos);
  for (CtrlGroupItem* g : _group_arr) {
    g->refresh_coord(pos);
  }
  for (ControlInterface* c : _ctrl_arr) {
    c->refresh_coord(pos + c->get_rel_coord());
  }
}

int CtrlGroupItem::do_send_message(MessageInterface& msg) {
  if (!msg.is_down()) {
    return 0;
  }
  if (msg.is_mouse()) {
    return do_send_message_top_bottom(msg);
  }
  return do_send_message_bottom_top(msg);
}

// A point destination is hit-tested; an area reaches the controls whose box overlaps it. In
// line in the loops over the controls: a redraw offers each tile to every control.
[[gnu::always_inline]] inline int CtrlGroupItem::offer(ControlInterface& ctrl, MessageInterface& msg,
                                                       const Rect& d) {
  bool hit = false;
  if (d.is_point()) {
    hit = ctrl.check_point(d.get_top_left());
  } else {
    // 64-bit: a group not laid out yet sits at the most negative coordinate.
    const Rect& box = ctrl.get_box();
    // The box is moved to window coordinates before the comparison. Bounds are half open: a box of
    // x 0 to 10 at group x 100 and relative x 20 covers 120 to 130, so a tile starting at 130
    // misses it.
    const std::int64_t ox = std::int64_t(get_coord()._x) + ctrl.get_rel_coord()._x;
    const std::int64_t oy = std::int64_t(get_coord()._y) + ctrl.get_rel_coord()._y;
    hit = d._x1 < box._x2 + ox && box._x1 + ox < d._x2 && d._y1 < box._y2 + oy && box._y1 + oy < d._y2;
  }
  return hit ? ctrl.send_message(msg) : 0;
}

int CtrlGroupItem::do_send_message_top_bottom(MessageInterface& msg) {
  // The cast relies on the is_down test in do_send_message; a direct caller must pass a message
  // going down.
  const Rect d = static_cast<MessageDown&>(msg).get_dest_rect();
  int ret = 0;
  // The flag is cleared just before the loop, as earlier list changes may have left it set. A stop
  // ends this loop only; the groups are still tried while the answer is 0.
  _ctrl_stop_flag = false;
  for (int i = int(_ctrl_arr.size()) - 1; i >= 0 && ret == 0 && !_ctrl_stop_flag; --i) {
    ret = offer(*_ctrl_arr[std::size_t(i)], msg, d);
  }
  if (ret != 0) {
    return ret;
  }
  _group_stop_flag = false;
  for (int i = int(_group_arr.size()) - 1; i >= 0 && ret == 0 && !_group_stop_flag; --i) {
    ret = _group_arr[std::size_t(i)]->send_message(msg);
  }
  return ret;
}

// Sub-groups come first and the controls after them, each in list order, so that in a redraw later
// items paint over earlier ones.
int CtrlGroupItem::do_send_message_bottom_top(MessageInterface& msg) {
  const Rect d = static_cast<MessageDown&>(msg).get_dest_rect();
  int ret = 0;
  _group_stop_flag = false;
  for (std::size_t i = 0; i < _group_arr.size() && ret == 0 && !_group_stop_flag; ++i) {
    ret = _group_arr[i]->send_message(msg);
  }
  if (ret == 0 && !_ctrl_arr.empty()) {
    _ctrl_stop_flag = false;
    for (std::size_t i = 0; i < _ctrl_arr.size() && ret == 0 && !_ctrl_stop_flag; ++i) {
      ret = offer(*_ctrl_arr[i], msg, d);
    }
  }
  return ret;
}

// The group is set before the show message, since a control may react to it with a message of its
// own that has to travel up through the group. Returns the new number of controls.
int CtrlGroupItem::push_back(ControlInterface& ctrl) {
  ctrl.set_group(*this);
  _ctrl_arr.push_back(&ctrl);
  _ctrl_stop_flag = true;
  ShowObject show(MessageDown::BROADCAST, is_shown());
  ctrl.send_message(show);
  return int(_ctrl_arr.size());
}

// The index must be valid, as it is not checked. The hide message goes out while the control is
// still linked, so that it can, for instance, give back a timer through the group.
int CtrlGroupItem::erase(int index) {
  ControlInterface& ctrl = *_ctrl_arr[std::size_t(index)];
  ShowObject hide(MessageDown::BROADCAST, false);
  ctrl.send_message(hide);
  ctrl.remove_from_group();
  _ctrl_arr.erase(_ctrl_arr.begin() + index);
  _ctrl_stop_flag = true;
  return 0;
}

int CtrlGroupItem::erase(const ControlInterface& ctrl) {
  const int index = find_ctrl(ctrl);
  return index < 0 ? -1 : erase(index);
}

int CtrlGroupItem::push_back(CtrlGroupItem& group) {
  _group_arr.push_back(&group);
  _group_stop_flag = true;
  group.set_father(this);
  ShowObject show(MessageDown::BROADCAST, is_shown());
  group.send_message(show);
  return int(_group_arr.size());
}

int CtrlGroupItem::erase(const CtrlGroupItem& group) {
  const auto it = std::find(_group_arr.begin(), _group_arr.end(), &group);
  if (it == _group_arr.end()) {
    return -1;
  }
  ShowObject hide(MessageDown::BROADCAST, false);
  (*it)->send_message(hide);
  _group_arr.erase(it);
  _group_stop_flag = true;
  refresh_child_coord();
  return 0;
}

// Gives the first match, or -1 when the control is not in the list.
int CtrlGroupItem::find_ctrl(const ControlInterface& ctrl) const {
  const auto it = std::find(_ctrl_arr.begin(), _ctrl_arr.end(), &ctrl);
  return it == _ctrl_arr.end() ? -1 : int(it - _ctrl_arr.begin());
}

void CtrlGroupItem::invalidate() {
  if (!is_shown()) {
    return;
  }
  _ctrl_stop_flag = false;
  for (std::size_t i = 0; i < _ctrl_arr.size() && !_ctrl_stop_flag; ++i) {
    _ctrl_arr[i]->refresh_display();
  }
  _group_stop_flag = false;
  for (std::size_t i = 0; i < _group_arr.size() && !_group_stop_flag; ++i) {
    _group_arr[i]->invalidate();
  }
}

void CtrlGroupItem::invalidate_area() {
  if (!is_shown()) {
    return;
  }
  Invalidate msg(get_area());
  send_message(msg);
  invalidate();
}

}  // namespace direzi
