/*
 * Prints parameter values into text boxes and turns typed text into a movement of the editing
 * control. The text becomes a real value through the parameter's scanner, then a normalised value,
 * then a control position through the listener's mapping. The parameter is const throughout, so a
 * typed value takes effect through the control alone.
 */
#include "rezi/TypedVal.h"

#include <cmath>
#include <cstring>

#include "direzi/ControlInterface.h"
#include "direzi/EventListenerInterface.h"
#include "direzi/TextBox.h"
#include "rezi/NormalizedParamInterface.h"

namespace rezi {

void show_current_val(direzi::TextBox& box, const NormalizedParamInterface& param) {
  char txt[128];
  param.print_val(txt, sizeof(txt));
  box.set_text(txt);
}

void show_param_texts(const NormalizedParamInterface& param, direzi::TextBox* name, direzi::TextBox* unit,
                      direzi::TextBox* val) {
  char txt[128];
  if (name != nullptr) {
    param.get_name(txt, sizeof(txt));
    name->set_text(txt);
  }
  if (unit != nullptr) {
    param.get_unit(txt, sizeof(txt));
    unit->set_text(txt);
  }
  if (val != nullptr) show_current_val(*val, param);
}

void show_norm_val(const direzi::EventListenerInterface* box_listener, const NormalizedParamInterface& param,
                   double norm) {
  auto* box = box_listener != nullptr ? dynamic_cast<direzi::TextBox*>(box_listener->use_ci()) : nullptr;
  if (box == nullptr) return;
  char txt[128];
  // Only the text follows norm; the parameter's own value stays as it is.
  param.print_val(txt, sizeof(txt), param.denormalize_val(float(norm)));
  box->set_text(txt);
}

bool apply_typed_val(direzi::TextBox& box, direzi::EventListenerInterface& ctrl_listener,
                     const NormalizedParamInterface& param, TypedValFail fail) {
  // Return on the value as the box prints it is no edit: the rounded print would move the
  // parameter off its exact value and tell the host about it.
  char shown[128];
  param.print_val(shown, sizeof(shown));
  if (std::strcmp(shown, box.get_text()) == 0) return false;
  direzi::ControlInterface* ctrl = ctrl_listener.use_ci();
  bool ok = false;
  const double real = param.scan_val(box.get_text(), ok);
  // A non-finite reading or a missing control is handled like unreadable text and reaches the fail
  // choice below.
  if (ok && std::isfinite(real) && ctrl != nullptr) {
    const float norm = param.normalize_val(real);
    double pos = ctrl_listener.convert_norm_val_to_ctrl_pos(double(norm));
    if (std::isfinite(pos)) {
      // A position past either end is brought to that end, not refused: 1.3 becomes 1.
      pos = pos < 0.0 ? 0.0 : (pos > 1.0 ? 1.0 : pos);
      // A user action still under way ends before the typed position goes in.
      ctrl->stop_user_action();
      ctrl->set_val_user(pos, 200);
      return true;
    }
  }
  if (fail == TypedValFail::RESTORE) show_current_val(box, param);
  return false;
}

}  // namespace rezi
