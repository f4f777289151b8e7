#pragma once
// The comb resonator's editor: a fixed window of 465 x 322 pixels cut into four areas (info with
// the comb mode, tempo and parameter boxes; presets; the LFO of the selected knob; the effect
// page), its skin, the meta-control list binding each of the 37 parameters to one control, the
// editor master and the six sections. Built once by set_default_state; GUI thread only.

#include <memory>

#include "direzi/BackgroundItem.h"
#include "direzi/BackgroundSplit.h"
#include "direzi/CtrlGroupItem.h"
#include "direzi/CtrlGroupSplit.h"
#include "gaspwell/gui/GaspwellSkinPos.h"
#include "gaspwell/gui/GuiParts.h"
#include "rezi/GraphRscMixin.h"
#include "rezi/EffectGui.h"
#include "rezi/GuiSetupInterface.h"
#include "rezi/MasterMgr.h"
#include "rezi/MetaControl.h"
#include "rezi/TimeUnit.h"

namespace direzi {
class Fader;
class FlipFlop;
class Knob;
class PushButton;
class VuMeterRail;
}  // namespace direzi

class GaspwellGui : public rezi::EffectGui, public rezi::GraphRscMixin, public rezi::GuiSetupInterface {
public:
  enum { NBR_PIC = 230, NBR_FONTS = 2 };
  static constexpr int W_TOTAL = gaspwell_skin::W_TOTAL;
  static constexpr int H_TOTAL = gaspwell_skin::H_TOTAL;
  // The upper areas' height: effect-group positions are window positions minus this.
  static constexpr int H_TOP = gaspwell_skin::INFO.h;
  static constexpr int W_INFO = gaspwell_skin::INFO.w;
  static constexpr int W_RIGHT = gaspwell_skin::PRESETS.w;
  static constexpr int H_PRESETS = gaspwell_skin::PRESETS.h;
  static constexpr int H_LFO = gaspwell_skin::LFO.h;
  static constexpr int H_EFFECT = gaspwell_skin::EFFECT.h;
  // The LFO periods' notches, in beats.
  static const double _lfo_per_notch_list[31];

  GaspwellGui();
  ~GaspwellGui() override;
  GaspwellGui(const GaspwellGui&) = delete;
  GaspwellGui& operator=(const GaspwellGui&) = delete;

  void restore() override;
  void set_tempo(float bpm) override;
  rezi::SetupMgr& use_setup_mgr() override { return _info.use_setup_mgr(); }

  // For the sections.
  rezi::MetaControlList& use_mcl() override { return _mcl; }
  rezi::MasterMgr& use_master_mgr() { return _master_mgr; }
  direzi::CtrlGroupItem& use_info_cgi() { return _cg_info; }
  direzi::CtrlGroupItem& use_tempo_cgi() { return _cg_info; }
  direzi::CtrlGroupItem& use_edit_cgi() { return _cg_info; }
  direzi::CtrlGroupItem& use_lfo_cgi() { return _cg_lfo; }
  direzi::CtrlGroupItem& use_preset_cgi() { return _cg_presets; }
  direzi::CtrlGroupItem& use_effect_cgi() { return _cg_effect; }
  direzi::BackgroundItem& use_lfo_bkg() { return _bkg_lfo; }
  void change_lfo_background(bool lfo_flag);
  rezi::TimeUnit& get_time_unit();
  void change_time_unit(const rezi::TimeUnit& unit);
  void change_time_unit();
  void set_main_mgr(rezi::NumParamMgrInterface& mgr, rezi::NumValListenerInterface& listener, int index);
  void set_main_mgr_lfo(rezi::NumParamMgrInterface& mgr, rezi::NumValListenerInterface& listener, int index);
  // A picture of the skin by name.
  const direzi::Picture& pic(const char* name_0) const { return get_pic(name_0); }
  const direzi::FontInterface& font(int index) const { return *get_font(index); }

  void setup_kn_37(direzi::Knob& knob) const;
  void setup_kn_39(direzi::Knob& knob) const;
  void setup_fd_29(direzi::Fader& fader) const;
  void setup_vr_02(direzi::VuMeterRail& meter) const;
  void setup_ff_04(direzi::FlipFlop& ff, bool reversed_flag) const;
  void setup_pb_106(direzi::PushButton& button) const;
  // The three top-layer slots: none, "tl_01_1", "tl_01_0".
  void setup_top_layers(direzi::ControlInterface& ctrl) const;

  // For the tests.
  GuiEffect& use_effect() { return _effect; }
  GuiPresets& use_presets() { return _presets; }
  GuiTempo& use_tempo() { return _tempo; }
  GuiInfo& use_info() { return _info; }
  GuiLfo& use_lfo() { return _lfo; }

private:
  void do_open() override;
  void do_opened() override;
  void do_close() override;
  // The preset section's memories, which a restored bank becomes.
  rezi::PresetManager* use_memories() override { return &_presets.use_preset_mgr(); }
  int load() override;
  int build() override;
  void setup_main_param(rezi::NumParamMgrInterface& mgr, rezi::NumValListenerInterface& listener, int index);
  void setup_main_param_lfo(rezi::NumParamMgrInterface& mgr, int amp, int per, int type);

  GuiInfo _info;
  GuiEdit _edit;
  GuiLfo _lfo;
  GuiPresets _presets;
  GuiTempo _tempo;
  GuiEffect _effect;
  direzi::CtrlGroupSplit _cg_split_right{direzi::SPTreeSplit::Type_VERTICAL};
  direzi::CtrlGroupSplit _cg_split_top{direzi::SPTreeSplit::Type_HORIZONTAL};
  direzi::CtrlGroupSplit _cg_root{direzi::SPTreeSplit::Type_VERTICAL};
  direzi::CtrlGroupItem _cg_info;
  direzi::CtrlGroupItem _cg_presets;
  direzi::CtrlGroupItem _cg_lfo;
  direzi::CtrlGroupItem _cg_effect;
  direzi::BackgroundSplit _bkg_split_right{direzi::SPTreeSplit::Type_VERTICAL};
  direzi::BackgroundSplit _bkg_split_top{direzi::SPTreeSplit::Type_HORIZONTAL};
  direzi::BackgroundSplit _bkg_root{direzi::SPTreeSplit::Type_VERTICAL};
  direzi::BackgroundItem _bkg_info;
  direzi::BackgroundItem _bkg_presets;
  direzi::BackgroundItem _bkg_lfo;
  direzi::BackgroundItem _bkg_effect;
  rezi::MetaControlList _mcl;
  rezi::MasterMgr _master_mgr;
};
