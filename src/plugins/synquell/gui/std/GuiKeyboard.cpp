/*
 * Lays out the keys, wheels, switches and LED meters of the keyboard group and keeps the Tess
 * octave drawn over the keys. init connects the controls to the host and the MIDI receiver; build
 * creates the keys, places the controls and attaches listeners to the mode and offset knobs. Later
 * changes come in through the do_set_tessaly_ methods, which store the value and call
 * update_display, so that mask and meters are both worked out again from _mode and _offset.
 */
#include <GuiKeyboard.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <FbtGuiCtrlSetup.h>

#include "direzi/CtrlGroupItem.h"
#include "direzi/KeyVelocityMapper.h"
#include "direzi/TimerMultiClient.h"
#include "rezi/GraphRscMixin.h"
#include "rezi/TessLedMgr.h"

namespace {

// The box of the key pictures, and where a white key takes its velocity: below 49 every click
// plays the hardest.
const direzi::Rect BLACK_BOX(0, 0, 8, 49);
const direzi::Rect WHITE_BOX(0, 0, 12, 76);
const direzi::Rect WHITE_VELO_BOX(0, 0, 12, 49);
// The lowest A has its own entry in _key_arr, after the twelve of the octave.
constexpr int LOWEST_A_TYPE = 12;
constexpr int LED_W = 7;  // the hit box of an LED meter

}  // namespace

// Neighbouring keys overlap: C is 12 pixels wide from x 0, and the black key after it starts at 8.
// The last entry has the x of the ordinary A but its own picture, 156 instead of 153.
const GuiKeyboard::KeyInfo GuiKeyboard::_key_arr[NBR_KEY_TYPES] = {
    {0, 0, 148, false},  {8, 0, 155, true},  {12, 1, 149, false}, {22, 1, 155, true},  {25, 2, 150, false},
    {37, 3, 151, false}, {44, 3, 155, true}, {49, 4, 152, false}, {58, 4, 155, true},  {61, 5, 153, false},
    {71, 5, 155, true},  {74, 6, 154, false}, {61, 5, 156, false}};

// Two rows, y 13 for the black keys and 90 for the white ones. The y is used as it stands in the
// group, while x is still shifted by the octave.
const GuiKeyboard::LedInfo GuiKeyboard::_led_info_arr[NBR_LEDS] = {
    {3, 90}, {10, 13}, {16, 90}, {24, 13}, {28, 90}, {40, 90}, {46, 13}, {52, 90}, {60, 13}, {65, 90}, {73, 13}, {78, 90}};

GuiKeyboard::GuiKeyboard()
    : _range_listener(_kbd_mgr), _pitch_listener(_kbd_mgr), _mod_listener(_kbd_mgr), _hold_listener(*this),
      _tick_client(_kbd_mgr) {
  // Until build has assigned the keys, get_key_index answers -1 for every note.
  for (auto& k : _note_to_key) k = -1;
}

KbdControlSet GuiKeyboard::use_controls() {
  return {_kbd_mgr,    _keyboard,       _keyboard_listener, _hold_ff,      _hold_listener,  _mod_wheel,
          _mod_listener, _pitch_wheel, _pitch_listener,    _range_switch, _range_listener};
}

int GuiKeyboard::init(rezi::HostGuiInterface* host, rezi::MidiReceiverInterface& receiver,
                      rezi::TessLedMgrInterface* led_mgr) {
  use_controls().connect(host, receiver, direzi::Rect(0, 0, KBD_W, KBD_H));
  if (led_mgr != nullptr) init_leds(*led_mgr);
  return 0;
}

// Meter i follows key LED i, in the same C to B order as _led_info_arr. The listener gets its
// source and its meter before it is attached.
void GuiKeyboard::init_leds(rezi::TessLedMgrInterface& led_mgr) {
  for (int i = 0; i < NBR_LEDS; ++i) {
    VuMeterBundle& b = _led_arr[i];
    b._listener.init(led_mgr, i);
    b._listener.set_ci(b._vu);
    b._vu.push_back_listener(&b._listener);
  }
}

void GuiKeyboard::restore() {
  _mode_listener.restore();
  _offset_listener.restore();
}

int GuiKeyboard::build(const BuildLinks& links) {
  // Set before setup_keys, which reads the pictures through _rsc_ptr.
  _rsc_ptr = &links._rsc;
  _cgi_ptr = &links._cgi;
  direzi::CtrlGroupItem& cgi = links._cgi;
  auto place = [&cgi](direzi::ControlInterface& ctrl, int x, int y) {
    ctrl.set_rel_coord(direzi::Coord2D(x, y));
    cgi.push_back(ctrl);
  };

  setup_keys();
  set_keys_to_notes();
  place(_keyboard, KBD_X, KBD_Y);

  _mode_listener.init(*this, links._hp_mgr);
  links._mode_knob.push_back_listener(&_mode_listener);
  _offset_listener.init(*this);
  links._offset_knob.push_back_listener(&_offset_listener);

  FbtGuiCtrlSetup& setup = links._setup;
  setup.setup_ff_48(_hold_ff);
  place(_hold_ff, HOLD_X, HOLD_Y);
  setup.setup_sw_39(_range_switch);
  place(_range_switch, PITCH_RANGE_X, PITCH_RANGE_Y);
  setup.setup_fc_01(_mod_wheel);
  place(_mod_wheel, MOD_WHEEL_X, MOD_WHEEL_Y);
  setup.setup_fc_01(_pitch_wheel);
  _pitch_wheel.set_rel_coord(direzi::Coord2D(PITCH_WHEEL_X, PITCH_WHEEL_Y));
  // Both wheels have the same set-up, so the pitch wheel's start at 0.5 is set here.
  _pitch_wheel.set_val_user(0.5, 255);
  cgi.push_back(_pitch_wheel);

  build_leds(setup);
  // What the DSP plays shows on the keys at the fast tick; the section itself is no client.
  links._fast_timer.add_client(_tick_client);
  return 0;
}

// Only dresses the meters. They join the control group later, through show_vu_request, when their
// octave and mode call for them.
void GuiKeyboard::build_leds(FbtGuiCtrlSetup& setup) {
  for (VuMeterBundle& b : _led_arr) setup.setup_vl_01(b._vu);
}

void GuiKeyboard::setup_keys() {
  for (int type = 0; type < NBR_KEY_TYPES; ++type) {
    const KeyInfo& info = _key_arr[type];
    _keyboard.set_key_nbr_frames(type, 2);
    for (int f = 0; f < 2; ++f) {
      char name[32];
      std::snprintf(name, sizeof(name), "pb_%02d_%d", info._pic_nbr, f);
      // A picture missing from the skin is skipped, and that frame of the key is left unset.
      if (_rsc_ptr->get_pic_index(name) >= 0) _keyboard.set_key_pic(type, f, _rsc_ptr->get_pic(name));
    }
    const direzi::Rect& box = info._black_flag ? BLACK_BOX : WHITE_BOX;
    _keyboard.set_key_hit_box(type, direzi::BoundingBoxDefaultChecker(box));
    _keyboard.set_velocity_mapper(type, direzi::KeyVelocityDefaultMapper(info._black_flag ? BLACK_BOX : WHITE_VELO_BOX));
  }
}

int GuiKeyboard::get_key_type(int note) {
  if (note < FIRST_NOTE || note >= FIRST_NOTE + NBR_NOTES) return -1;
  // Note 33 would be type 9 by the modulo, as note 45 is; it takes type 12 for its own picture.
  return note == FIRST_NOTE ? LOWEST_A_TYPE : note % 12;
}

int GuiKeyboard::get_key_index(int note) const {
  return (note >= FIRST_NOTE && note < FIRST_NOTE + NBR_NOTES) ? _note_to_key[note - FIRST_NOTE] : -1;
}

void GuiKeyboard::set_keys_to_notes() {
  _keyboard.set_nbr_keys(NBR_NOTES);
  int i = 0;
  // Black keys first: they take the low indices and win the hit test where they overlap.
  for (int pass = 0; pass < 2; ++pass) {
    // Of the 56 notes 23 are black, so note 34 gets index 0 and note 33, the first white one,
    // index 23. _note_to_key keeps this mapping, since index and note order differ.
    for (int note = FIRST_NOTE; note < FIRST_NOTE + NBR_NOTES; ++note) {
      const int type = get_key_type(note);
      if (_key_arr[type]._black_flag != (pass == 0)) continue;
      // Note 33 gives 86 * 2 + 61 - 233 = 0, the left edge; note 88 gives 86 * 7 + 25 - 233 = 394,
      // so its 12 pixels still fit in the width of 407.
      const int x = OCTAVE_W * (note / 12) + _key_arr[type]._x - FIRST_NOTE_POS;
      _keyboard.set_key_info(i, type, -1, note, x, 0);
      _note_to_key[note - FIRST_NOTE] = std::int16_t(i);
      ++i;
    }
  }
}

void GuiKeyboard::update_display() {
  const int o = _offset;
  // The part of the octave that lies on the keyboard, in the mask picture's own columns. Octave 2
  // gives 61 to 86, from the lowest A up; octave 7 gives 0 to 38, as far as E; octave 1 gives 147
  // to 86, which is empty and removes the mask.
  const int left = std::max(0, FIRST_NOTE_POS - OCTAVE_W * o);
  const int right = std::min(OCTAVE_W, FIRST_NOTE_POS + KBD_W - OCTAVE_W * o);
  if (_rsc_ptr == nullptr || _cgi_ptr == nullptr) return;  // not built
  const int first_mask = _rsc_ptr->get_pic_index("pl_05_0");
  if (o == -1 || left >= right || first_mask < 0) {
    _keyboard.remove_mask_pic();
  } else {
    // Modes 5 and 6 share the last picture.
    direzi::Picture mask = _rsc_ptr->get_pic(long(first_mask + std::clamp(_mode, 0, 5)));
    // The hot spot shifts the picture to its octave: 61 for octave 2 puts column 61 on the left
    // edge, -197 for octave 5 moves the mask 197 pixels right.
    mask.set_hot(direzi::Coord2D(FIRST_NOTE_POS - OCTAVE_W * o, 0));
    mask.set_src_clipper(direzi::Rect(left, 0, right, KBD_W));
    _keyboard.set_mask_pic(mask);
  }
  update_display_leds();
  _keyboard.refresh_display();
  _cgi_ptr->invalidate_all();
  _cgi_ptr->refresh_child_coord();
}

void GuiKeyboard::update_display_leds() {
  const bool off = _offset == -1 || _mode > 1;
  for (int i = 0; i < NBR_LEDS; ++i) {
    if (off) {
      show_vu_request(i, false);
      continue;
    }
    // Over key i of the Tess octave, in the group's coordinates.
    const int x = OCTAVE_W * _offset - (FIRST_NOTE_POS - KBD_X) + _led_info_arr[i]._x;
    _led_arr[i]._vu.set_rel_coord(direzi::Coord2D(x, _led_info_arr[i]._y));
    // A meter shows only when its whole hit box is over the keys. In octave 2 the G sharp meter
    // falls at x 55 and stays hidden, while the A meter at 60 is shown.
    show_vu_request(i, x >= KBD_X && x + LED_W - 1 < KBD_X + KBD_W);
  }
}

void GuiKeyboard::show_vu_request(int index, bool show) {
  VuMeterBundle& b = _led_arr[index];
  // Keeps a meter from being added to the group twice, or erased when it is not there.
  if (show == b._shown_flag) return;
  if (show) {
    _cgi_ptr->push_back(b._vu);
  } else {
    _cgi_ptr->erase(b._vu);
  }
  b._shown_flag = show;
}

void GuiKeyboard::do_set_tessaly_mode(int mode) {
  _mode = mode;
  update_display();
}

void GuiKeyboard::do_set_tessaly_offset(int offset) {
  _offset = offset;
  update_display();
}

void GuiKeyboard::do_set_toggle_mode(bool flag) { use_controls().set_toggle_mode(flag); }
