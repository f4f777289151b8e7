#pragma once
// The editor of one modulation-block parameter (or one routing flag): its name, value and unit
// in the boxes that all of them share, shown while it is the block master manager's current
// editor. The block parameters and routing flags have one master of their own, so a block
// parameter and a main parameter are selected side by side.

#include "basic/SharedPtr.h"
#include "direzi/TextBox.h"
#include "fourbrine/ParamBlock.h"
#include "rezi/ListenerBase.h"
#include "rezi/MasterMgr.h"
#include "rezi/TimeNotch.h"

namespace direzi {
class CtrlGroupItem;
}

class BlockParamMgr : public rezi::NumParamMgrInterface2 {
public:
  BlockParamMgr() = default;
  BlockParamMgr(const BlockParamMgr&) = delete;
  BlockParamMgr& operator=(const BlockParamMgr&) = delete;
  ~BlockParamMgr() override;

  // Fills the boxes with the parameter's texts, deselects the master's previous editor and
  // becomes its current one; shows the boxes unless it already was current.
  void select() override;
  void deselect() override;
  // Puts the value box's listener on the value box once.
  void associate_param();

  void set_master_mgr_ptr(rezi::MasterMgr2* ptr) { _master_ptr = ptr; }
  rezi::MasterMgr2* use_master_mgr() const { return _master_ptr; }
  void set_index(int index) { _index = index; }
  int get_index() const { return _index; }
  void set_tb_name(basic::SharedPtr<direzi::TextBox> box) { _tb_name = box; }
  void set_tb_val(basic::SharedPtr<direzi::TextBox> box) { _tb_val = box; }
  void set_tb_unit(basic::SharedPtr<direzi::TextBox> box) { _tb_unit = box; }
  direzi::TextBox* use_tb_name() const { return _tb_name.get(); }
  direzi::TextBox* use_tb_val() const { return _tb_val.get(); }
  direzi::TextBox* use_tb_unit() const { return _tb_unit.get(); }
  void set_tb_name_cgi_ptr(direzi::CtrlGroupItem* ptr) { _name_cgi = ptr; }
  void set_tb_val_cgi_ptr(direzi::CtrlGroupItem* ptr) { _val_cgi = ptr; }
  void set_tb_unit_cgi_ptr(direzi::CtrlGroupItem* ptr) { _unit_cgi = ptr; }
  // Both make this editor the listener's owner.
  void set_ctrl_listener(rezi::NumParamListenerBase* ptr);
  void set_tb_val_listener(basic::SharedPtr<rezi::NumParamListenerBase> listener);
  rezi::NumParamListenerBase* use_ctrl_listener() const { return _ctrl_listener_ptr; }
  rezi::NumParamListenerBase* use_tb_val_listener() const { return _tb_val_listener.get(); }

private:
  rezi::MasterMgr2* _master_ptr = nullptr;
  int _index = -1;
  basic::SharedPtr<direzi::TextBox> _tb_name;
  basic::SharedPtr<direzi::TextBox> _tb_unit;
  basic::SharedPtr<direzi::TextBox> _tb_val;
  rezi::NumParamListenerBase* _ctrl_listener_ptr = nullptr;
  basic::SharedPtr<rezi::NumParamListenerBase> _tb_val_listener;
  direzi::CtrlGroupItem* _name_cgi = nullptr;
  direzi::CtrlGroupItem* _unit_cgi = nullptr;
  direzi::CtrlGroupItem* _val_cgi = nullptr;
};

// The control's listener: starting an interaction selects the editor; every value change, by
// the user or from the plug-in, rewrites the value box.
class BlockParamCtrlListener : public rezi::NumParamListenerBase {
public:
  void activate() override;
  void deactivate() override {}
  double change_num_val(double val, int priority) override;
};

// The value box's listener: a validated entry the parameter can read moves the control as a
// user edit (priority 200); text it cannot read changes nothing.
class BlockParamTbListener : public rezi::NumParamListenerBase {
public:
  void send_custom_event(long type, void* data_ptr) override;
};

// The listener of a block time knob: in beat display it sticks at the notch table's durations.
using BlockTimeCtrlListener = rezi::TimeNListenerTpl<BlockParamMgr, BlockParamCtrlListener, fourbrine::BlockTimeBase>;

// Durations in beats at which the block time knobs stick, 0 to 256 beats.
inline constexpr long BLOCK_TIME_NOTCH_NBR = 36;
extern const double block_time_notch_list[BLOCK_TIME_NOTCH_NBR];
