#include "rezi/LfoPerCtrlListener.h"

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
  auto* box = dynamic_cast<direzi::TextBox*>(tb_listener->use_ci());
  const NormalizedParamInterface& param = *use_param();
  char txt[128];
  param.print_val(txt, sizeof(txt), param.denormalize_val(float(val)));
  char* cur = txt;
  long len = sizeof(txt);
  // The space and the unit only where the value left room for them.
  bool full = basic::str_jump_to_end(cur, len);
  if (!full && _space_flag) {
    basic::strncpy_0(cur, " ", len);
    full = basic::str_jump_to_end(cur, len);
  }
  if (!full && _unit_flag) param.get_unit(cur, len);
  if (box != nullptr) box->set_text(txt);
  return val;
}

void LfoPerCtrlListener::change_time_unit(const TimeUnit& tu) {
  _notch.apply(tu, use_ci(), [this] { update_display(); });
}

}  // namespace rezi
