#pragma once
// The text boxes and sub-controls an editor shows in the window's shared groups while it is
// selected.

#include <initializer_list>
#include <utility>

#include "direzi/ControlInterface.h"
#include "direzi/CtrlGroupItem.h"

namespace rezi {

using BoxInGroup = std::pair<direzi::ControlInterface*, direzi::CtrlGroupItem*>;

// Each control with a group goes into it; the group places it and the control redraws.
inline void show_boxes(std::initializer_list<BoxInGroup> boxes) {
  for (const auto& [box, group] : boxes) {
    if (box == nullptr || group == nullptr) continue;
    group->push_back(*box);
    group->refresh_child_coord();
    box->refresh_display();
  }
}

inline void hide_boxes(std::initializer_list<BoxInGroup> boxes) {
  for (const auto& [box, group] : boxes) {
    if (box == nullptr || group == nullptr) continue;
    group->erase(*box);
    group->invalidate_all();
  }
}

}  // namespace rezi
