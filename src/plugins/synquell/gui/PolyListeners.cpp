/*
 * Shows the voice count as the knob changes and forwards a panic push to the DSP.
 */
#include <PolyListeners.h>

#include "direzi/TextBox.h"
#include "rezi/NormalizedParamInterface.h"
#include "synquell/FBTessalyDsp.h"

void PolyCtrlListener::update_text(double val) {
  const rezi::NormalizedParamInterface* param = use_param();
  if (_tb_ptr == nullptr || param == nullptr) return;
  char txt[4];  // "1" to "32"
  param->print_val(txt, sizeof(txt), param->denormalize_val(float(val)));
  _tb_ptr->set_text(txt);
}

double PolyCtrlListener::change_num_val(double val, int priority) {
  // The base class handles the change first; the text then follows the incoming val, not the value
  // returned.
  const double ret = direzi::DefaultEventListener::change_num_val(val, priority);
  update_text(val);
  return ret;
}

void MidiPanicListener::send_custom_event(long type, void*) {
  if (type == 0 && _dsp_ptr != nullptr) _dsp_ptr->send_midi_panic_async();
}
