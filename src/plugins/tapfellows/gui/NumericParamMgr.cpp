/*
 * Links a numeric parameter's control with its text editor and, where there is one, with the
 * period, depth and waveform controls of its LFO. A value change reaches change_num_val(), which
 * prints the normalised value in the matching box; typed text goes the other way, read by the
 * parameter, normalised and set on the control as a user action. The manager must get its section
 * in init() before build() or associate_lfo_param() can find the editor window, and the latter
 * also needs a host. select() then hands the editor to the section for display.
 */
#include "tapfellows/gui/NumericParamMgr.h"

#include "direzi/Coord2D.h"
#include "direzi/Rect.h"
#include "rezi/MetaControl.h"
#include "rezi/NormalizedParamInterface.h"
#include "rezi/TimeUnit.h"
#include "tapfellows/gui/GuiSections.h"
#include "tapfellows/gui/OrbitladsGui.h"
#include "tapfellows/gui/TapfellowsSkinPos.h"

namespace S = tapfellows_skin;

namespace {

constexpr int USER_PRIORITY = 200;
constexpr long TXT_LEN = 128;

// Takes a normalised value and prints the parameter's real one. Without a parameter the box keeps
// its previous text. The array has one character more than the length given to print_val(), and
// starts zeroed.
void show_val(direzi::TextBox& tb, const rezi::NormalizedParamInterface* param, double norm) {
  if (param == nullptr) return;
  char txt[TXT_LEN + 1] = "";
  param->print_val(txt, TXT_LEN, param->denormalize_val(float(norm)));
  tb.set_text(txt);
}

// The typed text of a box read by the parameter; false when it does not read.
bool scan_box(const NumericParamListener& l, const direzi::ControlInterface* ctrl, double& norm) {
  // A control that is not a text box fails the cast and is reported as unreadable, like a listener
  // with no parameter.
  const auto* box = dynamic_cast<const direzi::TextBox*>(ctrl);
  if (box == nullptr || l.use_param() == nullptr) return false;
  char txt[TXT_LEN] = "";
  const char* typed = box->get_text();
  std::size_t n = 0;
  // Copies at most 127 characters, leaving room for the terminator; longer text is cut. A null
  // text ends up as an empty string, which the parameter may accept or refuse.
  for (; typed != nullptr && typed[n] != 0 && n + 1 < sizeof(txt); ++n) txt[n] = typed[n];
  txt[n] = 0;
  bool ok = false;
  const double real = l.use_param()->scan_val(txt, ok);
  // norm is written only on success, so a refused text leaves the caller's value alone.
  if (!ok) return false;
  norm = double(l.use_param()->normalize_val(real));
  return true;
}

void setup_lfo_knob(direzi::Knob& k, const OrbitladsGui& gui, const S::Pt& at) {
  k.set_nbr_button_frames(1);
  k.set_button_pic(0, gui.get_pic("kn_04"));
  k.set_rotating_button_flag(true);
  k.set_arrow_pic(gui.get_pic("arw_littlesize"));
  k.set_height(256);
  k.set_xy_rate(1.0f / 32);
  k.set_angles(0.625f, -0.75f);
  k.set_radius(0);
  k.set_side_click_speed(1);
  k.set_rotating_spot_flag(false);
  k.set_box(direzi::Rect(-25, -25, 25, 25));
  k.set_rel_coord(direzi::Coord2D(at.x, at.y));
}

// Null at any step of manager, section, editor gives null, which the callers must test.
OrbitladsGui* gui_of(const NumericParamMgr* mgr) {
  GuiParam* section = mgr != nullptr ? mgr->use_gui_param() : nullptr;
  return section != nullptr ? section->use_gui() : nullptr;
}

}  // namespace

// ---- Listeners ----

void NumValListenerInterface::activate() {
  if (NumericParamMgr* mgr = use_num_param_mgr()) mgr->select();
}

// What is printed is the value the base class returns, not the one passed in, so box and control
// agree if the base class alters it.
double NumValListenerInterface::change_num_val(double val, int priority) {
  val = ListenerBase::change_num_val(val, priority);
  if (NumericParamMgr* mgr = use_num_param_mgr()) show_val(mgr->use_val_tb(), use_param(), val);
  return val;
}

double NumValListenerRc::change_num_val_user(double val, int priority) {
  rc_change_num_val_user(val, priority);
  return ListenerBase::change_num_val_user(val, priority);
}

double ListenerBaseRc::change_num_val_user(double val, int priority) {
  rc_change_num_val_user(val, priority);
  return ListenerBase::change_num_val_user(val, priority);
}

void NumValTbListener::send_custom_event(long id, void*) {
  NumericParamMgr* mgr = use_num_param_mgr();
  NumValListenerInterface* kn = mgr != nullptr ? mgr->get_num_val_kn_listener() : nullptr;
  direzi::ControlInterface* ctrl = kn != nullptr ? kn->use_ci() : nullptr;
  double norm = 0;
  // The order of the tests matters: ctrl can only be non-null when kn is, so *kn is reached safely
  // only after that check.
  if (id != 2 || ctrl == nullptr || !scan_box(*kn, use_ci(), norm)) return;
  const double pos = kn->convert_norm_val_to_ctrl_pos(norm);
  // Ends a drag in progress before setting the typed value, so that the drag does not go on from
  // its old position. The value is converted first, as the control's position need not equal the
  // normalised value.
  ctrl->stop_user_action();
  ctrl->set_val_user(pos, USER_PRIORITY);
}

void LfoPerTbListener::send_custom_event(long id, void*) {
  NumericParamMgr* mgr = use_num_param_mgr();
  if (id != 2 || mgr == nullptr) return;
  LfoPerKnListener& kn = mgr->get_lfo_per_kn_listener();
  double norm = 0;
  if (!scan_box(kn, use_ci(), norm)) return;
  direzi::Knob& knob = mgr->use_per_knob();
  const double pos = kn.convert_norm_val_to_ctrl_pos(norm);
  knob.stop_user_action();
  knob.set_val_user(pos, USER_PRIORITY);
}

// Unlike the period box, this one passes the normalised value straight to the knob, with no
// conversion to a control position.
void LfoDepthTbListener::send_custom_event(long id, void*) {
  NumericParamMgr* mgr = use_num_param_mgr();
  if (id != 2 || mgr == nullptr) return;
  double norm = 0;
  if (!scan_box(mgr->get_lfo_depth_kn_listener(), use_ci(), norm)) return;
  // The depth goes in as typed, a drag on the knob going on.
  mgr->use_depth_knob().set_val_user(norm, USER_PRIORITY);
}

double LfoDepthKnListener::change_num_val(double val, int priority) {
  val = ListenerBase::change_num_val(val, priority);
  if (NumericParamMgr* mgr = use_num_param_mgr()) show_val(mgr->use_depth_tb(), use_param(), val);
  return val;
}

// Ratios in ascending order, with 1 at index 13. The size is part of the declaration too, so
// adding or removing an entry means changing both.
const double LfoPerKnListener::_basic_notch_list[31] = {
    1.0 / 64, 1.0 / 32, 1.0 / 24, 1.0 / 16, 1.0 / 12, 1.0 / 8, 1.0 / 6, 1.0 / 4, 1.0 / 3, 3.0 / 8, 1.0 / 2,
    2.0 / 3,  3.0 / 4,  1,        4.0 / 3,  3.0 / 2,  2,       3,       4,       6,       8,       12,
    16,       24,       32,       48,       64,       96,      128,     192,     256};

double LfoPerKnListener::change_num_val(double val, int priority) {
  val = ListenerBase::change_num_val(val, priority);
  if (NumericParamMgr* mgr = use_num_param_mgr()) show_val(mgr->use_per_tb(), use_param(), val);
  return val;
}

// Hands the display refresh over as a callback, leaving _notch to run it; the lambda captures
// this, so it must not outlive the listener.
void LfoPerKnListener::change_time_unit(const rezi::TimeUnit& unit) {
  _notch.apply(unit, use_ci(), [this] { update_display(); });
}

// ---- Editor ----

const int NumericParamMgr::_frame_order[10] = {0, 1, 2, 7, 9, 3, 5, 4, 6, 8};

// Keeps plain pointers to the section and the listener, so both must outlive this manager. The
// link with the value listener is set in both directions; the LFO listeners are linked later, in
// associate_lfo_param().
int NumericParamMgr::init(GuiParam& section, int val_index, NumValListenerInterface& listener, int per_index,
                          int depth_index, int wf_index) {
  _section_ptr = &section;
  _val_index = val_index;
  _val_listener_ptr = &listener;
  _per_index = per_index;
  _depth_index = depth_index;
  _wf_index = wf_index;
  listener.set_num_param_mgr(*this);
  _val_tb.set_listener(&_val_tb_listener);
  _val_tb_listener.set_num_param_mgr(*this);
  return 0;
}

// Must run once per manager, since each call adds the boxes to the groups again.
int NumericParamMgr::build() {
  OrbitladsGui* gui = gui_of(this);
  if (gui == nullptr) return -1;
  gui->setup_text_box(_name_tb, S::NAME_TB, 0x463C2C, nullptr, false);
  gui->setup_text_box(_val_tb, S::VALUE_TB, 0x231E16, "Parameter Value :", true);
  gui->setup_text_box(_unit_tb, S::UNIT_TB, 0x463C2C, nullptr, false);
  _cg_value.push_back(_name_tb);
  _cg_value.push_back(_val_tb);
  _cg_value.push_back(_unit_tb);
  if (!has_lfo()) return 0;
  setup_lfo_knob(_per_knob, *gui, S::PERIOD_KNOB);
  setup_lfo_knob(_depth_knob, *gui, S::DEPTH_KNOB);
  gui->setup_text_box(_per_tb, S::PERIOD_TB, 0x191610, "LFO Period :", true);
  gui->setup_text_box(_depth_tb, S::DEPTH_TB, 0x191610, "LFO Depth :", true);
  _wf_switch.set_nbr_buttons(10);
  for (int k = 0; k < 10; ++k) {
    direzi::Picture pic = gui->get_pic("sw_01_0");
    pic.set_hot(direzi::Coord2D(-S::wave_cell_x(k % 5), -S::WAVE_CELL_DY * (k / 5)));
    // _frame_order is a permutation of 0 to 9, so every button gets exactly one picture. Cell 3,
    // in the first row, becomes button 7, and cell 5, which starts the second row, becomes button
    // 3.
    _wf_switch.set_button_pic(_frame_order[k], pic);
  }
  _wf_switch.set_box(direzi::Rect(0, -19, 142, 25));
  _wf_switch.set_rel_coord(direzi::Coord2D(S::WAVEFORM_SW.x, S::WAVEFORM_SW.y));
  _cg_lfo.push_back(_per_knob);
  _cg_lfo.push_back(_per_tb);
  _cg_lfo.push_back(_depth_knob);
  _cg_lfo.push_back(_depth_tb);
  _cg_lfo.push_back(_wf_switch);
  rezi::MetaControlList& mcl = gui->use_mcl();
  mcl[std::uint64_t(_per_index)].connect(_per_knob, _per_kn_listener);
  mcl[std::uint64_t(_depth_index)].connect(_depth_knob, _depth_kn_listener);
  mcl[std::uint64_t(_wf_index)].connect(_wf_switch, _wf_listener);
  return 0;
}

// Does nothing, silently, until both the editor window and its host exist, so it has to be called
// after the host is set.
void NumericParamMgr::associate_lfo_param(rezi::NormalizedParamInterface& per, rezi::NormalizedParamInterface& depth,
                                          rezi::NormalizedParamInterface& wf) {
  OrbitladsGui* gui = gui_of(this);
  if (gui == nullptr || gui->get_host() == nullptr) return;
  // Gives a listener its parameter, host and meta-control list together; the period, depth and
  // waveform listeners all need the three.
  auto bind = [&](rezi::ListenerBase& l, int index, rezi::NormalizedParamInterface& param) {
    l.associate_param(index, param);
    l.set_host(*gui->get_host());
    l.set_meta_list(gui->use_mcl());
  };
  bind(_depth_kn_listener, _depth_index, depth);
  _depth_kn_listener.set_num_param_mgr(*this);
  _depth_tb.set_listener(&_depth_tb_listener);
  _depth_tb_listener.set_num_param_mgr(*this);
  bind(_per_kn_listener, _per_index, per);
  _per_kn_listener.set_num_param_mgr(*this);
  _per_tb.set_listener(&_per_tb_listener);
  _per_tb_listener.set_num_param_mgr(*this);
  bind(_wf_listener, _wf_index, wf);
  // The boxes' own listeners read with the knobs' parameters.
  _per_tb_listener.associate_param(_per_index, per);
  _depth_tb_listener.associate_param(_depth_index, depth);
}

// Fills in the name and unit only. The value box is kept up to date by change_num_val(), whether
// or not this editor is the one shown.
void NumericParamMgr::select() {
  if (_section_ptr == nullptr || _val_listener_ptr == nullptr) return;
  _section_ptr->select(this, _val_listener_ptr->use_ci());
  if (const rezi::NormalizedParamInterface* param = _val_listener_ptr->use_param()) {
    char txt[TXT_LEN + 1] = "";
    param->get_name(txt, TXT_LEN);
    _name_tb.set_text(txt);
    param->get_unit(txt, TXT_LEN);
    _unit_tb.set_text(txt);
  }
}

// The unit label is read again because a time parameter's unit can change with the display unit.
void NumericParamMgr::change_time_unit(const rezi::TimeUnit& unit) {
  if (has_lfo()) _per_kn_listener.change_time_unit(unit);
  if (_val_listener_ptr != nullptr && _val_listener_ptr->use_param() != nullptr) {
    char txt[TXT_LEN + 1] = "";
    _val_listener_ptr->use_param()->get_unit(txt, TXT_LEN);
    _unit_tb.set_text(txt);
  }
}
