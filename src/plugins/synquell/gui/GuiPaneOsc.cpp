// What both editions' oscillator panes share: the expert-level switching, the sample displays,
// the notch lists and the notifications. Each edition builds its controls in
// GuiPaneOscBuild.cpp.

#include <GuiPaneOsc.h>

#include <FBTessalyGui.h>
#include <GuiPaneLayout.h>
#include <PaneBinding.h>
#include "basic/fnc.h"
#include "rezi/NormalizedParamInterface.h"
#include "synquell/FBTessalyBkg.h"
#include "synquell/FBTessalyDsp.h"
#include "synquell/SplPathDisplay.h"
#include "sys/sys_mac/FileOp.h"

#include <cstdint>
#include <exception>
#include <typeinfo>

// ---- oscillator item

void GuiPaneOscItem::set_ui_level_expert(bool flag) {
  _expert_flag = flag;
  refresh_expert_controls();
}

void GuiPaneOscItem::refresh_expert_controls() {
  if (_layout_ptr == nullptr) {
    return;
  }
  direzi::CtrlGroupItem& group = use_group(*_layout_ptr);
  direzi::ControlInterface* const expert_arr[NBR_EXPERT] = {&_sync_speed._ctrl, &_sync_pos._ctrl,  &_link_pitch._ctrl,
                                                            &_link_speed._ctrl, &_auto_gain._ctrl, &_pbk_mode._ctrl,
                                                            &_sync_style._ctrl};
  for (direzi::ControlInterface* ctrl_ptr : expert_arr) {
    if (ctrl_ptr->get_group() == &group) {
      group.erase(*ctrl_ptr);
    }
  }
  if (_expert_flag) {
    for (direzi::ControlInterface* ctrl_ptr : expert_arr) {
      group.push_back(*ctrl_ptr);
    }
  }
  group.refresh_child_coord();
  group.invalidate_all();
}

void GuiPaneOscItem::change_time_unit(const rezi::TimeUnit& unit) {
  _slave_coarse._mgr.change_time_unit(unit);
  _slave_fine._mgr.change_time_unit(unit);
  _master_coarse._mgr.change_time_unit(unit);
  _master_fine._mgr.change_time_unit(unit);
  _sync_speed._mgr.change_time_unit(unit);
  _sync_pos._mgr.change_time_unit(unit);
  _link_pitch._mgr.change_time_unit(unit);
  _link_speed._mgr.change_time_unit(unit);
  _auto_gain._mgr.change_time_unit(unit);
}

void GuiPaneOscItem::set_osc_status(SplStatus status) {
  for (int i = 0; i < _status_light.get_nbr_pic(); ++i) {
    _status_light.set_alpha(i, (i == int(status)) ? 1.0f : 0.0f);
  }
  _status_light.refresh_display();
}

void GuiPaneOscItem::set_osc_sample_filename(const char* path_0) {
  if (path_0 == nullptr) {
    _name_tb.set_text(NO_SAMPLE_TXT_0);
    return;
  }
  std::string txt = sys::FileOp::conv_path_port_to_sys(path_0);
  // Shown from a timer: a failure keeps the full path.
  try {
    tweak_spl_path_for_display(txt);
  } catch (const std::exception&) {
    txt = sys::FileOp::conv_path_port_to_sys(path_0);
  }
  txt = basic::compact_string_for_display(txt, NAME_MAX_LEN, "//");
  _name_tb.set_text(txt.c_str());
}

void GuiPaneOscItem::tweak_spl_path_for_display(std::string& path) {
  if (_gui_ptr == nullptr || _gui_ptr->get_dsp() == nullptr) {
    throw std::bad_cast();
  }
  const FBTessalyBkg& bkg = dynamic_cast<const FBTessalyBkg&>(*_gui_ptr->get_dsp()->get_bkg());
  ::tweak_spl_path_for_display(path, bkg);
}

void GuiPaneOscItem::build_coarse_tune_notch_list() {
  _coarse_notch_list.clear();
  if (_gui_ptr == nullptr) {
    return;
  }
  const rezi::NormalizedParamInterface* param_ptr =
      _gui_ptr->use_mcl()[std::uint64_t(get_param(OFS_MASTER_COARSE))].use_param();
  if (param_ptr == nullptr) {
    return;
  }
  for (int n = -36; n <= 36; ++n) {
    _coarse_notch_list.push_back(double(param_ptr->normalize_val(n)));
  }
}

// ---- global part

int GuiPaneOscGlobal::init(FBTessalyGui& gui) {
  _gui_ptr = &gui;
  pane_bind_mod(gui, _vca, PARAM_VCA);
  pane_bind_mod(gui, _cutoff, PARAM_CUTOFF);
  _cutoff._listener.build_notch_list();
  pane_bind_mod(gui, _reso, PARAM_RESO);
  pane_bind_plain(gui, _filt_type, PARAM_FILT_TYPE);
  return 0;
}

void GuiPaneOscGlobal::change_time_unit(const rezi::TimeUnit& unit) {
  _vca._mgr.change_time_unit(unit);
  _cutoff._mgr.change_time_unit(unit);
  _reso._mgr.change_time_unit(unit);
}

void GuiPaneOscGlobal::change_freq_unit(const rezi::FreqUnit& unit) {
  _cutoff._listener.set_freq_unit(unit);
  _cutoff._listener.update_display();
}

// ---- pane

void GuiPaneOsc::show() {
  for (GuiPaneOscItem& item : _item_arr) item.show();
}

void GuiPaneOsc::hide() {
  for (GuiPaneOscItem& item : _item_arr) item.hide();
}

void GuiPaneOsc::set_ui_level_expert(bool flag) {
  _global.set_ui_level_expert(flag);
  for (GuiPaneOscItem& item : _item_arr) item.set_ui_level_expert(flag);
}

void GuiPaneOsc::change_time_unit(const rezi::TimeUnit& unit) {
  _global.change_time_unit(unit);
  for (GuiPaneOscItem& item : _item_arr) item.change_time_unit(unit);
  _mix_rm.change_time_unit(unit);
  _mix_sub.change_time_unit(unit);
  _mix_osc.change_time_unit(unit);
}

void GuiPaneOsc::change_freq_unit(const rezi::FreqUnit& unit) { _global.change_freq_unit(unit); }
