#pragma once

namespace direzi {

class MenuItem;
class MenuList;
class MenuRequest;
class WindowInterface;

// A window's popup-menu back end. do_begin shows the request's list and hands each choice to
// the chosen item's listener (found with find_item); do_stop ends the showing. The window calls
// begin, then stop when begin answered 0.
class Menu {
public:
  virtual ~Menu() = default;

  int begin(const MenuRequest& request) { return do_begin(request); }
  int stop() { return do_stop(); }
  void set_window(WindowInterface& window) { _window_ptr = &window; }
  WindowInterface* use_window() const { return _window_ptr; }
  void set_menu_data(MenuList& menu_data) { _menu_data_ptr = &menu_data; }
  MenuList* use_menu_data() const { return _menu_data_ptr; }

  // Depth-first in display order, invisible nodes included; null when no item has the id.
  static MenuItem* find_item(MenuList& list, int id);

  virtual int do_begin(const MenuRequest& request) = 0;
  virtual int do_stop() = 0;

private:
  MenuList* _menu_data_ptr = nullptr;
  WindowInterface* _window_ptr = nullptr;
};

}  // namespace direzi
