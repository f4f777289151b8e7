// The first edition's section builds: pictures, positions, hit boxes and meta-control bindings
// of every section's controls, the waveform switch and the edit section's text boxes.
#include <SanguelBuildTools.h>

#include "rezi/DspInterface.h"

namespace S = sanguel_skin;
using namespace sanguel_build;

// use_gui() is dereferenced at once and its pointer is null until set_gui has run, so the editor
// must be set first. The button joins the presets group, and SETUP_X and SETUP_Y count from that
// group's corner.
int GuiInfo::build() {
  SanguelGui& gui = *use_gui();
  static const char* const setup_first_pic = "pb_66_0";
  static const int setup_nbr_frames = 4;
  _setup_button.set_nbr_button_frames(setup_nbr_frames);
  for (int k = 0; k < setup_nbr_frames; ++k) _setup_button.set_button_pic(k, gui.frame_pic(setup_first_pic, k));
  set_box(_setup_button, 0, 0, SETUP_W, SETUP_H);
  place(_setup_button, SETUP_X, SETUP_Y);
  gui.use_preset_cgi().push_back(_setup_button);
  return 0;
}

// The text area is one pixel square, but the hit box spans 74 by 66: about EDIT_NAME at 43, 68 it
// covers 12 to 86 across and 34 to 100 down, ending just above the value box at 102.
void GuiEdit::setup_param_name_tb(direzi::TextBox& tb) {
  setup_text_box(*use_gui(), tb, 1, 1, direzi::TextFrame::Justification_CENTER, GuiTempo::VAL_COLOR);
  tb.set_editable_flag(false);
  set_box(tb, -31, -34, 43, 32);
  place(tb, S::EDIT_NAME.x, S::EDIT_NAME.y);
}

void GuiEdit::setup_param_val_tb(direzi::TextBox& tb) {
  const S::Box& b = S::EDIT_VAL_TB;
  setup_text_box(*use_gui(), tb, b.w, b.h, direzi::TextFrame::Justification_CENTER, GuiTempo::VAL_COLOR);
  tb.set_editable_flag(true);
  set_box(tb, 0, 0, b.w, b.h);
  place(tb, b.x, b.y);
}

void GuiEdit::setup_param_unit_tb(direzi::TextBox& tb) {
  const S::Box& b = S::EDIT_UNIT_TB;
  setup_text_box(*use_gui(), tb, b.w, b.h, direzi::TextFrame::Justification_CENTER, GuiTempo::VAL_COLOR);
  tb.set_editable_flag(false);
  set_box(tb, 0, 0, b.w, b.h);
  place(tb, b.x, b.y);
}

// _buttons must already hold n + 2 entries: the memories at 0 to n - 1, then the load and save
// bank buttons.
int GuiPresets::build() {
  SanguelGui& gui = *use_gui();
  direzi::CtrlGroupItem& cgi = gui.use_preset_cgi();
  const int n = _preset_mgr.get_nbr_presets();
  // The distance between the first pictures of two neighbouring series gives the frames per
  // button, so the picture table must keep the series adjacent and equally long. Were k 4, frame 1
  // of button 2 would lie 4 * 2 + 1 = 9 pictures past pb_56_0.
  const int k = gui.get_pic_index("pb_57_0") - gui.get_pic_index("pb_56_0");
  for (int i = 0; i < n; ++i) {
    direzi::PushButton& b = _buttons[std::uint64_t(i)];
    b.set_nbr_button_frames(k);
    for (int j = 0; j < k; ++j) b.set_button_pic(j, gui.frame_pic("pb_56_0", k * i + j));
    b.set_transition_time(0.3);
    // The box is 22 pixels wide, like the pitch of preset_num, so neighbours meet without
    // overlapping: button 0 covers 4 to 26 and button 1 covers 26 to 48.
    set_box(b, -11, -10, 11, 13);
    const S::Pt at = S::preset_num(i);
    place(b, at.x, at.y);
  }
  _mem_switch.set_nbr_button_frames(3);
  for (int j = 0; j < 3; ++j) _mem_switch.set_button_pic(j, gui.frame_pic("ff_20_0", j));
  _mem_switch.set_transition_time(0.05);
  set_box(_mem_switch, -9, -11, 10, 13);
  place(_mem_switch, S::PRESET_MEM.x, S::PRESET_MEM.y);
  struct Bank {
    direzi::PushButton& b;
    const char* first_0;
    const S::Box& at;
  };
  // Bank holds references, so the loop sets up the two members of _buttons themselves.
  for (const Bank& bank : {Bank{_buttons[std::uint64_t(n)], "pb_64_0", S::BANK_LOAD},
                           Bank{_buttons[std::uint64_t(n + 1)], "pb_65_0", S::BANK_SAVE}}) {
    bank.b.set_nbr_button_frames(4);
    for (int j = 0; j < 4; ++j) bank.b.set_button_pic(j, gui.frame_pic(bank.first_0, j));
    bank.b.set_transition_time(0.2);
    set_box(bank.b, 0, 0, bank.at.w, bank.at.h);
    place(bank.b, bank.at.x, bank.at.y);
  }
  _fade_fader.set_arrow_pic(gui.pic("arw_05"));
  _fade_fader.set_graduation_pic(gui.pic("fd_12_p"));
  _fade_fader.set_button_pic(gui.pic("fd_12"));
  _fade_fader.set_direction(direzi::Fader::Direction_HORIZONTAL);
  _fade_fader.set_amplitude(S::FADE_TRAVEL);
  _fade_fader.set_xy_rate(1.0f / 32);
  _fade_fader.set_side_click_speed(1.0f);
  // With a travel of 85, the box reaches 8 pixels before the hot spot and 11 past the far end,
  // leaving room for the button at both ends.
  set_box(_fade_fader, -8, -8, 96, 13);
  place(_fade_fader, S::FADE_FADER.x, S::FADE_FADER.y);
  const S::Box& tb = S::FADE_TB;
  setup_text_box(gui, _fade_tb, tb.w, tb.h, direzi::TextFrame::Justification_CENTER, GuiTempo::VAL_COLOR,
                 GuiConstants::DEFAULT_FONT, nullptr);
  _fade_tb.set_editable_flag(true);
  _fade_tb.set_legend("Preset Fade Time :");
  set_box(_fade_tb, 0, 0, tb.w, tb.h);
  place(_fade_tb, tb.x, tb.y);
  for (std::uint64_t i = 0; i < _buttons.size(); ++i) cgi.push_back(_buttons[i]);
  cgi.push_back(_mem_switch);
  cgi.push_back(_fade_fader);
  cgi.push_back(_fade_tb);
  return 0;
}

int GuiTempo::build() {
  SanguelGui& gui = *use_gui();
  // This call comes before the spin's hit box is set, and finish_build comes last, once the unit
  // switch has its pictures, box and place.
  build_spin_and_display("sp_05");
  set_box(_spin, -11, -16, 12, 18);
  _unit_ff.set_nbr_button_frames(2);
  for (int j = 0; j < 2; ++j) _unit_ff.set_button_pic(j, gui.frame_pic("ff_21_0", j));
  _unit_ff.set_transition_time(0.01);
  set_box(_unit_ff, -37, -14, 39, 15);
  place(_unit_ff, UNIT_X, UNIT_Y);
  finish_build();
  return 0;
}

// Also places the fader, which setup_ff_19 leaves to its caller. The box runs 16 pixels past the
// travel of 108; from x 20 it covers 6 to 144 of the group's 150.
void GuiEffect::setup_fd_13(direzi::Fader& fader) {
  const SanguelGui& gui = *use_gui();
  fader.set_arrow_pic(gui.pic("arw_05"));
  fader.set_graduation_pic(gui.pic("fd_13_p"));
  fader.set_button_pic(gui.pic("fd_13"));
  fader.set_selection_pic(gui.pic("fd_13_s"));
  fader.set_direction(direzi::Fader::Direction_HORIZONTAL);
  fader.set_amplitude(S::MIX_TRAVEL);
  fader.set_xy_rate(1.0f / 32);
  fader.set_side_click_speed(1.0f);
  set_box(fader, -14, -8, 124, 13);
  place(fader, MIX_CTRL_X, MIX_CTRL_Y);
}

int GuiEffect::build() {
  SanguelGui& gui = *use_gui();
  direzi::CtrlGroupItem& cgi = gui.use_effect_cgi();
  setup_fd_13(_mix_fader);
  gui.setup_kn_28(_amount_knob);
  // connect receives the group, the position and the parameter number, so this method pushes
  // nothing itself. The numbers follow PLATE_NAMES, counted from 1: here 1 is the mix and 2 the
  // amount.
  connect(gui, cgi, _mix_fader, _mix_listener, 1, MIX_CTRL_X, MIX_CTRL_Y);
  connect(gui, cgi, _amount_knob, _amount_listener, 2, AMOUNT_CTRL_X, AMOUNT_CTRL_Y);
  return 0;
}

void GuiLfo::setup_sw(direzi::Switch& sw) { setup_wave_switch(*use_gui(), sw, "sw_05"); }

int GuiLfo::build() {
  SanguelGui& gui = *use_gui();
  direzi::CtrlGroupItem& cgi = gui.use_lfo_cgi();
  gui.setup_kn_28(_per_ctrl);
  gui.setup_kn_28(_depth_ctrl);
  // The two knobs are set up alike and their listeners set them apart: the period's deals in time
  // notches, the depth's also drives an LED. _led itself gets no pictures and joins no group here.
  connect(gui, cgi, _per_ctrl, _per_listener, 3, PER_CTRL_X, PER_CTRL_Y);
  connect(gui, cgi, _depth_ctrl, _depth_listener, 4, DEPTH_CTRL_X, DEPTH_CTRL_Y);
  setup_sw(_wf_ctrl);
  connect(gui, cgi, _wf_ctrl, _wf_listener, 5, WF_CTRL_X, WF_CTRL_Y);
  return 0;
}

int GuiEnv::build() {
  SanguelGui& gui = *use_gui();
  direzi::CtrlGroupItem& cgi = gui.use_env_cgi();
  gui.setup_kn_28(_amount_ctrl);
  gui.setup_kn_28(_atk_ctrl);
  gui.setup_kn_28(_rel_ctrl);
  connect(gui, cgi, _amount_ctrl, _amount_listener, 6, AMOUNT_CTRL_X, AMOUNT_CTRL_Y);
  connect(gui, cgi, _atk_ctrl, _atk_listener, 7, ATK_CTRL_X, ATK_CTRL_Y);
  connect(gui, cgi, _rel_ctrl, _rel_listener, 8, REL_CTRL_X, REL_CTRL_Y);
  return 0;
}

// Sets no position; build passes that to connect. The frames between the first and the last serve
// the move from one position to the other.
void GuiDly::setup_ff_19(direzi::FlipFlop& ff) {
  const SanguelGui& gui = *use_gui();
  ff.set_nbr_button_frames(5);
  for (int i = 0; i < 5; ++i) ff.set_button_pic(i, gui.frame_pic("ff_19_0", i));
  ff.set_graduation_pic(gui.pic("ff_19_p"));
  ff.set_transition_time(0.5);
  set_box(ff, -21, -42, 26, 43);
}

int GuiDly::build() {
  SanguelGui& gui = *use_gui();
  direzi::CtrlGroupItem& cgi = gui.use_dly_cgi();
  setup_ff_19(_routing_ctrl);
  gui.setup_kn_28(_time_ctrl);
  gui.setup_kn_28(_fdbk_ctrl);
  // The lever takes the lowest number although it sits between the knobs, at x 188 against 137 and
  // 239: the numbers follow the parameters, not the layout.
  connect(gui, cgi, _routing_ctrl, _routing_listener, 9, ROUTING_CTRL_X, ROUTING_CTRL_Y);
  connect(gui, cgi, _time_ctrl, _time_listener, 10, TIME_CTRL_X, TIME_CTRL_Y);
  connect(gui, cgi, _fdbk_ctrl, _fdbk_listener, 11, FDBK_CTRL_X, FDBK_CTRL_Y);
  return 0;
}
