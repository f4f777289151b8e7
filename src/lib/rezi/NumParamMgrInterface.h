/*
 * Holds the controls, boxes, listeners and target groups of one editor, and links each listener
 * back to the editor as it is set. Sub-controls, boxes and their listeners are held by shared
 * pointer, while the master, the groups and the main control's listener are plain pointers that
 * must stay valid while the editor uses them. Setup goes through the setters and then
 * associate_param(); after that select() and deselect() move the editor in and out of the shared
 * area. Derived editors add their own steps through the do_ hooks.
 */
#pragma once
// The effects' numeric parameter editor: one parameter's name, value and unit boxes and, where
// the parameter has its own LFO, the LFO's type, amplitude and period controls with their boxes.
// Selecting the editor writes its texts, deselects the master's previous editor and moves its
// sub-controls and boxes into the shared editing area.

#include "basic/SharedPtr.h"
#include "direzi/ControlInterface.h"
#include "direzi/PotInterface.h"
#include "direzi/TextBox.h"
#include "rezi/LfoPerCtrlListener.h"
#include "rezi/ListenerBase.h"
#include "rezi/MasterMgr.h"

namespace direzi {
class CtrlGroupItem;
}

namespace rezi {

class TimeUnit;

// Editors sharing a master take turns: the master records at most one as current, and select() and
// deselect() keep that record.
class NumParamMgrInterface {
public:
  NumParamMgrInterface() = default;
  // Listeners and the master keep this object's address, so a copy would share listeners that
  // still point to the first editor.
  NumParamMgrInterface(const NumParamMgrInterface&) = delete;
  NumParamMgrInterface& operator=(const NumParamMgrInterface&) = delete;
  virtual ~NumParamMgrInterface();

  // Must be set before associate_param() binds a sub-control and before select(); deselect()
  // simply returns without it.
  void set_master_mgr_ptr(MasterMgr* ptr) { _master_ptr = ptr; }
  MasterMgr* use_master_mgr() const { return _master_ptr; }
  // Kept for get_param_ctrl_index(); select() reaches the parameter through the main listener
  // instead.
  void set_param_ctrl_index(int index) { _param_index = index; }
  int get_param_ctrl_index() const { return _param_index; }
  // -1: the sub-control does not exist.
  void set_lfo_per_ctrl_index(int index) { _per_index = index; }
  void set_lfo_amp_ctrl_index(int index) { _amp_index = index; }
  void set_lfo_type_ctrl_index(int index) { _type_index = index; }
  // The type index alone does not count: with type 5, period -1 and amplitude -1 the answer is
  // false, and change_time_unit() leaves the period alone.
  bool has_lfo() const { return _per_index >= 0 || _amp_index >= 0; }
  // Whether the period's unit is shown while the time unit is beats.
  void activate_lfo_beat_unit_display(bool flag) { _beat_unit_flag = flag; }

  void set_num_val_listener(NumValListenerInterface* listener_ptr);
  NumValListenerInterface* use_num_val_ctrl_listener_ptr() const { return _val_ctrl_listener_ptr; }

  // The groups the sub-controls go into while the editor is selected.
  void set_type_ctrl_cgi_ptr(direzi::CtrlGroupItem* ptr) { _type_ctrl_cgi = ptr; }
  // Set groups while the editor is not selected: deselect() hides with the groups stored at that
  // moment, which must be those select() showed the boxes in.
  void set_amp_ctrl_cgi_ptr(direzi::CtrlGroupItem* ptr) { _amp_ctrl_cgi = ptr; }
  void set_per_ctrl_cgi_ptr(direzi::CtrlGroupItem* ptr) { _per_ctrl_cgi = ptr; }
  // The type box never moves: its group is ignored.
  void set_type_tb_cgi_ptr(direzi::CtrlGroupItem*) {}
  void set_amp_tb_cgi_ptr(direzi::CtrlGroupItem* ptr) { _amp_tb_cgi = ptr; }
  void set_per_tb_cgi_ptr(direzi::CtrlGroupItem* ptr) { _per_tb_cgi = ptr; }
  void set_num_val_tb_cgi_ptr(direzi::CtrlGroupItem* ptr) { _val_tb_cgi = ptr; }
  void set_num_unit_tb_cgi_ptr(direzi::CtrlGroupItem* ptr) { _unit_tb_cgi = ptr; }
  void set_num_name_tb_cgi_ptr(direzi::CtrlGroupItem* ptr) { _name_tb_cgi = ptr; }
  direzi::CtrlGroupItem* use_type_ctrl_cgi_ptr() const { return _type_ctrl_cgi; }
  direzi::CtrlGroupItem* use_amp_ctrl_cgi_ptr() const { return _amp_ctrl_cgi; }
  direzi::CtrlGroupItem* use_per_ctrl_cgi_ptr() const { return _per_ctrl_cgi; }
  // Null to match the setter, which drops its argument.
  direzi::CtrlGroupItem* use_type_tb_cgi_ptr() const { return nullptr; }
  direzi::CtrlGroupItem* use_amp_tb_cgi_ptr() const { return _amp_tb_cgi; }
  direzi::CtrlGroupItem* use_per_tb_cgi_ptr() const { return _per_tb_cgi; }
  direzi::CtrlGroupItem* use_num_val_tb_cgi_ptr() const { return _val_tb_cgi; }
  direzi::CtrlGroupItem* use_num_unit_tb_cgi_ptr() const { return _unit_tb_cgi; }
  direzi::CtrlGroupItem* use_num_name_tb_cgi_ptr() const { return _name_tb_cgi; }

  // The sub-controls; each gets its listener when that is set.
  void set_lfo_type_ctrl_sptr(basic::SharedPtr<direzi::ControlInterface> ctrl) {
    put(_type_ctrl, ctrl, _type_ctrl_listener);
  }
  // Control and listener may be set in either order. If the listener is already here, put()
  // attaches it at once; otherwise bind_sub() does, provided the index is not negative.
  void set_lfo_amp_ctrl_sptr(basic::SharedPtr<direzi::PotInterface> ctrl) { put(_amp_ctrl, ctrl, _amp_ctrl_listener); }
  void set_lfo_per_ctrl_sptr(basic::SharedPtr<direzi::PotInterface> ctrl) { put(_per_ctrl, ctrl, _per_ctrl_listener); }
  void set_lfo_type_tb_sptr(basic::SharedPtr<direzi::TextBox> box) { put(_type_tb, box, _type_tb_listener); }
  void set_lfo_amp_tb_sptr(basic::SharedPtr<direzi::TextBox> box) { put(_amp_tb, box, _amp_tb_listener); }
  void set_lfo_per_tb_sptr(basic::SharedPtr<direzi::TextBox> box) { put(_per_tb, box, _per_tb_listener); }
  // Only stored: the value box gets its listener in associate_param(), and the unit and name boxes
  // have none here.
  void set_num_val_tb_sptr(basic::SharedPtr<direzi::TextBox> box) { _val_tb = box; }
  void set_num_unit_tb_sptr(basic::SharedPtr<direzi::TextBox> box) { _unit_tb = box; }
  void set_num_name_tb_sptr(basic::SharedPtr<direzi::TextBox> box) { _name_tb = box; }

  // The listeners (not null); each takes this editor as its editor.
  void set_lfo_type_ctrl_listener_sptr(basic::SharedPtr<NumParamListener> l) { take(_type_ctrl_listener, l); }
  void set_lfo_amp_ctrl_listener_sptr(basic::SharedPtr<NumParamListener> l) { take(_amp_ctrl_listener, l); }
  // Kept under its own type, through which change_time_unit() switches the unit display and passes
  // on the new unit.
  void set_lfo_per_ctrl_listener_sptr(basic::SharedPtr<LfoPerCtrlListener> l) { take(_per_ctrl_listener, l); }
  void set_lfo_type_tb_listener_sptr(basic::SharedPtr<NumParamListener> l) { take(_type_tb_listener, l); }
  void set_lfo_per_tb_listener_sptr(basic::SharedPtr<NumParamListener> l) { take(_per_tb_listener, l); }
  void set_lfo_amp_tb_listener_sptr(basic::SharedPtr<NumParamListener> l) { take(_amp_tb_listener, l); }
  void set_num_val_tb_listener_sptr(basic::SharedPtr<NumParamListener> l) { take(_val_tb_listener, l); }

  // These pointers are borrowed from the shared pointers below and are null where nothing was set.
  direzi::ControlInterface* use_lfo_type_ctrl() const { return _type_ctrl.get(); }
  direzi::PotInterface* use_lfo_amp_ctrl() const { return _amp_ctrl.get(); }
  direzi::PotInterface* use_lfo_per_ctrl() const { return _per_ctrl.get(); }
  direzi::TextBox* use_lfo_type_tb() const { return _type_tb.get(); }
  direzi::TextBox* use_lfo_amp_tb() const { return _amp_tb.get(); }
  direzi::TextBox* use_lfo_per_tb() const { return _per_tb.get(); }
  direzi::TextBox* use_num_val_tb() const { return _val_tb.get(); }
  direzi::TextBox* use_num_unit_tb() const { return _unit_tb.get(); }
  direzi::TextBox* use_num_name_tb() const { return _name_tb.get(); }
  NumParamListener* use_lfo_type_ctrl_listener_ptr() const { return _type_ctrl_listener.get(); }
  NumParamListener* use_lfo_amp_ctrl_listener_ptr() const { return _amp_ctrl_listener.get(); }
  LfoPerCtrlListener* use_lfo_per_ctrl_listener_ptr() const { return _per_ctrl_listener.get(); }
  NumParamListener* use_lfo_type_tb_listener_ptr() const { return _type_tb_listener.get(); }
  NumParamListener* use_lfo_amp_tb_listener_ptr() const { return _amp_tb_listener.get(); }
  NumParamListener* use_lfo_per_tb_listener_ptr() const { return _per_tb_listener.get(); }
  NumParamListener* use_num_val_tb_listener_ptr() const { return _val_tb_listener.get(); }

  // Binds the LFO sub-controls to their parameters; after the main control is bound.
  void associate_param();
  // Requires a main listener with a parameter, as its texts are written before anything else
  // happens.
  void select();
  // Does nothing unless this editor is the master's current one; otherwise it also deactivates the
  // main control and leaves the master with no current editor.
  void deselect();
  // Works whether or not the editor is selected, skipping the parts that were not set.
  void change_time_unit(const TimeUnit& tu);
  void check_param_highlight() { do_check_param_highlight(); }

protected:
  // Runs after the three LFO sub-controls are bound and before the value box gets its listener.
  virtual void do_associate_param() {}
  // Runs when the previous editor is already deselected but before the master records this one,
  // and also on selecting the current editor again.
  virtual void do_select() {}
  // Runs last, once the period control and the unit box show the new unit.
  virtual void do_change_time_unit(const TimeUnit&) {}
  // The main control is highlighted while its LFO's amplitude is not 0.
  virtual void do_check_param_highlight();

private:
  template <class L>
  void take(basic::SharedPtr<L>& field, basic::SharedPtr<L>& l) {
    // Links the listener to the editor only; attaching it to a control or box is left to put() and
    // bind_sub().
    field = l;
    if (!field.is_null()) field->set_num_param_mgr(*this);
  }
  // Replaces the control, then attaches its listener once, when there is one.
  template <class C, class L>
  static void put(basic::SharedPtr<C>& field, basic::SharedPtr<C>& ctrl, const basic::SharedPtr<L>& listener) {
    field = ctrl;
    if (!field.is_null() && !listener.is_null()) field->push_back_listener_unique(listener.get());
  }
  // Needs the index, the control and its listener together, or it does nothing. The box and its
  // listener are optional: without them the control is still bound.
  void bind_sub(int index, direzi::ControlInterface* ctrl, NumParamListener* ctrl_listener, direzi::TextBox* box,
                NumParamListener* box_listener);

  MasterMgr* _master_ptr = nullptr;
  int _param_index = -1;
  // At -1 an index makes bind_sub() skip its sub-control.
  int _per_index = -1;
  int _amp_index = -1;
  int _type_index = -1;
  bool _beat_unit_flag = true;
  // The last highlight state worked out. It starts as false, so an amplitude of 0 at the first
  // check sends nothing to the main control.
  bool _highlight_flag = false;
  // Controls and boxes are given these listeners as plain pointers. Being declared before them,
  // the listeners are released after them when the editor is destroyed; keep that order.
  basic::SharedPtr<NumParamListener> _type_ctrl_listener;
  basic::SharedPtr<NumParamListener> _amp_ctrl_listener;
  basic::SharedPtr<LfoPerCtrlListener> _per_ctrl_listener;
  basic::SharedPtr<NumParamListener> _type_tb_listener;
  basic::SharedPtr<NumParamListener> _per_tb_listener;
  basic::SharedPtr<NumParamListener> _amp_tb_listener;
  basic::SharedPtr<NumParamListener> _val_tb_listener;
  // Not owned, and null until set_num_val_listener() is called.
  NumValListenerInterface* _val_ctrl_listener_ptr = nullptr;
  direzi::CtrlGroupItem* _type_ctrl_cgi = nullptr;
  direzi::CtrlGroupItem* _amp_ctrl_cgi = nullptr;
  direzi::CtrlGroupItem* _per_ctrl_cgi = nullptr;
  direzi::CtrlGroupItem* _amp_tb_cgi = nullptr;
  direzi::CtrlGroupItem* _per_tb_cgi = nullptr;
  direzi::CtrlGroupItem* _val_tb_cgi = nullptr;
  direzi::CtrlGroupItem* _unit_tb_cgi = nullptr;
  direzi::CtrlGroupItem* _name_tb_cgi = nullptr;
  // Has no group field beside it and is absent from the lists in select() and deselect(), since it
  // stays where it is.
  basic::SharedPtr<direzi::TextBox> _type_tb;
  basic::SharedPtr<direzi::TextBox> _amp_tb;
  basic::SharedPtr<direzi::TextBox> _per_tb;
  basic::SharedPtr<direzi::TextBox> _val_tb;
  basic::SharedPtr<direzi::TextBox> _unit_tb;
  basic::SharedPtr<direzi::TextBox> _name_tb;
  basic::SharedPtr<direzi::ControlInterface> _type_ctrl;
  basic::SharedPtr<direzi::PotInterface> _amp_ctrl;
  basic::SharedPtr<direzi::PotInterface> _per_ctrl;
};

}  // namespace rezi
