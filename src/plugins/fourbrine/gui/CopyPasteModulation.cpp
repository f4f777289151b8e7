/*
 * Carries modulation settings from one main parameter editor to another through a flat array of
 * control positions. Copying and pasting each look up the selected editor afresh and walk the
 * slots through the same mapping, so a position read from one kind of control is written back to
 * that same kind.
 */
#include <CopyPasteModulation.h>

#include <FourbMainParamMgr.h>

#include "direzi/ControlInterface.h"
#include "rezi/MasterMgr.h"

FourbMainParamMgr* CopyPasteModulation::find_target() const {
  if (_master_mgr_ptr == nullptr) return nullptr;
  // With no current editor, or one of another class, the cast yields null and the callers return
  // early.
  return dynamic_cast<FourbMainParamMgr*>(_master_mgr_ptr->use_current_mgr_ptr());
}

direzi::ControlInterface* CopyPasteModulation::use_slot_ctrl(FourbMainParamMgr& mgr, int s) {
  rezi::NumParamListenerBase* l = nullptr;
  // Slot 8 is LFO kind 8, slot 9 follower kind 0 and slot 18 ADSR kind 18 - 9 - 2 = 7.
  if (s < NBR_LFO_SLOTS) {
    l = mgr.use_lfo_mgr().use_ctrl_listener(s);
  } else if (s < NBR_LFO_SLOTS + NBR_EF_SLOTS) {
    l = mgr.use_ef_mgr().use_ctrl_listener(s - NBR_LFO_SLOTS);
  } else {
    l = mgr.use_adsr_mgr().use_ctrl_listener(s - NBR_LFO_SLOTS - NBR_EF_SLOTS);
  }
  return l != nullptr ? l->use_ci() : nullptr;
}

void CopyPasteModulation::copy() {
  FourbMainParamMgr* target = find_target();
  if (target == nullptr) return;
  for (int s = 0; s < NBR_SLOTS; ++s) {
    if (direzi::ControlInterface* ctrl = use_slot_ctrl(*target, s)) _value_arr[s] = float(ctrl->get_val());
  }
  _filled_flag = true;
}

// A control whose parameter refuses the change keeps its value; the next slot follows.
void CopyPasteModulation::paste() {
  FourbMainParamMgr* target = find_target();
  if (target == nullptr || !_filled_flag) return;
  for (int s = 0; s < NBR_SLOTS; ++s) {
    if (direzi::ControlInterface* ctrl = use_slot_ctrl(*target, s)) ctrl->set_val_user(double(_value_arr[s]), PRIORITY);
  }
}
