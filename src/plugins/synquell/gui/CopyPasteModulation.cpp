/*
 * Holds one set of LFO and ADSR control positions, filled from the parameter selected at copy time
 * and written to the one selected at paste time. Both look up the target afresh through the master
 * manager.
 */
#include <CopyPasteModulation.h>

#include <FbtMainParamMgr.h>
#include "rezi/MasterMgr.h"

// Null when no master manager is set, nothing is selected or the current manager has another
// class. copy then keeps the earlier clipboard and paste changes nothing.
FbtMainParamMgr* CopyPasteModulation::find_target() const {
  if (_master_mgr_ptr == nullptr) return nullptr;
  return dynamic_cast<FbtMainParamMgr*>(_master_mgr_ptr->use_current_mgr_ptr());
}

void CopyPasteModulation::copy() {
  FbtMainParamMgr* target = find_target();
  if (target == nullptr) return;
  for (int s = 0; s < NBR_LFO_SLOTS; ++s) {
    direzi::ControlInterface* ctrl = target->use_lfo_slot_ctrl(s);
    // A slot without a control is marked invalid, so paste skips it instead of writing a value
    // from an earlier copy.
    _lfo_data[s]._valid_flag = (ctrl != nullptr);
    if (ctrl != nullptr) _lfo_data[s]._value = float(ctrl->get_val());
  }
  for (int s = 0; s < NBR_ADSR_SLOTS; ++s) {
    direzi::ControlInterface* ctrl = target->use_adsr_slot_ctrl(s);
    _adsr_data[s]._valid_flag = (ctrl != nullptr);
    if (ctrl != nullptr) _adsr_data[s]._value = float(ctrl->get_val());
  }
}

void CopyPasteModulation::paste() {
  FbtMainParamMgr* target = find_target();
  if (target == nullptr) return;
  for (int s = 0; s < NBR_LFO_SLOTS; ++s) {
    direzi::ControlInterface* ctrl = target->use_lfo_slot_ctrl(s);
    if (ctrl != nullptr && _lfo_data[s]._valid_flag) ctrl->set_val_user(double(_lfo_data[s]._value), PRIORITY);
  }
  for (int s = 0; s < NBR_ADSR_SLOTS; ++s) {
    direzi::ControlInterface* ctrl = target->use_adsr_slot_ctrl(s);
    if (ctrl != nullptr && _adsr_data[s]._valid_flag) ctrl->set_val_user(double(_adsr_data[s]._value), PRIORITY);
  }
}
