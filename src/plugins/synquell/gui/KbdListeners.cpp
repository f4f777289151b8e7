/*
 * Translates normalised control values into calls on the keyboard section and returns each value
 * unchanged.
 */
#include <KbdListeners.h>

#include <GuiKeyboardInterface.h>
#include "basic/RoundInt.h"
#include "rezi/HPInterfaces.h"
#include "rezi/NormalizedParamInterface.h"
#include "rezi/TessParams.h"

double KbdToggleListener::change_num_val_user(double val, int) {
  _kbd.set_toggle_mode(val >= 0.5);
  return val;
}

double TessalyModeAdtListener::change_num_val(double val, int) {
  if (_kbd_ptr == nullptr || _hp_mgr_ptr == nullptr) return val;
  // The mode needs the parameter's own range to become a number; the offset below uses a static
  // conversion, so it needs no parameter manager.
  const rezi::NormalizedParamInterface& mode = _hp_mgr_ptr->use_param_ref(1);
  _kbd_ptr->set_tessaly_mode(basic::round_int(mode.denormalize_val(float(val))));
  return val;
}

double TessalyOffsetAdtListener::change_num_val(double val, int) {
  if (_kbd_ptr != nullptr) _kbd_ptr->set_tessaly_offset(basic::round_int(rezi::ParamMKbdOffset::conv_n_to_d(float(val))));
  return val;
}
