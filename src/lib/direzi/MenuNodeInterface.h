#pragma once

#include <string>

namespace direzi {

// A node of a popup-menu tree (sub-list, item or delimiter, told apart by dynamic type).
// Invisible nodes are left out of the shown menu.
class MenuNodeInterface {
public:
  MenuNodeInterface() = default;
  explicit MenuNodeInterface(const char* label_0) : _label(label_0 != nullptr ? label_0 : "") {}
  MenuNodeInterface(const MenuNodeInterface&) = default;
  MenuNodeInterface& operator=(const MenuNodeInterface&) = default;
  virtual ~MenuNodeInterface() = default;

  const std::string& get_label() const { return _label; }
  void set_label(const char* label_0) { _label = label_0 != nullptr ? label_0 : ""; }
  bool is_visible() const { return _visible_flag; }
  void set_visible(bool flag) { _visible_flag = flag; }

private:
  std::string _label;
  bool _visible_flag = true;
};

}  // namespace direzi
