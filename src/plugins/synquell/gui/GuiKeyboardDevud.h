#pragma once
// On-screen keyboard section: 108 keys (notes 12 to 119) that play the DSP's own MIDI input and
// show what reaches it, the pitch and modulation wheels, the bend-range switch and the hold
// flip-flop; the Tess octave drawn with its own skin and the DSP's key LEDs, and the contextual
// zone (mode picture, memory flip-flop, per-key preset buttons and the all button) moving with
// that octave.
//
// The DSP reports notes, bend and wheel from the audio thread; the keyboard manager keeps them
// in a ring that this section drains on the window's 1/30 s tick, with the LEDs.

#include <cstdint>

#include <GuiKeyboardInterface.h>
#include <GuiPart.h>
#include <KbdListeners.h>
#include "basic/DynArray.h"
#include "direzi/BoundingBoxCustomChecker.h"
#include "direzi/Fader.h"
#include "direzi/FlipFlop.h"
#include "direzi/Knob.h"
#include "direzi/MessageHandlerInterface.h"
#include "direzi/PianoKeyboard.h"
#include "direzi/PicLayer.h"
#include "direzi/PushButton.h"
#include "direzi/Switch.h"
#include "direzi/TextBox.h"
#include "rezi/DeviceListeners.h"
#include "rezi/MidiGuiKeyboardMgr.h"

class PanePresetMgr;

namespace rezi {
class MidiReceiverInterface;
}

class GuiKeyboardDevud : public GuiPart, public GuiKeyboardInterface, public direzi::MessageHandlerInterface {
public:
  static constexpr int NBR_NOTES = 108;
  static constexpr int FIRST_NOTE = 12;
  static constexpr int OCTAVE_W = 76;
  static constexpr int NBR_PST_CTRL = 12;  // the buttons of one octave that the layout places
  static constexpr int KBD_X = 39, KBD_Y = 53, KBD_W = 684, KBD_H = 59;
  static constexpr int HOLD_X = 0, HOLD_Y = 12;
  static constexpr int PITCH_RANGE_X = 82, PITCH_RANGE_Y = 3;
  static constexpr int PITCH_WHEEL_X = 81, PITCH_WHEEL_Y = 22;
  static constexpr int MOD_WHEEL_X = 104, MOD_WHEEL_Y = 22;
  static constexpr int ZONE_BASE_X = 37, ZONE_BASE_Y = 11;
  static constexpr int BKG_CTRL_OFFSET_X = 0, BKG_CTRL_OFFSET_Y = 0;
  static constexpr int ALL_CTRL_OFFSET_X = 30, ALL_CTRL_OFFSET_Y = 4;
  static constexpr int MEM_CTRL_OFFSET_X = 13, MEM_CTRL_OFFSET_Y = 4;
  static constexpr int PST_CTRL_BASE_TOP_X = 10, PST_CTRL_BASE_TOP_Y = 19;
  static constexpr int PST_CTRL_BASE_BTM_X = 5, PST_CTRL_BASE_BTM_Y = 27;
  static constexpr int PST_CTRL_OFFSET_X = 11;
  static constexpr int NAME_TB_X = 604, NAME_TB_Y = 132, NAME_TB_W = 119, NAME_TB_H = 10;
  static constexpr long NAME_TB_TEXT_COLOR = 0x3e3e3e;

  struct OctaveKey {
    int _type;  // 0..6 white C D E F G A B, 7..11 black C# D# F# G# A#
    int _x;     // from the octave's left edge
  };
  static const OctaveKey _octave_arr[12];

  GuiKeyboardDevud();
  ~GuiKeyboardDevud() override = default;

  int init(FBTessalyGui& gui, rezi::MidiReceiverInterface& receiver);
  int build();
  void restore();
  rezi::MidiGuiKeyboardMgr& use_kbd_mgr() { return _kbd_mgr; }

  // A tick of the window's fast timer: what the DSP played, then the key LEDs.
  int send_message(direzi::MessageInterface& msg) override;

  static int compute_key_pos_for_note(int note);
  // The key of a note 12..119, -1 for any other.
  int get_key_index(int note) const;
  int get_tessaly_mode() const { return _mode; }
  int get_tessaly_offset() const { return _offset; }
  bool is_preset_ctrl_shown() const { return _preset_ctrl_shown_flag; }
  int get_nbr_preset_buttons() const { return int(_pst_pb_arr.size()); }

  direzi::PianoKeyboard& use_keyboard() { return _keyboard; }
  direzi::Fader& use_pitch_wheel() { return _pitch_wheel; }
  direzi::Fader& use_mod_wheel() { return _mod_wheel; }
  direzi::Switch& use_range_switch() { return _range_switch; }
  direzi::FlipFlop& use_hold_ff() { return _hold_ff; }
  direzi::PicLayer& use_zone_layer() { return _zone_layer; }
  direzi::PushButton& use_preset_pb(int index) { return _pst_pb_arr[std::uint64_t(index)]; }
  direzi::FlipFlop& use_mem_ff() { return _mem_ff; }
  direzi::TextBox& use_name_tb() { return _name_tb; }

protected:
  void do_set_tessaly_mode(int mode) override;
  void do_set_tessaly_offset(int offset) override;
  void do_set_toggle_mode(bool flag) override;

private:
  void setup_keys();
  void set_keys_to_notes();
  void build_pst_pb_white(int index, int x0, int step, int y, int k);
  void build_pst_pb_black(int index, int x0, int step, int y, int k);
  void move_preset_button(int index, int x0, int step, int y, int k);
  void init_tb_preset_name(direzi::TextBox& tb);
  void show_preset_ctrl(bool flag);
  void show_zone_pic_layer(bool flag);
  void move_contextual_zone(int offset);
  void update_display();
  void update_tessaly_leds();
  void connect_preset_pane();
  direzi::CtrlGroupItem& use_top_band();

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
  bool _zone_shown_flag = false;
  bool _preset_ctrl_shown_flag = false;
  direzi::PicLayer _zone_layer;
  direzi::BoundingBoxNullChecker _zone_checker;
  PanePresetMgr* _pane_preset_mgr_ptr = nullptr;
  basic::DynArray<direzi::PushButton> _pst_pb_arr;
  direzi::FlipFlop _mem_ff;
  direzi::FlipFlop _scope_ff;
  direzi::Knob _time_knob;
  direzi::TextBox _time_tb;
  direzi::TextBox _name_tb;
  direzi::PushButton _selector_pb;
  int _mode = 0;
  int _offset = 0;
  bool _mode_dirty_flag = true;
  bool _offset_dirty_flag = true;
};
