#pragma once
// Base of every section, pane and pane part of the instrument's editor: the link to the owning
// window object, null until the part's init (or, for parts without one, the window's build)
// stores it. A part releases nothing when it goes.

class FBTessalyGui;

class GuiPart {
public:
  GuiPart() = default;
  GuiPart(const GuiPart&) = delete;
  GuiPart& operator=(const GuiPart&) = delete;
  virtual ~GuiPart() = default;

  void set_gui(FBTessalyGui& gui) { _gui_ptr = &gui; }
  FBTessalyGui* use_gui() const { return _gui_ptr; }

protected:
  FBTessalyGui* _gui_ptr = nullptr;
};
