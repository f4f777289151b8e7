#pragma once
// Base of the editor's sections: links a section to its editor object.

class ClawmereGui;

class GuiPart {
public:
  GuiPart() = default;
  GuiPart(const GuiPart&) = delete;
  GuiPart& operator=(const GuiPart&) = delete;
  virtual ~GuiPart() = default;

  void set_gui(ClawmereGui& gui) { _gui_ptr = &gui; }
  ClawmereGui* use_gui() const { return _gui_ptr; }

private:
  ClawmereGui* _gui_ptr = nullptr;
};
