#include <SanguelSections.h>

#include <cmath>
#include <string>
#include <vector>

#include <SanguelGui.h>

#include "rezi/DspInterface.h"
#include "rezi/HostDspInterface.h"
#include "rezi/HostGuiInterface.h"
#include "rezi/NormalizedParamInterface.h"
#include "rezi/TimeUnit.h"

namespace S = sanguel_skin;

namespace {

void place(direzi::ControlInterface& c, int x, int y) { c.set_rel_coord(direzi::Coord2D(x, y)); }
void set_box(direzi::ControlInterface& c, int l, int t, int r, int b) { c.set_box(direzi::Rect(l, t, r, b)); }

// A text box of the skin's font in the editor's green: hot point, frame, justification and
// placeholder text (none for a box whose text its manager has written already).
void setup_text_box(const SanguelGui& gui, direzi::TextBox& tb, int w, int h, int just,
                    const char* placeholder_0 = "1234567") {
  tb.set_font(gui.font(GuiConstants::DEFAULT_FONT));
  tb.set_text_hot_point(direzi::Coord2D(0, 0));
  tb.set_frame_size(direzi::Coord2D(w, h));
  tb.set_justification(just);
  tb.set_font_color(GuiTempo::VAL_COLOR);
  if (placeholder_0 != nullptr) tb.set_text(placeholder_0);
}

// Binds a section's control to its parameter: the listener first, then the editor's binding.
void bind(SanguelGui& gui, direzi::ControlInterface& ctrl, rezi::NumParamMgrInterface& mgr,
          rezi::NumValListenerInterface& listener, int index) {
  ctrl.set_listener(&listener);
  gui.set_main_mgr(mgr, listener, index);
}

// Places a section's control and connects it to the meta-control of its parameter.
void connect(SanguelGui& gui, direzi::CtrlGroupItem& cgi, direzi::ControlInterface& ctrl,
             rezi::NumValListenerInterface& listener, int index, int x, int y) {
  place(ctrl, x, y);
  gui.use_mcl()[std::uint64_t(index)].connect(ctrl, listener);
  cgi.push_back(ctrl);
}

}  // namespace

// ---- LED listener ----

double CtrlListenerLedOnNZ::change_num_val(double val, int priority) {
  const double r = NumValListenerInterface::change_num_val(val, priority);
  const double d = std::fabs(r - double(_zero_pos));
  _led_ptr->set_val_user(double(_tolerance) >= d ? 0.0 : 1.0, priority);
  return r;
}

// ---- Information section ----

int GuiInfo::init(SanguelGui& gui) {
  set_gui(gui);
  return 0;
}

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

void GuiInfo::post_build() {
  SanguelGui& gui = *use_gui();
  _setup_mgr.init(gui, gui.use_mcl(), _setup_button, _web_jump, true, false);
}

// ---- Edit section ----

int GuiEdit::init(SanguelGui& gui) {
  set_gui(gui);
  return 0;
}

void GuiEdit::setup_param_name_tb(direzi::TextBox& tb) {
  setup_text_box(*use_gui(), tb, 1, 1, direzi::TextFrame::Justification_CENTER);
  tb.set_editable_flag(false);
  set_box(tb, -31, -34, 43, 32);
  place(tb, S::EDIT_NAME.x, S::EDIT_NAME.y);
}

void GuiEdit::setup_param_val_tb(direzi::TextBox& tb) {
  const S::Box& b = S::EDIT_VAL_TB;
  setup_text_box(*use_gui(), tb, b.w, b.h, direzi::TextFrame::Justification_CENTER);
  tb.set_editable_flag(true);
  set_box(tb, 0, 0, b.w, b.h);
  place(tb, b.x, b.y);
}

void GuiEdit::setup_param_unit_tb(direzi::TextBox& tb) {
  const S::Box& b = S::EDIT_UNIT_TB;
  setup_text_box(*use_gui(), tb, b.w, b.h, direzi::TextFrame::Justification_CENTER);
  tb.set_editable_flag(false);
  set_box(tb, 0, 0, b.w, b.h);
  place(tb, b.x, b.y);
}

// ---- Presets section ----

int GuiPresets::init(SanguelGui& gui) {
  set_gui(gui);
  const int n = _preset_mgr.get_nbr_presets();
  _buttons.resize(std::uint64_t(n + 2));
  std::vector<direzi::ControlInterface*> num_arr(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) num_arr[std::size_t(i)] = &_buttons[std::uint64_t(i)];
  _preset_mgr.init(gui, &_prog_st_ld, num_arr.data(), _mem_switch, _buttons[std::uint64_t(n)],
                   _buttons[std::uint64_t(n + 1)], _fade_fader, _fade_tb, "default_preset_bank");
  if (rezi::HostGuiInterface* host = gui.get_host()) {
    const std::string dir = host->get_plugin_dir();
    if (!dir.empty()) _preset_mgr.set_bank_dir(dir.c_str());
  }
  return 0;
}

int GuiPresets::build() {
  SanguelGui& gui = *use_gui();
  direzi::CtrlGroupItem& cgi = gui.use_preset_cgi();
  const int n = _preset_mgr.get_nbr_presets();
  const int k = gui.get_pic_index("pb_57_0") - gui.get_pic_index("pb_56_0");
  for (int i = 0; i < n; ++i) {
    direzi::PushButton& b = _buttons[std::uint64_t(i)];
    b.set_nbr_button_frames(k);
    for (int j = 0; j < k; ++j) b.set_button_pic(j, gui.frame_pic("pb_56_0", k * i + j));
    b.set_transition_time(0.3);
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
  set_box(_fade_fader, -8, -8, 96, 13);
  place(_fade_fader, S::FADE_FADER.x, S::FADE_FADER.y);
  const S::Box& tb = S::FADE_TB;
  setup_text_box(gui, _fade_tb, tb.w, tb.h, direzi::TextFrame::Justification_CENTER, nullptr);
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

// ---- Tempo section ----

int GuiTempo::init(SanguelGui& gui) {
  set_gui(gui);
  _ctrl_listener.init(_val_tb, gui);
  _tb_listener.init(_spin, gui);
  _unit_listener.init(gui);
  return 0;
}

int GuiTempo::build() {
  SanguelGui& gui = *use_gui();
  _spin.set_button_up_pic_up(gui.pic("sp_05_up_0"));
  _spin.set_button_up_pic_down(gui.pic("sp_05_up_1"));
  _spin.set_button_center_pic_up(gui.pic("sp_05_hnd_0"));
  _spin.set_button_center_pic_down(gui.pic("sp_05_hnd_1"));
  _spin.set_button_down_pic_up(gui.pic("sp_05_dwn_0"));
  _spin.set_button_down_pic_down(gui.pic("sp_05_dwn_1"));
  _spin.set_handle_on_top(false);
  _spin.set_quick_step(1.0 / 180);
  _spin.set_very_quick_step(1.0 / 36);
  set_box(_spin, -11, -16, 12, 18);
  place(_spin, VAL_CTRL_X, VAL_CTRL_Y);
  setup_text_box(gui, _val_tb, VAL_DISP_W, VAL_DISP_H, direzi::TextFrame::Justification_RIGHT);
  _val_tb.set_editable_flag(_spin_shown_flag);
  _val_tb.set_legend("Tempo :");
  set_box(_val_tb, 0, 0, VAL_DISP_W, VAL_DISP_H);
  place(_val_tb, VAL_DISP_X, VAL_DISP_Y);
  _unit_ff.set_nbr_button_frames(2);
  for (int j = 0; j < 2; ++j) _unit_ff.set_button_pic(j, gui.frame_pic("ff_21_0", j));
  _unit_ff.set_transition_time(0.01);
  set_box(_unit_ff, -37, -14, 39, 15);
  place(_unit_ff, UNIT_X, UNIT_Y);
  _val_tb.set_listener(&_tb_listener);
  _unit_ff.set_listener(&_unit_listener);
  _unit_listener.set_ctrl(_unit_ff);
  _ctrl_listener.set_host(*gui.get_host());
  _ctrl_listener.set_meta_list(gui.use_mcl());
  _ctrl_listener.associate_param(0, gui.get_dsp()->get_param_ref(0));
  gui.use_mcl()[0].connect(_spin, _ctrl_listener);
  gui.use_tempo_cgi().push_back(_val_tb);
  gui.use_tempo_cgi().push_back(_unit_ff);
  check_tempo_ctrl();
  _unit_listener.update_value();
  return 0;
}

void GuiTempo::check_tempo_ctrl() {
  SanguelGui& gui = *use_gui();
  rezi::DspInterface* dsp = gui.get_dsp();
  rezi::HostDspInterface* host = dsp != nullptr ? dsp->get_host() : nullptr;
  _host_tempo_flag = host != nullptr && host->get_property("can_tempo") != 0;
  _spin_shown_flag = rezi::apply_manual_tempo(gui.use_tempo_cgi(), _spin, _val_tb, _host_tempo_flag, _spin_shown_flag);
}

// ---- Effect section ----

int GuiEffect::init(SanguelGui& gui) {
  set_gui(gui);
  bind(gui, _mix_fader, _mix_mgr, _mix_listener, 1);
  bind(gui, _amount_knob, _amount_mgr, _amount_listener, 2);
  return 0;
}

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
  connect(gui, cgi, _mix_fader, _mix_listener, 1, MIX_CTRL_X, MIX_CTRL_Y);
  connect(gui, cgi, _amount_knob, _amount_listener, 2, AMOUNT_CTRL_X, AMOUNT_CTRL_Y);
  return 0;
}

// ---- LFO section ----

const double GuiLfo::_period_notch_list[31] = {
    1.0 / 64, 1.0 / 32, 1.0 / 24, 1.0 / 16, 1.0 / 12, 1.0 / 8, 1.0 / 6, 1.0 / 4, 1.0 / 3, 3.0 / 8, 1.0 / 2,
    2.0 / 3,  3.0 / 4,  1,        4.0 / 3,  3.0 / 2,  2,       3,       4,       6,       8,       12,
    16,       24,       32,       48,       64,       96,      128,     192,     256};

GuiLfo::GuiLfo() : _per_listener(_period_notch_list, 31), _depth_listener(_led, 0.0f, 0.001f) {}

int GuiLfo::init(SanguelGui& gui) {
  set_gui(gui);
  bind(gui, _per_ctrl, _per_mgr, _per_listener, 3);
  bind(gui, _depth_ctrl, _depth_mgr, _depth_listener, 4);
  bind(gui, _wf_ctrl, _wf_mgr, _wf_listener, 5);
  return 0;
}

void GuiLfo::setup_sw(direzi::Switch& sw) {
  static const int frame_order[10] = {0, 1, 2, 7, 9, 3, 5, 4, 6, 8};
  const SanguelGui& gui = *use_gui();
  sw.set_graduation_pic(gui.pic("sw_05_p"));
  set_box(sw, 0, 0, S::LFO_WF_W, S::LFO_WF_H);
  sw.set_nbr_buttons(10);
  for (int i = 0; i < 10; ++i) sw.set_button_pic(frame_order[i], gui.frame_pic("sw_05_0", i));
}

int GuiLfo::build() {
  SanguelGui& gui = *use_gui();
  direzi::CtrlGroupItem& cgi = gui.use_lfo_cgi();
  gui.setup_kn_28(_per_ctrl);
  gui.setup_kn_28(_depth_ctrl);
  connect(gui, cgi, _per_ctrl, _per_listener, 3, PER_CTRL_X, PER_CTRL_Y);
  connect(gui, cgi, _depth_ctrl, _depth_listener, 4, DEPTH_CTRL_X, DEPTH_CTRL_Y);
  setup_sw(_wf_ctrl);
  connect(gui, cgi, _wf_ctrl, _wf_listener, 5, WF_CTRL_X, WF_CTRL_Y);
  return 0;
}

void GuiLfo::change_time_unit(const rezi::TimeUnit& tu) { _per_listener.change_time_unit(tu); }

// ---- Envelope section ----

GuiEnv::GuiEnv() : _amount_listener(_led, 0.5f, 0.005f) {}

int GuiEnv::init(SanguelGui& gui) {
  set_gui(gui);
  bind(gui, _amount_ctrl, _amount_mgr, _amount_listener, 6);
  bind(gui, _atk_ctrl, _atk_mgr, _atk_listener, 7);
  bind(gui, _rel_ctrl, _rel_mgr, _rel_listener, 8);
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

// ---- Delay section ----

const double GuiDly::_time_notch_list[20] = {1.0 / 128, 1.0 / 64, 1.0 / 32, 1.0 / 24, 1.0 / 16, 1.0 / 12, 1.0 / 8,
                                             1.0 / 6,   1.0 / 4,  1.0 / 3,  3.0 / 8,  1.0 / 2,  2.0 / 3,  3.0 / 4,
                                             1,         4.0 / 3,  3.0 / 2,  2,        3,        4};

GuiDly::GuiDly() : _time_listener(_time_notch_list, 20), _fdbk_listener(_led, 0.0f, 0.001f) {}

int GuiDly::init(SanguelGui& gui) {
  set_gui(gui);
  bind(gui, _routing_ctrl, _routing_mgr, _routing_listener, 9);
  bind(gui, _time_ctrl, _time_mgr, _time_listener, 10);
  bind(gui, _fdbk_ctrl, _fdbk_mgr, _fdbk_listener, 11);
  return 0;
}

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
  connect(gui, cgi, _routing_ctrl, _routing_listener, 9, ROUTING_CTRL_X, ROUTING_CTRL_Y);
  connect(gui, cgi, _time_ctrl, _time_listener, 10, TIME_CTRL_X, TIME_CTRL_Y);
  connect(gui, cgi, _fdbk_ctrl, _fdbk_listener, 11, FDBK_CTRL_X, FDBK_CTRL_Y);
  return 0;
}

void GuiDly::change_time_unit(const rezi::TimeUnit& tu) { _time_listener.change_time_unit(tu); }
