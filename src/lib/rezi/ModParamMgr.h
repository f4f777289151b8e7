#pragma once
// The editor of one parameter of a main parameter's modulation source (an LFO or envelope
// setting): its short name, value and unit shown in the shared boxes while it is selected, an
// optional second editor selected and deselected with it.

#include <string>

#include "basic/SharedPtr.h"
#include "direzi/ControlInterface.h"
#include "direzi/TextBox.h"
#include "rezi/ListenerBase.h"
#include "rezi/MasterMgr.h"

namespace direzi {
class CtrlGroupItem;
}

namespace rezi {

class ModParamMgr : public MainParamMgrInterface {
public:
  ~ModParamMgr() override;

  void select() override;
  void deselect() override;
  void check_param_highlight() override;

  void set_master_mgr_ptr(MasterMgr2* ptr) { _master_ptr = ptr; }
  void set_parent_mgr(MainParamMgrInterface* ptr) { _parent_ptr = ptr; }
  MainParamMgrInterface* use_parent_mgr() const { return _parent_ptr; }
  void set_main_index(int index) { _main_index = index; }
  void set_index(int index) { _index = index; }
  void set_ctrl_cgi_ptr(direzi::CtrlGroupItem* ptr) { _ctrl_cgi = ptr; }
  void set_tb_name_cgi_ptr(direzi::CtrlGroupItem* ptr) { _name_cgi = ptr; }
  void set_tb_unit_cgi_ptr(direzi::CtrlGroupItem* ptr) { _unit_cgi = ptr; }
  void set_tb_val_cgi_ptr(direzi::CtrlGroupItem* ptr) { _val_cgi = ptr; }
  void set_ctrl(basic::SharedPtr<direzi::ControlInterface> ctrl) { _ctrl = ctrl; }
  void set_tb_name(basic::SharedPtr<direzi::TextBox> box) { _tb_name = box; }
  void set_tb_unit(basic::SharedPtr<direzi::TextBox> box) { _tb_unit = box; }
  void set_tb_val(basic::SharedPtr<direzi::TextBox> box) { _tb_val = box; }
  void set_ctrl_listener(basic::SharedPtr<NumParamListenerBase> l) { _ctrl_listener = l; }
  void set_tb_val_listener(basic::SharedPtr<NumParamListenerBase> l) { _val_listener = l; }
  void set_optional_mgr(basic::SharedPtr<NumParamMgrInterface2>& mgr) { _opt_mgr = mgr; }
  NumParamMgrInterface2* get_optional_mgr() const { return _opt_mgr.get(); }
  direzi::TextBox* use_tb_unit() const { return _tb_unit.get(); }
  NumParamListenerBase* use_ctrl_listener() const { return _ctrl_listener.get(); }
  NumParamListenerBase* use_tb_val_listener() const { return _val_listener.get(); }

  // The parameter's name after the main parameter's and after its "LFO" or "ADSR" keyword.
  std::string make_short_name() const;

private:
  MasterMgr2* _master_ptr = nullptr;
  int _main_index = -1;
  int _index = -1;
  MainParamMgrInterface* _parent_ptr = nullptr;
  basic::SharedPtr<direzi::ControlInterface> _ctrl;
  basic::SharedPtr<direzi::TextBox> _tb_name;
  basic::SharedPtr<direzi::TextBox> _tb_unit;
  basic::SharedPtr<direzi::TextBox> _tb_val;
  basic::SharedPtr<NumParamListenerBase> _ctrl_listener;
  basic::SharedPtr<NumParamListenerBase> _val_listener;
  direzi::CtrlGroupItem* _ctrl_cgi = nullptr;
  direzi::CtrlGroupItem* _name_cgi = nullptr;
  direzi::CtrlGroupItem* _unit_cgi = nullptr;
  direzi::CtrlGroupItem* _val_cgi = nullptr;
  basic::SharedPtr<NumParamMgrInterface2> _opt_mgr;
};

// The slot control's listener: activation selects the editor, a value change rewrites the value
// text and rechecks the main editor's highlight.
class ModParamCtrlListener : public NumParamListenerBase {
public:
  void activate() override;
  void deactivate() override {}
  double change_num_val(double val, int priority) override;
};

// The value box's listener: a readable typed value moves the control; another keeps the text.
class ModParamTbListener : public NumParamListenerBase {
public:
  void send_custom_event(long type, void* data_ptr) override;
};

}  // namespace rezi
