#pragma once
// The tap delay editor's sections: the four taps, the two delay lines, the miscellaneous
// section (tempo, presets, global parameters and the Flags switches) and the place where the
// selected parameter's editor is shown; and the maker's web-page address builder. Each section
// places its controls and binds them to their parameters through the editor's meta-control
// list. GUI thread only.

#include "direzi/CtrlGroupItem.h"
#include "direzi/Fader.h"
#include "direzi/FlipFlop.h"
#include "direzi/Knob.h"
#include "direzi/PushButton.h"
#include "direzi/Spin.h"
#include "direzi/Switch.h"
#include "direzi/TextBox.h"
#include "rezi/PresetManager.h"
#include "rezi/WebSiteJump.h"
#include "tapfellows/ProgInterpolator.h"
#include "tapfellows/gui/EditorListeners.h"
#include "tapfellows/gui/GuiPart.h"
#include "tapfellows/gui/NumericParamMgr.h"

namespace direzi {
class ControlInterface;
}
namespace rezi {
class MetaControlList;
class TimeUnit;
}  // namespace rezi

// The maker's pages: the product jump page with Tapfellows' product id, version and skin.
class WebSiteJump : public rezi::WebSiteJump {
public:
  WebSiteJump() : rezi::WebSiteJump(2, 354, "0") {}
};

// Where the selected parameter's editor is shown: the value group in the main-row column and
// the LFO group in the main row; empty placeholders while nothing is selected.
class GuiParam : public GuiPart {
public:
  int init(OrbitladsGui& gui) {
    set_gui(gui);
    return 0;
  }
  int build() { return 0; }
  direzi::CtrlGroupItem& use_param_cg_item();
  direzi::CtrlGroupItem& use_lfo_cg_item();
  void select(NumericParamMgr* mgr, direzi::ControlInterface* ctrl);
  NumericParamMgr* get_selected() const { return _mgr_ptr; }

private:
  direzi::ControlInterface* _ctrl_ptr = nullptr;
  NumericParamMgr* _mgr_ptr = nullptr;
  direzi::CtrlGroupItem _cg_value_empty;
  direzi::CtrlGroupItem _cg_lfo_empty;
};

class GuiTapUnit : public GuiPart {
public:
  enum { REL_TIME = 0, REL_LEVEL = 4, REL_PAN = 8, PARAM_STRIDE = 12, BASE = 7 };

  int init(OrbitladsGui& gui, int tap);
  int build();
  void clear_selection(const direzi::ControlInterface* keep);
  void change_time_unit(const rezi::TimeUnit& unit);
  direzi::CtrlGroupItem& use_cg_item() { return _cg; }
  int get_base() const { return _base; }
  direzi::Fader& use_time_fader() { return _time_fader; }
  TapTimeListener& use_time_listener() { return _time_listener; }
  direzi::Knob& use_level_knob() { return _level_knob; }
  direzi::Knob& use_pan_knob() { return _pan_knob; }

private:
  int _tap = -1;
  int _base = -1;
  direzi::CtrlGroupItem _cg;
  NumericParamMgr _time_mgr;
  TapTimeListener _time_listener;
  direzi::Fader _time_fader;
  NumericParamMgr _level_mgr;
  NumValListenerInterface _level_listener;
  direzi::Knob _level_knob;
  NumericParamMgr _pan_mgr;
  NumValListenerInterface _pan_listener;
  direzi::Knob _pan_knob;
};

class GuiDelayLine : public GuiPart {
public:
  // The numeric controls in table order, then the filter-type switch.
  enum Ctrl { LEVEL, PAN, TIME, FDBK, CUTOFF, RESO, Q, DIST_TYPE, DIST_LVL, HS_CUTOFF, HS_LEVEL, NBR_NUM, FILT_TYPE = NBR_NUM };
  enum { BASE = 55, PARAM_STRIDE = 33, REL_FILT_TYPE = 13 };
  static const int _rel_index[NBR_NUM];
  static const bool _has_lfo[NBR_NUM];

  int init(OrbitladsGui& gui, int line);
  int build();
  void clear_selection(const direzi::ControlInterface* keep);
  void change_time_unit(const rezi::TimeUnit& unit);
  direzi::CtrlGroupItem& use_cg_item() { return _cg; }
  int get_base() const { return _base; }
  direzi::ControlInterface& use_ctrl(int c);
  DelayTimeListener& use_time_listener() { return _time_listener; }
  NumericParamMgr& use_mgr(int c) { return _mgr_arr[c]; }

private:
  NumValListenerInterface& use_listener(int c);

  int _line = -1;
  int _base = -1;
  direzi::CtrlGroupItem _cg;
  NumericParamMgr _mgr_arr[NBR_NUM];
  NumValListenerRc _listener_arr[NBR_NUM];
  DelayTimeListener _time_listener;
  direzi::Knob _knob_arr[NBR_NUM];
  direzi::Fader _time_fader;
  direzi::Fader _fdbk_fader;
  direzi::Fader _dist_type_fader;
  ListenerBaseRc _filt_type_listener;
  direzi::Switch _filt_type_switch;
};

class GuiMisc : public GuiPart {
public:
  enum { NBR_PRESETS = 8 };

  explicit GuiMisc(const rezi::MetaControlList& mcl) : _prog_interpolator(mcl) {}

  int init(OrbitladsGui& gui);
  int build();
  void clear_selection(const direzi::ControlInterface* keep);
  void change_time_unit(const rezi::TimeUnit& unit);
  void check_tempo_ctrl();
  void restore() { _preset_mgr.restore(); }
  // Ends the drags of the controls that carry no parameter (the preset section's).
  void stop_user_actions();
  bool host_handle_tempo();
  direzi::CtrlGroupItem& use_tempo_cg_item() { return _cg_tempo; }
  direzi::CtrlGroupItem& use_preset_cg_item() { return _cg_preset; }
  direzi::CtrlGroupItem& use_tap_cg_item() { return _cg_tap; }
  direzi::CtrlGroupItem& use_delay_2_cg_item() { return _cg_delay_2; }
  direzi::CtrlGroupItem& use_atow_cg_item() { return _cg_fdbk_sep; }
  direzi::FlipFlop& use_sust_loop_ctrl() { return _sust_loop_ff; }
  direzi::FlipFlop& use_dual_delay_ctrl() { return _dual_delay_ff; }
  direzi::FlipFlop& use_beat_ms_ctrl() { return _time_display_ff; }
  direzi::Spin& use_tempo_spin() { return _tempo_spin; }
  direzi::TextBox& use_tempo_tb() { return _tempo_tb; }
  bool is_tempo_spin_shown() const { return _spin_shown_flag; }
  direzi::PushButton& use_preset_button(int i) { return _button_arr[i]; }
  direzi::Knob& use_predly_knob() { return _predly_knob; }
  direzi::Fader& use_fdbk_sep_fader() { return _fdbk_sep_fader; }
  rezi::PresetManager& use_preset_mgr() { return _preset_mgr; }
  ProgInterpolator& use_prog_interpolator() { return _prog_interpolator; }

private:
  int _base = -1;
  direzi::CtrlGroupItem _cg_tempo;
  TempoSpinListener _tempo_spin_listener;
  direzi::Spin _tempo_spin;
  TempoTextBoxListener _tempo_tb_listener;
  direzi::TextBox _tempo_tb;
  MsBpmListener _ms_bpm_listener;
  direzi::FlipFlop _time_display_ff;
  rezi::PresetManager _preset_mgr{NBR_PRESETS};
  direzi::CtrlGroupItem _cg_preset;
  direzi::PushButton _button_arr[NBR_PRESETS + 2];
  direzi::FlipFlop _store_ff;
  direzi::Fader _fade_fader;
  direzi::TextBox _fade_tb;
  direzi::CtrlGroupItem _cg_tap;
  NumericParamMgr _predly_mgr;
  NumValListenerInterface _predly_listener;
  direzi::Knob _predly_knob;
  SustLoopListener _sust_loop_listener;
  direzi::FlipFlop _sust_loop_ff;
  direzi::CtrlGroupItem _cg_delay_2;
  Delay2Listener _delay2_listener;
  direzi::FlipFlop _dual_delay_ff;
  direzi::CtrlGroupItem _cg_fdbk_sep;
  NumericParamMgr _fdbk_sep_mgr;
  NumValListenerInterface _fdbk_sep_listener;
  direzi::Fader _fdbk_sep_fader;
  ProgInterpolator _prog_interpolator;
  bool _host_tempo_flag = false;
  bool _spin_shown_flag = false;
};
