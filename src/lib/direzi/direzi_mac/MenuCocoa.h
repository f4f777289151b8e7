#pragma once

#include "direzi/Coord2D.h"
#include "direzi/Menu.h"
#include "zolt/util/SingletonBase.h"

class NSMenu;
typedef struct objc_class* Class;
typedef struct objc_object* id;

namespace direzi {

class MenuList;
class WindowCocoa;
class WindowInterface;

// The popup menu of the Cocoa window: the portable menu tree as an NSMenu, popped up as a
// contextual menu over the plug-in view. The popup is modal: do_begin returns after the menu is
// gone and the chosen item's listener has run.
class MenuCocoa : public Menu {
public:
  explicit MenuCocoa(WindowInterface& window);
  ~MenuCocoa() override;
  MenuCocoa(const MenuCocoa&) = delete;
  MenuCocoa& operator=(const MenuCocoa&) = delete;

  int do_begin(const MenuRequest& request) override;
  int do_stop() override;

  NSMenu* populate_menu(const MenuList& list) const;
  // Pops the menu up at the revision's place for the position.
  int show_menu(const Coord2D& pos);
  // Pops the menu up as a context menu of the plug-in view, at a point in window coordinates.
  int popup_at(double x, double y);
  // The chosen item's listener, found by the item's id: its act(), or 0.
  int action(int item_id);

private:
  NSMenu* _ns_menu = nullptr;
  WindowCocoa* _cocoa_win_ptr = nullptr;
  id _action_target = nullptr;
};

// The class of the menu's action targets ("TargetAction_" and a GUID).
class DynObjcActionTarget : public zolt::util::SingletonBase<DynObjcActionTarget> {
public:
  static const char PREFIX[];

  DynObjcActionTarget() { generate_class(); }
  ~DynObjcActionTarget() override = default;

  void generate_class();
  Class get_class() const { return _class; }
  // initWithMenu:, autoreleased.
  id create_instance(MenuCocoa* menu_ptr) const;

private:
  Class _class = nullptr;
};

}  // namespace direzi
