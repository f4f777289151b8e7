#include "GuiKeyboardDevud.h"

int GuiKeyboardDevud::init(FBTessalyGui& gui, rezi::MidiReceiverInterface&) {
  _gui_ptr = &gui;
  return 0;
}

int GuiKeyboardDevud::build() { return 0; }

void GuiKeyboardDevud::restore() {}
