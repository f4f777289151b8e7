#pragma once
// The editor manager of one parameter that has its own control on a pane: on selection it
// brings the parameter's name, value and unit boxes, its LFO and ADSR controls, its
// MIDI-modulation group, the oscilloscope and the copy and paste buttons into the shared editor
// area; its control is highlighted while the LFO amplitude or ADSR amount is away from zero.

#include "basic/SharedPtr.h"
#include "rezi/MainParamMgrBase.h"
#include "rezi/MasterMgr.h"
#include "rezi/ModSlotsMgr.h"

namespace direzi {
class ControlInterface;
class CtrlGroupItem;
}  // namespace direzi

class FBTessalyGui;
class FullFbtParamBase;
class OscilloMgrInterface;

class FbtMainParamMgr : public virtual rezi::MainParamMgrBase {
public:
  FbtMainParamMgr();
  FbtMainParamMgr(const FbtMainParamMgr&) = delete;
  FbtMainParamMgr& operator=(const FbtMainParamMgr&) = delete;
  ~FbtMainParamMgr() override = default;

  void set_fbt_param_ptr(FullFbtParamBase* ptr) { _fbt_param_ptr = ptr; }
  FullFbtParamBase* use_fbt_param_ptr() const { return _fbt_param_ptr; }
  void set_fbt_gui(FBTessalyGui& gui) { _fbt_gui_ptr = &gui; }
  FBTessalyGui* use_fbt_gui() const { return _fbt_gui_ptr; }
  void set_oscillo_mgr(OscilloMgrInterface* ptr) { _oscillo_mgr_ptr = ptr; }
  OscilloMgrInterface* use_oscillo_mgr() const { return _oscillo_mgr_ptr; }
  void set_copy_ctrl(direzi::ControlInterface* ptr) { _copy_ctrl_ptr = ptr; }
  void set_paste_ctrl(direzi::ControlInterface* ptr) { _paste_ctrl_ptr = ptr; }
  void set_copy_paste_ctrl_cgi(direzi::CtrlGroupItem* ptr) { _copy_paste_ctrl_cgi_ptr = ptr; }
  void set_optional_mgr(basic::SharedPtr<rezi::NumParamMgrInterface2>& mgr);
  rezi::NumParamMgrInterface2* use_optional_mgr() const { return _optional_mgr_sptr.get(); }

  rezi::LfoParamMgr& use_lfo_mgr() { return _lfo_mgr; }
  rezi::AdsrParamMgr& use_adsr_mgr() { return _adsr_mgr; }
  rezi::MasterMgr2& use_lfo_master_mgr() { return _lfo_master_mgr; }
  rezi::MasterMgr2& use_adsr_master_mgr() { return _adsr_master_mgr; }

  // The control of an LFO or ADSR slot's listener; null for an unbound slot.
  direzi::ControlInterface* use_lfo_slot_ctrl(int slot) const;
  direzi::ControlInterface* use_adsr_slot_ctrl(int slot) const;

protected:
  void do_set_master_mgr_ptr(rezi::MasterMgr2* ptr) override;
  void do_set_index(int index) override;
  void do_associate_param() override;
  bool do_has_mod() const override;
  void do_change_time_unit(const rezi::TimeUnit& unit) override;
  void do_activate_beat_unit_display(bool flag) override;
  void do_check_param_highlight(direzi::HighlightInfo& info) override;
  void do_select_pre() override;
  void do_select() override;
  void do_deselect() override;

private:
  FullFbtParamBase* _fbt_param_ptr = nullptr;
  FBTessalyGui* _fbt_gui_ptr = nullptr;
  OscilloMgrInterface* _oscillo_mgr_ptr = nullptr;
  direzi::ControlInterface* _copy_ctrl_ptr = nullptr;
  direzi::ControlInterface* _paste_ctrl_ptr = nullptr;
  direzi::CtrlGroupItem* _copy_paste_ctrl_cgi_ptr = nullptr;
  rezi::LfoParamMgr _lfo_mgr;
  rezi::AdsrParamMgr _adsr_mgr;
  rezi::MasterMgr2 _lfo_master_mgr;
  rezi::MasterMgr2 _adsr_master_mgr;
  basic::SharedPtr<rezi::NumParamMgrInterface2> _optional_mgr_sptr;
};
