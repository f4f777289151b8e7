#pragma once
// One band of the effect page: delay time, filter (type, cutoff, fatness, resonance),
// distortion (level, type, density), power, gain and pan, the label naming the band's input
// and the band's two output meters. Every control has its main-parameter editor; the band's
// control manager greys the knobs that have no effect in the current state, and a mirror
// manager on every listener copies a secondary-button edit onto the same control of the other
// three bands.

#include <FourbMainParamMgr.h>
#include <GuiConstants.h>
#include <GuiPart.h>
#include <VuMeterListeners.h>

#include "direzi/CustomChecker.h"
#include "direzi/Fader.h"
#include "direzi/FlipFlop.h"
#include "direzi/Knob.h"
#include "direzi/TextBox.h"
#include "direzi/VuMeter.h"
#include "fb_lib/BandCtrlListeners.h"
#include "fb_lib/FilterTypeCtrl.h"
#include "fb_lib/GuiBandCtrlMgr.h"
#include "fb_lib/ParamVoiceLevel.h"
#include "rezi/MainParamMgrBase.h"
#include "rezi/RcMirror.h"
#include "rezi/TimeNotch.h"

namespace rezi {
class FreqUnit;
class TimeUnit;
}  // namespace rezi

// The power flip-flop's listener: the band counts as active below one half ("On").
class BandActivityListener : public rezi::MainParamCtrlListener {
public:
  void init(fb_lib::GuiBandCtrlMgr& mgr) { _ctrl_mgr_ptr = &mgr; }
  double change_num_val(double val, int priority) override;

private:
  fb_lib::GuiBandCtrlMgr* _ctrl_mgr_ptr = nullptr;
};

// The tempo section's frequency-unit switch: 0 Hertz, 1 note names.
class FreqUnitListener : public direzi::DefaultEventListener, public GuiPart {
public:
  void init(FourbrineGui& gui) { set_gui(gui); }
  // The DSP's unit into the switch, priority 255.
  void update_value();
  double change_num_val_user(double val, int priority) override;
};

class GuiBand : public GuiPart {
public:
  static constexpr int NBR_BANDS = 4;
  static constexpr int LEVEL_FIRST = 6;
  static constexpr int LEVEL_STRIDE = 31;
  static constexpr int DELAY_FIRST = 167;
  static constexpr int DELAY_STRIDE = 15;
  static constexpr int FILTER_FIRST = 244;
  static constexpr int FILTER_STRIDE = 46;
  static constexpr int DISTO_FIRST = 428;
  static constexpr int DISTO_STRIDE = 45;
  // Offsets inside the blocks.
  static constexpr int OFS_BAND_GAIN = 1;
  static constexpr int OFS_BAND_PAN = 16;
  static constexpr int OFS_CUTOFF = 1;
  static constexpr int OFS_FATNESS = 16;
  static constexpr int OFS_RES = 31;
  static constexpr int OFS_DIST_GAIN = 15;
  static constexpr int OFS_DIST_DENS = 30;

  // The edition's layout constants, its kinds of delay and gain control and the members only
  // it has.
#include <GuiBandEdition.h>

  static constexpr int NBR_DELAY_NOTCHES = 21;
  // Delay times in beats at which the delay knob sticks in beat display.
  static const double _delay_time_notch_list[NBR_DELAY_NOTCHES];

  using DelayListener =
      rezi::TimeNListenerTpl<rezi::MainParamMgrBase, rezi::MainParamCtrlListener, fb_lib::ParamVoiceDlyTime>;

  GuiBand() = default;

  // Binds the controls to their editors; -1 for a band outside 0..3 or a DSP that is not the
  // effect's.
  int init(FourbrineGui& gui, int band_index);
  int build();
  void restore() {}

  void change_time_unit(const rezi::TimeUnit& unit);
  void change_freq_unit(const rezi::FreqUnit& unit);
  void notify_freq_link(bool linked);
  void notify_delay_link(bool linked);
  // The input label and the pan's greying from the DSP's routing and the host's output.
  void notify_band_path_changed();
  void setup_fatness_tb(direzi::TextBox& tb);
  void setup_input_tb(direzi::TextBox& tb);

  // For the tests.
  int get_band_index() const { return _band_index; }
  fb_lib::GuiBandCtrlMgr& use_ctrl_mgr() { return _ctrl_mgr; }
  fb_lib::FilterTypeCtrl& use_type_ctrl() { return _type_ctrl; }
  DelayCtrl& use_delay_ctrl() { return _delay_ctrl; }
  direzi::Knob& use_cutoff_ctrl() { return _cutoff_ctrl; }
  direzi::Knob& use_fatness_ctrl() { return _fatness_ctrl; }
  direzi::Knob& use_res_ctrl() { return _res_ctrl; }
  direzi::Knob& use_dist_gain_ctrl() { return _dist_gain_ctrl; }
  direzi::Knob& use_dist_type_ctrl() { return _dist_type_ctrl; }
  direzi::Knob& use_dist_dens_ctrl() { return _dist_dens_ctrl; }
  BandGainCtrl& use_band_gain_ctrl() { return _band_gain_ctrl; }
  direzi::Knob& use_band_pan_ctrl() { return _band_pan_ctrl; }
  direzi::FlipFlop& use_mute_ctrl() { return _mute_ctrl; }
  direzi::FlipFlop& use_delay_lnk_led() { return _delay_lnk_led; }
  direzi::FlipFlop& use_cutoff_lnk_led() { return _cutoff_lnk_led; }
  direzi::TextBox& use_input_tb() { return _input_tb; }
  direzi::VuMeterRail& use_vu_ctrl(int chn) { return chn == 0 ? _vu_l_ctrl : _vu_r_ctrl; }
  FourbMainParamMgr& use_delay_mgr() { return _delay_mgr; }
  FourbMainParamMgr& use_type_mgr() { return _type_mgr; }

private:
  template <class C, class L>
  void place(C& ctrl, L& listener, int index, int x, int y);
  // What both editions' builds do once the edition gave every control its look: places, binds
  // and pushes the controls (the filter knobs moved by knob_dx, the meters by vu_dx), builds
  // the filter type control and its label, adopts the mirror managers, the input label and the
  // meters' listeners.
  void build_controls(int knob_dx, int vu_dx);

  int _band_index = -1;
  int _delay_base = -999999;
  int _filter_base = -999999;
  int _disto_base = -999999;
  int _level_base = -999999;
  fourbrine::FourbrineDsp* _dsp_ptr = nullptr;

  FourbMainParamMgr _delay_mgr;
  DelayListener _delay_listener{_delay_time_notch_list, NBR_DELAY_NOTCHES};
  DelayCtrl _delay_ctrl;
  direzi::FlipFlop _delay_lnk_led;
  FourbMainParamMgr _cutoff_mgr;
  fb_lib::CutoffCtrlListener _cutoff_listener;
  direzi::Knob _cutoff_ctrl;
  direzi::FlipFlop _cutoff_lnk_led;
  FourbMainParamMgr _fatness_mgr;
  rezi::MainParamCtrlListener _fatness_listener;
  direzi::Knob _fatness_ctrl;
  FourbMainParamMgr _res_mgr;
  rezi::MainParamCtrlListener _res_listener;
  direzi::Knob _res_ctrl;
  FourbMainParamMgr _type_mgr;
  fb_lib::FilterTypeListener _type_listener;
  fb_lib::FilterTypeCtrl _type_ctrl;
  FourbMainParamMgr _dist_gain_mgr;
  fb_lib::DistoLvlListener _dist_gain_listener;
  direzi::Knob _dist_gain_ctrl;
  FourbMainParamMgr _dist_type_mgr;
  rezi::MainParamCtrlListener _dist_type_listener;
  direzi::Knob _dist_type_ctrl;
  FourbMainParamMgr _dist_dens_mgr;
  rezi::MainParamCtrlListener _dist_dens_listener;
  direzi::Knob _dist_dens_ctrl;
  FourbMainParamMgr _band_gain_mgr;
  rezi::MainParamCtrlListener _band_gain_listener;
  BandGainCtrl _band_gain_ctrl;
  FourbMainParamMgr _band_pan_mgr;
  rezi::MainParamCtrlListener _band_pan_listener;
  direzi::Knob _band_pan_ctrl;
  FourbMainParamMgr _mute_mgr;
  BandActivityListener _mute_listener;
  direzi::FlipFlop _mute_ctrl;
  fb_lib::GuiBandCtrlMgr _ctrl_mgr;
  int _input_code = -1;
  bool _stereo_flag = true;
  direzi::TextBox _input_tb;
  direzi::VuMeterRail _vu_l_ctrl;
  VuMeterBandListener _vu_l_listener;
  direzi::VuMeterRail _vu_r_ctrl;
  VuMeterBandListener _vu_r_listener;
  // One mirror manager per parameter of a block, by offset; only the bound ones act.
  rezi::RcMgr<DELAY_FIRST, DELAY_STRIDE, NBR_BANDS> _rc_delay_arr[DELAY_STRIDE];
  rezi::RcMgr<FILTER_FIRST, FILTER_STRIDE, NBR_BANDS> _rc_filter_arr[FILTER_STRIDE];
  rezi::RcMgr<DISTO_FIRST, DISTO_STRIDE, NBR_BANDS> _rc_disto_arr[DISTO_STRIDE];
  rezi::RcMgr<LEVEL_FIRST, LEVEL_STRIDE, NBR_BANDS> _rc_level_arr[LEVEL_STRIDE];
  rezi::FilterRcMgr<FILTER_FIRST, FILTER_STRIDE> _rc_type_sw_arr[7];
};
