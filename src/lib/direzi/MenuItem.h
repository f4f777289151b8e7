/*
 * Models a menu choice and the listener that answers it, each holding a plain pointer to the
 * other. An item draws its id when built, and Menu::find_item later turns that id back into the
 * item. set_listener ties both ends; do_act can then reach the item through use_item. Neither side
 * owns the other, so both must stay alive while linked.
 */
#pragma once

#include "direzi/MenuNodeInterface.h"

namespace direzi {

class MenuListenerInterface;

// A choice of a popup menu. Every item, copies included, takes a new id from the bundle-wide
// counter (1, 2, 3... in construction order); assignment keeps the target's id.
class MenuItem : public MenuNodeInterface {
public:
  class MenuIdGenerator {
  public:
    static MenuIdGenerator& get_instance() { return _instance; }
    int get_id() { return ++_counter; }

  private:
    static MenuIdGenerator _instance;
    int _counter = 0;
  };

  MenuItem() : _id(MenuIdGenerator::get_instance().get_id()) {}
  MenuItem(const char* label_0, bool disable_flag, bool checkable_flag, bool check_flag)
      : MenuNodeInterface(label_0), _id(MenuIdGenerator::get_instance().get_id()), _disabled_flag(disable_flag),
        _checkable_flag(checkable_flag), _checked_flag(check_flag) {}
  // The copy shares the listener but does not call set_item, so the listener's use_item still
  // gives the item it was last set on.
  MenuItem(const MenuItem& other)
      : MenuNodeInterface(other), _id(MenuIdGenerator::get_instance().get_id()), _listener_ptr(other._listener_ptr),
        _disabled_flag(other._disabled_flag), _checkable_flag(other._checkable_flag),
        _checked_flag(other._checked_flag) {}
  MenuItem& operator=(const MenuItem& other) {
    MenuNodeInterface::operator=(other);
    _listener_ptr = other._listener_ptr;
    _disabled_flag = other._disabled_flag;
    _checkable_flag = other._checkable_flag;
    _checked_flag = other._checked_flag;
    return *this;
  }

  int get_id() const { return _id; }
  bool is_disable() const { return _disabled_flag; }
  void disable(bool flag) { _disabled_flag = flag; }
  bool is_checkable() const { return _checkable_flag; }
  void set_checkable(bool flag) { _checkable_flag = flag; }
  bool is_checked() const { return _checked_flag; }
  // Stored without looking at _checkable_flag; the two flags are independent.
  void set_check(bool flag) { _checked_flag = flag; }
  // Stores the listener and tells it its item.
  void set_listener(MenuListenerInterface& listener);
  MenuListenerInterface* use_listener() const { return _listener_ptr; }

private:
  int _id;
  MenuListenerInterface* _listener_ptr = nullptr;
  bool _disabled_flag = false;
  bool _checkable_flag = true;
  bool _checked_flag = false;
};

// Defined out here because the class is incomplete inside its own body. The counter starts from a
// constant, so items built during static initialisation already count correctly.
inline MenuItem::MenuIdGenerator MenuItem::MenuIdGenerator::_instance;

// Told when the user picks its item.
class MenuListenerInterface {
public:
  MenuListenerInterface() = default;
  MenuListenerInterface(const MenuListenerInterface&) = default;
  MenuListenerInterface& operator=(const MenuListenerInterface&) = default;
  virtual ~MenuListenerInterface() = default;

  int act() { return do_act(); }
  void set_item(MenuItem& item) { _item_ptr = &item; }
  MenuItem* use_item() const { return _item_ptr; }

  virtual int do_act() = 0;

private:
  MenuItem* _item_ptr = nullptr;
};

// Placed after MenuListenerInterface, whose full definition set_item needs. A listener remembers
// one item: set on A and then on B, it is used by both, but its use_item gives B.
inline void MenuItem::set_listener(MenuListenerInterface& listener) {
  _listener_ptr = &listener;
  listener.set_item(*this);
}

}  // namespace direzi
