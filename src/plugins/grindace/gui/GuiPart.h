#pragma once
// Base of the editor's sections and of the listeners that need the editor object: the editor
// they belong to, set by each one's init. Releases nothing.

class GrindaceGui;

class GuiPart {
public:
  GuiPart() = default;
  GuiPart(const GuiPart&) = delete;
  GuiPart& operator=(const GuiPart&) = delete;
  virtual ~GuiPart() = default;

  GrindaceGui* use_gui() const { return _gui; }

protected:
  GrindaceGui* _gui = nullptr;
};
