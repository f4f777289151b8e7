#pragma once
// Listeners that drive a keyboard section: the hold flip-flop, and the extra listeners on the
// Tess mode and offset knobs (every value change, user or automatic; ignored while unlinked).

#include "direzi/DefaultEventListener.h"

class GuiKeyboardInterface;

namespace rezi {
class HPMgrInterface;
}

class KbdToggleListener : public direzi::DefaultEventListener {
public:
  explicit KbdToggleListener(GuiKeyboardInterface& kbd) : _kbd(kbd) {}
  double change_num_val_user(double val, int priority) override;

private:
  GuiKeyboardInterface& _kbd;
};

class TessalyModeAdtListener : public direzi::DefaultEventListener {
public:
  void init(GuiKeyboardInterface& kbd, rezi::HPMgrInterface& hp_mgr) {
    _kbd_ptr = &kbd;
    _hp_mgr_ptr = &hp_mgr;
  }
  void restore() {
    _kbd_ptr = nullptr;
    _hp_mgr_ptr = nullptr;
  }
  double change_num_val(double val, int priority) override;

private:
  GuiKeyboardInterface* _kbd_ptr = nullptr;
  rezi::HPMgrInterface* _hp_mgr_ptr = nullptr;
};

class TessalyOffsetAdtListener : public direzi::DefaultEventListener {
public:
  void init(GuiKeyboardInterface& kbd) { _kbd_ptr = &kbd; }
  void restore() { _kbd_ptr = nullptr; }
  double change_num_val(double val, int priority) override;

private:
  GuiKeyboardInterface* _kbd_ptr = nullptr;
};
