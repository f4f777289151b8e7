#pragma once

#include "direzi/HighlightInfo.h"
#include "rezi/MainParamMgrBase.h"

// A main-parameter editor with nothing of its own: no modulation, no time unit, nothing done on
// selection; its knob shows the highlight levels given (none unless set).
class PlainMainParamMgr : public rezi::MainParamMgrBase {
public:
  direzi::HighlightInfo _levels;

protected:
  void do_set_master_mgr_ptr(rezi::MasterMgr2*) override {}
  void do_set_index(int) override {}
  void do_associate_param() override {}
  bool do_has_mod() const override { return false; }
  void do_change_time_unit(const rezi::TimeUnit&) override {}
  void do_activate_beat_unit_display(bool) override {}
  void do_check_param_highlight(direzi::HighlightInfo& info) override { info = _levels; }
  void do_select_pre() override {}
  void do_select() override {}
  void do_deselect() override {}
};
