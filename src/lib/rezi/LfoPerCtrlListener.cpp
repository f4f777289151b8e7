/*
 * Each value change looks up the editor, its period listener and that listener's box again, and
 * the value is returned unchanged whether or not a box was written.
 */
#include "rezi/LfoPerCtrlListener.h"

#include "rezi/LfoCtrlListeners.h"

#include "basic/fnc.h"
#include "direzi/ControlInterface.h"
#include "direzi/TextBox.h"
#include "rezi/NormalizedParamInterface.h"
#include "rezi/NumParamMgrInterface.h"

namespace rezi {

double LfoPerCtrlListener::change_num_val(double val, int) {
  NumParamMgrInterface* mgr = use_num_param_mgr();
  NumParamListener* tb_listener = mgr != nullptr ? mgr->use_lfo_per_tb_listener_ptr() : nullptr;
  if (tb_listener == nullptr || use_param() == nullptr) return val;
  // The cast gives null when the listener's control is not a text box.
  auto* box = dynamic_cast<direzi::TextBox*>(tb_listener->use_ci());
  char txt[128];
  print_val_and_unit(txt, sizeof(txt), *use_param(), val, _space_flag, _unit_flag);
  if (box != nullptr) box->set_text(txt);
  return val;
}

void LfoPerCtrlListener::change_time_unit(const TimeUnit& tu) {
  _notch.apply(tu, use_ci(), [this] { update_display(); });
}

}  // namespace rezi
