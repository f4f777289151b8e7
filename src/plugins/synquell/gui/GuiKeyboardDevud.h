#pragma once
// On-screen keyboard section with its wheels, per-key preset buttons and LEDs; its keyboard
// manager is the DSP's link to the keys.

#include "GuiPart.h"
#include "rezi/MidiGuiKeyboardMgr.h"

namespace rezi {
class MidiReceiverInterface;
}

class GuiKeyboardDevud : public GuiPart {
public:
  int init(FBTessalyGui& gui, rezi::MidiReceiverInterface& receiver);
  int build();
  void restore();
  rezi::MidiGuiKeyboardMgr& use_kbd_mgr() { return _kbd_mgr; }

private:
  rezi::MidiGuiKeyboardMgr _kbd_mgr;
};
