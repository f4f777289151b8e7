#pragma once
// The effect pane: one strip of controls per band of the four-band effect (delay time, filter,
// distortion, level, pan, dry/wet and the band's meters), the global link controls and the band
// routing. Each control edits its host parameter through its main-parameter editor; the band
// managers grey the controls that have no effect in the current state. The editions differ in
// the layout, the delay-time control, the meters and the link LEDs (GuiPaneEffectEdition.h).

#include <EffectLinkMgrs.h>
#include <FbtMainParamMgr.h>
#include <GuiPaneEffectEdition.h>
#include <GuiPaneMixPath.h>
#include <GuiPart.h>
#include <PaneInterface.h>
#include <RcMgr.h>
#include <VuMeterListeners.h>

#include "direzi/FlipFlop.h"
#include "direzi/Knob.h"
#include "direzi/TextBox.h"
#include "fb_lib/BandCtrlListeners.h"
#include "fb_lib/FilterTypeCtrl.h"
#include "fb_lib/GuiBandCtrlMgr.h"
#include "fb_lib/ParamVoiceLevel.h"
#include "rezi/MainParamMgrBase.h"
#include "rezi/TimeNotch.h"

using fb_lib::CutoffCtrlListener;
using fb_lib::DistoLvlListener;
using fb_lib::FilterTypeListener;
using fb_lib::GuiBandCtrlMgr;

class GuiPaneLayout;

namespace direzi {
class CtrlGroupItem;
}

namespace rezi {
class FreqUnit;
class TimeUnit;
}  // namespace rezi

class GuiPaneEffectBand : public GuiPart, public PaneInterface, public GuiPaneEffectBandEdition {
public:
  static constexpr int NBR_BAND = 4;
  static constexpr int PARAM_FIRST = 652;
  static constexpr int PARAM_STRIDE = 141;
  // Meter types of the band listeners.
  static constexpr int VU_TYPE_INPUT = 0;
  static constexpr int VU_TYPE_OUTPUT = 1;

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
    DelayCtrl _ctrl;
  };
  using KnobEditor = Editor<direzi::Knob, rezi::MainParamCtrlListener>;

  // For the tests and the window: the editor of a band-relative offset, null for other offsets.
  direzi::ControlInterface* use_ctrl(int offset);
  rezi::MainParamCtrlListener* use_listener(int offset);
  DelayListener& use_delay_listener() { return _delay_time._listener; }

private:
  // The meter shows this band's level of the type; it is pushed into the group.
  void attach_meter(direzi::ControlInterface& meter, VuMeterBandListener& listener, int type,
                    direzi::CtrlGroupItem& group);
  // Mirror managers of the eleven editors, then of the filter-type switches.
  void attach_mirror_mgrs();
  // The filter-type control bound and pushed into the group (before its switches' set-ups), then
  // (after them) its switches at their places for this band, the control built with its label.
  void place_filt_type(direzi::CtrlGroupItem& group);
  void arrange_filt_type(direzi::CtrlGroupItem& group);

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
  RcMgr<PARAM_FIRST, PARAM_STRIDE, NBR_BAND> _rc_mgr_arr[PARAM_STRIDE];
  FilterRcMgr<PARAM_FIRST, PARAM_STRIDE> _filt_rc_mgr_arr[7];
};

class GuiPaneEffectGlob : public GuiPart, public PaneInterface, public GuiPaneEffectGlobEdition {
public:
  static constexpr int PARAM_DELAY_LNK = 632;
  static constexpr int PARAM_CUTOFF_LNK = 633;
  static constexpr int PARAM_CUTOFF_LNK_MODE = 634;
  static constexpr int PARAM_CUTOFF_LNK_VAL = 635;

  int init(FBTessalyGui& gui);
  int build(GuiPaneLayout& layout);
  void restore() {}
  void show() override {}
  void hide() override {}
  void change_time_unit(const rezi::TimeUnit& unit);
  // The link LEDs, where the edition has them.
  void notify_delay_link(bool linked) { show_delay_link(linked); }
  void notify_freq_link(bool linked) { show_freq_link(linked); }

  direzi::FlipFlop& use_delay_lnk() { return _delay_lnk._ctrl; }
  direzi::FlipFlop& use_cutoff_lnk() { return _cutoff_lnk._ctrl; }
  direzi::FlipFlop& use_cutoff_lnk_mode() { return _cutoff_lnk_mode._ctrl; }
  direzi::Knob& use_cutoff_lnk_val() { return _cutoff_lnk_val._ctrl; }

private:
  using FlipFlopEditor = GuiPaneEffectBand::Editor<direzi::FlipFlop, rezi::MainParamCtrlListener>;

  // The link flip-flops tell the pane about their changes.
  void attach_link_mgrs();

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
  // The bands' greying, then the link LEDs of the bands and of the global part.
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
