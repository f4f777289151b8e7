#pragma once

#include "direzi/SPTreeNodeInterface.h"

#include <vector>

namespace direzi {

// Stacks its children along one axis, each with a fixed size in pixels.
class SPTreeSplit : public virtual SPTreeNodeInterface {
public:
  // 0: top to bottom (sizes are heights); any other value: left to right (sizes are widths).
  typedef int Type;
  enum : int { Type_VERTICAL = 0, Type_HORIZONTAL = 1 };

  class SPTreeSubdiv {
  public:
    SPTreeNodeInterface* _node_ptr = nullptr;
    int _size = 0;
  };

  SPTreeSplit() = default;
  explicit SPTreeSplit(Type type) : _type(type) {}

  void refresh_coord(const Coord2D& pos) override;
  int do_send_message(MessageInterface& msg) override;

  Type get_type() const { return _type; }
  void set_type(Type type) { _type = type; }
  int push_back(SPTreeNodeInterface& node, int size);
  int insert(SPTreeNodeInterface& node, int size, int index);
  int erase(int index);
  int change(SPTreeNodeInterface& node, int size, int index);
  int get_nbr_subdivs() const { return int(_subdiv_arr.size()); }
  int get_total_offset_to(int index) const;
  // The child under the point along the axis: points before the first child give 0, points
  // after the last one the last child (-1 without children).
  int get_subdiv_index_by_coord(const Coord2D& pos) const;

private:
  bool is_vertical() const { return _type == Type_VERTICAL; }

  Type _type = -1;
  std::vector<SPTreeSubdiv> _subdiv_arr;
  bool _stop_flag = false;
};

}  // namespace direzi
