#pragma once
// The items of a pop-up menu as the sections' tests look at them: which carry the check mark,
// and the item of a label.

#include <string>
#include <vector>

#include "direzi/MenuItem.h"
#include "direzi/MenuList.h"

namespace guitest {

// The labels of a menu's items that carry the check mark.
inline std::vector<std::string> checked(const direzi::MenuList& menu) {
  std::vector<std::string> out;
  for (int i = 0; i < menu.get_size(); ++i) {
    if (auto* item = dynamic_cast<const direzi::MenuItem*>(&menu.use_node(i)); item != nullptr && item->is_checked()) {
      out.push_back(item->get_label());
    }
  }
  return out;
}

// The first item of that label, null when there is none.
inline direzi::MenuItem* find_item(const direzi::MenuList& menu, const std::string& label) {
  for (int i = 0; i < menu.get_size(); ++i) {
    auto* item = dynamic_cast<direzi::MenuItem*>(&menu.use_node(i));
    if (item != nullptr && item->get_label() == label) return item;
  }
  return nullptr;
}

}  // namespace guitest
