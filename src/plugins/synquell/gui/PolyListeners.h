#pragma once
// The polyphony knob and its text box, bound to hidden parameter 0 (1 to 32 voices), and the
// MIDI panic button.

#include "direzi/DefaultEventListener.h"
#include <HPTbListener.h>
#include "rezi/HPListenerBase.h"

class FBTessalyDsp;

namespace direzi {
class TextBox;
}

// The knob: every value change shows the voice count in the display box.
class PolyCtrlListener : public rezi::HPListenerBase {
public:
  void set_display_ptr(direzi::TextBox* tb_ptr) { _tb_ptr = tb_ptr; }
  void update_text(double val);
  double change_num_val(double val, int priority) override;

private:
  direzi::TextBox* _tb_ptr = nullptr;
};

// The box: a validated voice count moves the knob as a user edit; text that is no count
// shows the current value again.
class PolyTbListener : public HPTbListener {};

// A push asks the DSP for one all-notes-off at its next block.
class MidiPanicListener : public direzi::DefaultEventListener {
public:
  void init(FBTessalyDsp& dsp) { _dsp_ptr = &dsp; }
  void send_custom_event(long type, void* data_ptr) override;

private:
  FBTessalyDsp* _dsp_ptr = nullptr;
};
