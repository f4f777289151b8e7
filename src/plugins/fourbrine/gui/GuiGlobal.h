#pragma once
// The global pane: master volume, process mode, the delay and frequency links with the link
// mode and ratio, the output clip LED and the two output meters; and the link managers, which
// tell the window object about every change of a link switch.

#include <FourbMainParamMgr.h>
#include <GuiPart.h>
#include <VuMeterListeners.h>

#include "direzi/Diode.h"
#include "direzi/Fader.h"
#include "direzi/FlipFlop.h"
#include "direzi/Knob.h"
#include "direzi/MiscMgrInterface.h"
#include "direzi/Switch.h"
#include "direzi/VuMeter.h"
#include "rezi/DeviceListeners.h"
#include "rezi/MainParamMgrBase.h"

#include <GuiConstants.h>
#include <GuiPath.h>

namespace rezi {
class TimeUnit;
}

// Base of the link managers: they only react to value changes.
class LinkMgrBase : public direzi::MiscMgrInterface, public GuiPart {
public:
  void init(FourbrineGui& gui) { set_gui(gui); }
  void misc_spy_message_pre(const direzi::MessageInterface&) override {}
  void misc_spy_message_post(const direzi::MessageInterface&) override {}
};

// From one half the links are on; every change notifies.
class DelayLinkMgr : public LinkMgrBase {
public:
  void misc_change_num_val(double val, int priority) override;
};

class FreqLinkMgr : public LinkMgrBase {
public:
  void misc_change_num_val(double val, int priority) override;
};

class GuiGlobal : public GuiPart {
public:
  static constexpr int DELAY_LNK_INDEX = 166;
  static constexpr int LINK_BASE = 227;
  static constexpr int GLOBAL_BASE = 0;
  static constexpr int OFS_MASTER_VOL = 1;
  static constexpr int OFS_STEREO_MODE = 5;

  // The edition's layout constants.
#include <GuiGlobalEdition.h>

  // -1 for a DSP that is not the effect's.
  int init(FourbrineGui& gui);
  int build();
  void restore() {}
  void change_time_unit(const rezi::TimeUnit& unit);
  // The link LEDs (drawn where the edition shows them), priority 2.
  void notify_delay_link(bool linked) { _delay_lnk_led.set_val_auto(linked ? 1.0 : 0.0, 2); }
  void notify_freq_link(bool linked) { _cutoff_lnk_led.set_val_auto(linked ? 1.0 : 0.0, 2); }
  // The periodic routing refresh.
  void start_path_refresh(float period) { _band_path_mgr.start_refresh(period); }
  void stop_path_refresh() { _band_path_mgr.stop_refresh(); }
  BandPathMgr& use_band_path_mgr() { return _band_path_mgr; }

  // For the tests.
  direzi::Fader& use_master_vol_ctrl() { return _master_vol_ctrl; }
  direzi::Switch& use_stereo_mode_ctrl() { return _stereo_mode_ctrl; }
  direzi::FlipFlop& use_delay_lnk_ctrl() { return _delay_lnk_ctrl; }
  direzi::FlipFlop& use_cutoff_lnk_ctrl() { return _cutoff_lnk_ctrl; }
  direzi::FlipFlop& use_delay_lnk_led() { return _delay_lnk_led; }
  direzi::FlipFlop& use_cutoff_lnk_led() { return _cutoff_lnk_led; }
  direzi::Knob& use_cutoff_lnk_val_ctrl() { return _cutoff_lnk_val_ctrl; }
  direzi::Diode& use_clip_led() { return _clip_led; }
  direzi::VuMeterRail& use_vu_ctrl(int chn) { return _vu_ctrl_arr[chn == 0 ? 0 : 1]; }
  VuMeterMainListener& use_vu_listener(int chn) { return _vu_listener_arr[chn == 0 ? 0 : 1]; }

private:
  template <class C>
  void place(C& ctrl, rezi::MainParamCtrlListener& listener, int index, int x, int y);
  // What both editions' builds do once the edition gave every control its look: places, binds
  // and pushes the controls, the clip LED and the meters, and adopts the link and routing
  // managers.
  void build_controls();

  int _delay_lnk_index = -999999;
  int _link_base = -999999;
  int _global_base = -999999;
  FourbMainParamMgr _master_vol_mgr;
  rezi::MainParamCtrlListener _master_vol_listener;
  direzi::Fader _master_vol_ctrl;
  FourbMainParamMgr _delay_lnk_mgr;
  rezi::MainParamCtrlListener _delay_lnk_listener;
  direzi::FlipFlop _delay_lnk_ctrl;
  DelayLinkMgr _delay_link_mgr;
  direzi::FlipFlop _delay_lnk_led;
  FourbMainParamMgr _cutoff_lnk_mgr;
  rezi::MainParamCtrlListener _cutoff_lnk_listener;
  direzi::FlipFlop _cutoff_lnk_ctrl;
  FreqLinkMgr _freq_link_mgr;
  direzi::FlipFlop _cutoff_lnk_led;
  FourbMainParamMgr _cutoff_lnk_mode_mgr;
  rezi::MainParamCtrlListener _cutoff_lnk_mode_listener;
  direzi::FlipFlop _cutoff_lnk_mode_ctrl;
  FourbMainParamMgr _cutoff_lnk_val_mgr;
  rezi::MainParamCtrlListener _cutoff_lnk_val_listener;
  direzi::Knob _cutoff_lnk_val_ctrl;
  FourbMainParamMgr _stereo_mode_mgr;
  rezi::MainParamCtrlListener _stereo_mode_listener;
  direzi::Switch _stereo_mode_ctrl;
  direzi::Diode _clip_led;
  rezi::ListenerClipLed _clip_led_listener;
  direzi::VuMeterRail _vu_ctrl_arr[2];
  VuMeterMainListener _vu_listener_arr[2];
  BandPathMgr _band_path_mgr;
};
