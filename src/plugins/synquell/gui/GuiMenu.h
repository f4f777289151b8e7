#pragma once
// Popping up a menu from a control: any open menu is closed first, then the window is asked to
// show the list at the control's origin.

namespace direzi {
class ControlInterface;
class MenuList;
}  // namespace direzi

void popup_menu(direzi::ControlInterface* ctrl_ptr, direzi::MenuList& menu);
