#pragma once
// The effect pane: one strip of controls per band of the four-band effect (delay time, filter,
// distortion, level, pan, dry/wet and two meters), the global link controls and the band
// routing. Each control edits its host parameter through its main-parameter editor; the band
// managers grey the controls that have no effect in the current state.

#include <BandCtrlListeners.h>
#include <EffectLinkMgrs.h>
#include <FbtMainParamMgr.h>
#include <GuiBandCtrlMgr.h>
#include <GuiPaneMixPath.h>
#include <GuiPart.h>
#include <PaneInterface.h>
#include <RcMgr.h>
#include <VuMeterListeners.h>
#include "direzi/FlipFlop.h"
#include "direzi/Knob.h"
#include "direzi/TextBox.h"
#include "direzi/VuMeter.h"
#include "fb_lib/FilterTypeCtrl.h"
#include "fb_lib/ParamVoiceLevel.h"
#include "rezi/MainParamMgrBase.h"
#include "rezi/TimeNotch.h"

class GuiPaneLayout;

namespace rezi {
class FreqUnit;
class TimeUnit;
}  // namespace rezi

class GuiPaneEffectBand : public GuiPart, public PaneInterface {
public:
  static constexpr int NBR_BAND = 4;
  static constexpr int PARAM_FIRST = 652;
  static constexpr int PARAM_STRIDE = 141;

  // Band-relative offsets of the band's main parameters.
  enum Offset {
    OFS_DELAY_TIME = 0,
    OFS_FILT_TYPE = 14,
    OFS_CUTOFF = 15,
    OFS_FATNESS = 29,
    OFS_RES = 43,
    OFS_DIST_TYPE = 57,
    OFS_DIST_GAIN = 71,
    OFS_DIST_DENS = 85,
    OFS_BAND_WETDRY = 99,
    OFS_BAND_GAIN = 113,
    OFS_BAND_PAN = 127,
  };

  static constexpr int DELAY_CTRL_X = 15, DELAY_CTRL_Y = 91;
  static constexpr int CUTOFF_CTRL_X = 86, CUTOFF_CTRL_Y = 69;
  static constexpr int FATNESS_CTRL_X = 109, FATNESS_CTRL_Y = 100;
  static constexpr int RES_CTRL_X = 62, RES_CTRL_Y = 112;
  static constexpr int TYPE_CTRL_X = 130, TYPE_CTRL_Y = 12;
  static constexpr int SUB_TYPE_CTRL_X = 159, SUB_TYPE_CTRL_Y = 42;
  static constexpr int SLOPE_CTRL_X = 220, SLOPE_CTRL_Y = 42;
  static constexpr int FATNESS_TB_X = 88, FATNESS_TB_Y = 122;
  static constexpr int FATNESS_TB_W = 48, FATNESS_TB_H = 13;
  static constexpr long FATNESS_COLOR = 12632256;  // grey 192, 192, 192
  static constexpr int DIST_GAIN_CTRL_X = 241, DIST_GAIN_CTRL_Y = 132;
  static constexpr int DIST_TYPE_CTRL_X = 272, DIST_TYPE_CTRL_Y = 143;
  static constexpr int DIST_DENS_CTRL_X = 304, DIST_DENS_CTRL_Y = 129;
  static constexpr int BAND_GAIN_CTRL_X = 355, BAND_GAIN_CTRL_Y = 22;
  static constexpr int BAND_PAN_CTRL_X = 343, BAND_PAN_CTRL_Y = 63;
  static constexpr int BAND_WETDRY_CTRL_X = 323, BAND_WETDRY_CTRL_Y = 105;
  static constexpr int VU_OUT_CTRL_X = 269, VU_OUT_CTRL_Y = 114;
  static constexpr int VU_IN_CTRL_X = 0, VU_IN_CTRL_Y = 29;

  static const int _filt_type_offset_arr[NBR_BAND][2];
  static constexpr int NBR_DELAY_NOTCH = 21;
  static const double _delay_time_notch_list[NBR_DELAY_NOTCH];

  GuiPaneEffectBand();

  // A band outside 0..3 is refused (-1) and leaves the part unbound.
  int init(FBTessalyGui& gui, int band_index);
  int build(GuiPaneLayout& layout);
  void restore() {}
  void show() override {}
  void hide() override {}

  void change_time_unit(const rezi::TimeUnit& unit);
  void change_freq_unit(const rezi::FreqUnit& unit);
  void notify_band_path_changed();
  void notify_delay_link(bool linked);
  void notify_freq_link(bool linked);
  void setup_fatness_tb(direzi::TextBox& tb);

  int get_band_index() const { return _band_index; }
  int get_param_base() const { return _param_base; }
  GuiBandCtrlMgr& use_band_ctrl_mgr() { return _band_ctrl_mgr; }
  CutoffCtrlListener& use_cutoff_listener() { return _cutoff._listener; }
  fb_lib::FilterTypeCtrl& use_filt_type_ctrl() { return _filt_type._ctrl; }

  template <class C, class L>
  struct Editor {
    FbtMainParamMgr _mgr;
    L _listener;
    C _ctrl;
  };
  using DelayListener =
      rezi::TimeNListenerTpl<rezi::MainParamMgrBase, rezi::MainParamCtrlListener, fb_lib::ParamVoiceDlyTime>;
  struct DelayEditor {
    FbtMainParamMgr _mgr;
    DelayListener _listener{_delay_time_notch_list, NBR_DELAY_NOTCH};
    direzi::Knob _ctrl;
  };
  using KnobEditor = Editor<direzi::Knob, rezi::MainParamCtrlListener>;

  // For the tests and the window: the editor of a band-relative offset, null for other offsets.
  direzi::ControlInterface* use_ctrl(int offset);
  rezi::MainParamCtrlListener* use_listener(int offset);

private:

  int _band_index = -1;
  int _param_base = -1;
  DelayEditor _delay_time;
  Editor<direzi::Knob, CutoffCtrlListener> _cutoff;
  KnobEditor _fatness;
  KnobEditor _res;
  Editor<fb_lib::FilterTypeCtrl, FilterTypeListener> _filt_type;
  Editor<direzi::Knob, DistoLvlListener> _dist_gain;
  KnobEditor _dist_type;
  KnobEditor _dist_dens;
  KnobEditor _band_gain;
  KnobEditor _band_pan;
  KnobEditor _band_wetdry;
  GuiBandCtrlMgr _band_ctrl_mgr;
  bool _stereo_out_flag = false;
  bool _stereo_known_flag = false;  // false until the first stereo-output answer
  direzi::VuMeterNeedle _vu_out;
  VuMeterBandListener _vu_out_listener;
  direzi::VuMeterLed _vu_in;
  VuMeterBandListener _vu_in_listener;
  RcMgr<PARAM_FIRST, PARAM_STRIDE, NBR_BAND> _rc_mgr_arr[PARAM_STRIDE];
  FilterRcMgr<PARAM_FIRST, PARAM_STRIDE> _filt_rc_mgr_arr[7];
};

class GuiPaneEffectGlob : public GuiPart, public PaneInterface {
public:
  static constexpr int PARAM_DELAY_LNK = 632;
  static constexpr int PARAM_CUTOFF_LNK = 633;
  static constexpr int PARAM_CUTOFF_LNK_MODE = 634;
  static constexpr int PARAM_CUTOFF_LNK_VAL = 635;

  static constexpr int DELAY_LNK_CTRL_X = 371, DELAY_LNK_CTRL_Y = 71;
  static constexpr int CUTOFF_LNK_CTRL_X = 380, CUTOFF_LNK_CTRL_Y = 105;
  static constexpr int CUTOFF_LNK_MODE_CTRL_X = 396, CUTOFF_LNK_MODE_CTRL_Y = 125;
  static constexpr int CUTOFF_LNK_VAL_CTRL_X = 378, CUTOFF_LNK_VAL_CTRL_Y = 141;

  int init(FBTessalyGui& gui);
  int build(GuiPaneLayout& layout);
  void restore() {}
  void show() override {}
  void hide() override {}
  void change_time_unit(const rezi::TimeUnit& unit);

  direzi::FlipFlop& use_delay_lnk() { return _delay_lnk._ctrl; }
  direzi::FlipFlop& use_cutoff_lnk() { return _cutoff_lnk._ctrl; }

private:
  using FlipFlopEditor = GuiPaneEffectBand::Editor<direzi::FlipFlop, rezi::MainParamCtrlListener>;

  FlipFlopEditor _delay_lnk;
  DelayLinkMgr _delay_link_mgr;
  FlipFlopEditor _cutoff_lnk;
  FreqLinkMgr _freq_link_mgr;
  FlipFlopEditor _cutoff_lnk_mode;
  GuiPaneEffectBand::KnobEditor _cutoff_lnk_val;
};

class GuiPaneEffect : public GuiPart, public PaneInterface {
public:
  static constexpr int NBR_BAND = GuiPaneEffectBand::NBR_BAND;

  // Results: 0, or the first non-zero result of a part, which stops the parts after it.
  int init(FBTessalyGui& gui);
  int build(GuiPaneLayout& layout);
  void restore() {}
  // The bands only: the pane's visibility is its subtree in the pane area.
  void show() override;
  void hide() override;

  void change_time_unit(const rezi::TimeUnit& unit);
  void change_freq_unit(const rezi::FreqUnit& unit);
  void notify_band_path_changed();
  void notify_delay_link(bool linked);
  void notify_freq_link(bool linked);

  GuiPaneEffectBand& use_band(int band) { return _band_arr[band]; }
  GuiPaneEffectGlob& use_glob() { return _glob; }
  GuiPaneMixPath& use_path() { return _path; }

private:
  GuiPaneEffectBand _band_arr[NBR_BAND];
  GuiPaneEffectGlob _glob;
  GuiPaneMixPath _path;
};
