#pragma once
// The Driftling editor's sections and the pieces they share: the numeric parameter editor of
// every visible parameter, the voice cells with their mirror managers, the listeners only these
// sections use, and the web-page address builder. GUI thread only.

#include <string>

#include "basic/SharedPtr.h"
#include "direzi/CustomChecker.h"
#include "direzi/Diode.h"
#include "direzi/FlipFlop.h"
#include "direzi/Knob.h"
#include "direzi/PushButton.h"
#include "direzi/Spin.h"
#include "direzi/Switch.h"
#include "direzi/TextBox.h"
#include "driftling/gui/DriftlingSkinPos.h"
#include "rezi/DeviceListeners.h"
#include "rezi/LfoCtrlListeners.h"
#include "rezi/ListenerBase.h"
#include "rezi/NumParamMgrInterface.h"
#include "rezi/PresetManager.h"
#include "rezi/RcMirror.h"
#include "rezi/SetupMgr.h"
#include "rezi/TempoSectionParts.h"
#include "rezi/TempoTextBoxListener.h"
#include "rezi/TimeNotch.h"
#include "rezi/WebSiteJump.h"

class DriftlingGui;

namespace rezi {
class TimeUnit;
}

// The root of the editor's sections and numeric editors: the owning editor, null until init.
class GuiPart {
public:
  virtual ~GuiPart() = default;
  DriftlingGui* use_gui() const { return _gui_ptr; }
  void set_gui(DriftlingGui& gui) { _gui_ptr = &gui; }

private:
  DriftlingGui* _gui_ptr = nullptr;
};

// The numeric editor of every visible parameter: when it becomes the selected one the LFO area
// shows its background with or without the LFO's labels.
class CustomNumParamMgrInterface : public rezi::NumParamMgrInterface, public GuiPart {
protected:
  void do_select() override;
};

// Mirrors a voice control onto the same control of the three other voices (the framework's
// mirror manager over the voice layout: 28 parameters from index 11, four voices).
class RcMgr : public rezi::RcMgr<11, 28, 4> {};

// A phaser voice's ten controls and three LEDs, bound to the voice's parameters.
class GuiCell : public GuiPart {
public:
  static constexpr int GAIN_CTRL_X = driftling_skin::CELL_GAIN.x;
  static constexpr int GAIN_CTRL_Y = driftling_skin::CELL_GAIN.y;
  static constexpr int OSCRATE_CTRL_X = driftling_skin::CELL_OSCRATE.x;
  static constexpr int OSCRATE_CTRL_Y = driftling_skin::CELL_OSCRATE.y;
  static constexpr int MAN_PHASE_CTRL_X = driftling_skin::CELL_MAN_PHASE.x;
  static constexpr int MAN_PHASE_CTRL_Y = driftling_skin::CELL_MAN_PHASE.y;
  static constexpr int OSC_HOLD_CTRL_X = driftling_skin::CELL_OSC_HOLD.x;
  static constexpr int OSC_HOLD_CTRL_Y = driftling_skin::CELL_OSC_HOLD.y;
  static constexpr int DEPTH_CTRL_X = driftling_skin::CELL_DEPTH.x;
  static constexpr int DEPTH_CTRL_Y = driftling_skin::CELL_DEPTH.y;
  static constexpr int PAN_CTRL_X = driftling_skin::CELL_PAN.x;
  static constexpr int PAN_CTRL_Y = driftling_skin::CELL_PAN.y;
  static constexpr int FDBK_LVL_CTRL_X = driftling_skin::CELL_FDBK_LVL.x;
  static constexpr int FDBK_LVL_CTRL_Y = driftling_skin::CELL_FDBK_LVL.y;
  static constexpr int FDBK_COL_CTRL_X = driftling_skin::CELL_FDBK_COL.x;
  static constexpr int FDBK_COL_CTRL_Y = driftling_skin::CELL_FDBK_COL.y;
  static constexpr int FILT_FREQ_CTRL_X = driftling_skin::CELL_FILT_FREQ.x;
  static constexpr int FILT_FREQ_CTRL_Y = driftling_skin::CELL_FILT_FREQ.y;
  static constexpr int FILT_Q_CTRL_X = driftling_skin::CELL_FILT_Q.x;
  static constexpr int FILT_Q_CTRL_Y = driftling_skin::CELL_FILT_Q.y;
  static constexpr int GAIN_LED_CTRL_X = driftling_skin::CELL_GAIN_LED.x;
  static constexpr int GAIN_LED_CTRL_Y = driftling_skin::CELL_GAIN_LED.y;
  static constexpr int FDBK_LED_CTRL_X = driftling_skin::CELL_FDBK_LED.x;
  static constexpr int FDBK_LED_CTRL_Y = driftling_skin::CELL_FDBK_LED.y;
  static constexpr int FILT_LED_CTRL_X = driftling_skin::CELL_FILT_LED.x;
  static constexpr int FILT_LED_CTRL_Y = driftling_skin::CELL_FILT_LED.y;

  // The voice parameters' offsets from the voice's base.
  enum Offset {
    GAIN = 0,
    PAN = 1,
    DEPTH = 5,
    OSC_HOLD = 6,
    PERIOD = 7,
    MAN_PHASE = 11,
    FDBK_LVL = 15,
    FDBK_COL = 19,
    FILT_FREQ = 23,
    FILT_Q = 27,
    NBR_OFFSETS = 28
  };
  // The controls, in the order of the cell's binding.
  enum Ctrl { C_GAIN, C_PERIOD, C_MAN_PHASE, C_OSC_HOLD, C_DEPTH, C_PAN, C_FDBK_LVL, C_FDBK_COL, C_FILT_FREQ, C_FILT_Q, NBR_CTRL };

  static const double _oscrate_notch_list[33];

  GuiCell();
  ~GuiCell() override;
  GuiCell(const GuiCell&) = delete;
  GuiCell& operator=(const GuiCell&) = delete;

  int init(DriftlingGui& gui, int index);
  int build();
  void change_time_unit(const rezi::TimeUnit& tu);
  void restore() {}
  int get_param_base() const { return _param_base; }
  // The control and parameter index of control c.
  direzi::ControlInterface& use_ctrl(int c);
  int get_param_index(int c) const;
  direzi::FlipFlop& use_gain_led() { return _gain_led; }
  direzi::FlipFlop& use_fdbk_led() { return _fdbk_led; }
  direzi::FlipFlop& use_filt_led() { return _filt_led; }
  RcMgr& use_rc_mgr(int offset) { return _rc_mgr_arr[offset]; }

private:
  using PeriodListener = rezi::TimeNotchListener<rezi::NumValListenerInterface, rezi::TimeNListenerTplNaturalizerDefault>;
  rezi::NumValListenerInterface& use_listener(int c);

  int _index = -1;
  int _param_base = -999999;
  CustomNumParamMgrInterface _mgr_arr[NBR_CTRL];
  rezi::NumValListenerInterface _listener_arr[NBR_CTRL];
  PeriodListener _period_listener;
  direzi::Knob _knob_arr[NBR_CTRL];
  direzi::FlipFlop _osc_hold;
  direzi::Switch _depth;
  direzi::CustomChecker _checker_arr[3];
  direzi::FlipFlop _gain_led;
  direzi::FlipFlop _fdbk_led;
  direzi::FlipFlop _filt_led;
  rezi::ListenerLedThres _gain_led_listener;
  rezi::ListenerLedThres _fdbk_led_listener;
  rezi::ListenerLedThres _filt_led_listener;
  RcMgr _rc_mgr_arr[NBR_OFFSETS];
};

// An LED lit while the watched value is away from a threshold by more than a range.
class ListenerRangeLed : public direzi::DefaultEventListener {
public:
  void set_led_ctrl(direzi::ControlInterface& led) { _led_ptr = &led; }
  void set_threshold(double thr) { _threshold = thr; }
  void set_range(double range) { _range = range; }
  double change_num_val(double val, int priority) override;

private:
  double _threshold = 0;
  double _range = 0.001;
  direzi::ControlInterface* _led_ptr = nullptr;
};

// The master, colored volume and tone controls, the clip and tone LEDs and the four voices.
class GuiEffect : public GuiPart {
public:
  static constexpr int MASTER_CTRL_X = driftling_skin::MASTER_VOL.x;
  static constexpr int MASTER_CTRL_Y = driftling_skin::MASTER_VOL.y;
  static constexpr int CLIP_LED_CTRL_X = driftling_skin::CLIP_LED.x;
  static constexpr int CLIP_LED_CTRL_Y = driftling_skin::CLIP_LED.y;
  static constexpr int TONE_GAIN_CTRL_X = driftling_skin::TONE_GAIN.x;
  static constexpr int TONE_GAIN_CTRL_Y = driftling_skin::TONE_GAIN.y;
  static constexpr int TONE_X_CTRL_X = driftling_skin::TONE_X.x;
  static constexpr int TONE_X_CTRL_Y = driftling_skin::TONE_X.y;
  static constexpr int TONE_Y_CTRL_X = driftling_skin::TONE_Y.x;
  static constexpr int TONE_Y_CTRL_Y = driftling_skin::TONE_Y.y;
  static constexpr int TONE_LED_CTRL_X = driftling_skin::TONE_LED.x;
  static constexpr int TONE_LED_CTRL_Y = driftling_skin::TONE_LED.y;
  enum { NBR_CELLS = 4 };
  enum Ctrl { C_MASTER, C_TONE_GAIN, C_TONE_X, C_TONE_Y, NBR_CTRL };

  int init(DriftlingGui& gui);
  int build();
  void restore();
  void change_time_unit(const rezi::TimeUnit& tu);
  void setup_tone_led(direzi::Diode& diode);
  void setup_clipping_led(direzi::Diode& diode);
  GuiCell& use_cell(int i) { return _cell_arr[i]; }
  direzi::Knob& use_knob(int c) { return _knob_arr[c]; }
  direzi::Diode& use_tone_led() { return _tone_led; }
  direzi::Diode& use_clip_led() { return _clip_led; }

private:
  GuiCell _cell_arr[NBR_CELLS];
  CustomNumParamMgrInterface _mgr_arr[NBR_CTRL];
  rezi::NumValListenerInterface _listener_arr[NBR_CTRL];
  direzi::Knob _knob_arr[NBR_CTRL];
  direzi::Diode _clip_led;
  rezi::ListenerClipLed _clip_led_listener;
  direzi::Diode _tone_led;
  ListenerRangeLed _tone_led_listener;
};

// The selected parameter's name, value and unit boxes (they belong to the parameter editors).
class GuiEdit : public GuiPart {
public:
  int init(DriftlingGui& gui);
  int build() { return 0; }
  void restore() {}
  void setup_param_name_tb(direzi::TextBox& tb);
  void setup_param_val_tb(direzi::TextBox& tb);
  void setup_param_unit_tb(direzi::TextBox& tb);
};

// The selected parameter's LFO controls (they belong to the parameter editors).
class GuiLfo : public GuiPart {
public:
  static constexpr int AMP_CTRL_X = driftling_skin::LFO_AMP_CTRL.x;
  static constexpr int AMP_CTRL_Y = driftling_skin::LFO_AMP_CTRL.y;
  static constexpr int TXT_COLOR = 0x191610;

  int init(DriftlingGui& gui);
  int build() { return 0; }
  void restore() {}
  void setup_amp_ctrl(direzi::Knob& knob);
  void setup_per_ctrl(direzi::Knob& knob);
  void setup_tb(direzi::TextBox& tb);
  void setup_amp_tb(direzi::TextBox& tb);
  void setup_per_tb(direzi::TextBox& tb);
  void setup_type_ctrl(direzi::Switch& sw);
};

// The maker's pages: the product jump page with Driftling's product id, version and skin.
class WebSiteJump : public rezi::WebSiteJump {
public:
  WebSiteJump() : rezi::WebSiteJump(42, 306, "1") {}
};

// The setup button and its menu.
class GuiInfo : public GuiPart {
public:
  static constexpr int SETUP_X = driftling_skin::SETUP_BUTTON.x;
  static constexpr int SETUP_Y = driftling_skin::SETUP_BUTTON.y;
  static constexpr int SETUP_W = driftling_skin::SETUP_BUTTON.w;
  static constexpr int SETUP_H = driftling_skin::SETUP_BUTTON.h;

  int init(DriftlingGui& gui);
  int build();
  void post_build();
  void restore() {}
  rezi::SetupMgr& use_setup_mgr() { return _setup_mgr; }
  direzi::PushButton& use_setup_button() { return _setup_button; }

private:
  direzi::PushButton _setup_button;
  WebSiteJump _web_site_jump;
  rezi::SetupMgr _setup_mgr{true, false};
};

// The eight preset memories, the store toggle, the bank buttons and the fade time.
class GuiPresets : public GuiPart {
public:
  enum { NBR_PRESETS = driftling_skin::NBR_PRESETS, LOAD_BUTTON = NBR_PRESETS, SAVE_BUTTON, NBR_BUTTONS };

  // The picture of its group of five that a memory button shows at frame k of its 12.
  static int frame_pic(int k);

  int init(DriftlingGui& gui);
  int build();
  void restore() { _preset_mgr.restore(); }
  direzi::PushButton& use_button(int i) { return _button_arr[i]; }
  direzi::FlipFlop& use_store() { return _store; }
  direzi::Knob& use_fade_knob() { return _fade_knob; }
  direzi::TextBox& use_fade_tb() { return _fade_tb; }
  rezi::PresetManager& use_preset_mgr() { return _preset_mgr; }

private:
  direzi::PushButton _button_arr[NBR_BUTTONS];
  direzi::FlipFlop _store;
  direzi::Knob _fade_knob;
  direzi::TextBox _fade_tb;
  rezi::PresetManager _preset_mgr{NBR_PRESETS};
};

// The tempo spin's, the tempo box's and the time-unit switch's listeners.
using TempoCtrlListener = rezi::TempoCtrlListener<DriftlingGui, GuiPart>;
using TempoTextBoxListener = rezi::TempoTextBoxListener<DriftlingGui, GuiPart>;
using TempoUnitListener = rezi::TempoUnitListener<DriftlingGui, GuiPart>;

// The tempo: a spin and a box while the host gives no tempo, the box alone otherwise; the
// time-unit switch.
class GuiTempo : public GuiPart {
public:
  int init(DriftlingGui& gui);
  int build();
  void restore() {}
  void check_tempo_ctrl();
  direzi::Spin& use_spin() { return _spin; }
  direzi::TextBox& use_tb() { return _tb; }
  direzi::FlipFlop& use_unit() { return _unit; }
  bool is_editable() const { return _editable_flag; }

private:
  direzi::Spin _spin;
  TempoCtrlListener _spin_listener;
  direzi::TextBox _tb;
  TempoTextBoxListener _tb_listener;
  direzi::FlipFlop _unit;
  TempoUnitListener _unit_listener;
  bool _host_tempo_flag = false;
  bool _editable_flag = false;
};
