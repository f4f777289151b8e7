#pragma once
// The Sanguel editor's eight sections, their listeners and the web-page address builder.
// Main thread only.

#include <SanguelSkinPos.h>

#include "basic/DynArray.h"
#include "direzi/Fader.h"
#include "direzi/FlipFlop.h"
#include "direzi/Knob.h"
#include "direzi/PushButton.h"
#include "direzi/Spin.h"
#include "direzi/Switch.h"
#include "direzi/TextBox.h"
#include "rezi/LfoCtrlListeners.h"
#include "rezi/ListenerBase.h"
#include "rezi/NumParamMgrInterface.h"
#include "rezi/PresetManager.h"
#include "rezi/ProgStLd.h"
#include "rezi/SetupMgr.h"
#include "rezi/TempoListeners.h"
#include "rezi/TempoTextBoxListener.h"
#include "rezi/TimeNotch.h"
#include "rezi/WebSiteJump.h"

class SanguelGui;

namespace rezi {
class TimeUnit;
}

// The root of the editor's sections: the owning editor, null until init.
class GuiPart {
public:
  virtual ~GuiPart() = default;
  SanguelGui* use_gui() const { return _gui_ptr; }
  void set_gui(SanguelGui& gui) { _gui_ptr = &gui; }

private:
  SanguelGui* _gui_ptr = nullptr;
};

// The maker's pages: the product jump page with Sanguel's product id, version and skin.
class WebSiteJump : public rezi::WebSiteJump {
public:
  WebSiteJump() : rezi::WebSiteJump(32, 322, "0") {}
};

// A value listener that also keeps an LED at 1 while the value is more than the tolerance
// away from its zero position, at 0 otherwise (with the priority of the change).
class CtrlListenerLedOnNZ : public rezi::NumValListenerInterface {
public:
  CtrlListenerLedOnNZ(direzi::ControlInterface& led, float zero_pos, float tolerance)
      : _zero_pos(zero_pos), _tolerance(tolerance), _led_ptr(&led) {}
  double change_num_val(double val, int priority) override;

private:
  float _zero_pos;
  float _tolerance;
  direzi::ControlInterface* _led_ptr;
};

using TimeNotchKnobListener =
    rezi::TimeNotchListener<rezi::NumValListenerInterface, rezi::TimeNListenerTplNaturalizerDefault>;

// The setup button (placed in the presets group) and its menu.
class GuiInfo : public GuiPart {
public:
  static constexpr int SETUP_X = sanguel_skin::SETUP.x;
  static constexpr int SETUP_Y = sanguel_skin::SETUP.y;
  static constexpr int SETUP_W = sanguel_skin::SETUP.w;
  static constexpr int SETUP_H = sanguel_skin::SETUP.h;

  int init(SanguelGui& gui);
  int build();
  void post_build();
  void restore() {}
  rezi::SetupMgr& use_setup_mgr() { return _setup_mgr; }
  direzi::PushButton& use_setup_button() { return _setup_button; }
  WebSiteJump& use_web_jump() { return _web_jump; }

private:
  direzi::PushButton _setup_button;
  rezi::SetupMgr _setup_mgr{true, true};
  WebSiteJump _web_jump;
};

// The selected parameter's name, value and unit boxes (they belong to the parameter editors).
class GuiEdit : public GuiPart {
public:
  int init(SanguelGui& gui);
  int build() { return 0; }
  void restore() {}
  void setup_param_name_tb(direzi::TextBox& tb);
  void setup_param_val_tb(direzi::TextBox& tb);
  void setup_param_unit_tb(direzi::TextBox& tb);
};

// The eight preset memories, the store/load switch, the bank buttons and the fade time.
class GuiPresets : public GuiPart {
public:
  int init(SanguelGui& gui);
  int build();
  void restore() { _preset_mgr.restore(); }
  direzi::PushButton& use_button(int i) { return _buttons[std::uint64_t(i)]; }
  direzi::FlipFlop& use_mem_switch() { return _mem_switch; }
  direzi::Fader& use_fade_fader() { return _fade_fader; }
  rezi::PresetManager& use_preset_mgr() { return _preset_mgr; }

private:
  rezi::PresetManager _preset_mgr{sanguel_skin::NBR_PRESETS};
  basic::DynArray<direzi::PushButton> _buttons;
  direzi::FlipFlop _mem_switch;
  direzi::Fader _fade_fader;
  direzi::TextBox _fade_tb;
  rezi::ProgStLdDefault _prog_st_ld;
};

using TempoCtrlListener = rezi::TempoCtrlListener<SanguelGui, GuiPart>;
using TempoTextBoxListener = rezi::TempoTextBoxListener<SanguelGui, GuiPart>;
using TempoUnitListener = rezi::TempoUnitListener<SanguelGui, GuiPart>;

// The tempo value, the spin while the host gives no tempo, and the time-unit switch.
class GuiTempo : public GuiPart {
public:
  static constexpr int VAL_CTRL_X = sanguel_skin::TEMPO_SPIN.x;
  static constexpr int VAL_CTRL_Y = sanguel_skin::TEMPO_SPIN.y;
  static constexpr int VAL_DISP_X = sanguel_skin::TEMPO_TB.x;
  static constexpr int VAL_DISP_Y = sanguel_skin::TEMPO_TB.y;
  static constexpr int VAL_DISP_W = sanguel_skin::TEMPO_TB.w;
  static constexpr int VAL_DISP_H = sanguel_skin::TEMPO_TB.h;
  static constexpr int UNIT_X = sanguel_skin::TEMPO_UNIT.x;
  static constexpr int UNIT_Y = sanguel_skin::TEMPO_UNIT.y;
  static constexpr long VAL_COLOR = 0x50A534;
  static constexpr int VAL_FONT = 0;

  int init(SanguelGui& gui);
  int build();
  void restore() {}
  void check_tempo_ctrl();
  direzi::Spin& use_spin() { return _spin; }
  direzi::TextBox& use_val_tb() { return _val_tb; }
  direzi::FlipFlop& use_unit_ff() { return _unit_ff; }
  bool is_spin_shown() const { return _spin_shown_flag; }

private:
  direzi::Spin _spin;
  TempoCtrlListener _ctrl_listener;
  direzi::TextBox _val_tb;
  TempoTextBoxListener _tb_listener;
  direzi::FlipFlop _unit_ff;
  TempoUnitListener _unit_listener;
  bool _host_tempo_flag = false;
  bool _spin_shown_flag = false;
};

// The dry/wet fader and the amount knob.
class GuiEffect : public GuiPart {
public:
  static constexpr int MIX_CTRL_X = sanguel_skin::MIX_FADER.x;
  static constexpr int MIX_CTRL_Y = sanguel_skin::MIX_FADER.y;
  static constexpr int AMOUNT_CTRL_X = sanguel_skin::AMOUNT_KNOB.x;
  static constexpr int AMOUNT_CTRL_Y = sanguel_skin::AMOUNT_KNOB.y;

  int init(SanguelGui& gui);
  int build();
  void restore() {}
  void setup_fd_13(direzi::Fader& fader);
  direzi::Fader& use_mix_fader() { return _mix_fader; }
  direzi::Knob& use_amount_knob() { return _amount_knob; }

private:
  rezi::NumParamMgrInterface _mix_mgr;
  rezi::NumValListenerInterface _mix_listener;
  direzi::Fader _mix_fader;
  rezi::NumParamMgrInterface _amount_mgr;
  rezi::NumValListenerInterface _amount_listener;
  direzi::Knob _amount_knob;
};

// The Amount LFO's period and depth knobs and its waveform switch; an LED follows the depth.
class GuiLfo : public GuiPart {
public:
  static constexpr int PER_CTRL_X = sanguel_skin::LFO_PER.x;
  static constexpr int PER_CTRL_Y = sanguel_skin::LFO_PER.y;
  static constexpr int DEPTH_CTRL_X = sanguel_skin::LFO_DEPTH.x;
  static constexpr int DEPTH_CTRL_Y = sanguel_skin::LFO_DEPTH.y;
  static constexpr int WF_CTRL_X = sanguel_skin::LFO_WF.x;
  static constexpr int WF_CTRL_Y = sanguel_skin::LFO_WF.y;
  // The period's notches, in beats.
  static const double _period_notch_list[31];

  GuiLfo();
  int init(SanguelGui& gui);
  int build();
  void restore() {}
  void change_time_unit(const rezi::TimeUnit& tu);
  void setup_sw(direzi::Switch& sw);
  direzi::Knob& use_per_ctrl() { return _per_ctrl; }
  direzi::Knob& use_depth_ctrl() { return _depth_ctrl; }
  direzi::Switch& use_wf_ctrl() { return _wf_ctrl; }
  direzi::FlipFlop& use_led() { return _led; }

private:
  rezi::NumParamMgrInterface _per_mgr;
  TimeNotchKnobListener _per_listener;
  direzi::Knob _per_ctrl;
  rezi::NumParamMgrInterface _depth_mgr;
  CtrlListenerLedOnNZ _depth_listener;
  direzi::Knob _depth_ctrl;
  rezi::NumParamMgrInterface _wf_mgr;
  rezi::NumValListenerInterface _wf_listener;
  direzi::Switch _wf_ctrl;
  direzi::FlipFlop _led;
};

// The envelope follower's amount, attack and release knobs; an LED follows the amount.
class GuiEnv : public GuiPart {
public:
  static constexpr int AMOUNT_CTRL_X = sanguel_skin::ENV_AMOUNT.x;
  static constexpr int AMOUNT_CTRL_Y = sanguel_skin::ENV_AMOUNT.y;
  static constexpr int ATK_CTRL_X = sanguel_skin::ENV_ATK.x;
  static constexpr int ATK_CTRL_Y = sanguel_skin::ENV_ATK.y;
  static constexpr int REL_CTRL_X = sanguel_skin::ENV_REL.x;
  static constexpr int REL_CTRL_Y = sanguel_skin::ENV_REL.y;

  GuiEnv();
  int init(SanguelGui& gui);
  int build();
  void restore() {}
  direzi::Knob& use_amount_ctrl() { return _amount_ctrl; }
  direzi::FlipFlop& use_led() { return _led; }

private:
  rezi::NumParamMgrInterface _amount_mgr;
  CtrlListenerLedOnNZ _amount_listener;
  direzi::Knob _amount_ctrl;
  rezi::NumParamMgrInterface _atk_mgr;
  rezi::NumValListenerInterface _atk_listener;
  direzi::Knob _atk_ctrl;
  rezi::NumParamMgrInterface _rel_mgr;
  rezi::NumValListenerInterface _rel_listener;
  direzi::Knob _rel_ctrl;
  direzi::FlipFlop _led;
};

// The delay's routing lever, time and feedback knobs; an LED follows the feedback.
class GuiDly : public GuiPart {
public:
  static constexpr int ROUTING_CTRL_X = sanguel_skin::DLY_ROUTING.x;
  static constexpr int ROUTING_CTRL_Y = sanguel_skin::DLY_ROUTING.y;
  static constexpr int TIME_CTRL_X = sanguel_skin::DLY_TIME.x;
  static constexpr int TIME_CTRL_Y = sanguel_skin::DLY_TIME.y;
  static constexpr int FDBK_CTRL_X = sanguel_skin::DLY_FDBK.x;
  static constexpr int FDBK_CTRL_Y = sanguel_skin::DLY_FDBK.y;
  // The delay time's notches, in beats.
  static const double _time_notch_list[20];

  GuiDly();
  int init(SanguelGui& gui);
  int build();
  void restore() {}
  void change_time_unit(const rezi::TimeUnit& tu);
  void setup_ff_19(direzi::FlipFlop& ff);
  direzi::FlipFlop& use_routing_ctrl() { return _routing_ctrl; }
  direzi::Knob& use_time_ctrl() { return _time_ctrl; }
  direzi::Knob& use_fdbk_ctrl() { return _fdbk_ctrl; }
  direzi::FlipFlop& use_led() { return _led; }

private:
  rezi::NumParamMgrInterface _routing_mgr;
  rezi::NumValListenerInterface _routing_listener;
  direzi::FlipFlop _routing_ctrl;
  rezi::NumParamMgrInterface _time_mgr;
  TimeNotchKnobListener _time_listener;
  direzi::Knob _time_ctrl;
  rezi::NumParamMgrInterface _fdbk_mgr;
  CtrlListenerLedOnNZ _fdbk_listener;
  direzi::Knob _fdbk_ctrl;
  direzi::FlipFlop _led;
};
