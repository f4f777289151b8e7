#pragma once
// The oscillator pane: the two sample oscillators' items (tuning, sync, links, auto-gain, sync
// style and playback mode, the sample's name and status light), the voice filter and VCA with the
// level meters, the four mix parts and the picture layers they drive. What one edition alone has
// (its link and meter controls, positions and members of its own) comes from GuiPaneOscEdition.h.

#include <FbtMainParamMgr.h>
#include <GuiOscCtrlMgr.h>
#include <GuiPaneMix.h>
#include <GuiPaneOscEdition.h>
#include <GuiPaneOscPlMgr.h>
#include <GuiPaneOscSplListener.h>
#include <GuiPart.h>
#include <OscSampleViewInterface.h>
#include <PaneInterface.h>
#include <RcMgr.h>
#include <SplProcGui.h>
#include <VuMeterListeners.h>

#include "direzi/FlipFlop.h"
#include "direzi/Knob.h"
#include "direzi/PicLayer.h"
#include "direzi/Switch.h"
#include "direzi/TextBox.h"
#include "direzi/VuMeter.h"
#include "fb_lib/BandCtrlListeners.h"
#include "synquell/SplTypes.h"

#include <string>
#include <vector>

using fb_lib::CutoffCtrlListener;

class FBTessalyDsp;
class GuiPaneLayout;

namespace rezi {
class FreqUnit;
class TimeUnit;
}  // namespace rezi

class GuiPaneOscItem : public GuiPart, public PaneInterface, public OscSampleViewInterface {
public:
  static constexpr int PARAM_FIRST = 1;
  static constexpr int PARAM_STRIDE = 116;
  static constexpr int NBR_EXPERT = 7;
  static constexpr const char* NO_SAMPLE_TXT_0 = "<No selected sample>";
  FBT_OSC_ITEM_EDITION_PUBLIC

  // Block offsets of the item's parameters.
  enum Offset {
    OFS_MASTER_COARSE = 0,
    OFS_MASTER_FINE = 14,
    OFS_SLAVE_COARSE = 28,
    OFS_SLAVE_FINE = 42,
    OFS_SYNC_POS = 56,
    OFS_SYNC_SPEED = 70,
    OFS_LINK_PITCH = 84,
    OFS_LINK_SPEED = 98,
    OFS_AUTO_GAIN = 112,
    OFS_SYNC_STYLE = 113,
    OFS_PBK_MODE = 114,
    FBT_OSC_ITEM_EDITION_OFFSETS
  };

  int init(FBTessalyGui& gui, int osc_index);
  int build(GuiPaneLayout& layout);
  void restore() {}
  void show() override {}
  void hide() override {}

  void set_ui_level_expert(bool flag);
  // The seven expert-only controls in the group behind the others while the level is expert.
  void refresh_expert_controls();
  void change_time_unit(const rezi::TimeUnit& unit);
  void set_osc_status(SplStatus status) override;
  // The sample's portable path; null: no sample.
  void set_osc_sample_filename(const char* path_0) override;
  void tweak_spl_path_for_display(std::string& path);
  void build_coarse_tune_notch_list();

  int get_osc_index() const { return _osc_index; }
  int get_param(int offset) const { return PARAM_FIRST + PARAM_STRIDE * _osc_index + offset; }
  direzi::TextBox& use_name_tb() { return _name_tb; }
  direzi::PicLayer& use_status_light() { return _status_light; }
  GuiPaneOscSplListener& use_spl_listener() { return _spl_listener; }
  GuiOscCtrlMgr& use_ctrl_mgr() { return _ctrl_mgr; }
  // The control of a block offset with a control, else null.
  direzi::ControlInterface* use_ctrl(int offset);
  const std::vector<double>& get_coarse_notch_list() const { return _coarse_notch_list; }

private:
  template <class C>
  using Bundle = rezi::CtrlBundle<C, FbtMainParamMgr, rezi::MainParamCtrlListener>;

  // The item's group in the pane layout.
  direzi::CtrlGroupItem& use_group(GuiPaneLayout& layout) const;
  // What one edition alone has (GuiPaneOscEdition.cpp): a control of another offset, bindings
  // made at init and at build.
  direzi::ControlInterface* use_edition_ctrl(int offset);
  void init_edition_controls(FBTessalyGui& gui);
  void build_edition_controls(FBTessalyGui& gui);
  void set_misc_mgrs();

  int _osc_index = -1;
  bool _expert_flag = false;
  GuiPaneLayout* _layout_ptr = nullptr;
  Bundle<direzi::Knob> _slave_coarse;
  Bundle<direzi::Knob> _slave_fine;
  Bundle<direzi::Knob> _master_coarse;
  Bundle<direzi::Knob> _master_fine;
  Bundle<direzi::Knob> _sync_speed;
  Bundle<direzi::Knob> _sync_pos;
  Bundle<GuiPaneOscLinkCtrl> _link_pitch;
  Bundle<GuiPaneOscLinkCtrl> _link_speed;
  Bundle<direzi::Knob> _auto_gain;
  Bundle<direzi::FlipFlop> _pbk_mode;
  FBT_OSC_ITEM_EDITION_PBK_MEMBERS
  direzi::TextBox _name_tb;
  GuiPaneOscSplListener _spl_listener;
  direzi::PicLayer _status_light;
  RcMgr<PARAM_FIRST, PARAM_STRIDE, 2> _rc_mgr_arr[FBT_OSC_ITEM_NBR_RC_MGR];
  GuiOscCtrlMgr _ctrl_mgr;
  std::vector<double> _coarse_notch_list;
};

class GuiPaneOscGlobal : public GuiPart, public PaneInterface {
public:
  static constexpr int PARAM_FILT_TYPE = 233;
  static constexpr int PARAM_CUTOFF = 234;
  static constexpr int PARAM_RESO = 248;
  static constexpr int PARAM_VCA = 390;
  static constexpr int NBR_METER = 4;

  FBT_OSC_GLOBAL_EDITION_PUBLIC

  int init(FBTessalyGui& gui);
  int build(GuiPaneLayout& layout);
  void restore() {}
  void show() override {}
  void hide() override {}
  // No expert-only controls here.
  void refresh_expert_controls() {}
  void set_ui_level_expert(bool flag) { _expert_flag = flag; }
  void set_global_spl_status(SplProcGuiInterface::GlobStatus) {}
  void change_time_unit(const rezi::TimeUnit& unit);
  void change_freq_unit(const rezi::FreqUnit& unit);

  CutoffCtrlListener& use_cutoff_listener() { return _cutoff._listener; }
  direzi::Knob& use_cutoff_knob() { return _cutoff._ctrl; }

private:
  // The edition's level meters, set up, bound and placed (GuiPaneOscEdition.cpp).
  void build_edition_meters(FBTessalyGui& gui, GuiPaneLayout& layout);

  bool _expert_flag = false;
  rezi::CtrlBundle<direzi::Knob, FbtMainParamMgr, rezi::MainParamCtrlListener> _vca;
  rezi::CtrlBundle<direzi::Knob, FbtMainParamMgr, CutoffCtrlListener> _cutoff;
  rezi::CtrlBundle<direzi::Knob, FbtMainParamMgr, rezi::MainParamCtrlListener> _reso;
  rezi::CtrlBundle<direzi::Switch, FbtMainParamMgr, rezi::MainParamCtrlListener> _filt_type;
  GuiPaneOscMixMeter _mix_meter_arr[NBR_METER];
  VuMeterMixListener _mix_listener_arr[NBR_METER];
  FBT_OSC_GLOBAL_EDITION_MEMBERS
};

class GuiPaneOsc : public GuiPart, public PaneInterface {
public:
  static constexpr int NBR_OSC = 2;
  FBT_OSC_PANE_EDITION_PUBLIC

  // Results: 0, or the first non-zero result of a part (the other parts still run).
  int init(FBTessalyGui& gui);
  int build(GuiPaneLayout& layout);
  void restore() {}
  void show() override;
  void hide() override;
  void set_ui_level_expert(bool flag);
  void change_time_unit(const rezi::TimeUnit& unit);
  void change_freq_unit(const rezi::FreqUnit& unit);

  GuiPaneOscItem& use_osc_pane(int osc) { return _item_arr[osc]; }
  GuiPaneOscGlobal& use_global_pane() { return _global; }
  GuiPaneOscPlMgr& use_osc_pl_mgr() { return _osc_pl_mgr; }
  direzi::PicLayer& use_osc_pic_layer() { return _osc_layer; }

private:
  // The edition's picture layers and their managers (GuiPaneOscEdition.cpp).
  void init_edition_layers();
  void build_edition_layers(GuiPaneLayout& layout);

  GuiPaneOscItem _item_arr[NBR_OSC];
  GuiPaneMixNoise _mix_noise;
  GuiPaneMixRm _mix_rm;
  GuiPaneMixSub _mix_sub;
  GuiPaneMixOsc _mix_osc;
  GuiPaneOscGlobal _global;
  FBT_OSC_PANE_EDITION_LAYERS
  GuiPaneOscPlMgr _osc_pl_mgr;
  direzi::PicLayer _osc_layer;
};
