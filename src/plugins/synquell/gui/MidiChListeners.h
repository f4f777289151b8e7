#pragma once
// The MIDI receive channel of the master section: a spin and a text box. Channel -1 is Omni,
// 0 to 15 the channels "CH 1" to "CH 16". Both set the on-screen keyboard's sending channel
// (Omni sends on channel 0) and the DSP's channel filter; the text box follows the filter on
// every tick of the window's slow timer.

#include <GuiPart.h>
#include "direzi/DefaultEventListener.h"
#include "direzi/MessageHandlerInterface.h"

class FBTessalyDsp;

namespace direzi {
class TextBox;
}
namespace rezi {
class MidiGuiKbdMgrInterface;
}

class MidiChListenerBase : public GuiPart, public virtual direzi::DefaultEventListener {
public:
  static constexpr int NBR_NAMES = 17;
  static const char* const CH_NAME_0[NBR_NAMES];

  ~MidiChListenerBase() override = default;

  // Takes the window's DSP (std::bad_cast when it is not the instrument's) and its keyboard
  // section's manager.
  void init(FBTessalyGui& gui);
  // The DSP whose filter is set, and the keyboard manager that sends the screen's notes.
  void link(FBTessalyDsp& dsp, rezi::MidiGuiKbdMgrInterface* kbd_mgr_ptr) {
    _dsp_ptr = &dsp;
    _kbd_mgr_ptr = kbd_mgr_ptr;
  }
  // The name of a channel (Omni for anything outside 0..15), cut to len - 1 characters.
  void print_val(char* txt, long len, int chn) const;
  // The channel a text names: the longest channel name found in it (ignoring case), else a
  // decimal integer k as channel k - 1 limited to -1..15. Neither: -1, ok left alone.
  static int scan_ch_val(const char* txt, bool& ok);
  int get_synth_channel() const;
  void set_synth_channel(int chn);

protected:
  FBTessalyDsp* _dsp_ptr = nullptr;

private:
  rezi::MidiGuiKbdMgrInterface* _kbd_mgr_ptr = nullptr;
};

// The spin: steps of 1/16, value x shows channel round(16 x) - 1.
class MidiChCtrlListener : public MidiChListenerBase {
public:
  void set_tb_ptr(direzi::TextBox* tb_ptr) { _tb_ptr = tb_ptr; }
  void update_display(int chn);
  double change_num_val_user(double val, int priority) override;

private:
  direzi::TextBox* _tb_ptr = nullptr;
};

// The editable text box; the listener's control is the box.
class MidiChTbListener : public MidiChListenerBase, public direzi::MessageHandlerInterface {
public:
  void send_custom_event(long type, void* data_ptr) override;
  // A timer tick: rewrites the box when the filter's channel changed since the last one shown.
  int send_message(direzi::MessageInterface& msg) override;

private:
  int _last_chn = -2;
};
