#pragma once
// Master section: the mono switch, the master-volume, limiter and slide-time knobs (main
// parameters), polyphony knob and text (hidden 0), panic button, MIDI channel spin and text,
// the two output needles and the clip LED. It creates, places and wires them; their listeners
// carry the values.

#include <CustomChecker.h>
#include <FbtMainParamMgr.h>
#include <GuiPart.h>
#include <MidiChListeners.h>
#include <PolyListeners.h>
#include <VuMeterListeners.h>
#include "direzi/Diode.h"
#include "direzi/Knob.h"
#include "direzi/PushButton.h"
#include "direzi/Spin.h"
#include "direzi/Switch.h"
#include "direzi/TextBox.h"
#include "direzi/VuMeter.h"
#include "rezi/DeviceListeners.h"
#include "rezi/MainParamMgrBase.h"
#include "rezi/MetaControl.h"

class GuiMaster : public GuiPart {
public:
  static constexpr int MONO_MODE_CTRL_X = 37, MONO_MODE_CTRL_Y = 108;
  static constexpr int MASTER_VOL_CTRL_X = 36, MASTER_VOL_CTRL_Y = 363;
  static constexpr int LIMITER_CTRL_X = 74, LIMITER_CTRL_Y = 370;
  static constexpr int SLIDE_TIME_CTRL_X = 39, SLIDE_TIME_CTRL_Y = 26;
  static constexpr int POLYPHONY_CTRL_X = 39, POLYPHONY_CTRL_Y = 86;
  static constexpr int PANIC_CTRL_X = 100, PANIC_CTRL_Y = 117;
  static constexpr int CHANNEL_CTRL_X = 393, CHANNEL_CTRL_Y = 129;
  static constexpr int POLYPHONY_TB_X = 32, POLYPHONY_TB_Y = 58;
  static constexpr int CHANNEL_TB_X = 357, CHANNEL_TB_Y = 133;
  static constexpr int VU_METER_L_CTRL_X = 51, VU_METER_L_CTRL_Y = 245;
  static constexpr int VU_METER_R_CTRL_X = 61, VU_METER_R_CTRL_Y = 313;
  static constexpr int CLIP_LED_CTRL_X = 56, CLIP_LED_CTRL_Y = 252;
  static constexpr int POLYPHONY_TB_W = 16, POLYPHONY_TB_H = 12;
  static constexpr int CHANNEL_TB_W = 32, CHANNEL_TB_H = 12;

  static constexpr int MONO_MODE_PARAM = 405;
  static constexpr int MASTER_VOL_PARAM = 630;
  static constexpr int LIMITER_PARAM = 631;
  static constexpr int SLIDE_TIME_PARAM = 404;

  int init(FBTessalyGui& gui);
  int build();
  void init_tb(direzi::TextBox& tb, int w, int h);
  void restore() {}

  direzi::Knob& use_poly_knob() { return _poly_knob; }
  direzi::TextBox& use_poly_tb() { return _poly_tb; }
  direzi::PushButton& use_panic_pb() { return _panic_pb; }
  direzi::Spin& use_chn_spin() { return _chn_spin; }
  direzi::TextBox& use_chn_tb() { return _chn_tb; }
  direzi::Knob& use_master_vol_knob() { return _master_vol._ctrl; }
  direzi::Knob& use_limiter_knob() { return _limiter._ctrl; }
  direzi::Knob& use_slide_time_knob() { return _slide_time._ctrl; }
  direzi::Switch& use_mono_mode_switch() { return _mono_mode._ctrl; }
  direzi::VuMeterNeedle& use_vu_meter(int chn) { return chn == 0 ? _vu_l : _vu_r; }
  direzi::Diode& use_clip_led() { return _clip_led; }

private:
  using KnobBundle = rezi::CtrlBundle<direzi::Knob, FbtMainParamMgr, rezi::MainParamCtrlListener>;

  direzi::Knob _poly_knob;
  PolyCtrlListener _poly_knob_listener;
  direzi::TextBox _poly_tb;
  PolyTbListener _poly_tb_listener;
  direzi::PushButton _panic_pb;
  MidiPanicListener _panic_listener;
  direzi::Spin _chn_spin;
  MidiChCtrlListener _chn_spin_listener;
  direzi::TextBox _chn_tb;
  MidiChTbListener _chn_tb_listener;
  rezi::CtrlBundle<direzi::Switch, FbtMainParamMgr, rezi::MainParamCtrlListener> _mono_mode;
  CustomChecker _checker_arr[3];  // the standard edition's mono switch parts
  KnobBundle _slide_time;
  KnobBundle _master_vol;
  KnobBundle _limiter;
  direzi::Diode _clip_led;
  rezi::ListenerClipLed _clip_led_listener;
  direzi::VuMeterNeedle _vu_l;
  direzi::VuMeterNeedle _vu_r;
  VuMeterMainListener _vu_l_listener;
  VuMeterMainListener _vu_r_listener;
};
