#pragma once

#include "direzi/SPTreeNodeInterface.h"

#include <vector>

namespace direzi {

class ControlInterface;

// A leaf of the control tree: an ordered list of controls and of nested control groups, which
// share the item's origin. Mouse messages are offered topmost control first; everything else
// bottom first, sub-groups before the item's own controls.
class CtrlGroupItem : public CtrlGroupNodeInterface {
public:
  void refresh_coord(const Coord2D& pos) override;
  int do_send_message(MessageInterface& msg) override;

  int push_back(ControlInterface& ctrl);
  int erase(int index);
  int erase(const ControlInterface& ctrl);
  int push_back(CtrlGroupItem& group);
  int erase(const CtrlGroupItem& group);
  int find_ctrl(const ControlInterface& ctrl) const;
  int get_nbr_controls() const { return int(_ctrl_arr.size()); }
  ControlInterface& use_ctrl(int index) const { return *_ctrl_arr[std::size_t(index)]; }
  int get_nbr_groups() const { return int(_group_arr.size()); }
  // Redraws every control and sub-group while shown.
  void invalidate();
  // The item's whole area, then invalidate.
  void invalidate_area();
  int do_send_message_top_bottom(MessageInterface& msg);
  int do_send_message_bottom_top(MessageInterface& msg);

private:
  int offer(ControlInterface& ctrl, MessageInterface& msg, const Rect& dest);

  std::vector<CtrlGroupItem*> _group_arr;
  std::vector<ControlInterface*> _ctrl_arr;
  bool _ctrl_stop_flag = false;
  bool _group_stop_flag = false;
};

}  // namespace direzi
