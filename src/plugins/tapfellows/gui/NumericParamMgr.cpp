#include "tapfellows/gui/NumericParamMgr.h"

#include "direzi/Coord2D.h"
#include "direzi/Rect.h"
#include "rezi/MetaControl.h"
#include "rezi/NormalizedParamInterface.h"
#include "rezi/TimeUnit.h"
#include <GuiSections.h>
#include <OrbitladsGui.h>

#include "tapfellows/gui/SectionBinding.h"

using tapfellows_sections::gui_of;

namespace {

constexpr int USER_PRIORITY = 200;
constexpr long TXT_LEN = 128;

void show_val(direzi::TextBox& tb, const rezi::NormalizedParamInterface* param, double norm) {
  if (param == nullptr) return;
  char txt[TXT_LEN + 1] = "";
  param->print_val(txt, TXT_LEN, param->denormalize_val(float(norm)));
  tb.set_text(txt);
}

// The typed text of a box read by the parameter; false when it does not read.
bool scan_box(const NumericParamListener& l, const direzi::ControlInterface* ctrl, double& norm) {
  const auto* box = dynamic_cast<const direzi::TextBox*>(ctrl);
  if (box == nullptr || l.use_param() == nullptr) return false;
  char txt[TXT_LEN] = "";
  const char* typed = box->get_text();
  std::size_t n = 0;
  for (; typed != nullptr && typed[n] != 0 && n + 1 < sizeof(txt); ++n) txt[n] = typed[n];
  txt[n] = 0;
  bool ok = false;
  const double real = l.use_param()->scan_val(txt, ok);
  if (!ok) return false;
  norm = double(l.use_param()->normalize_val(real));
  return true;
}

}  // namespace

// ---- Listeners ----

void NumValListenerInterface::activate() {
  if (NumericParamMgr* mgr = use_num_param_mgr()) mgr->select();
}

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
  if (id != 2 || ctrl == nullptr || !scan_box(*kn, use_ci(), norm)) return;
  const double pos = kn->convert_norm_val_to_ctrl_pos(norm);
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

const double LfoPerKnListener::_basic_notch_list[31] = {
    1.0 / 64, 1.0 / 32, 1.0 / 24, 1.0 / 16, 1.0 / 12, 1.0 / 8, 1.0 / 6, 1.0 / 4, 1.0 / 3, 3.0 / 8, 1.0 / 2,
    2.0 / 3,  3.0 / 4,  1,        4.0 / 3,  3.0 / 2,  2,       3,       4,       6,       8,       12,
    16,       24,       32,       48,       64,       96,      128,     192,     256};

double LfoPerKnListener::change_num_val(double val, int priority) {
  val = ListenerBase::change_num_val(val, priority);
  if (NumericParamMgr* mgr = use_num_param_mgr()) show_val(mgr->use_per_tb(), use_param(), val);
  return val;
}

void LfoPerKnListener::change_time_unit(const rezi::TimeUnit& unit) {
  _notch.apply(unit, use_ci(), [this] { update_display(); });
}

// ---- Editor ----

const int NumericParamMgr::_frame_order[10] = {0, 1, 2, 7, 9, 3, 5, 4, 6, 8};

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

void NumericParamMgr::associate_lfo_param(rezi::NormalizedParamInterface& per, rezi::NormalizedParamInterface& depth,
                                          rezi::NormalizedParamInterface& wf) {
  OrbitladsGui* gui = gui_of(this);
  if (gui == nullptr || gui->get_host() == nullptr) return;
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

void NumericParamMgr::change_time_unit(const rezi::TimeUnit& unit) {
  if (has_lfo()) _per_kn_listener.change_time_unit(unit);
  if (_val_listener_ptr != nullptr && _val_listener_ptr->use_param() != nullptr) {
    char txt[TXT_LEN + 1] = "";
    _val_listener_ptr->use_param()->get_unit(txt, TXT_LEN);
    _unit_tb.set_text(txt);
  }
}
