#pragma once
// The root of the editor's sections and of the listeners that reach the editor: the owning
// editor, null until set_gui.

class OrbitladsGui;

class GuiPart {
public:
  virtual ~GuiPart() = default;
  void set_gui(OrbitladsGui& gui) { _gui_ptr = &gui; }
  OrbitladsGui* use_gui() const { return _gui_ptr; }

private:
  OrbitladsGui* _gui_ptr = nullptr;
};
