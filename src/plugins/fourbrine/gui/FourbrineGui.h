#pragma once
// The Fourbrine editor: a fixed window drawn from named skin pictures and fonts (560 x 560, 288
// pictures and three fonts in the first edition; 751 x 504, 333 pictures and two fonts in the
// second: each edition's GuiConstants.h and skin tables). It owns its sections by value, the control-group and background trees, the
// meta-control list that binds one control to each of the DSP's 608 parameters, and the two
// master managers of the parameter editors (main parameters, modulation-block parameters). The
// host adapter creates it, gives it the host bridge, the DSP and the toolkit window (the editor
// owns bridge and window from then on), calls init, set_default_state, restore, then any number
// of open and close pairs; the first opening builds the editor. Main thread only.
//
// The skin set-ups (setup_kn_42, setup_sw_29, ... of the edition's FourbrineGuiEdition.h) fix a
// widget's pictures, frames, mouse feel, hit box and highlight layers (from the helpers of
// FourbrineLooks.h); the section that owns the widget places and binds it.

#include <CopyPasteModulation.h>
#include <GuiConstants.h>
#include <GuiEdit.h>
#include <GuiEffect.h>
#include <GuiInfo.h>
#include <GuiPresets.h>
#include <GuiTempo.h>
#include <GuiLfo.h>
#include <GuiMod.h>
#include <GuiOscilloMgr.h>
#include <GuiPart.h>

#include "direzi/BackgroundItem.h"
#include "direzi/BackgroundSplit.h"
#include "direzi/CtrlGroupItem.h"
#include "direzi/CtrlGroupSplit.h"
#include "direzi/CustomChecker.h"
#include "basic/SharedPtr.h"
#include "rezi/CopyPaste.h"
#include "rezi/EffectGui.h"
#include "rezi/GraphRscMixin.h"
#include "rezi/GuiSetupInterface.h"
#include "rezi/MasterMgr.h"
#include "rezi/MetaControl.h"
#include "rezi/SetupMgr.h"

#include <array>

namespace direzi {
class Diode;
class Fader;
class FlipFlop;
class Knob;
class LedButton;
class PushButton;
class Switch;
class VuMeterRail;
class WindowInterface;
}  // namespace direzi
namespace rezi {
class FreqUnit;
class TimeUnit;
}  // namespace rezi
namespace fourbrine {
class FourbrineDsp;
}
namespace rezi {
class MainParamCtrlListener;
}
class BlockParamCtrlListener;
class BlockParamMgr;
class FourbMainParamMgr;

class FourbrineGui : public rezi::EffectGui, public rezi::GraphRscMixin, public rezi::GuiSetupInterface {
public:
  using CustomChecker = direzi::CustomChecker;

  // The sections in their init and build order; a slot stays empty until its section exists.
  enum Section {
    Section_TEMPO = 0,
    Section_PRESETS,
    Section_INFO,
    Section_EDIT,
    Section_LFO,
    Section_MOD,
    Section_EFFECT,
    Section_OSCILLO,

    Section_NBR_ELT
  };

  FourbrineGui();
  ~FourbrineGui() override;
  FourbrineGui(const FourbrineGui&) = delete;
  FourbrineGui& operator=(const FourbrineGui&) = delete;

  // rezi::GuiInterface. The skin is loaded and the sections built at the editor's first opening
  // (ensure_built): a picture or font that cannot be loaded, a widget family's first picture not
  // in the table, or a section that fails to build, by its result or by an exception, is logged
  // and the editor does not open (open answers -1, then and later). set_default_state takes the
  // presets' factory bank for the host's program list, once per instance.
  void set_default_state() override;
  void restore() override;
  // Also takes the DSP as the effect's own object.
  void set_dsp(rezi::DspInterface& dsp) override;
  // Host changes: an index outside the parameters or without a control, and a layer outside
  // 0..2, are ignored.
  void set_tempo(float bpm) override;
  void set_control_top_layer_pic(int index, int layer) override;
  // rezi::GuiSetupInterface: the information section's setup manager.
  rezi::SetupMgr& use_setup_mgr() override { return _setup_mgr; }

  // For the sections and panes.
  rezi::MetaControlList& use_mcl() override { return _mcl; }
  rezi::MasterMgr2& use_master_mgr() { return _master_mgr; }
  rezi::MasterMgr2& use_block_master_mgr() { return _block_master_mgr; }
  direzi::CtrlGroupItem* use_tempo_cgi() { return &_tempo_cgi; }
  direzi::CtrlGroupItem* use_expert_cgi() { return &_expert_cgi; }
  direzi::CtrlGroupItem* use_preset_cgi() { return &_preset_cgi; }
  direzi::CtrlGroupItem* use_edit_cgi() { return &_edit_cgi; }
  direzi::CtrlGroupItem* use_lfo_cgi() { return &_lfo_cgi; }
  direzi::CtrlGroupItem* use_param_ef_cgi() { return &_param_ef_cgi; }
  direzi::CtrlGroupItem* use_param_adsr_cgi() { return &_param_adsr_cgi; }
  // Null outside bands 0..3.
  direzi::CtrlGroupItem* use_band_cgi(int band);
  direzi::CtrlGroupItem* use_global_cgi() { return &_global_cgi; }
  using EffectGui::use_window;
  // The DSP as the effect's own object; null before set_dsp or for another DSP.
  fourbrine::FourbrineDsp* use_fourb_dsp() const { return _fourb_dsp_ptr; }
  GuiLfo& use_gui_lfo() { return _gui_lfo; }
  GuiMod& use_gui_mod() { return _gui_mod; }
  GuiOscilloMgr* use_oscillo_mgr() { return &_oscillo_mgr; }
  GuiEdit& use_gui_edit() { return _gui_edit; }
  GuiEffect& use_gui_effect() { return _gui_effect; }
  GuiTempo& use_gui_tempo() { return _gui_tempo; }
  GuiInfo& use_gui_info() { return _gui_info; }
  GuiPresets& use_gui_presets() { return _gui_presets; }
  CopyPasteModulation& use_copy_paste() { return _copy_paste; }
  // The section in that slot, null while it has none.
  GuiSection* use_section(Section s) const { return _section_arr[std::size_t(s)]; }
  int get_nbr_param() const { return _nbr_param; }

  // Units: kept by the DSP; a change is shown again by the panes.
  rezi::TimeUnit& get_time_unit() const;
  void change_time_unit(const rezi::TimeUnit& unit);
  void change_time_unit();
  rezi::FreqUnit& get_freq_unit() const;
  void change_freq_unit(const rezi::FreqUnit& unit);

  // Notifications between the panes.
  void notify_band_path_changed();
  void notify_freq_link(bool flag);
  void notify_delay_link(bool flag);
  void notify_show_expert_pane(bool show_flag);
  void show_expert_bkg(bool show_flag);
  // Every parameter control without top layers gets three empty ones, layer 0 shown.
  void setup_top_layer_pic();

  // Binding of a pane's parameter editors, called from the panes' init: a plain main parameter,
  // a modulatable value v with its modulation parameters v + 1 .. v + 14, a block parameter
  // with the boxes its pane set up. The pane has installed listener on its value control and
  // connects the value's own meta-control in its build.
  void set_main_mgr(FourbMainParamMgr& mgr, rezi::MainParamCtrlListener& listener, int index);
  void set_main_mgr_mod(FourbMainParamMgr& mgr, rezi::MainParamCtrlListener& listener, int index);
  void set_block_mgr(BlockParamMgr& mgr, BlockParamCtrlListener& listener, basic::SharedPtr<direzi::TextBox> name,
                     basic::SharedPtr<direzi::TextBox> val, basic::SharedPtr<direzi::TextBox> unit, int index);
  // Their steps: the main editor and its boxes; the LFO (indices of amount, period, waveform,
  // sample and hold, smoothing), ADSR (source, amount, attack, decay, sustain time, sustain
  // level, release) and envelope-follower (source, amount) slot editors; the modulated
  // parameter, scopes and clipboard buttons of value v; the block editor.
  void setup_main_param(FourbMainParamMgr& mgr, rezi::MainParamCtrlListener& listener, int index);
  void setup_main_param_lfo(FourbMainParamMgr& mgr, int amp, int per, int type, int sh, int smooth);
  void setup_main_param_adsr(FourbMainParamMgr& mgr, int src, int amt, int atk, int dcy, int sus_time,
                             int sus_lvl, int rls);
  void setup_main_param_ef(FourbMainParamMgr& mgr, int src, int amt);
  void setup_main_fourb_param(FourbMainParamMgr& mgr, int index);
  void setup_block_param(BlockParamMgr& mgr, BlockParamCtrlListener& listener, basic::SharedPtr<direzi::TextBox> name,
                         basic::SharedPtr<direzi::TextBox> val, basic::SharedPtr<direzi::TextBox> unit, int index);

  static constexpr int NBR_LFO_PER_NOTCHES = 31;
  // The LFO period knob's notches in beats, 1/64 to 256.
  static const double _lfo_per_notch_list[NBR_LFO_PER_NOTCHES];

  // The edition's widget looks (see FourbrineGuiEdition.h).
#include <FourbrineGuiEdition.h>

  // For the tests.
  int get_cur_expert_bkg_index() const { return _cur_expert_bkg_index; }
  int get_expert_bkg_changes() const { return _expert_bkg_changes; }
  direzi::BackgroundItem& use_bkg_top_left() { return _bkg_top_left; }
  direzi::BackgroundSplit& use_bkg_root() { return _bkg_split_root; }

private:
  // Open: the controls to the DSP's values and the DSP's detection on; once the window is open,
  // the sections open and show the routing as it stands. Close undoes both.
  void do_open() override;
  void do_opened() override;
  void do_open_failed() override;
  void do_close() override;
  // The preset section's memories, which a restored bank becomes.
  rezi::PresetManager* use_memories() override { return &_gui_presets.use_preset_mgr(); }
  // The DSP's clip and signal detection, which only an open editor reads.
  void activate_detection(bool flag);

  int load() override;
  int build() override;
  // Fills _section_arr with the sections that exist.
  void register_sections();
  // The background and control-group trees, given to the window, and its size (the edition's
  // FourbrineGuiLayout.cpp).
  void build_layout();
  // Steps every edition's build_layout takes. The top background row: the top-left item shows
  // left_on_0 (the pictures left_on_0 and left_off_0 are the expert pane's shown and hidden
  // backgrounds), the top-right item right_0.
  void layout_top_bkg(const char* left_on_0, const char* left_off_0, const char* right_0);
  // Once the edition has put its background tree, the first row of groups and the columns left
  // of the bands: the second row, the bands and the global group, the root of the groups; the
  // window gets both trees and its size.
  void install_layout();
  // A frame k of the family whose first picture is named first_0; null when the name is not in
  // the table or the family runs out of it.
  const direzi::Picture* find_frame(const char* first_0, int k) const;

  // The sections, by value (see FourbrineGuiSections.h), and their order.
#include <FourbrineGuiSections.h>
  std::array<GuiSection*, Section_NBR_ELT> _section_arr{};

  fourbrine::FourbrineDsp* _fourb_dsp_ptr = nullptr;

  direzi::CtrlGroupSplit _cg_split_root{direzi::SPTreeSplit::Type_VERTICAL};
  direzi::CtrlGroupSplit _cg_split_top{direzi::SPTreeSplit::Type_HORIZONTAL};
  direzi::CtrlGroupSplit _cg_split_edit{direzi::SPTreeSplit::Type_HORIZONTAL};
  direzi::CtrlGroupSplit _cg_split_band{direzi::SPTreeSplit::Type_HORIZONTAL};
  direzi::CtrlGroupItem _tempo_cgi;
  direzi::CtrlGroupItem _expert_cgi;
  direzi::CtrlGroupItem _preset_cgi;
  direzi::CtrlGroupItem _edit_cgi;
  direzi::CtrlGroupItem _lfo_cgi;
  direzi::CtrlGroupItem _param_ef_cgi;
  direzi::CtrlGroupItem _param_adsr_cgi;
  std::array<direzi::CtrlGroupItem, 4> _band_cgi_arr;
  direzi::CtrlGroupItem _global_cgi;

  direzi::BackgroundSplit _bkg_split_root{direzi::SPTreeSplit::Type_VERTICAL};
  direzi::BackgroundSplit _bkg_split_top{direzi::SPTreeSplit::Type_HORIZONTAL};
  direzi::BackgroundItem _bkg_top_left;
  direzi::BackgroundItem _bkg_top_right;
  // The rest of the edition's trees (see FourbrineGuiTrees.h).
#include <FourbrineGuiTrees.h>
  int _cur_expert_bkg_index = -1;
  int _expert_bkg_changes = 0;

  rezi::MetaControlList _mcl;
  rezi::MasterMgr2 _master_mgr;
  rezi::MasterMgr2 _block_master_mgr;
  // The modulation clipboard behind the edit section's copy and paste buttons.
  CopyPasteModulation _copy_paste;
  rezi::CopyCtrlListener _copy_listener;
  rezi::PasteCtrlListener _paste_listener;
  // The setup menu manager, which the information section shows.
  rezi::SetupMgr _setup_mgr{true, false};
  int _expert_bkg_on_index = -1;
  int _expert_bkg_off_index = -1;
};
