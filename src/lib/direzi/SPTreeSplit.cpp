/*
 * Places children one after another along an axis and passes down messages to those the
 * destination reaches. Child positions are not stored here but summed from the sizes, both to lay
 * out and to find a child by coordinate. insert() and erase() share _stop_flag with the dispatch
 * loop, which ends when a child's handler has changed the list under it, as its indices no longer
 * fit.
 */
#include "direzi/SPTreeSplit.h"

#include "direzi/MessageDown.h"
#include "direzi/ShowObject.h"

#include <cstdint>

namespace direzi {

void SPTreeSplit::refresh_coord(const Coord2D& pos) {
  SPTreeNodeInterface::refresh_coord(pos);
  Coord2D q = pos;
  for (const SPTreeSubdiv& sd : _subdiv_arr) {
    sd._node_ptr->refresh_coord(q);
    if (is_vertical()) {
      q._y += sd._size;
    } else {
      q._x += sd._size;
    }
  }
  // Along the axis the area ends after the last child; across it the old far edge stays, as the
  // sizes say nothing about it.
  const Rect& old = get_area();
  set_area(is_vertical() ? Rect(pos._x, pos._y, old._x2, q._y) : Rect(pos._x, pos._y, q._x, old._y2));
}

int SPTreeSplit::get_subdiv_index_by_coord(const Coord2D& pos) const {
  const int n = int(_subdiv_arr.size());
  // Summed in 64 bits, so that a large position plus the sizes does not overflow an int. With
  // sizes 20 and 30 from 100 the edges are 120 and 150: 119 gives child 0, 120 gives child 1.
  std::int64_t edge = is_vertical() ? get_coord()._y : get_coord()._x;
  const std::int64_t c = is_vertical() ? pos._y : pos._x;
  for (int i = 0; i < n; ++i) {
    edge += _subdiv_arr[std::size_t(i)]._size;
    if (c < edge) {
      return i;
    }
  }
  return n - 1;
}

int SPTreeSplit::get_total_offset_to(int index) const {
  int total = 0;
  for (int i = 0; i < index && i < int(_subdiv_arr.size()); ++i) {
    total += _subdiv_arr[std::size_t(i)]._size;
  }
  return total;
}

int SPTreeSplit::do_send_message(MessageInterface& msg) {
  auto* down_ptr = msg.is_down() ? static_cast<MessageDown*>(&msg) : nullptr;
  if (down_ptr == nullptr || _subdiv_arr.empty()) {
    return 0;
  }
  const Rect& d = down_ptr->get_dest_rect();
  const int i1 = get_subdiv_index_by_coord(d.get_top_left());
  const int i2 = get_subdiv_index_by_coord(d.get_bottom_right());
  _stop_flag = false;
  for (int i = i1; i <= i2 && i < int(_subdiv_arr.size()); ++i) {
    _subdiv_arr[std::size_t(i)]._node_ptr->send_message(msg);
    if (_stop_flag) {
      break;
    }
  }
  return 0;
}

int SPTreeSplit::push_back(SPTreeNodeInterface& node, int size) {
  return insert(node, size, int(_subdiv_arr.size()));
}

int SPTreeSplit::insert(SPTreeNodeInterface& node, int size, int index) {
  // Set first, so that up messages sent while the node is laid out or shown find their way. The
  // index must lie between 0 and the current count.
  node.set_father(this);
  SPTreeSubdiv sd;
  sd._node_ptr = &node;
  sd._size = size;
  _subdiv_arr.insert(_subdiv_arr.begin() + index, sd);
  refresh_child_coord();
  ShowObject show(MessageDown::BROADCAST, is_shown());
  node.send_message(show);
  _stop_flag = true;
  return int(_subdiv_arr.size());
}

int SPTreeSplit::erase(int index) {
  // Sent while the child is still in the list, before its neighbours close the gap.
  ShowObject hide(MessageDown::BROADCAST, false);
  _subdiv_arr[std::size_t(index)]._node_ptr->send_message(hide);
  _subdiv_arr.erase(_subdiv_arr.begin() + index);
  refresh_child_coord();
  _stop_flag = true;
  return 0;
}

int SPTreeSplit::change(SPTreeNodeInterface& node, int size, int index) {
  SPTreeSubdiv& sd = _subdiv_arr[std::size_t(index)];
  ShowObject hide(MessageDown::BROADCAST, false);
  sd._node_ptr->send_message(hide);
  // Cleared before the new father is set, so that passing the node already in place leaves it
  // attached.
  sd._node_ptr->set_father(nullptr);
  node.set_father(this);
  sd._node_ptr = &node;
  sd._size = size;
  refresh_child_coord();
  ShowObject show(MessageDown::BROADCAST, is_shown());
  node.send_message(show);
  return 0;
}

}  // namespace direzi
