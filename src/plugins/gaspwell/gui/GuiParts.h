#pragma once
// The Gaspwell editor's sections and the pieces they share: the numeric parameter editor of
// every visible parameter, the effect page with its meters, the comb-mode listener, the tempo
// listeners and the web-page address builder. GUI thread only.

#include <string>

#include "direzi/CustomChecker.h"
#include "direzi/Diode.h"
#include "direzi/Fader.h"
#include "direzi/FlipFlop.h"
#include "direzi/Knob.h"
#include "direzi/MessageHandlerInterface.h"
#include "direzi/PushButton.h"
#include "direzi/Spin.h"
#include "direzi/Switch.h"
#include "direzi/TextBox.h"
#include "direzi/VuMeter.h"
#include "rezi/DeviceListeners.h"
#include "rezi/LfoCtrlListeners.h"
#include "rezi/ListenerBase.h"
#include "rezi/MetaControl.h"
#include "rezi/NumParamMgrInterface.h"
#include "rezi/PresetManager.h"
#include "rezi/ProgStLd.h"
#include "rezi/SetupMgr.h"
#include "rezi/TempoListeners.h"
#include "rezi/TempoTextBoxListener.h"
#include "rezi/WebSiteJump.h"

class GaspwellGui;

namespace rezi {
class TimeUnit;
}

// The root of the editor's sections and numeric editors: the owning editor, null until init.
class GuiPart {
public:
  virtual ~GuiPart() = default;
  GaspwellGui* use_gui() const { return _gui_ptr; }
  void set_gui(GaspwellGui& gui) { _gui_ptr = &gui; }

private:
  GaspwellGui* _gui_ptr = nullptr;
};

// The numeric editor of every visible parameter: when it takes the focus the LFO area shows
// the background with the LFO's labels when it has an LFO, the plain one otherwise.
class NumParamMgrGaspwell : public rezi::NumParamMgrInterface, public GuiPart {
protected:
  void do_select() override;
};

// The comb-mode switch's listener: the "Comb" knob is shown faded while the comb pitch follows
// MIDI notes. Only the drawing changes; the knob still takes edits.
class CombModeListener : public rezi::NumValListenerInterface {
public:
  static constexpr float FADED = 0.25f;
  void init(direzi::Knob& knob) { _knob_ptr = &knob; }
  double change_num_val(double val, int priority) override;

private:
  direzi::Knob* _knob_ptr = nullptr;
};

// The hit test of one comb-mode position: its own rectangle (right and bottom edges outside).
class Sw06CustomChecker : public direzi::CustomChecker {};

// The comb, feedback, distortion and filter controls, the master fader, the two output meters
// polled by the page's own timer while the window is open, and the clip LED.
class GuiEffect : public GuiPart, public direzi::MessageHandlerInterface {
public:
  static constexpr double METER_PERIOD = 0.05;
  // A meter moves only when its position changes by more than this.
  static constexpr double METER_STEP = 1.0 / 128;
  enum { NBR_KNOBS = 8, NBR_METERS = 2 };

  using SwitchBundle = rezi::CtrlBundle<direzi::Switch, NumParamMgrGaspwell, rezi::NumValListenerInterface>;
  using KnobBundle = rezi::CtrlBundle<direzi::Knob, NumParamMgrGaspwell, rezi::NumValListenerInterface>;
  using FlipFlopBundle = rezi::CtrlBundle<direzi::FlipFlop, NumParamMgrGaspwell, rezi::NumValListenerInterface>;
  using FaderBundle = rezi::CtrlBundle<direzi::Fader, NumParamMgrGaspwell, rezi::NumValListenerInterface>;

  // The meter position of an output level: (40 log10 a + 98) / 120 within 0..1, 0 for a <= 0.
  static double meter_pos(double level);
  // Shows pos on the meter when it is more than METER_STEP away from the last shown position
  // (kept in last); true when it was shown.
  static bool show_meter(direzi::VuMeterRail& meter, double& last, double pos);

  ~GuiEffect() override;
  int init(GaspwellGui& gui);
  int build();
  void restore() {}
  void activate_vumeters(bool on);
  int send_message(direzi::MessageInterface& msg) override;
  void change_time_unit(const rezi::TimeUnit& tu);

  void setup_sw_06(direzi::Switch& sw, Sw06CustomChecker* checker_arr) const;
  void setup_sw_27(direzi::Switch& sw) const;
  void setup_clipping_led(direzi::Diode& diode) const;

  // For the tests.
  direzi::Switch& use_comb_mode() { return _comb_mode._ctrl; }
  direzi::Knob& use_comb() { return _comb._ctrl; }
  direzi::FlipFlop& use_polarity() { return _polarity._ctrl; }
  direzi::Switch& use_filter_type() { return _filter_type._ctrl; }
  direzi::Fader& use_master() { return _master._ctrl; }
  direzi::VuMeterRail& use_meter(int i) { return _meter_arr[i]; }
  direzi::Diode& use_clip_led() { return _clip_led; }
  int get_timer_id() const { return _timer_id; }
  NumParamMgrGaspwell& use_comb_mgr() { return _comb._mgr; }
  NumParamMgrGaspwell& use_polarity_mgr() { return _polarity._mgr; }
  NumParamMgrGaspwell& use_comb_mode_mgr() { return _comb_mode._mgr; }
  NumParamMgrGaspwell& use_filter_type_mgr() { return _filter_type._mgr; }
  NumParamMgrGaspwell& use_master_mgr() { return _master._mgr; }
  NumParamMgrGaspwell& use_knob_mgr(int k);
  direzi::Knob& use_knob(int k);

private:
  using CombModeBundle = rezi::CtrlBundle<direzi::Switch, NumParamMgrGaspwell, CombModeListener>;

  void init_knob(KnobBundle& b, int index);
  void build_knob(KnobBundle& b, int index, int x, int y);

  CombModeBundle _comb_mode;
  KnobBundle _comb;
  FlipFlopBundle _polarity;
  KnobBundle _fdbk_amount;
  KnobBundle _fdbk_filt_amnt;
  KnobBundle _fdbk_filt;
  KnobBundle _fdbk_filt_reso;
  KnobBundle _dist_gain;
  KnobBundle _filt;
  KnobBundle _filt_reso;
  SwitchBundle _filter_type;
  FaderBundle _master;
  Sw06CustomChecker _checker_arr[3];
  direzi::VuMeterRail _meter_arr[NBR_METERS];
  double _meter_last_arr[NBR_METERS] = {-1.0, -1.0};
  int _timer_id = -1;
  direzi::Diode _clip_led;
  rezi::ListenerClipLed _clip_led_listener;
};

// The selected parameter's name, value and unit boxes (they belong to the parameter editors).
class GuiEdit : public GuiPart {
public:
  int init(GaspwellGui& gui);
  int build() { return 0; }
  void restore() {}
  void setup_param_name_tb(direzi::TextBox& tb) const;
  void setup_param_val_tb(direzi::TextBox& tb) const;
  void setup_param_unit_tb(direzi::TextBox& tb) const;
};

// The selected knob's LFO controls (they belong to the parameter editors).
class GuiLfo : public GuiPart {
public:
  static constexpr int AMP_CTRL_X = 76;
  static constexpr int AMP_CTRL_Y = 59;
  static constexpr int PER_CTRL_X = 76;
  static constexpr int PER_CTRL_Y = 31;
  static constexpr int AMP_TB_X = 121;
  static constexpr int AMP_TB_Y = 47;
  static constexpr int PER_TB_X = 121;
  static constexpr int PER_TB_Y = 33;
  static constexpr int TYPE_CTRL_X = 24;
  static constexpr int TYPE_CTRL_Y = 19;
  static constexpr int TXT_COLOR = 0x191610;

  int init(GaspwellGui& gui);
  int build() { return 0; }
  void restore() {}
  void setup_amp_ctrl(direzi::Knob& knob) const;
  void setup_per_ctrl(direzi::Knob& knob) const;
  void setup_tb(direzi::TextBox& tb) const;
  void setup_amp_tb(direzi::TextBox& tb) const;
  void setup_per_tb(direzi::TextBox& tb) const;
  void setup_type_ctrl(direzi::Switch& sw) const;
};

// The maker's pages: the product jump page with Gaspwell's product id and version, no skin.
class WebSiteJump : public rezi::WebSiteJump {
public:
  WebSiteJump() : rezi::WebSiteJump(71, 290) {}
};

// The setup button and its menu.
class GuiInfo : public GuiPart {
public:
  int init(GaspwellGui& gui);
  int build();
  void post_build();
  void restore() {}
  rezi::SetupMgr& use_setup_mgr() { return _setup_mgr; }
  direzi::PushButton& use_setup_button() { return _setup_button; }
  WebSiteJump& use_web_site_jump() { return _web_site_jump; }

private:
  direzi::PushButton _setup_button;
  rezi::SetupMgr _setup_mgr{true, false};
  WebSiteJump _web_site_jump;
};

// The eight preset memories, the store toggle, the bank buttons, the fade time, the preset name
// and the preset menu.
class GuiPresets : public GuiPart {
public:
  enum { NBR_PRESETS = 8, LOAD_BUTTON = NBR_PRESETS, SAVE_BUTTON, NBR_BUTTONS };

  int init(GaspwellGui& gui);
  int build();
  void restore() { _preset_mgr.restore(); }
  direzi::PushButton& use_button(int i) { return _button_arr[i]; }
  direzi::FlipFlop& use_store() { return _store; }
  direzi::Knob& use_fade_knob() { return _fade_knob; }
  direzi::TextBox& use_fade_tb() { return _fade_tb; }
  direzi::TextBox& use_name_tb() { return _name_tb; }
  direzi::PushButton& use_menu_button() { return _menu_button; }
  rezi::PresetManager& use_preset_mgr() { return _preset_mgr; }

private:
  void setup_kn_40(direzi::Knob& knob) const;
  void init_tb_time(direzi::TextBox& tb) const;
  void init_tb_preset_name(direzi::TextBox& tb) const;

  rezi::PresetManager _preset_mgr{NBR_PRESETS};
  direzi::PushButton _button_arr[NBR_BUTTONS];
  direzi::FlipFlop _store;
  direzi::Knob _fade_knob;
  direzi::TextBox _fade_tb;
  rezi::ProgStLdDefault _prog_st_ld;
  direzi::TextBox _name_tb;
  direzi::PushButton _menu_button;
};

// The tempo spin's, the tempo box's and the time-unit switch's listeners (a time unit that is
// no number selects beats).
using TempoCtrlListener = rezi::TempoCtrlListener<GaspwellGui, GuiPart>;
using TempoTextBoxListener = rezi::TempoTextBoxListener<GaspwellGui, GuiPart>;
using TempoUnitListener = rezi::TempoUnitListener<GaspwellGui, GuiPart, true>;

// The tempo: a spin and an editable box while the host gives no tempo, the box alone otherwise;
// the time-unit switch.
class GuiTempo : public GuiPart {
public:
  int init(GaspwellGui& gui);
  int build();
  void restore() {}
  void check_tempo_ctrl();
  bool check_host_can_tempo();
  direzi::Spin& use_spin() { return _spin; }
  direzi::TextBox& use_tb() { return _tb; }
  direzi::FlipFlop& use_unit() { return _unit; }
  bool is_manual() const { return _manual_flag; }

private:
  direzi::Spin _spin;
  TempoCtrlListener _spin_listener;
  direzi::TextBox _tb;
  TempoTextBoxListener _tb_listener;
  direzi::FlipFlop _unit;
  TempoUnitListener _unit_listener;
  bool _host_tempo_flag = false;
  bool _manual_flag = false;
};
