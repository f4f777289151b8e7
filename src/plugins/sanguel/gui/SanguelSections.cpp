/*
 * Binds the controls of the editor's sections to their parameters and sets up the preset and tempo
 * sections. The init methods store the editor and then attach listeners and managers, with
 * parameters 1 to 11 spread over the effect, LFO, envelope and delay sections. Value changes pass
 * through the listeners, three of which also drive a section's LED. The tempo section chooses
 * between the host's tempo and a manual one, and time unit changes are passed on to the LFO period
 * and delay time listeners.
 */
#include <SanguelSections.h>

#include <cmath>
#include <string>
#include <vector>

#include <SanguelBuildTools.h>
#include <SanguelGui.h>

#include "rezi/DspInterface.h"
#include "rezi/HostDspInterface.h"
#include "rezi/HostGuiInterface.h"
#include "rezi/NormalizedParamInterface.h"
#include "rezi/TimeUnit.h"


namespace {

// Binds a section's control to its parameter: the listener first, then the editor's binding.
void bind(SanguelGui& gui, direzi::ControlInterface& ctrl, rezi::NumParamMgrInterface& mgr,
          rezi::NumValListenerInterface& listener, int index) {
  ctrl.set_listener(&listener);
  // The index also selects the name plate in the edit section: parameter 1 shows "tb_02_00" and
  // parameter 11 "tb_02_10".
  gui.set_main_mgr(mgr, listener, index);
}

}  // namespace

// ---- LED listener ----

double CtrlListenerLedOnNZ::change_num_val(double val, int priority) {
  // The LED follows the value the base class returns, not the one passed in, so it agrees with
  // what the caller gets back.
  const double r = NumValListenerInterface::change_num_val(val, priority);
  const double d = std::fabs(r - double(_zero_pos));
  // A distance equal to the tolerance still counts as zero. With the envelope's 0.5 and 0.005, a
  // value of 0.503 sends 0 to the LED and 0.51 sends 1.
  _led_ptr->set_val_user(double(_tolerance) >= d ? 0.0 : 1.0, priority);
  return r;
}

// ---- Information section ----

int GuiInfo::init(SanguelGui& gui) {
  set_gui(gui);
  return 0;
}

// Kept apart from init because the set-up manager receives the meta-control list, whose controls
// are connected while the sections build.
void GuiInfo::post_build() {
  SanguelGui& gui = *use_gui();
  _setup_mgr.init(gui, gui.use_mcl(), _setup_button, _web_jump, true, false);
}

// ---- Edit section ----

int GuiEdit::init(SanguelGui& gui) {
  set_gui(gui);
  return 0;
}

// ---- Presets section ----

int GuiPresets::init(SanguelGui& gui) {
  set_gui(gui);
  const int n = _preset_mgr.get_nbr_presets();
  // One button per preset and two more at the end: with 8 presets, 0 to 7 are the presets and 8
  // and 9 the extra two. The size is set before any address is taken, since resizing may move the
  // buttons.
  _buttons.resize(std::uint64_t(n + 2));
  std::vector<direzi::ControlInterface*> num_arr(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) num_arr[std::size_t(i)] = &_buttons[std::uint64_t(i)];
  _preset_mgr.init(gui, &_prog_st_ld, num_arr.data(), _mem_switch, _buttons[std::uint64_t(n)],
                   _buttons[std::uint64_t(n + 1)], _fade_fader, _fade_tb, "default_preset_bank");
  // Without a host, or when it reports no directory, the preset manager keeps the bank directory
  // it already has.
  if (rezi::HostGuiInterface* host = gui.get_host()) {
    const std::string dir = host->get_plugin_dir();
    if (!dir.empty()) _preset_mgr.set_bank_dir(dir.c_str());
  }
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

void GuiTempo::build_spin_and_display(const char* spin_stem_0) {
  SanguelGui& gui = *use_gui();
  const std::string stem = spin_stem_0;
  // Joins the stem and a part into a picture name: the stem "spin" and the part "_up_0" give
  // "spin_up_0". A name missing from the skin is logged and gives an empty picture.
  const auto spin_pic = [&](const char* part_0) -> const direzi::Picture& { return gui.pic((stem + part_0).c_str()); };
  _spin.set_button_up_pic_up(spin_pic("_up_0"));
  _spin.set_button_up_pic_down(spin_pic("_up_1"));
  _spin.set_button_center_pic_up(spin_pic("_hnd_0"));
  _spin.set_button_center_pic_down(spin_pic("_hnd_1"));
  _spin.set_button_down_pic_up(spin_pic("_dwn_0"));
  _spin.set_button_down_pic_down(spin_pic("_dwn_1"));
  _spin.set_handle_on_top(false);
  _spin.set_quick_step(1.0 / 180);
  _spin.set_very_quick_step(1.0 / 36);
  sanguel_build::place(_spin, VAL_CTRL_X, VAL_CTRL_Y);
  sanguel_build::setup_text_box(gui, _val_tb, VAL_DISP_W, VAL_DISP_H, direzi::TextFrame::Justification_RIGHT, VAL_COLOR,
                                VAL_FONT);
  // Typing a tempo goes with the manual control: the box starts editable only if the spin is
  // marked as shown at this point.
  _val_tb.set_editable_flag(_spin_shown_flag);
  _val_tb.set_legend("Tempo :");
  sanguel_build::set_box(_val_tb, 0, 0, VAL_DISP_W, VAL_DISP_H);
  sanguel_build::place(_val_tb, VAL_DISP_X, VAL_DISP_Y);
}

void GuiTempo::finish_build() {
  SanguelGui& gui = *use_gui();
  rezi::bind_tempo_ctrls(gui, _spin, _ctrl_listener, _val_tb, _tb_listener, _unit_ff, _unit_listener);
  // Settles the first state of the manual tempo. Later calls come from SanguelGui, when the editor
  // opens and when a tempo change is applied.
  check_tempo_ctrl();
  _unit_listener.update_value();
}

void GuiTempo::check_tempo_ctrl() {
  SanguelGui& gui = *use_gui();
  rezi::DspInterface* dsp = gui.get_dsp();
  rezi::HostDspInterface* host = dsp != nullptr ? dsp->get_host() : nullptr;
  // A missing DSP, a missing host and a property of 0 all count as no host tempo.
  _host_tempo_flag = host != nullptr && host->get_property("can_tempo") != 0;
  // The flag goes in as the previous state and comes back as the new one, so it must be changed
  // together with what the tempo group really shows.
  _spin_shown_flag = rezi::apply_manual_tempo(gui.use_tempo_cgi(), _spin, _val_tb, _host_tempo_flag, _spin_shown_flag);
}

// ---- Effect section ----

int GuiEffect::init(SanguelGui& gui) {
  set_gui(gui);
  bind(gui, _mix_fader, _mix_mgr, _mix_listener, 1);
  bind(gui, _amount_knob, _amount_mgr, _amount_listener, 2);
  return 0;
}

// ---- LFO section ----

const double GuiLfo::_period_notch_list[31] = {
    1.0 / 64, 1.0 / 32, 1.0 / 24, 1.0 / 16, 1.0 / 12, 1.0 / 8, 1.0 / 6, 1.0 / 4, 1.0 / 3, 3.0 / 8, 1.0 / 2,
    2.0 / 3,  3.0 / 4,  1,        4.0 / 3,  3.0 / 2,  2,       3,       4,       6,       8,       12,
    16,       24,       32,       48,       64,       96,      128,     192,     256};

// The count must match the list, which holds 31 notches from 1/64 to 256. The LED compares the
// depth with 0: 0.001 still leaves it at 0, while 0.002 sets it to 1.
GuiLfo::GuiLfo() : _per_listener(_period_notch_list, 31), _depth_listener(_led, 0.0f, 0.001f) {}

int GuiLfo::init(SanguelGui& gui) {
  set_gui(gui);
  bind(gui, _per_ctrl, _per_mgr, _per_listener, 3);
  bind(gui, _depth_ctrl, _depth_mgr, _depth_listener, 4);
  bind(gui, _wf_ctrl, _wf_mgr, _wf_listener, 5);
  return 0;
}

// The period is the one LFO control whose listener takes the time unit; depth and waveform do not
// depend on it.
void GuiLfo::change_time_unit(const rezi::TimeUnit& tu) { _per_listener.change_time_unit(tu); }

// ---- Envelope section ----

GuiEnv::GuiEnv() : _amount_listener(_led, 0.5f, 0.005f) {}

int GuiEnv::init(SanguelGui& gui) {
  set_gui(gui);
  // The LED of this amount has its zero at 0.5, the middle of the travel, where a signed law such
  // as ParamShiftFreqMixin's gives 0 Hz.
  bind(gui, _amount_ctrl, _amount_mgr, _amount_listener, 6);
  bind(gui, _atk_ctrl, _atk_mgr, _atk_listener, 7);
  bind(gui, _rel_ctrl, _rel_mgr, _rel_listener, 8);
  return 0;
}

// ---- Delay section ----

const double GuiDly::_time_notch_list[20] = {1.0 / 128, 1.0 / 64, 1.0 / 32, 1.0 / 24, 1.0 / 16, 1.0 / 12, 1.0 / 8,
                                             1.0 / 6,   1.0 / 4,  1.0 / 3,  3.0 / 8,  1.0 / 2,  2.0 / 3,  3.0 / 4,
                                             1,         4.0 / 3,  3.0 / 2,  2,        3,        4};

// The 20 notches run from 1/128 to 4 beats, the same limits as ParamDlyTime; a change of range
// there concerns this list and its count too.
GuiDly::GuiDly() : _time_listener(_time_notch_list, 20), _fdbk_listener(_led, 0.0f, 0.001f) {}

int GuiDly::init(SanguelGui& gui) {
  set_gui(gui);
  bind(gui, _routing_ctrl, _routing_mgr, _routing_listener, 9);
  bind(gui, _time_ctrl, _time_mgr, _time_listener, 10);
  bind(gui, _fdbk_ctrl, _fdbk_mgr, _fdbk_listener, 11);
  return 0;
}

// Reaches the time control alone, as routing and feedback have no time to display.
void GuiDly::change_time_unit(const rezi::TimeUnit& tu) { _time_listener.change_time_unit(tu); }
