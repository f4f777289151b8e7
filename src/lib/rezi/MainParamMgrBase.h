#pragma once
// The instrument's main-parameter editor: one parameter's knob with its name, value and unit
// boxes. Of all editors of one master manager exactly one is current; its boxes are in the
// window groups that all editors share.

#include "basic/SharedPtr.h"
#include "direzi/HighlightInfo.h"
#include "direzi/TextBox.h"
#include "rezi/ListenerBase.h"
#include "rezi/MasterMgr.h"

namespace direzi {
class CtrlGroupItem;
}

namespace rezi {

class TimeUnit;

class MainParamMgrBase : public MainParamMgrInterface {
public:
  ~MainParamMgrBase() override;

  void select() override;
  void deselect() override;
  void check_param_highlight() override;

  void set_master_mgr_ptr(MasterMgr2* ptr);
  MasterMgr2* use_master_mgr() const { return _master_ptr; }
  void set_index(int index);
  int get_index() const { return _index; }
  bool has_mod() const { return do_has_mod(); }
  void activate_beat_unit_display(bool flag) { do_activate_beat_unit_display(flag); }
  void change_time_unit(const TimeUnit& unit);
  void associate_param();

  void set_ctrl_listener(NumParamListenerBase* listener_ptr);
  NumParamListenerBase* use_ctrl_listener() const { return _ctrl_listener_ptr; }
  void set_tb_val_listener(basic::SharedPtr<NumParamListenerBase> listener);
  NumParamListenerBase* use_tb_val_listener() const { return _tb_listener.get(); }
  void set_tb_name(basic::SharedPtr<direzi::TextBox> box) { _tb_name = box; }
  void set_tb_unit(basic::SharedPtr<direzi::TextBox> box) { _tb_unit = box; }
  void set_tb_val(basic::SharedPtr<direzi::TextBox> box) { _tb_val = box; }
  direzi::TextBox* use_tb_name() const { return _tb_name.get(); }
  direzi::TextBox* use_tb_unit() const { return _tb_unit.get(); }
  direzi::TextBox* use_tb_val() const { return _tb_val.get(); }
  void set_ctrl_cgi_ptr(direzi::CtrlGroupItem* ptr) { _ctrl_cgi = ptr; }
  void set_tb_name_cgi_ptr(direzi::CtrlGroupItem* ptr) { _name_cgi = ptr; }
  void set_tb_unit_cgi_ptr(direzi::CtrlGroupItem* ptr) { _unit_cgi = ptr; }
  void set_tb_val_cgi_ptr(direzi::CtrlGroupItem* ptr) { _val_cgi = ptr; }
  direzi::CtrlGroupItem* use_ctrl_cgi_ptr() const { return _ctrl_cgi; }

protected:
  virtual void do_set_master_mgr_ptr(MasterMgr2* ptr) = 0;
  virtual void do_set_index(int index) = 0;
  virtual void do_associate_param() = 0;
  virtual bool do_has_mod() const = 0;
  virtual void do_change_time_unit(const TimeUnit& unit) = 0;
  virtual void do_activate_beat_unit_display(bool flag) = 0;
  virtual void do_check_param_highlight(direzi::HighlightInfo& info) = 0;
  virtual void do_select_pre() = 0;
  virtual void do_select() = 0;
  virtual void do_deselect() = 0;

private:
  MasterMgr2* _master_ptr = nullptr;
  int _index = -1;
  direzi::HighlightInfo _applied;
  basic::SharedPtr<direzi::TextBox> _tb_name;
  basic::SharedPtr<direzi::TextBox> _tb_unit;
  basic::SharedPtr<direzi::TextBox> _tb_val;
  NumParamListenerBase* _ctrl_listener_ptr = nullptr;
  basic::SharedPtr<NumParamListenerBase> _tb_listener;
  direzi::CtrlGroupItem* _ctrl_cgi = nullptr;
  direzi::CtrlGroupItem* _name_cgi = nullptr;
  direzi::CtrlGroupItem* _unit_cgi = nullptr;
  direzi::CtrlGroupItem* _val_cgi = nullptr;
};

// The knob's listener: its activation selects the editor, each value change rewrites the value
// text in the parameter's format.
class MainParamCtrlListener : public NumParamListenerBase {
public:
  void activate() override;
  void deactivate() override {}
  double change_num_val(double val, int priority) override;
  void update_text(double val);
};

// The value box's listener: a validated typed value moves the knob as a user edit.
class MainParamTbListener : public NumParamListenerBase {
public:
  void send_custom_event(long type, void* data_ptr) override;
};

}  // namespace rezi
