#pragma once
// The editor of one main parameter of the effect (a band or global value): its control and its
// name, value and unit boxes, and, for a modulatable value, the LFO, envelope-follower and ADSR
// editors of its 14 modulation parameters, the copy and paste buttons and the oscilloscope,
// which follow the selection. The main control shows highlight 0 while the value is modulated.

#include "rezi/AdsrParamMgr.h"
#include "rezi/EfParamMgr.h"
#include "rezi/LfoParamMgr.h"
#include "rezi/MainParamMgrBase.h"
#include "rezi/MasterMgr.h"

namespace direzi {
class ControlInterface;
class CtrlGroupItem;
}  // namespace direzi

namespace fourbrine {
class FullFourbParamBase;
}

class OscilloMgrInterface;

class FourbMainParamMgr : public rezi::MainParamMgrBase {
public:
  // Below this (in single precision) a modulation amount does not count as modulating.
  static constexpr float MOD_THRESHOLD = 0.001f;

  FourbMainParamMgr();
  FourbMainParamMgr(const FourbMainParamMgr&) = delete;
  FourbMainParamMgr& operator=(const FourbMainParamMgr&) = delete;

  void set_fourb_param_ptr(fourbrine::FullFourbParamBase* ptr) { _fourb_param_ptr = ptr; }
  fourbrine::FullFourbParamBase* use_fourb_param_ptr() const { return _fourb_param_ptr; }
  void set_oscillo_mgr(OscilloMgrInterface* ptr) { _oscillo_mgr_ptr = ptr; }
  OscilloMgrInterface* use_oscillo_mgr() const { return _oscillo_mgr_ptr; }
  // The three are set together; the group alone decides whether the buttons move.
  void set_copy_ctrl(direzi::ControlInterface* ptr) { _copy_ctrl_ptr = ptr; }
  void set_paste_ctrl(direzi::ControlInterface* ptr) { _paste_ctrl_ptr = ptr; }
  void set_copy_paste_ctrl_cgi(direzi::CtrlGroupItem* ptr) { _copy_paste_cgi_ptr = ptr; }

  rezi::LfoParamMgr& use_lfo_mgr() { return _lfo_mgr; }
  rezi::EfParamMgr& use_ef_mgr() { return _ef_mgr; }
  rezi::AdsrParamMgr& use_adsr_mgr() { return _adsr_mgr; }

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
  fourbrine::FullFourbParamBase* _fourb_param_ptr = nullptr;
  OscilloMgrInterface* _oscillo_mgr_ptr = nullptr;
  direzi::ControlInterface* _copy_ctrl_ptr = nullptr;
  direzi::ControlInterface* _paste_ctrl_ptr = nullptr;
  direzi::CtrlGroupItem* _copy_paste_cgi_ptr = nullptr;
  rezi::LfoParamMgr _lfo_mgr;
  rezi::EfParamMgr _ef_mgr;
  rezi::AdsrParamMgr _adsr_mgr;
  rezi::MasterMgr2 _lfo_master_mgr;
  rezi::MasterMgr2 _ef_master_mgr;
  rezi::MasterMgr2 _adsr_master_mgr;
};
