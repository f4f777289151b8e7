#pragma once
// Group editors of hidden parameters: up to three hidden parameters of one main parameter edited
// as one screen unit. All groups of a product share one master and one window group; only the
// current group's controls are in it.

#include "basic/SharedPtr.h"
#include "direzi/ControlInterface.h"
#include "direzi/MenuListenerInterface.h"
#include "direzi/TextBox.h"
#include "rezi/HPListenerBase.h"
#include "rezi/MasterMgr.h"

namespace direzi {
class CtrlGroupItem;
}

namespace rezi {

class MCGroupMgr;

// One slot of a group.
class MCParamMgr : public MainParamMgrInterface {
public:
  ~MCParamMgr() override;

  void select() override {}
  void deselect() override {}
  void check_param_highlight() override;

  void set_master_mgr_ptr(HPMasterMgr* ptr) { _master_ptr = ptr; }
  void set_main_index(int index) { _main_index = index; }
  void set_index(int index) { _index = index; }
  int get_index() const { return _index; }
  void set_parent_mgr(MCGroupMgr& mgr) { _parent_ptr = &mgr; }
  MCGroupMgr* use_parent_mgr() const { return _parent_ptr; }
  void set_cgi_ptr(direzi::CtrlGroupItem* ptr) { _cgi_ptr = ptr; }
  void set_ctrl(basic::SharedPtr<direzi::ControlInterface> ctrl) { _ctrl = ctrl; }
  void set_disp_ctrl(basic::SharedPtr<direzi::ControlInterface> ctrl) { _disp_ctrl = ctrl; }
  void set_ctrl_listener(basic::SharedPtr<MCListenerBase> listener) { _ctrl_listener = listener; }
  void set_disp_listener(basic::SharedPtr<MCListenerBase> listener) { _disp_listener = listener; }
  MCListenerBase* use_ctrl_listener_ptr() const { return _ctrl_listener.get(); }
  direzi::ControlInterface* use_disp_ctrl() const { return _disp_ctrl.get(); }
  // Sends the slot's hidden-parameter value through the command interface.
  void post_init();

private:
  int _main_index = -1;
  int _index = -1;
  HPMasterMgr* _master_ptr = nullptr;
  MCGroupMgr* _parent_ptr = nullptr;
  basic::SharedPtr<direzi::ControlInterface> _ctrl;
  basic::SharedPtr<direzi::ControlInterface> _disp_ctrl;
  basic::SharedPtr<MCListenerBase> _ctrl_listener;
  basic::SharedPtr<MCListenerBase> _disp_listener;
  direzi::CtrlGroupItem* _cgi_ptr = nullptr;
};

class MCGroupMgr : public MainParamMgrInterface {
public:
  enum ParamType { ParamType_SRC = 0, ParamType_SENS, ParamType_CURVE, ParamType_NBR_ELT };

  MCGroupMgr();
  ~MCGroupMgr() override;

  void select() override;
  void deselect() override;
  void check_param_highlight() override;

  void set_master_mgr_ptr(HPMasterMgr& master);
  HPMasterMgr* use_master_mgr() const { return _master_ptr; }
  void set_parent_mgr(MainParamMgrInterface* ptr) { _parent_ptr = ptr; }
  void set_main_index(int index);
  int get_main_index() const { return _main_index; }
  void set_index(ParamType t, int index);
  int get_index(ParamType t) const { return _index_arr[t]; }
  void set_cgi_ptr(direzi::CtrlGroupItem* ptr);
  direzi::CtrlGroupItem* use_cgi_ptr() const { return _cgi_ptr; }
  void set_ctrl(ParamType t, basic::SharedPtr<direzi::ControlInterface> ctrl);
  void set_disp_ctrl(ParamType t, basic::SharedPtr<direzi::ControlInterface> ctrl);
  void set_ctrl_listener(ParamType t, basic::SharedPtr<MCListenerBase> listener);
  void set_disp_listener(ParamType t, basic::SharedPtr<MCListenerBase> listener);
  void set_main_param_name_tb(basic::SharedPtr<direzi::TextBox> box) { _name_tb = box; }
  direzi::ControlInterface* use_disp_ctrl(ParamType t) const { return _disp_ctrl_arr[t].get(); }
  MCListenerBase* use_ctrl_listener_ptr(ParamType t) const { return _ctrl_listener_arr[t].get(); }
  MCListenerBase* use_disp_listener_ptr(ParamType t) const { return _disp_listener_arr[t].get(); }
  MCParamMgr& use_param_mgr(ParamType t) { return _slot_arr[t]; }
  bool has_mod() const { return _index_arr[ParamType_SRC] >= 0; }
  // Binds the slots whose hidden index exists on the bus, and pushes their values once.
  void associate_param();

private:
  // The editing and display controls in slot order, then the name box.
  template <class F>
  void for_each_shown(F fnc);

  HPMasterMgr* _master_ptr = nullptr;
  MainParamMgrInterface* _parent_ptr = nullptr;
  int _main_index = -1;
  int _index_arr[ParamType_NBR_ELT] = {-1, -1, -1};
  MCParamMgr _slot_arr[ParamType_NBR_ELT];
  basic::SharedPtr<direzi::ControlInterface> _ctrl_arr[ParamType_NBR_ELT];
  basic::SharedPtr<direzi::ControlInterface> _disp_ctrl_arr[ParamType_NBR_ELT];
  basic::SharedPtr<MCListenerBase> _ctrl_listener_arr[ParamType_NBR_ELT];
  basic::SharedPtr<MCListenerBase> _disp_listener_arr[ParamType_NBR_ELT];
  basic::SharedPtr<direzi::TextBox> _name_tb;
  direzi::CtrlGroupItem* _cgi_ptr = nullptr;
};

// A display box's listener: a validated typed value moves the slot's editing control.
class MCParamTbListener : public MCListenerBase {
public:
  void send_custom_event(long type, void* data_ptr) override;
};

// A parameter menu item's listener: selects its group.
class MCSelMenuListener : public direzi::MenuListenerInterface {
public:
  void init(MCGroupMgr& mgr) { _mgr_ptr = &mgr; }
  int do_act() override;

private:
  MCGroupMgr* _mgr_ptr = nullptr;
};

}  // namespace rezi
