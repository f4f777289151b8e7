#pragma once
// The numeric parameter editor of every knob and fader of the tap delay's editor: name, value
// and unit boxes, and for a parameter with its own LFO the period and depth knobs with their
// boxes and the waveform switch. It is shown in the main row while its control is selected.
// The listener family that ties its controls and boxes to their parameters follows; these are
// the product's own, not the framework's numeric-editor listeners. GUI thread only.

#include "direzi/CtrlGroupItem.h"
#include "direzi/Knob.h"
#include "direzi/Switch.h"
#include "direzi/TextBox.h"
#include "rezi/ListenerBase.h"
#include "rezi/TimeNotch.h"
#include "tapfellows/gui/RcListener.h"

class GuiParam;
class NumericParamMgr;

namespace rezi {
class TimeUnit;
}

// The base of the family: a listener that knows its numeric editor.
class NumericParamListener : public rezi::ListenerBase {
public:
  void set_num_param_mgr(NumericParamMgr& mgr) { _mgr_ptr = &mgr; }
  NumericParamMgr* use_num_param_mgr() const { return _mgr_ptr; }

private:
  NumericParamMgr* _mgr_ptr = nullptr;
};

// The listener of a section's knob or fader: selecting the control selects its editor, and
// every value change is shown in the editor's value box.
class NumValListenerInterface : public NumericParamListener {
public:
  void activate() override;
  void deactivate() override {}
  double change_num_val(double val, int priority) override;
};

// A delay-line control's listener: its user edits are mirrored onto the other line.
class NumValListenerRc : public NumValListenerInterface, public RcListener {
public:
  NumValListenerRc() { RcListener::init(*this); }
  double change_num_val_user(double val, int priority) override;
};

// The delay-line filter-type switch's listener, mirrored like the other delay-line controls.
class ListenerBaseRc : public rezi::ListenerBase, public RcListener {
public:
  ListenerBaseRc() { RcListener::init(*this); }
  double change_num_val_user(double val, int priority) override;
};

// The text boxes' listeners: a finished entry (custom event 2) that the parameter reads moves
// the control as a user edit of priority 200; unreadable text changes nothing.
class NumValTbListener : public NumericParamListener {
public:
  void send_custom_event(long id, void* data_ptr) override;
};
class LfoPerTbListener : public NumericParamListener {
public:
  void send_custom_event(long id, void* data_ptr) override;
};
class LfoDepthTbListener : public NumericParamListener {
public:
  void send_custom_event(long id, void* data_ptr) override;
};

// The LFO depth knob: shows its value in the depth box.
class LfoDepthKnListener : public NumericParamListener {
public:
  double change_num_val(double val, int priority) override;
};

// The LFO period knob: shows its value in the period box; 31 notches in beats.
class LfoPerKnListener : public NumericParamListener {
public:
  static const double _basic_notch_list[31];

  LfoPerKnListener() : _notch(_basic_notch_list, 31, nullptr) {}
  LfoPerKnListener(const LfoPerKnListener&) = delete;
  LfoPerKnListener& operator=(const LfoPerKnListener&) = delete;
  double change_num_val(double val, int priority) override;
  void change_time_unit(const rezi::TimeUnit& unit);
  double beats_to_norm_pos(double beats) const { return _notch.beats_to_norm_pos(beats); }
  const std::vector<double>& use_notches() const { return _notch.use_positions(); }

private:
  rezi::TimeNotchHelper _notch;
};

class NumericParamMgr {
public:
  NumericParamMgr() = default;
  virtual ~NumericParamMgr() = default;
  NumericParamMgr(const NumericParamMgr&) = delete;
  NumericParamMgr& operator=(const NumericParamMgr&) = delete;

  // Indexes -1 for a parameter without LFO.
  int init(GuiParam& section, int val_index, NumValListenerInterface& listener, int per_index, int depth_index,
           int wf_index);
  int build();
  void associate_lfo_param(rezi::NormalizedParamInterface& per, rezi::NormalizedParamInterface& depth,
                           rezi::NormalizedParamInterface& wf);
  void select();
  void change_time_unit(const rezi::TimeUnit& unit);

  bool has_lfo() const { return _per_index >= 0; }
  int get_val_index() const { return _val_index; }
  direzi::CtrlGroupItem& get_param_cg_item() { return _cg_value; }
  direzi::CtrlGroupItem& get_lfo_cg_item() { return _cg_lfo; }
  GuiParam* use_gui_param() const { return _section_ptr; }
  NumValListenerInterface* get_num_val_kn_listener() const { return _val_listener_ptr; }
  NumValTbListener& get_num_val_tb_listener() { return _val_tb_listener; }
  LfoPerKnListener& get_lfo_per_kn_listener() { return _per_kn_listener; }
  LfoPerTbListener& get_lfo_per_tb_listener() { return _per_tb_listener; }
  LfoDepthKnListener& get_lfo_depth_kn_listener() { return _depth_kn_listener; }
  LfoDepthTbListener& get_lfo_depth_tb_listener() { return _depth_tb_listener; }
  direzi::TextBox& use_val_tb() { return _val_tb; }
  direzi::TextBox& use_name_tb() { return _name_tb; }
  direzi::TextBox& use_unit_tb() { return _unit_tb; }
  direzi::TextBox& use_per_tb() { return _per_tb; }
  direzi::TextBox& use_depth_tb() { return _depth_tb; }
  direzi::Knob& use_per_knob() { return _per_knob; }
  direzi::Knob& use_depth_knob() { return _depth_knob; }
  direzi::Switch& use_wf_switch() { return _wf_switch; }

  // The grid cell k of the waveform switch shows position _frame_order[k].
  static const int _frame_order[10];

private:
  GuiParam* _section_ptr = nullptr;
  direzi::CtrlGroupItem _cg_value;
  direzi::CtrlGroupItem _cg_lfo;
  int _val_index = -1;
  int _per_index = -1;
  int _depth_index = -1;
  int _wf_index = -1;
  NumValListenerInterface* _val_listener_ptr = nullptr;
  direzi::Switch _wf_switch;
  direzi::Knob _per_knob;
  direzi::Knob _depth_knob;
  direzi::TextBox _val_tb;
  direzi::TextBox _name_tb;
  direzi::TextBox _unit_tb;
  direzi::TextBox _per_tb;
  direzi::TextBox _depth_tb;
  NumValTbListener _val_tb_listener;
  LfoDepthKnListener _depth_kn_listener;
  LfoDepthTbListener _depth_tb_listener;
  LfoPerKnListener _per_kn_listener;
  LfoPerTbListener _per_tb_listener;
  rezi::ListenerBase _wf_listener;
};
