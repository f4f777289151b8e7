#pragma once

#include "direzi/MenuNodeInterface.h"

#include <vector>

namespace direzi {

// A sub-menu: an ordered list of nodes it does not own.
class MenuList : public MenuNodeInterface {
public:
  MenuList() = default;
  explicit MenuList(const char* label_0) : MenuNodeInterface(label_0) {}

  int push_back(MenuNodeInterface& node);
  int insert(MenuNodeInterface& node, int pos);
  int erase(int pos);
  // Removes every occurrence of the node.
  int erase(const MenuNodeInterface& node);
  void clear() { _node_arr.clear(); }
  int get_size() const { return int(_node_arr.size()); }
  MenuNodeInterface& use_node(int index) const { return *_node_arr[std::size_t(index)]; }
  bool is_checked() const { return _checked_flag; }
  void set_check(bool flag) { _checked_flag = flag; }

private:
  std::vector<MenuNodeInterface*> _node_arr;
  bool _checked_flag = false;
};

// A separator line (empty label) or a heading.
class MenuDelimiter : public MenuNodeInterface {
public:
  MenuDelimiter() = default;
  explicit MenuDelimiter(const char* label_0) : MenuNodeInterface(label_0) {}
};

}  // namespace direzi
