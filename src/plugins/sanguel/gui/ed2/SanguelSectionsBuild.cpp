// The second edition's section builds: pictures, positions, hit boxes and meta-control bindings
// of every section's controls (knobs for the mix and the preset fade time, display-only LEDs
// over the LFO, envelope and delay), the waveform switch and the edit section's text boxes.
#include <SanguelBuildTools.h>

#include <cmath>

#include "rezi/DspInterface.h"

namespace S = sanguel_2_skin;
using namespace sanguel_build;

namespace {

// Passes the edges on in the order left, top, right, bottom, measured from the control's hot spot.
void set_hit(direzi::ControlInterface& c, S::Hit h) { set_box(c, h.l, h.t, h.r, h.b); }

// A display-only LED at the group's corner: set up, placed, disabled and pushed first.
void add_led(SanguelGui& gui, direzi::CtrlGroupItem& cgi, direzi::FlipFlop& led) {
  gui.setup_ff_18(led);
  place(led, S::LED.x, S::LED.y);
  // The LED takes no input of its own: its value comes from the section's CtrlListenerLedOnNZ,
  // which holds it at 1 while the parameter is off its zero position.
  led.disable();
  cgi.push_back(led);
}

}  // namespace

// ---- Information section ----

int GuiInfo::build() {
  SanguelGui& gui = *use_gui();
  static const char* const setup_first_pic_0 = "pb_53_0";
  _setup_button.set_nbr_button_frames(2);
  for (int k = 0; k < 2; ++k) _setup_button.set_button_pic(k, gui.frame_pic(setup_first_pic_0, k));
  set_box(_setup_button, 0, 0, SETUP_W, SETUP_H);
  place(_setup_button, SETUP_X, SETUP_Y);
  // In this edition the button belongs to the information group, so its position counts from that
  // group's corner; in another group it would land elsewhere.
  gui.use_info_cgi().push_back(_setup_button);
  return 0;
}

// ---- Edit section ----

namespace {

// The hit box is the text area itself, with the hot spot at its top left corner. The callers
// differ in box, colour and whether the user may type.
void setup_edit_tb(const SanguelGui& gui, direzi::TextBox& tb, const S::Box& b, long colour, bool editable) {
  setup_text_box(gui, tb, b.w, b.h, direzi::TextFrame::Justification_CENTER, colour);
  tb.set_editable_flag(editable);
  set_box(tb, 0, 0, b.w, b.h);
  place(tb, b.x, b.y);
}

}  // namespace

void GuiEdit::setup_param_name_tb(direzi::TextBox& tb) {
  setup_edit_tb(*use_gui(), tb, S::EDIT_NAME_TB, S::EDIT_NAME_COLOR, false);
}

void GuiEdit::setup_param_val_tb(direzi::TextBox& tb) {
  setup_edit_tb(*use_gui(), tb, S::EDIT_VAL_TB, S::EDIT_VAL_COLOR, true);
}

void GuiEdit::setup_param_unit_tb(direzi::TextBox& tb) {
  setup_edit_tb(*use_gui(), tb, S::EDIT_UNIT_TB, S::EDIT_VAL_COLOR, false);
}

// ---- Presets section ----

int GuiPresets::build() {
  // _buttons must already hold n + 2 entries, as the two bank keys sit behind the n memories.
  SanguelGui& gui = *use_gui();
  direzi::CtrlGroupItem& cgi = gui.use_preset_cgi();
  const int n = _preset_mgr.get_nbr_presets();
  // A button's series is as long as the distance between two series; its twelve frames climb
  // through the series, picture round(t * (len - 1)) with t = 4k / (3k + 11), halves upward.
  const int len = gui.get_pic_index("pb_12_0") - gui.get_pic_index("pb_11_0");
  // The 11.0 in the formula for t is nbr_frames - 1 and must change with it; otherwise the last
  // frame no longer gives t = 1 and misses the end of the series.
  constexpr int nbr_frames = 12;
  for (int i = 0; i < n; ++i) {
    direzi::PushButton& b = _buttons[std::uint64_t(i)];
    b.set_nbr_button_frames(nbr_frames);
    for (int k = 0; k < nbr_frames; ++k) {
      // The steps are large at first and shrink towards the end. With a len of 16, frame 1 has t =
      // 4 / 14 and shows picture 4, frame 5 has t = 20 / 26 and shows picture 12, and frame 11 has
      // t = 44 / 44 and shows picture 15. As t stays within 0 to 1, r never leaves button i's own
      // series.
      const double t = 4.0 * k / (3.0 * k + 11.0);
      const int r = int(std::floor(t * (len - 1) + 0.5));
      b.set_button_pic(k, gui.frame_pic("pb_11_0", len * i + r));
    }
    b.set_transition_time(1.0);
    set_hit(b, S::PRESET_HIT);
    const S::Pt at = S::preset_num(i);
    place(b, at.x, at.y);
  }
  auto setup_key = [](direzi::ControlInterface& c, S::Pt at) {
    set_hit(c, S::PRESET_KEY_HIT);
    place(c, at.x, at.y);
  };
  _mem_switch.set_nbr_button_frames(5);
  for (int j = 0; j < 5; ++j) _mem_switch.set_button_pic(j, gui.frame_pic("ff_18_0", j));
  _mem_switch.set_transition_time(0.05);
  setup_key(_mem_switch, S::PRESET_MEM);
  // Both bank keys use the memory switch's pictures and hit box, so their positions alone tell the
  // three apart on screen.
  for (int k = 0; k < 2; ++k) {
    direzi::PushButton& b = _buttons[std::uint64_t(n + k)];
    b.set_nbr_button_frames(5);
    for (int j = 0; j < 5; ++j) b.set_button_pic(j, gui.frame_pic("ff_18_0", j));
    b.set_transition_time(0.2);
    setup_key(b, k == 0 ? S::BANK_LOAD : S::BANK_SAVE);
  }
  _fade_fader.set_nbr_button_frames(1);
  _fade_fader.set_button_pic(0, gui.pic("kn_08"));
  // The button has one still picture, so the turn is shown by the spot picture, set at radius 8.
  _fade_fader.set_rotating_button_flag(false);
  _fade_fader.set_spot_pic(gui.pic("kn_08_spn"));
  _fade_fader.set_arrow_pic(gui.pic("arw_06"));
  _fade_fader.set_height(256);
  _fade_fader.set_xy_rate(0.03125f);
  // The same base and span as the 97-frame knobs: the angle goes from 0.625 of a turn down to
  // -0.125, passing 0.25 at mid-range.
  _fade_fader.set_angles(0.625f, -0.75f);
  _fade_fader.set_radius(8);
  _fade_fader.set_side_click_speed(1.0f);
  _fade_fader.set_rotating_spot_flag(false);
  set_hit(_fade_fader, S::FADE_KNOB_HIT);
  place(_fade_fader, S::FADE_KNOB.x, S::FADE_KNOB.y);
  setup_text_box(gui, _fade_tb, S::FADE_TB_W, S::FADE_TB_H, direzi::TextFrame::Justification_RIGHT, S::TEMPO_COLOR,
                 GuiConstants::BAR_LCD_FONT, nullptr);
  // The text is justified right, so its hot point is the right edge and FADE_TB marks the top
  // right corner. The hit box below therefore runs from -FADE_TB_W to 0; both must move together.
  _fade_tb.set_text_hot_point(direzi::Coord2D(S::FADE_TB_W, 0));
  _fade_tb.set_editable_flag(true);
  _fade_tb.set_legend("Preset Fade Time :");
  set_box(_fade_tb, -S::FADE_TB_W, 0, 0, S::FADE_TB_H);
  place(_fade_tb, S::FADE_TB.x, S::FADE_TB.y);
  for (std::uint64_t i = 0; i < _buttons.size(); ++i) cgi.push_back(_buttons[i]);
  cgi.push_back(_mem_switch);
  cgi.push_back(_fade_fader);
  cgi.push_back(_fade_tb);
  return 0;
}

// ---- Tempo section ----

int GuiTempo::build() {
  SanguelGui& gui = *use_gui();
  build_spin_and_display("sp_02");
  // Follows build_spin_and_display so that this edition's hit box is the one that stays.
  set_hit(_spin, S::TEMPO_SPIN_HIT);
  gui.setup_ff_04(_unit_ff);
  place(_unit_ff, UNIT_X, UNIT_Y);
  finish_build();
  return 0;
}

// ---- Effect section ----

int GuiEffect::build() {
  SanguelGui& gui = *use_gui();
  direzi::CtrlGroupItem& cgi = gui.use_effect_cgi();
  gui.setup_kn_26(_mix_fader);
  gui.setup_kn_26(_amount_knob);
  // The mix is a knob here but keeps parameter number 1, so the binding matches the first
  // edition's fader.
  connect(gui, cgi, _mix_fader, _mix_listener, 1, MIX_CTRL_X, MIX_CTRL_Y);
  connect(gui, cgi, _amount_knob, _amount_listener, 2, AMOUNT_CTRL_X, AMOUNT_CTRL_Y);
  return 0;
}

// ---- LFO section ----

void GuiLfo::setup_sw(direzi::Switch& sw) { setup_wave_switch(*use_gui(), sw, "sw_04"); }

int GuiLfo::build() {
  SanguelGui& gui = *use_gui();
  direzi::CtrlGroupItem& cgi = gui.use_lfo_cgi();
  // Called before the connect calls, which are also given the group, so that the LED is its first
  // control.
  add_led(gui, cgi, _led);
  gui.setup_kn_26(_per_ctrl);
  gui.setup_kn_26(_depth_ctrl);
  connect(gui, cgi, _per_ctrl, _per_listener, 3, PER_CTRL_X, PER_CTRL_Y);
  connect(gui, cgi, _depth_ctrl, _depth_listener, 4, DEPTH_CTRL_X, DEPTH_CTRL_Y);
  setup_sw(_wf_ctrl);
  connect(gui, cgi, _wf_ctrl, _wf_listener, 5, WF_CTRL_X, WF_CTRL_Y);
  return 0;
}

// ---- Envelope section ----

int GuiEnv::build() {
  SanguelGui& gui = *use_gui();
  direzi::CtrlGroupItem& cgi = gui.use_env_cgi();
  add_led(gui, cgi, _led);
  gui.setup_kn_26(_amount_ctrl);
  gui.setup_kn_26(_atk_ctrl);
  gui.setup_kn_26(_rel_ctrl);
  connect(gui, cgi, _amount_ctrl, _amount_listener, 6, AMOUNT_CTRL_X, AMOUNT_CTRL_Y);
  connect(gui, cgi, _atk_ctrl, _atk_listener, 7, ATK_CTRL_X, ATK_CTRL_Y);
  connect(gui, cgi, _rel_ctrl, _rel_listener, 8, REL_CTRL_X, REL_CTRL_Y);
  return 0;
}

// ---- Delay section ----

int GuiDly::build() {
  SanguelGui& gui = *use_gui();
  direzi::CtrlGroupItem& cgi = gui.use_dly_cgi();
  add_led(gui, cgi, _led);
  // The delay routing shares its set-up with the tempo unit switch. setup_ff_04 sets no position,
  // so connect is given one below.
  gui.setup_ff_04(_routing_ctrl);
  gui.setup_kn_26(_time_ctrl);
  gui.setup_kn_26(_fdbk_ctrl);
  connect(gui, cgi, _routing_ctrl, _routing_listener, 9, ROUTING_CTRL_X, ROUTING_CTRL_Y);
  connect(gui, cgi, _time_ctrl, _time_listener, 10, TIME_CTRL_X, TIME_CTRL_Y);
  connect(gui, cgi, _fdbk_ctrl, _fdbk_listener, 11, FDBK_CTRL_X, FDBK_CTRL_Y);
  return 0;
}
