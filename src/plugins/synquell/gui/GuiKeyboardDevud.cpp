/*
 * Builds the on-screen keyboard section and keeps it in step with the Tess mode and octave offset.
 * init() connects the controls and sizes the preset buttons; build() needs both done, then places
 * everything and makes the first full draw. Afterwards two paths drive the view. The mode and
 * offset setters store a value, raise a dirty flag and call update_display(), which redoes just
 * the flagged part. Timer ticks enter at send_message(), which updates the keyboard manager and
 * copies LED values to the keys. Both paths find a note's key through _note_to_key.
 */
#include <GuiKeyboardDevud.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <vector>

#include <FBTessalyGui.h>
#include <FbtGuiCtrlSetup.h>
#include <FbtGuiLayout.h>
#include <FbtHPGuiMgr.h>
#include <FbtPresetMgr.h>
#include <PanePresetMgr.h>
#include <GuiTessaly.h>
#include <FBTessalyGuiData.h>
#include "direzi/CtrlGroupItem.h"
#include "direzi/KeyVelocityMapper.h"
#include "direzi/TimerMultiClient.h"
#include "rezi/TessLedMgr.h"
#include "synquell/FBTessalyDsp.h"

namespace {

// Group indices as use_cgi() takes them. The wheels go to the global group and the bend-range
// switch to the left keyboard group; the other controls placed here go to the top band.
constexpr int GROUP_KBD_LEFT = 0;
constexpr int GROUP_GLOBAL = 1;
constexpr int GROUP_TOP_BAND = 2;

// The preset buttons of the octave's white keys C D E F G A B and black keys C# D# F# G# A#,
// with their place k in the row.
constexpr int WHITE_PB[7] = {0, 2, 4, 5, 7, 9, 11};
constexpr int BLACK_PB[5] = {1, 3, 6, 8, 10};
// Place 2 is skipped because there is no black key between E and F. With a step of 11, C# sits at
// x 37 + 10 = 47 and F#, at place 3, at 47 + 33 = 80.
constexpr int BLACK_K[5] = {0, 1, 3, 4, 5};

// A preset button's place among the keys of its colour, whose pictures show its number.
template <std::size_t N>
int key_among(const int (&keys)[N], int index) {
  // For example, index 5 (F) is number 3 among the white keys. An index that is not in the list
  // gives N, one past the last place.
  return int(std::find(keys, keys + N, index) - keys);
}

}  // namespace

// Indexed by note % 12, so note 61 reads entry 1: type 7 (C#) at x 5. White keys lie 10 or 11
// apart within the octave, so their places are listed here and not computed from a fixed step.
const GuiKeyboardDevud::OctaveKey GuiKeyboardDevud::_octave_arr[12] = {
    {0, 0}, {7, 5}, {1, 11}, {8, 16}, {2, 21}, {3, 32}, {9, 38}, {4, 43}, {10, 49}, {5, 54}, {11, 60}, {6, 64}};

// The listeners take _kbd_mgr by name, which works because it is declared before them and so is
// constructed first. The fill with -1 makes get_key_index() answer "no key" until
// set_keys_to_notes() has run.
GuiKeyboardDevud::GuiKeyboardDevud()
    : _range_listener(_kbd_mgr), _pitch_listener(_kbd_mgr), _mod_listener(_kbd_mgr), _hold_listener(*this) {
  for (auto& k : _note_to_key) k = -1;
}

// The set is put together anew for each call, by init() and do_set_toggle_mode(). The members are
// matched by position, so their order here must follow that of KbdControlSet.
KbdControlSet GuiKeyboardDevud::use_controls() {
  return {_kbd_mgr,    _keyboard,       _keyboard_listener, _hold_ff,      _hold_listener,  _mod_wheel,
          _mod_listener, _pitch_wheel, _pitch_listener,    _range_switch, _range_listener};
}

direzi::CtrlGroupItem& GuiKeyboardDevud::use_top_band() { return _gui_ptr->use_gui_layout().use_cgi(GROUP_TOP_BAND); }

int GuiKeyboardDevud::init(FBTessalyGui& gui, rezi::MidiReceiverInterface& receiver) {
  set_gui(gui);
  use_controls().connect(gui.get_host(), receiver, direzi::Rect(-1, -1, KBD_W + 1, KBD_H + 1));
  _mode_listener.init(*this, gui.use_hp_gui_mgr());
  _offset_listener.init(*this);
  connect_preset_pane();
  return 0;
}

// Gives the pane manager its controls. A negative preset count is taken as 0, so the all button
// exists in any case, at index n: 12 presets make 13 buttons, with the all button at 12. The array
// gets its final size before addresses are taken, as a later resize could move the buttons away
// from them.
void GuiKeyboardDevud::connect_preset_pane() {
  FbtPresetMgr& presets = _gui_ptr->use_preset_mgr();
  PanePresetMgr& pane = presets.use_pane_mgr();
  _pane_preset_mgr_ptr = &pane;
  const int n = pane.get_nbr_presets() > 0 ? pane.get_nbr_presets() : 0;
  // The per-key preset buttons, then the all button.
  _pst_pb_arr.resize(std::uint64_t(n) + 1);
  std::vector<direzi::ControlInterface*> pb_ptr_arr;
  for (int i = 0; i < n; ++i) pb_ptr_arr.push_back(&use_preset_pb(i));
  pane.connect_controls(n > 0 ? pb_ptr_arr.data() : nullptr, _mem_ff, _scope_ff, use_preset_pb(n), _time_knob,
                        _time_tb, _name_tb, _selector_pb);
  presets.use_browser_mgr().set_cur_preset_name_tb(_name_tb);
}

void GuiKeyboardDevud::restore() {
  _mode_listener.restore();
  _offset_listener.restore();
}

// Runs once, after init(). The preset buttons and the memory flip-flop only get their skin and
// position here; they join the top band later, through update_display() and show_preset_ctrl().
int GuiKeyboardDevud::build() {
  FBTessalyGui& gui = *_gui_ptr;
  FbtGuiCtrlSetup& setup = gui.use_ctrl_setup();
  FbtGuiLayout& layout = gui.use_gui_layout();
  direzi::CtrlGroupItem& top = layout.use_cgi(GROUP_TOP_BAND);

  GuiTessaly& tess = gui.use_data()._gui_tessaly;
  tess.use_ctrl_mode().push_back_listener(&_mode_listener);
  tess.use_ctrl_offset().push_back_listener(&_offset_listener);

  setup.setup_ff_66(_hold_ff);
  _hold_ff.set_rel_coord(direzi::Coord2D(HOLD_X, HOLD_Y));
  top.push_back(_hold_ff);
  setup.setup_sw_50(_range_switch);
  _range_switch.set_rel_coord(direzi::Coord2D(PITCH_RANGE_X, PITCH_RANGE_Y));
  layout.use_cgi(GROUP_KBD_LEFT).push_back(_range_switch);
  setup.setup_fd_37(_mod_wheel);
  _mod_wheel.set_rel_coord(direzi::Coord2D(MOD_WHEEL_X, MOD_WHEEL_Y));
  layout.use_cgi(GROUP_GLOBAL).push_back(_mod_wheel);
  setup.setup_fd_37(_pitch_wheel);
  _pitch_wheel.set_rel_coord(direzi::Coord2D(PITCH_WHEEL_X, PITCH_WHEEL_Y));
  // Half of the range is the wheel's centre, the position without bend.
  _pitch_wheel.set_val_user(0.5, 255);
  layout.use_cgi(GROUP_GLOBAL).push_back(_pitch_wheel);

  setup_keys();
  set_keys_to_notes();
  _keyboard.set_rel_coord(direzi::Coord2D(KBD_X, KBD_Y));
  top.push_back(_keyboard);

  // Ticks reach send_message() from here on; the keys already have their notes, which
  // update_tessaly_leds() relies on.
  gui.use_timer_multi_client_fast().add_client(*this);

  setup.setup_pl_09(_zone_layer);
  _zone_layer.set_rel_coord(direzi::Coord2D(ZONE_BASE_X + BKG_CTRL_OFFSET_X, ZONE_BASE_Y + BKG_CTRL_OFFSET_Y));
  _zone_layer.set_custom_checker(_zone_checker);

  // The layout has places for one octave of buttons; a smaller set places only what exists.
  const int n = get_nbr_preset_buttons() - 1;
  // Index n is the all button, so the test against n also keeps that button from being placed as a
  // key's button. With n = 5, whites 0, 2 and 4 and blacks 1 and 3 are placed.
  for (int k = 0; k < 7; ++k) {
    if (WHITE_PB[k] < n) {
      build_pst_pb_white(WHITE_PB[k], ZONE_BASE_X + PST_CTRL_BASE_BTM_X, PST_CTRL_OFFSET_X,
                         ZONE_BASE_Y + PST_CTRL_BASE_BTM_Y, k);
    }
  }
  for (int b = 0; b < 5; ++b) {
    if (BLACK_PB[b] < n) {
      build_pst_pb_black(BLACK_PB[b], ZONE_BASE_X + PST_CTRL_BASE_TOP_X, PST_CTRL_OFFSET_X,
                         ZONE_BASE_Y + PST_CTRL_BASE_TOP_Y, BLACK_K[b]);
    }
  }
  if (n >= 0) {
    direzi::PushButton& all = use_preset_pb(n);
    setup.setup_pb_231(all);
    all.set_rel_coord(direzi::Coord2D(ZONE_BASE_X + ALL_CTRL_OFFSET_X, ZONE_BASE_Y + ALL_CTRL_OFFSET_Y));
    all.disable();
  }
  setup.setup_ff_74(_mem_ff);
  _mem_ff.set_rel_coord(direzi::Coord2D(ZONE_BASE_X + MEM_CTRL_OFFSET_X, ZONE_BASE_Y + MEM_CTRL_OFFSET_Y));

  init_tb_preset_name(_name_tb);
  _name_tb.set_rel_coord(direzi::Coord2D(NAME_TB_X, NAME_TB_Y));
  top.push_back(_name_tb);

  // The picture layer enters the band before the buttons that update_display() adds, which settles
  // their order in the group.
  show_zone_pic_layer(true);
  // Both dirty flags start out true, so this first call draws mode and offset even if no listener
  // has reported a value yet.
  update_display();
  return 0;
}

void GuiKeyboardDevud::init_tb_preset_name(direzi::TextBox& tb) {
  // Without font 1 the box keeps the font it has.
  if (direzi::FontInterface* font = _gui_ptr->get_font(1)) tb.set_font(*font);
  tb.set_frame_size(direzi::Coord2D(NAME_TB_W, NAME_TB_H));
  tb.set_box(direzi::Rect(0, 0, NAME_TB_W, NAME_TB_H));
  tb.set_text_hot_point(direzi::Coord2D(0, 0));
  tb.set_editable_flag(true);
  tb.set_justification(direzi::TextFrame::Justification(1));
  tb.set_font_color(NAME_TB_TEXT_COLOR);
  tb.set_legend("Preset Name :");
}

// Defines 36 key types: three skins of 12, each in the type order of _octave_arr. Skin 1 with j =
// 7 (C#) is type 19 and takes pictures pb_215_0 and pb_215_1. A frame whose picture is not found
// is left unset.
void GuiKeyboardDevud::setup_keys() {
  static const int pb_nbr_arr[3][12] = {{202, 204, 206, 207, 209, 211, 213, 203, 205, 208, 210, 212},
                                        {214, 216, 218, 219, 221, 223, 225, 215, 217, 220, 222, 224},
                                        {235, 237, 239, 240, 242, 244, 246, 236, 238, 241, 243, 245}};
  for (int s = 0; s < 3; ++s) {
    for (int j = 0; j < 12; ++j) {
      const int type = 12 * s + j;
      _keyboard.set_key_nbr_frames(type, 2);
      for (int f = 0; f < 2; ++f) {
        char name[32];
        std::snprintf(name, sizeof(name), "pb_%03d_%d", pb_nbr_arr[s][j], f);
        if (_gui_ptr->get_pic_index(name) >= 0) _keyboard.set_key_pic(type, f, _gui_ptr->get_pic(name));
      }
      // The upper parts of D, G and A lie wholly under black keys.
      const direzi::Rect box = j >= 7                        ? direzi::Rect(0, 0, 11, 27)
                               : (j == 1 || j == 4 || j == 5) ? direzi::Rect(0, 24, 11, 47)
                                                              : direzi::Rect(0, 1, 11, 47);
      // D starts at x 11, while C# and D# start at 5 and 16 and are 11 wide, so together they
      // cover 5 to 27 and hide its top. The velocity mapper gets the same box, so both work on the
      // same part of the key.
      _keyboard.set_key_hit_box(type, direzi::BoundingBoxDefaultChecker(box));
      _keyboard.set_velocity_mapper(type, direzi::KeyVelocityDefaultMapper(box));
    }
  }
}

// Gives each note a key index and records it in _note_to_key. The 45 black keys take 0 to 44 and
// the 63 white ones 45 to 107, so note 13 is key 0 and note 12 is key 45. Code must therefore
// never derive a key index from the note by arithmetic.
void GuiKeyboardDevud::set_keys_to_notes() {
  for (auto& k : _note_to_key) k = -1;
  _keyboard.set_nbr_keys(NBR_NOTES);
  int i = 0;
  // Black keys first: they take the low indices and win the hit test where they overlap.
  for (int pass = 0; pass < 2; ++pass) {
    for (int note = FIRST_NOTE; note < FIRST_NOTE + NBR_NOTES; ++note) {
      const OctaveKey& ok = _octave_arr[note % 12];
      // Pass 0 keeps types 7 to 11, pass 1 keeps types 0 to 6.
      if ((ok._type >= 7) != (pass == 0)) continue;
      // Positions count from note 0, but the first key is note 12, at 76; taking one octave off
      // puts it at 0.
      _keyboard.set_key_info(i, ok._type, -1, note, compute_key_pos_for_note(note) - OCTAVE_W, 0);
      _note_to_key[note - FIRST_NOTE] = std::int16_t(i);
      ++i;
    }
  }
}

// Note 61 gives 76 * 5 + 5 = 385.
int GuiKeyboardDevud::compute_key_pos_for_note(int note) {
  if (note < 0) return 0;
  return OCTAVE_W * (note / 12) + _octave_arr[note % 12]._x;
}

int GuiKeyboardDevud::get_key_index(int note) const {
  return (note >= FIRST_NOTE && note < FIRST_NOTE + NBR_NOTES) ? _note_to_key[note - FIRST_NOTE] : -1;
}

// The button at this index must exist, as it is used before move_preset_button() checks the range;
// build() tests that first.
void GuiKeyboardDevud::build_pst_pb_white(int index, int x0, int step, int y, int k) {
  _gui_ptr->use_ctrl_setup().setup_pb_229(use_preset_pb(index), key_among(WHITE_PB, index));
  move_preset_button(index, x0, step, y, k);
}

void GuiKeyboardDevud::build_pst_pb_black(int index, int x0, int step, int y, int k) {
  _gui_ptr->use_ctrl_setup().setup_pb_230(use_preset_pb(index), key_among(BLACK_PB, index));
  move_preset_button(index, x0, step, y, k);
}

void GuiKeyboardDevud::move_preset_button(int index, int x0, int step, int y, int k) {
  if (index < 0 || index >= get_nbr_preset_buttons()) return;
  use_preset_pb(index).set_rel_coord(direzi::Coord2D(x0 + step * k, y));
}

// Adds or removes the memory flip-flop and all preset buttons, the all button included. The early
// return keeps a control from entering the group twice.
void GuiKeyboardDevud::show_preset_ctrl(bool flag) {
  if (flag == _preset_ctrl_shown_flag) return;
  direzi::CtrlGroupItem& top = use_top_band();
  auto show = [&top, flag](direzi::ControlInterface& ctrl) {
    if (flag) {
      top.push_back(ctrl);
    } else {
      top.erase(ctrl);
    }
  };
  show(_mem_ff);
  for (int i = 0; i < get_nbr_preset_buttons(); ++i) show(use_preset_pb(i));
  _preset_ctrl_shown_flag = flag;
}

void GuiKeyboardDevud::show_zone_pic_layer(bool flag) {
  if (flag == _zone_shown_flag) return;
  if (flag) {
    use_top_band().push_back(_zone_layer);
  } else {
    use_top_band().erase(_zone_layer);
  }
  _zone_shown_flag = flag;
}

// Shifts the zone by whole octaves: offset 5 gives 4 * 76 = 304. Offsets of 1 or less stay at 0,
// and those of 10 or more at 684. Positions are set even while the buttons are hidden, so they
// reappear in the right place.
void GuiKeyboardDevud::move_contextual_zone(int offset) {
  int o = offset - 1;
  o = o < 0 ? 0 : (o > 9 ? 9 : o);
  const int shift = OCTAVE_W * o;
  const int n = get_nbr_preset_buttons() - 1;
  for (int k = 0; k < 7; ++k) {
    if (WHITE_PB[k] < n) {
      move_preset_button(WHITE_PB[k], ZONE_BASE_X + PST_CTRL_BASE_BTM_X + shift, PST_CTRL_OFFSET_X,
                         ZONE_BASE_Y + PST_CTRL_BASE_BTM_Y, k);
    }
  }
  for (int b = 0; b < 5; ++b) {
    if (BLACK_PB[b] < n) {
      move_preset_button(BLACK_PB[b], ZONE_BASE_X + PST_CTRL_BASE_TOP_X + shift, PST_CTRL_OFFSET_X,
                         ZONE_BASE_Y + PST_CTRL_BASE_TOP_Y, BLACK_K[b]);
    }
  }
  if (n >= 0) {
    use_preset_pb(n).set_rel_coord(direzi::Coord2D(ZONE_BASE_X + ALL_CTRL_OFFSET_X + shift, ZONE_BASE_Y + ALL_CTRL_OFFSET_Y));
  }
  _mem_ff.set_rel_coord(direzi::Coord2D(ZONE_BASE_X + MEM_CTRL_OFFSET_X + shift, ZONE_BASE_Y + MEM_CTRL_OFFSET_Y));
  _zone_layer.set_rel_coord(direzi::Coord2D(ZONE_BASE_X + BKG_CTRL_OFFSET_X + shift, ZONE_BASE_Y + BKG_CTRL_OFFSET_Y));
}

void GuiKeyboardDevud::update_display() {
  const bool any = _offset_dirty_flag || _mode_dirty_flag;
  if (_offset_dirty_flag) {
    for (int note = FIRST_NOTE; note < FIRST_NOTE + NBR_NOTES; ++note) {
      // Relies on set_keys_to_notes() having run; each note in this loop then has a key.
      const int k = get_key_index(note);
      const int t = _octave_arr[note % 12]._type;
      if (note / 12 == _offset) {
        // Offset 5 picks notes 60 to 71, which take the second skin with the third as overlay. At
        // offset 0 no key matches, since the lowest note is in octave 1.
        _keyboard.change_type(k, t + 12, t + 24);
      } else {
        _keyboard.change_type(k, t, -1);
      }
    }
    move_contextual_zone(_offset);
    _keyboard.refresh_display();
  }
  if (_mode_dirty_flag) {
    show_preset_ctrl(_mode <= 1);
    // Only the current mode's picture is opaque; a mode without a picture leaves the whole layer
    // transparent.
    for (int i = 0; i < _zone_layer.get_nbr_pic(); ++i) _zone_layer.set_alpha(i, i == _mode ? 1.0f : 0.0f);
  }
  if (any) {
    direzi::CtrlGroupItem& top = use_top_band();
    // Controls may have moved or joined the band above, so their coordinates are refreshed before
    // the redraw is requested.
    top.refresh_child_coord();
    top.invalidate_all();
  }
  _offset_dirty_flag = false;
  _mode_dirty_flag = false;
}

void GuiKeyboardDevud::update_tessaly_leds() {
  rezi::TessLedMgrInterface* led = _gui_ptr->use_dsp().use_led_mgr();
  if (led == nullptr) return;
  bool changed = false;
  for (int i = 0; i < 12; ++i) {
    // Offset 5 gives m = 48 to 59, the slots of notes 60 to 71. Slots outside the keyboard are
    // skipped, so at offset 0 no LED is shown.
    const int m = 12 * _offset - FIRST_NOTE + i;
    if (m < 0 || m >= NBR_NOTES) continue;
    const int k = _note_to_key[m];
    const float v = led->get_key_led_value(i);
    if (k >= 0 && v != _keyboard.get_overlay_intensity(k)) {
      _keyboard.set_overlay_intensity(k, v);
      changed = true;
    }
  }
  // One refresh serves all changed keys, and a tick without changes draws nothing.
  if (changed) _keyboard.refresh_display();
}

int GuiKeyboardDevud::send_message(direzi::MessageInterface&) {
  _kbd_mgr.process_auto_updates();
  update_tessaly_leds();
  return 0;
}

void GuiKeyboardDevud::do_set_tessaly_mode(int mode) {
  if (mode == _mode) return;
  _mode = mode;
  _mode_dirty_flag = true;
  update_display();
}

// A repeated value costs nothing; a new one is drawn before the call returns.
void GuiKeyboardDevud::do_set_tessaly_offset(int offset) {
  if (offset == _offset) return;
  _offset = offset;
  _offset_dirty_flag = true;
  update_display();
}

void GuiKeyboardDevud::do_set_toggle_mode(bool flag) { use_controls().set_toggle_mode(flag); }
