/*
 * Edits the node lists of popup menus and looks an item up by its id, walking sub-lists
 * recursively.
 */
#include "direzi/Menu.h"

#include "direzi/MenuItem.h"
#include "direzi/MenuList.h"

#include <algorithm>

namespace direzi {

// Only the address is stored, so the node must outlive its place in the list.
int MenuList::push_back(MenuNodeInterface& node) {
  _node_arr.push_back(&node);
  return get_size();
}

// Valid positions run from 0 to get_size(); the latter appends.
int MenuList::insert(MenuNodeInterface& node, int pos) {
  _node_arr.insert(_node_arr.begin() + pos, &node);
  return get_size();
}

int MenuList::erase(int pos) {
  _node_arr.erase(_node_arr.begin() + pos);
  return get_size();
}

int MenuList::erase(const MenuNodeInterface& node) {
  _node_arr.erase(std::remove(_node_arr.begin(), _node_arr.end(), &node), _node_arr.end());
  return get_size();
}

MenuItem* Menu::find_item(MenuList& list, int id) {
  for (int i = 0; i < list.get_size(); ++i) {
    MenuNodeInterface& node = list.use_node(i);
    // Delimiters match neither cast and are skipped. The recursion ends only if no list contains
    // itself.
    if (auto* sub_ptr = dynamic_cast<MenuList*>(&node)) {
      if (MenuItem* found_ptr = find_item(*sub_ptr, id)) {
        return found_ptr;
      }
    } else if (auto* item_ptr = dynamic_cast<MenuItem*>(&node)) {
      if (item_ptr->get_id() == id) {
        return item_ptr;
      }
    }
  }
  return nullptr;
}

}  // namespace direzi
