#pragma once
// A client of the window's fast timer that shows, on each tick, what the DSP reported to a
// keyboard manager from the audio thread (notes, bend, wheel): the manager's ring is drained
// here, on the GUI thread. When the ring ran full since the last tick, every key is shown
// released rather than left pressed by a lost note-off.

#include "direzi/MessageHandlerInterface.h"
#include "rezi/MidiGuiKeyboardMgr.h"

class KbdTickClient : public direzi::MessageHandlerInterface {
public:
  explicit KbdTickClient(rezi::MidiGuiKeyboardMgr& kbd_mgr) : _kbd_mgr(kbd_mgr) {}

  int send_message(direzi::MessageInterface&) override {
    _kbd_mgr.process_auto_updates();
    return 0;
  }

private:
  rezi::MidiGuiKeyboardMgr& _kbd_mgr;
};
