#pragma once
// What the LFO and envelope editor parts share: they keep only the window object, build
// nothing and restore nothing; their set-up operations give the editors' controls their skin
// and places.

#include <GuiPart.h>

class GuiEditorLayout : public GuiPart {
public:
  long init(FBTessalyGui& gui) {
    set_gui(gui);
    return 0;
  }
  long build() { return 0; }
  void restore() {}
};
