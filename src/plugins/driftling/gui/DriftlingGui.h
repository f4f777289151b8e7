/*
 * Holds the editor object through which the sections work together: they fetch skin pictures and
 * fonts from it, add their controls to its groups and connect them to its shared control list.
 * Parameter numbers are the common key, used both when a manager is registered with set_main_mgr
 * and when a control is connected in the list. Selecting a parameter comes back here through
 * show_lfo_bkg. The constants give the sizes at which the group and background trees are cut.
 */
#pragma once
// The phaser's editor: a fixed window of 595 x 405 pixels with its skin, the background and
// control-group trees, the meta-control list binding each of the 123 parameters to one control,
// the editor master and the six sections (info, edit, presets, LFO, tempo, effect with the four
// voice cells). Built once by set_default_state; GUI thread only.

#include <memory>

#include "direzi/BackgroundItem.h"
#include "direzi/BackgroundSplit.h"
#include "direzi/CtrlGroupItem.h"
#include "driftling/gui/GuiParts.h"
#include "rezi/GraphRscMixin.h"
#include "rezi/EffectGui.h"
#include "rezi/GuiSetupInterface.h"
#include "rezi/MasterMgr.h"
#include "rezi/MetaControl.h"
#include "rezi/TimeUnit.h"

namespace direzi {
class Knob;
class Switch;
class FlipFlop;
}  // namespace direzi

class GuiConstants {
public:
  static constexpr int W_TOTAL = driftling_skin::W_TOTAL;
  static constexpr int H_TOTAL = driftling_skin::H_TOTAL;
  // Indices for font(): the edit and LFO boxes use the first, the tempo and fade-time boxes the
  // second.
  static constexpr int DEFAULT_FONT = 0;
  static constexpr int BAR_LCD_FONT = 1;
  // The group sizes tile the window, so changing one means changing its neighbours: 194 + 161 +
  // 240 = 595 in the first row, 194 + 139 + 262 = 595 in the second, and 58 + 50 = 108 beside the
  // info group.
  static constexpr int CG_W_INFO = 194;
  static constexpr int CG_H_INFO = 108;
  static constexpr int CG_W_TEMPO = 161;
  static constexpr int CG_H_TEMPO = 58;
  static constexpr int CG_W_PRESETS = 240;
  static constexpr int CG_H_PRESETS = 58;
  static constexpr int CG_W_EDIT = 139;
  static constexpr int CG_H_EDIT = 50;
  static constexpr int CG_W_LFO = 262;
  static constexpr int CG_H_LFO = 50;
  static constexpr int CG_W_MASTER = 76;
  static constexpr int CG_H_MASTER = driftling_skin::CG_H_MASTER;
  // The tone controls are placed relative to the master group, shifted down by CG_H_MASTER; 115 +
  // 182 = 297 is the full height of that group.
  static constexpr int CG_W_TONE = 76;
  static constexpr int CG_H_TONE = 182;
  // Two columns end at 76 + 2 * 256 = 588 and two rows at 108 + 2 * 145 = 398, which leaves a 7
  // pixel edge on the right and at the bottom.
  static constexpr int CG_W_CELL = driftling_skin::CG_W_CELL;
  static constexpr int CG_H_CELL = driftling_skin::CG_H_CELL;
  // The background cuts differ from the group cuts but must fill the same window: 158 + 175 + 262
  // = 595 across, 57 + 55 = 112 for the right-hand strip, and 112 + 293 = 405 down.
  static constexpr int BG_LOGO_H_SPLIT = 158;
  static constexpr int BG_EDIT_H_SPLIT = 175;
  static constexpr int BG_PRESET_LFO_H_SPLIT = 262;
  static constexpr int BG_MAIN_TOP_V_SPLIT = 112;
  static constexpr int BG_MAIN_BTM_V_SPLIT = 293;
  static constexpr int BG_PRESET_V_SPLIT = 57;
  static constexpr int BG_LFO_V_SPLIT = 55;
};

class DriftlingGui : public rezi::EffectGui, public rezi::GraphRscMixin, public rezi::GuiSetupInterface {
public:
  enum { NBR_PIC = 220, NBR_FONTS = 2, NBR_CELLS = 4 };
  // The LFO periods' notches, in beats.
  static const double _lfo_per_notch_list[31];

  DriftlingGui();
  ~DriftlingGui() override;
  // The sections reach their editor through the reference given to set_gui, so a copied section
  // would still lead to the first editor.
  DriftlingGui(const DriftlingGui&) = delete;
  DriftlingGui& operator=(const DriftlingGui&) = delete;

  void restore() override;
  void set_tempo(float bpm) override;
  rezi::SetupMgr& use_setup_mgr() override { return _info.use_setup_mgr(); }

  // For the sections and cells.
  rezi::MetaControlList& use_mcl() override { return _mcl; }
  rezi::MasterMgr& use_master_mgr() { return _master_mgr; }
  direzi::CtrlGroupItem& use_edit_cgi() { return _cg_edit; }
  direzi::CtrlGroupItem& use_lfo_cgi() { return _cg_lfo; }
  direzi::CtrlGroupItem& use_preset_cgi() { return _cg_presets; }
  direzi::CtrlGroupItem& use_master_cgi() { return _cg_master; }
  direzi::CtrlGroupItem& use_tempo_cgi() { return _cg_tempo; }
  direzi::CtrlGroupItem& use_info_cgi() { return _cg_info; }
  // The voice index i must lie in 0 to 3, the bounds of the group array.
  direzi::CtrlGroupItem& use_cell_cgi(int i) { return _cg_cell_arr[i]; }
  direzi::BackgroundItem& use_lfo_bkg() { return _bkg_lfo; }
  void show_lfo_bkg(bool with_lfo);
  rezi::TimeUnit& get_time_unit();
  void change_time_unit(const rezi::TimeUnit& unit);
  void change_time_unit();
  void set_main_mgr(rezi::NumParamMgrInterface& mgr, rezi::NumValListenerInterface& listener, int index);
  void set_main_mgr_lfo(rezi::NumParamMgrInterface& mgr, rezi::NumValListenerInterface& listener, int index);
  // A picture of the skin by name.
  const direzi::Picture& pic(const char* name_0) const { return get_pic(name_0); }
  // Dereferences the result, so the index must name a font that is already loaded.
  const direzi::FontInterface& font(int index) const { return *get_font(index); }

  void setup_kn_05(direzi::Knob& knob) const;
  void setup_kn_26_std(direzi::Knob& knob) const;
  void setup_kn_26_fbk_color(direzi::Knob& knob) const;
  void setup_kn_26_man_phase(direzi::Knob& knob) const;
  void setup_sw_06(direzi::Switch& sw, direzi::CustomChecker* checker_arr) const;
  void setup_ff_04(direzi::FlipFlop& ff) const;
  void setup_ff_04_rev(direzi::FlipFlop& ff) const;
  void setup_ff_18(direzi::FlipFlop& ff) const;

  // For the tests.
  GuiEffect& use_effect() { return _effect; }
  GuiPresets& use_presets() { return _presets; }
  GuiTempo& use_tempo() { return _tempo; }
  GuiInfo& use_info() { return _info; }

private:
  void do_open() override;
  // Opening that fails part way ends in the normal close, so do_close has to cope with a
  // half-built editor.
  void do_open_failed() override { do_close(); }
  void do_close() override;
  int load() override;
  // The sections look up pictures and fonts while building, so the skin has to be loaded by then.
  int build() override;
  void setup_main_param(rezi::NumParamMgrInterface& mgr, rezi::NumValListenerInterface& listener, int index);
  // An LFO is described by three parameters of its own, passed here as their indices.
  void setup_main_param_lfo(rezi::NumParamMgrInterface& mgr, int amp, int per, int type);
  void setup_kn_26(direzi::Knob& knob, float angle_per, int nbr_frames, int height, float angle_zero, float angle_span) const;

  // Members are destroyed in reverse order, so the control list and the groups go before the
  // sections whose controls they were given.
  GuiInfo _info;
  GuiEdit _edit;
  GuiPresets _presets;
  GuiLfo _lfo;
  GuiTempo _tempo;
  GuiEffect _effect;
  direzi::CtrlGroupSplit _cg_split_tempo_presets{direzi::SPTreeSplit::Type_HORIZONTAL};
  direzi::CtrlGroupSplit _cg_split_edit_lfo{direzi::SPTreeSplit::Type_HORIZONTAL};
  direzi::CtrlGroupSplit _cg_split_right{direzi::SPTreeSplit::Type_VERTICAL};
  direzi::CtrlGroupSplit _cg_split_top{direzi::SPTreeSplit::Type_HORIZONTAL};
  direzi::CtrlGroupSplit _cg_split_cells_l{direzi::SPTreeSplit::Type_VERTICAL};
  direzi::CtrlGroupSplit _cg_split_cells_r{direzi::SPTreeSplit::Type_VERTICAL};
  direzi::CtrlGroupSplit _cg_split_bottom{direzi::SPTreeSplit::Type_HORIZONTAL};
  direzi::CtrlGroupSplit _cg_split_root{direzi::SPTreeSplit::Type_VERTICAL};
  direzi::CtrlGroupItem _cg_info;
  direzi::CtrlGroupItem _cg_tempo;
  direzi::CtrlGroupItem _cg_presets;
  direzi::CtrlGroupItem _cg_edit;
  direzi::CtrlGroupItem _cg_lfo;
  direzi::CtrlGroupItem _cg_master;
  // Voices run down the columns: cell_group puts voice 1 below voice 0, and voice 2 at the top
  // right, at 76 + 256 = 332, 108.
  direzi::CtrlGroupItem _cg_cell_arr[NBR_CELLS];
  direzi::BackgroundItem _bkg_logo;
  direzi::BackgroundItem _bkg_main;
  direzi::BackgroundItem _bkg_presets;
  direzi::BackgroundItem _bkg_lfo;
  direzi::BackgroundItem _bkg_cells;
  direzi::BackgroundSplit _bkg_split_a{direzi::SPTreeSplit::Type_VERTICAL};
  direzi::BackgroundSplit _bkg_split_b{direzi::SPTreeSplit::Type_HORIZONTAL};
  direzi::BackgroundSplit _bkg_root{direzi::SPTreeSplit::Type_VERTICAL};
  // Indexed by parameter number, 0 to 122.
  rezi::MetaControlList _mcl;
  rezi::MasterMgr _master_mgr;
  // Every meta-control's control and listener until a section connects the real ones; this
  // editor's own, bound to its own DSP.
  std::unique_ptr<direzi::Knob[]> _placeholder_knob_arr;
  std::unique_ptr<rezi::ListenerBase[]> _placeholder_listener_arr;
};
