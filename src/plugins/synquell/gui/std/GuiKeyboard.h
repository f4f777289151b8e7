#pragma once
// Keyboard section: 56 keys (notes 33 to 88) that play the DSP's own MIDI input and show what
// reaches it, the pitch and modulation wheels, the bend-range switch and the hold flip-flop.
// The Tess octave is a mask picture of the Tess mode laid over the keys, and the twelve key
// LEDs are LED meters beside the keys of that octave, shown in the two preset-morphing modes.
// Every control sits in the keyboard's control group.
//
// The DSP reports notes, bend and wheel from the audio thread into the keyboard manager's ring;
// the section's tick client drains it on the window's fast timer. The LED meters take their
// values on that timer too, through their own listeners.

#include <cmath>
#include <cstdint>

#include <GuiKeyboardInterface.h>
#include <GuiPart.h>
#include <KbdControlSet.h>
#include <KbdListeners.h>
#include <KbdTickClient.h>

#include "direzi/DefaultEventListener.h"
#include "direzi/Fader.h"
#include "direzi/FlipFlop.h"
#include "direzi/PianoKeyboard.h"
#include "direzi/Switch.h"
#include "direzi/VuMeter.h"
#include "rezi/DeviceListeners.h"
#include "rezi/MidiGuiKeyboardMgr.h"
#include "rezi/TessalyListeners.h"

class FbtGuiCtrlSetup;

namespace direzi {
class CtrlGroupItem;
class TimerMultiClient;
}  // namespace direzi

namespace rezi {
class GraphRscMixin;
class HostGuiInterface;
class HPMgrInterface;
class MidiReceiverInterface;
class TessLedMgrInterface;
}  // namespace rezi

// Moves one LED meter to the DSP's value of one key LED, on each tick of the meter, when it moved
// by more than a billionth of itself.
class TessalyVuListener : public rezi::TessalyVuListenerBase {
protected:
  bool is_changed(float val, float last) const override { return std::fabs(val - last) > std::fabs(val) * 1e-9f; }
};

class GuiKeyboard : public GuiPart, public GuiKeyboardInterface {
public:
  static constexpr int NBR_NOTES = 56;
  static constexpr int FIRST_NOTE = 33;
  static constexpr int NBR_KEY_TYPES = 13;
  static constexpr int NBR_LEDS = 12;
  static constexpr int OCTAVE_W = 86;
  // Where note 33 lies in the grid of 86-pixel octaves.
  static constexpr int FIRST_NOTE_POS = 233;
  static constexpr int CGI_KBD = 9;
  static constexpr int KBD_X = 56, KBD_Y = 15, KBD_W = 407, KBD_H = 77;
  static constexpr int HOLD_X = 43, HOLD_Y = 15;
  static constexpr int PITCH_RANGE_X = 43, PITCH_RANGE_Y = 50;
  static constexpr int PITCH_WHEEL_X = 26, PITCH_WHEEL_Y = 19;
  static constexpr int MOD_WHEEL_X = 8, MOD_WHEEL_Y = 19;

  struct KeyInfo {
    int _x;              // within the 86-pixel octave
    int _white_ordinal;  // the white key at or left of the key
    int _pic_nbr;        // "pb_%02d_%d"
    bool _black_flag;
  };
  // C .. B, then the lowest A.
  static const KeyInfo _key_arr[NBR_KEY_TYPES];

  struct LedInfo {
    int _x;  // within the 86-pixel octave
    int _y;
  };
  // C .. B.
  static const LedInfo _led_info_arr[NBR_LEDS];

  class VuMeterBundle {
  public:
    direzi::VuMeterLed _vu;
    TessalyVuListener _listener;
    bool _shown_flag = false;
  };

  // What build takes from the window object: the control set-up, the skin, the keyboard's
  // control group, the Tess mode and offset knobs with the hidden parameters they edit, and the
  // fast timer.
  struct BuildLinks {
    FbtGuiCtrlSetup& _setup;
    rezi::GraphRscMixin& _rsc;
    direzi::CtrlGroupItem& _cgi;
    direzi::ControlInterface& _mode_knob;
    direzi::ControlInterface& _offset_knob;
    rezi::HPMgrInterface& _hp_mgr;
    direzi::TimerMultiClient& _fast_timer;
  };

  GuiKeyboard();
  ~GuiKeyboard() override = default;

  // With the window object (GuiKeyboardWindowLinks.cpp): std::bad_cast when its DSP is not the
  // instrument's.
  int init(FBTessalyGui& gui, rezi::MidiReceiverInterface& receiver);
  int build();
  // The same from the window object's parts: its host (or none) and the DSP's key LEDs (or none).
  int init(rezi::HostGuiInterface* host, rezi::MidiReceiverInterface& receiver, rezi::TessLedMgrInterface* led_mgr);
  int build(const BuildLinks& links);
  void restore();
  rezi::MidiGuiKeyboardMgr& use_kbd_mgr() { return _kbd_mgr; }

  // The key type of a note 33..88 (-1 for any other) and its key.
  static int get_key_type(int note);
  int get_key_index(int note) const;
  int get_tessaly_mode() const { return _mode; }
  int get_tessaly_offset() const { return _offset; }

  direzi::PianoKeyboard& use_keyboard() { return _keyboard; }
  direzi::Fader& use_pitch_wheel() { return _pitch_wheel; }
  direzi::Fader& use_mod_wheel() { return _mod_wheel; }
  direzi::Switch& use_range_switch() { return _range_switch; }
  direzi::FlipFlop& use_hold_ff() { return _hold_ff; }
  VuMeterBundle& use_led(int index) { return _led_arr[index]; }
  KbdTickClient& use_tick_client() { return _tick_client; }

protected:
  void do_set_tessaly_mode(int mode) override;
  void do_set_tessaly_offset(int offset) override;
  void do_set_toggle_mode(bool flag) override;

private:
  KbdControlSet use_controls();
  void setup_keys();
  void set_keys_to_notes();
  void init_leds(rezi::TessLedMgrInterface& led_mgr);
  void build_leds(FbtGuiCtrlSetup& setup);
  void update_display();
  void update_display_leds();
  void show_vu_request(int index, bool show);

  rezi::MidiGuiKeyboardMgr _kbd_mgr;
  direzi::PianoKeyboard _keyboard;
  rezi::ListenerKeyboard _keyboard_listener;
  std::int16_t _note_to_key[NBR_NOTES];
  TessalyModeAdtListener _mode_listener;
  TessalyOffsetAdtListener _offset_listener;
  direzi::Switch _range_switch;
  rezi::ListenerPitchBendRange _range_listener;
  direzi::Fader _pitch_wheel;
  rezi::ListenerPitchWheel _pitch_listener;
  direzi::Fader _mod_wheel;
  rezi::ListenerModWheel _mod_listener;
  direzi::FlipFlop _hold_ff;
  KbdToggleListener _hold_listener;
  int _mode = 0;
  int _offset = 0;
  VuMeterBundle _led_arr[NBR_LEDS];
  KbdTickClient _tick_client;
  rezi::GraphRscMixin* _rsc_ptr = nullptr;
  direzi::CtrlGroupItem* _cgi_ptr = nullptr;
};
