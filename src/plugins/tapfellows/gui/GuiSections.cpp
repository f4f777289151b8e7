#include <GuiSections.h>

#include <string>

#include "direzi/Invalidate.h"
#include "rezi/DspInterface.h"
#include "rezi/HostDspInterface.h"
#include "rezi/HostGuiInterface.h"
#include "rezi/NormalizedParamInterface.h"
#include "rezi/TimeUnit.h"
#include "zolt/zdbg/Log.h"
#include <OrbitladsGui.h>

#include "tapfellows/gui/SectionBinding.h"

using namespace tapfellows_sections;
namespace E = tapfellows_edition;


// ---- Parameter editor place ----

direzi::CtrlGroupItem& GuiParam::use_param_cg_item() {
  return _mgr_ptr != nullptr ? _mgr_ptr->get_param_cg_item() : _cg_value_empty;
}

direzi::CtrlGroupItem& GuiParam::use_lfo_cg_item() {
  return _mgr_ptr != nullptr ? _mgr_ptr->get_lfo_cg_item() : _cg_lfo_empty;
}

void GuiParam::select(NumericParamMgr* mgr, direzi::ControlInterface* ctrl) {
  _ctrl_ptr = ctrl;
  _mgr_ptr = mgr;
  OrbitladsGui& gui = *use_gui();
  gui.clear_selection(ctrl);
  if (mgr == nullptr) return;
  direzi::CtrlGroupItem& value = mgr->get_param_cg_item();
  direzi::CtrlGroupItem& lfo = mgr->get_lfo_cg_item();
  if (ctrl != nullptr) {
    gui.use_center_cg_split().change(value, E::PARAM_W, 1);
    gui.use_mid_cg_split().change(lfo, E::LFO_W, 1);
    gui.use_cg_root().refresh_coord(direzi::Coord2D(0, 0));
    if (mgr->has_lfo()) {
      value.invalidate();
      lfo.invalidate();
      return;
    }
  }
  // The area of an empty LFO group is repainted too.
  gui.invalidate_rect(direzi::Rect(E::PARAM_ZONE[0], E::PARAM_ZONE[1], E::PARAM_ZONE[2], E::PARAM_ZONE[3]));
  gui.invalidate_rect(direzi::Rect(E::LFO_ZONE[0], E::LFO_ZONE[1], E::LFO_ZONE[2], E::LFO_ZONE[3]));
}

// ---- Taps ----

int GuiTapUnit::init(OrbitladsGui& gui, int tap) {
  set_gui(gui);
  _tap = tap;
  _base = BASE + PARAM_STRIDE * tap;
  init_mgr(gui, _time_mgr, _time_listener, _base + REL_TIME, true);
  init_mgr(gui, _level_mgr, _level_listener, _base + REL_LEVEL, true);
  init_mgr(gui, _pan_mgr, _pan_listener, _base + REL_PAN, true);
  return 0;
}

void GuiTapUnit::clear_selection(const direzi::ControlInterface* keep) {
  deactivate_unless(_time_ctrl, keep);
  deactivate_unless(_level_knob, keep);
  deactivate_unless(_pan_knob, keep);
}

void GuiTapUnit::change_time_unit(const rezi::TimeUnit& unit) {
  _time_listener.change_time_unit(unit);
  _time_mgr.change_time_unit(unit);
  _level_mgr.change_time_unit(unit);
  _pan_mgr.change_time_unit(unit);
}

// ---- Delay lines ----

const int GuiDelayLine::_rel_index[NBR_NUM] = {0, 1, 5, 9, 14, 18, 22, 26, 27, 31, 32};
const bool GuiDelayLine::_has_lfo[NBR_NUM] = {false, true, true, true, true, true, true, false, true, false, false};

direzi::ControlInterface& GuiDelayLine::use_ctrl(int c) {
  if (c == FILT_TYPE) return _filt_type_switch;
  if (direzi::ControlInterface* f = _faders.at(c)) return *f;
  return _knob_arr[c];
}

NumValListenerInterface& GuiDelayLine::use_listener(int c) {
  if (c == TIME) return _time_listener;
  return _listener_arr[c];
}

int GuiDelayLine::init(OrbitladsGui& gui, int line) {
  set_gui(gui);
  _line = line;
  _base = BASE + PARAM_STRIDE * line;
  for (int c = 0; c < NBR_NUM; ++c) init_mgr(gui, _mgr_arr[c], use_listener(c), _base + _rel_index[c], _has_lfo[c]);
  return 0;
}

void GuiDelayLine::clear_selection(const direzi::ControlInterface* keep) {
  for (int c = 0; c <= FILT_TYPE; ++c) deactivate_unless(use_ctrl(c), keep);
}

void GuiDelayLine::change_time_unit(const rezi::TimeUnit& unit) {
  _time_listener.change_time_unit(unit);
  for (int c = 0; c < NBR_NUM; ++c) {
    if (c != DIST_TYPE) _mgr_arr[c].change_time_unit(unit);
  }
}

// ---- Miscellaneous section ----

int GuiMisc::init(OrbitladsGui& gui) {
  set_gui(gui);
  _base = 0;
  _tempo_spin_listener.init(_tempo_tb, gui);
  _tempo_tb_listener.init(_tempo_spin, gui);
  _ms_bpm_listener.init(gui);
  const int n = _preset_mgr.get_nbr_presets();
  direzi::ControlInterface* mem_arr[NBR_PRESETS];
  for (int i = 0; i < n && i < NBR_PRESETS; ++i) mem_arr[i] = &_button_arr[i];
  const int ret = _preset_mgr.init(gui, &_prog_interpolator, mem_arr, _store_ff, _button_arr[NBR_PRESETS],
                                   _button_arr[NBR_PRESETS + 1], _fade_ctrl, _fade_tb, "default_preset_bank");
  if (ret != 0) {
    // The preset memories keep the current program; the editor works on.
    ZOLT_LOG_ERROR("GuiMisc::init() : cannot read the default preset bank (%1%).", ret);
  }
  if (rezi::HostGuiInterface* host = gui.get_host()) {
    const std::string dir = host->get_plugin_dir();
    if (!dir.empty()) _preset_mgr.set_bank_dir(dir.c_str());
  }
  init_mgr(gui, _predly_mgr, _predly_listener, 2, false);
  _sust_loop_listener.init(gui);
  _delay2_listener.init(gui);
  init_mgr(gui, _fdbk_sep_mgr, _fdbk_sep_listener, 3, true);
  return 0;
}

void GuiMisc::clear_selection(const direzi::ControlInterface* keep) {
  deactivate_unless(_predly_knob, keep);
  deactivate_unless(_fdbk_sep_ctrl, keep);
}

void GuiMisc::change_time_unit(const rezi::TimeUnit& unit) {
  _predly_mgr.change_time_unit(unit);
  _fdbk_sep_mgr.change_time_unit(unit);
}

void GuiMisc::stop_user_actions() {
  for (direzi::PushButton& b : _button_arr) b.stop_user_action();
  _store_ff.stop_user_action();
  _fade_ctrl.stop_user_action();
  _fade_tb.stop_user_action();
  _time_display_ff.stop_user_action();
  _sust_loop_ff.stop_user_action();
  _dual_delay_ff.stop_user_action();
}

bool GuiMisc::host_handle_tempo() {
  OrbitladsGui* gui = use_gui();
  rezi::DspInterface* dsp = gui != nullptr ? gui->get_dsp() : nullptr;
  rezi::HostDspInterface* host = dsp != nullptr ? dsp->get_host() : nullptr;
  _host_tempo_flag = host != nullptr && host->get_property("can_tempo") != 0;
  return _host_tempo_flag;
}

void GuiMisc::check_tempo_ctrl() {
  const bool can = host_handle_tempo();
  if (can && _spin_shown_flag) {
    _cg_tempo.erase(_tempo_spin);
    _tempo_tb.disable();
    _cg_tempo.invalidate();
    _spin_shown_flag = false;
  } else if (!can && !_spin_shown_flag) {
    _cg_tempo.push_back(_tempo_spin);
    _tempo_tb.enable();
    _cg_tempo.invalidate();
    _spin_shown_flag = true;
  }
  _tempo_tb.set_editable_flag(_spin_shown_flag);
}
