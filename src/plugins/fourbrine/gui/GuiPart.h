#pragma once
// Base of the Fourbrine editor's sections, panes and of the listeners that need the window
// object: the link to it, null until the section's init sets it.

class FourbrineGui;

class GuiPart {
public:
  GuiPart() = default;
  GuiPart(const GuiPart&) = delete;
  GuiPart& operator=(const GuiPart&) = delete;
  virtual ~GuiPart() = default;

  void set_gui(FourbrineGui& gui) { _gui_ptr = &gui; }
  FourbrineGui* use_gui() const { return _gui_ptr; }

private:
  FourbrineGui* _gui_ptr = nullptr;
};

// A section of the window: initialised, then built, once each, in the window's section order;
// restored after the DSP; told when the window opens and closes (the timers that run only
// while it is shown). init and build answer 0 on success.
class GuiSection : public GuiPart {
public:
  virtual int init(FourbrineGui& gui) {
    set_gui(gui);
    return 0;
  }
  virtual int build() { return 0; }
  virtual void restore() {}
  virtual void open_section() {}
  virtual void close_section() {}
};
