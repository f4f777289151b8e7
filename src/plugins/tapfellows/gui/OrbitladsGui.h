#pragma once
// The tap delay's editor: a fixed window with its skin, the background and control-group trees,
// the meta-control list binding each of the 121 parameters to one control, and the sections
// (four taps, two delay lines, the miscellaneous section and the parameter editor). The second
// delay line's band shows its controls or an empty panel as the Flags parameter says. Both
// editions declare it here; OrbitladsGuiEdition.h gives each edition's sizes and control
// set-ups. Built once by set_default_state; GUI thread only, except set_tempo, which only
// raises a flag for the idle timer.

#include <atomic>
#include <memory>

#include "direzi/BackgroundItem.h"
#include "direzi/BackgroundSplit.h"
#include "direzi/CtrlGroupItem.h"
#include "direzi/CtrlGroupSplit.h"
#include "direzi/PushButton.h"
#include "rezi/GraphRscMixin.h"
#include "rezi/EffectGui.h"
#include "rezi/GuiSetupInterface.h"
#include "rezi/MetaControl.h"
#include "rezi/SetupMgr.h"
#include "rezi/TimeUnit.h"
#include "tapfellows/gui/EditorListeners.h"

#include <GuiSections.h>

namespace direzi {
class Knob;
}

class OrbitladsGui : public rezi::EffectGui, public rezi::GuiSetupInterface, public rezi::GraphRscMixin {
public:
  enum { NBR_TAPS = 4, NBR_LINES = 2 };
#include <OrbitladsGuiEdition.h>

  OrbitladsGui();
  ~OrbitladsGui() override;
  OrbitladsGui(const OrbitladsGui&) = delete;
  OrbitladsGui& operator=(const OrbitladsGui&) = delete;

  // Builds the editor once, then the setup menu; later calls do nothing.
  void set_default_state() override;
  void restore() override { _misc.restore(); }
  // May come from the render path: only notes the change; the idle timer shows it.
  void set_tempo(float bpm) override;
  void idle() override;
  rezi::SetupMgr& use_setup_mgr() override { return _setup_mgr; }

  // For the sections, editors and listeners. A name or an index outside the table is logged
  // and gives an empty picture.
  const direzi::Picture& get_pic(const char* name_0) const;
  const direzi::Picture& get_pic(long index) const;
  using rezi::GraphRscMixin::get_pic_index;
  const direzi::FontInterface* font(long index) const { return get_font(index); }
  rezi::MetaControlList& use_mcl() override { return _mcl; }
  FlagListener& use_flag_listener() { return _flag_listener; }
  direzi::CtrlGroupSplit& use_mid_cg_split() { return _cg_main_row; }
  direzi::CtrlGroupSplit& use_center_cg_split() { return _cg_main_column; }
  direzi::BackgroundSplit& use_main_bg_split() { return _bkg_root; }
  GuiParam& use_gui_param() { return _param; }
  void set_nbr_delays(int n);
  // Asks the window to redraw a zone, in window coordinates.
  void invalidate_rect(const direzi::Rect& zone);
  void change_time_unit(const rezi::TimeUnit& unit);
  void change_time_unit();
  void clear_selection(const direzi::ControlInterface* keep);
  static bool is_lfo_type_param(int index);
  static int get_param_zone(int index);

  // For the tests.
  GuiTapUnit& use_tap(int t) { return _tap_arr[t]; }
  GuiDelayLine& use_line(int l) { return _line_arr[l]; }
  GuiMisc& use_misc() { return _misc; }
  direzi::CtrlGroupSplit& use_cg_root() { return _cg_root; }
  direzi::PushButton& use_setup_button() { return _setup_button; }
  // The last band's background with two lines or with one.
  const direzi::BackgroundItem& use_last_band(bool two_lines) const { return two_lines ? _bkg_delay2 : _bkg_nodelay2; }

private:
  void do_open() override;
  // The preset section's memories, which a restored bank becomes.
  rezi::PresetManager* use_memories() override { return &_misc.use_preset_mgr(); }
  int load() override;
  int build() override;
  void setup_top_layer_pic();

  // Before _misc, which keeps it.
  rezi::MetaControlList _mcl;
  GuiTapUnit _tap_arr[NBR_TAPS];
  GuiDelayLine _line_arr[NBR_LINES];
  GuiMisc _misc;
  GuiParam _param;
  direzi::CtrlGroupSplit _cg_root{direzi::SPTreeSplit::Type_VERTICAL};
  direzi::CtrlGroupSplit _cg_first_row{direzi::SPTreeSplit::Type_HORIZONTAL};
  direzi::CtrlGroupSplit _cg_tap_row{direzi::SPTreeSplit::Type_HORIZONTAL};
  direzi::CtrlGroupSplit _cg_main_row{direzi::SPTreeSplit::Type_HORIZONTAL};
  direzi::CtrlGroupSplit _cg_main_column{direzi::SPTreeSplit::Type_HORIZONTAL};
  direzi::CtrlGroupItem _cg_top;
  direzi::BackgroundSplit _bkg_root{direzi::SPTreeSplit::Type_VERTICAL};
  direzi::BackgroundItem _bkg_top;
  direzi::BackgroundItem _bkg_delay1;
  direzi::BackgroundItem _bkg_main;
  direzi::BackgroundItem _bkg_nodelay2;
  direzi::BackgroundItem _bkg_delay2;
  direzi::ControlInterface _flags_ctrl;
  FlagListener _flag_listener;
  rezi::SetupMgr _setup_mgr{true, true};
  direzi::PushButton _setup_button;
  WebSiteJump _web_site_jump;
  // Raised by set_tempo, taken by idle.
  std::atomic<bool> _tempo_pending{false};
};
