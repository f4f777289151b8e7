#pragma once
// The part of a main parameter's editor that shows the controls of its modulation source (an
// LFO or an envelope): one slot per parameter of the source, each with a control, name, value
// and unit boxes, their listeners and a modulation editor that writes the slot's texts. While
// the owning editor is selected the slot controls are in their groups and slot 0's control is
// active; activating a slot control makes that slot's editor current in the source's own master.

#include "basic/SharedPtr.h"
#include "direzi/ControlInterface.h"
#include "direzi/TextBox.h"
#include "rezi/ListenerBase.h"
#include "rezi/MasterMgr.h"
#include "rezi/ModParamMgr.h"

namespace direzi {
class CtrlGroupItem;
}

namespace rezi {

class TimeUnit;

template <int N>
class ModSlotsMgrTpl : public MainParamMgrInterface {
public:
  static constexpr int NBR_SLOTS = N;

  ModSlotsMgrTpl();
  ModSlotsMgrTpl(const ModSlotsMgrTpl&) = delete;
  ModSlotsMgrTpl& operator=(const ModSlotsMgrTpl&) = delete;

  // Shows the slot controls and activates slot 0's.
  void select() override;
  // The owner's highlight check.
  void check_param_highlight() override;

  void set_parent_mgr(MainParamMgrInterface* ptr) { _parent_ptr = ptr; }
  void activate_beat_unit_display(bool flag) { _beat_unit_flag = flag; }
  bool is_beat_unit_display_active() const { return _beat_unit_flag; }
  // The source's own master: its current editor is one of the slots'.
  void set_master_mgr_ptr(MasterMgr2* ptr);
  void set_main_index(int index);

  // Per slot; each object is also handed to the slot's modulation editor. Slots outside
  // 0 .. N - 1 are ignored.
  void set_index(int slot, int index);
  int get_index(int slot) const { return is_slot(slot) ? _index[slot] : -1; }
  void set_ctrl_cgi_ptr(int slot, direzi::CtrlGroupItem* ptr);
  void set_tb_name_cgi_ptr(int slot, direzi::CtrlGroupItem* ptr);
  void set_tb_unit_cgi_ptr(int slot, direzi::CtrlGroupItem* ptr);
  void set_tb_val_cgi_ptr(int slot, direzi::CtrlGroupItem* ptr);
  void set_ctrl(int slot, basic::SharedPtr<direzi::ControlInterface> ctrl);
  void set_tb_name(int slot, basic::SharedPtr<direzi::TextBox> box);
  void set_tb_unit(int slot, basic::SharedPtr<direzi::TextBox> box);
  void set_tb_val(int slot, basic::SharedPtr<direzi::TextBox> box);
  void set_ctrl_listener(int slot, basic::SharedPtr<NumParamListenerBase> listener);
  void set_tb_val_listener(int slot, basic::SharedPtr<NumParamListenerBase> listener);

  direzi::ControlInterface* use_ctrl(int slot) const { return is_slot(slot) ? _ctrl[slot].get() : nullptr; }
  NumParamListenerBase* use_ctrl_listener(int slot) const {
    return is_slot(slot) ? _ctrl_listener[slot].get() : nullptr;
  }
  ModParamMgr& use_mod_mgr(int slot) { return _mod[slot]; }

  // Binds every slot that has a listener, a control and an index; once, after the wiring.
  void associate_param();
  // Passes the time unit to the slot's control listener when it follows the time unit.
  void change_time_unit_for_param(int slot, const TimeUnit& tu);

protected:
  static bool is_slot(int slot) { return slot >= 0 && slot < N; }
  // The slot control leaves its group, deactivated first.
  void hide_ctrl(int slot);
  // The name, value and unit boxes of the slot leave their groups.
  void hide_slot_boxes(int slot);
  // Every slot's control and boxes leave their groups.
  void hide_all_slots();

private:
  MainParamMgrInterface* _parent_ptr = nullptr;
  bool _beat_unit_flag = true;
  MasterMgr2* _master_ptr = nullptr;
  int _main_index = -1;
  int _index[N];
  // Destroyed in reverse: the listeners, the boxes and the controls go before the editors.
  ModParamMgr _mod[N];
  basic::SharedPtr<direzi::ControlInterface> _ctrl[N];
  basic::SharedPtr<direzi::TextBox> _tb_name[N];
  basic::SharedPtr<direzi::TextBox> _tb_unit[N];
  basic::SharedPtr<direzi::TextBox> _tb_val[N];
  basic::SharedPtr<NumParamListenerBase> _ctrl_listener[N];
  basic::SharedPtr<NumParamListenerBase> _val_listener[N];
  direzi::CtrlGroupItem* _ctrl_cgi[N] = {};
  direzi::CtrlGroupItem* _name_cgi[N] = {};
  direzi::CtrlGroupItem* _unit_cgi[N] = {};
  direzi::CtrlGroupItem* _val_cgi[N] = {};
};

// The ADSR envelope's eight parameters under a main parameter's editor.
class AdsrParamMgr : public ModSlotsMgrTpl<8> {
public:
  enum ParamType {
    ParamType_AMT = 0,
    ParamType_EXTRA_1,
    ParamType_ATK,
    ParamType_DCY,
    ParamType_SUS_TIME,
    ParamType_SUS_LVL,
    ParamType_RLS,
    ParamType_VELO,
    ParamType_NBR_ELT
  };

  void deselect() override;
  bool has_mod() const { return get_index(ParamType_AMT) >= 0; }
  // To the four time parameters' listeners.
  void change_time_unit(const TimeUnit& tu);
};

// The LFO's parameters under a main parameter's editor, in the order the LFO registers them.
class LfoParamMgr : public ModSlotsMgrTpl<9> {
public:
  enum ParamType {
    ParamType_PER = 0,
    ParamType_DEPTH,
    ParamType_WF,
    ParamType_SH,
    ParamType_SMOOTH,
    ParamType_RESYNC,
    ParamType_FADE_IN,
    ParamType_EXTRA_1,
    ParamType_EXTRA_2,
    ParamType_NBR_ELT
  };

  void deselect() override;
  // Whether deselect also takes every slot's boxes out of their groups.
  void show_text_boxes_on_select(bool flag) { _boxes_flag = flag; }
  bool has_mod() const { return get_index(ParamType_PER) >= 0 || get_index(ParamType_DEPTH) >= 0; }
  // To the period's and the fade-in's listeners.
  void change_time_unit(const TimeUnit& tu);
  void change_time_unit_sub_param(const TimeUnit& tu, ParamType slot) { change_time_unit_for_param(slot, tu); }

private:
  bool _boxes_flag = true;
};

// The envelope follower's amount and source under a main parameter's editor. The amount comes
// first: it is the slot activated on selection.
class EfParamMgr : public ModSlotsMgrTpl<2> {
public:
  enum ParamType { ParamType_AMT = 0, ParamType_SRC, ParamType_NBR_ELT };

  void deselect() override { hide_all_slots(); }
  // Whatever the amount's value: a bound amount is a modulation of the parameter.
  bool has_mod() const { return get_index(ParamType_AMT) >= 0; }
};

extern template class ModSlotsMgrTpl<2>;
extern template class ModSlotsMgrTpl<8>;
extern template class ModSlotsMgrTpl<9>;

}  // namespace rezi
