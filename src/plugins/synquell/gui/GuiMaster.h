#pragma once
// Master section: the mono switch, the master-volume, limiter and slide-time knobs (main
// parameters), polyphony control and text (hidden 0), panic button, MIDI channel spin and text,
// the two output needles and the clip LED. It creates, places and wires them; their listeners
// carry the values. The polyphony control (a knob in the first edition, a spin in the standard
// one), the layout constants, the groups and the skin set-ups are each edition's own.

#include <CustomChecker.h>
#include <FbtMainParamMgr.h>
#include <GuiMasterEdition.h>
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

class FbtGuiCtrlSetup;

namespace direzi {
class CtrlGroupItem;
}

class GuiMaster : public GuiPart {
public:
  // Each edition's own (GuiMasterEdition.h).
  FBT_MASTER_EDITION_PUBLIC

  static constexpr int MONO_MODE_PARAM = 405;
  static constexpr int MASTER_VOL_PARAM = 630;
  static constexpr int LIMITER_PARAM = 631;
  static constexpr int SLIDE_TIME_PARAM = 404;

  int init(FBTessalyGui& gui);
  int build();
  void init_tb(direzi::TextBox& tb, int w, int h);
  void restore() {}

  GuiMasterPolyCtrl& use_poly_ctrl() { return _poly_ctrl; }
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
  // The edition's groups: the voice controls (mono switch, slide time, polyphony, panic), the
  // MIDI channel's spin and text, the output controls (volume, limiter, needles, clip LED).
  enum class Group { VOICE, CHANNEL, OUTPUT };
  direzi::CtrlGroupItem& use_group(Group group);
  // The edition's skin set-ups of every control, with the steps of its spins.
  void setup_skin(FbtGuiCtrlSetup& setup);

  // A main parameter's control at (x, y), its meta-control joining it and its listener.
  template <class Bundle>
  void place_main(Bundle& bundle, direzi::CtrlGroupItem& group, int x, int y) {
    place(bundle._ctrl, group, x, y);
    connect_main(bundle._param_index, bundle._ctrl, bundle._listener);
  }
  void connect_main(int index, direzi::ControlInterface& ctrl, rezi::MainParamCtrlListener& listener);
  static void place(direzi::ControlInterface& ctrl, direzi::CtrlGroupItem& group, int x, int y);
  void place_vu_meters(direzi::CtrlGroupItem& group);

  using KnobBundle = rezi::CtrlBundle<direzi::Knob, FbtMainParamMgr, rezi::MainParamCtrlListener>;

  GuiMasterPolyCtrl _poly_ctrl;
  PolyCtrlListener _poly_ctrl_listener;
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
