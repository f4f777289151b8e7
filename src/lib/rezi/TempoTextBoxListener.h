#pragma once
// The tempo text box's listener: a validated edit (custom event 2) is scanned with the
// parameter of the tempo control's listener and set on the control as a user edit of priority
// 200; a text that does not scan puts the current value back. The product gives its editor's
// window class GUI and the base PART of its editor's parts (which stores the window through
// set_gui).

#include "direzi/ControlInterface.h"
#include "direzi/DefaultEventListener.h"
#include "direzi/TextBox.h"
#include "rezi/ListenerBase.h"
#include "rezi/NormalizedParamInterface.h"

namespace rezi {

template <class GUI, class PART>
class TempoTextBoxListener : public direzi::DefaultEventListener, public PART {
public:
  void init(direzi::ControlInterface& ctrl, GUI& gui) {
    this->set_gui(gui);
    _ctrl_tempo_ptr = &ctrl;
  }
  void send_custom_event(long type, void* data_ptr) override;

private:
  direzi::ControlInterface* _ctrl_tempo_ptr = nullptr;
};

template <class GUI, class PART>
void TempoTextBoxListener<GUI, PART>::send_custom_event(long type, void*) {
  if (type != 2 || _ctrl_tempo_ptr == nullptr) return;
  auto* box = dynamic_cast<direzi::TextBox*>(use_ci());
  auto* ctrl_listener = dynamic_cast<ListenerBase*>(_ctrl_tempo_ptr->get_listener());
  const NormalizedParamInterface* param = ctrl_listener != nullptr ? ctrl_listener->use_param() : nullptr;
  if (box == nullptr || param == nullptr) return;
  bool ok = false;
  const double real = param->scan_val(box->get_text(), ok);
  const double v = ok ? double(param->normalize_val(real)) : double(param->get_val_norm());
  _ctrl_tempo_ptr->set_val_user(v, 200);
}

}  // namespace rezi
