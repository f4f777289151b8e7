#pragma once
// The four-band distortion's editor: a fixed window with the presets, the numeric display and the
// setup button along the top, the master section (global controls and the four bands) below.
// Loads its skin by name, binds each of the 40 parameters to one control through the
// meta-control list and runs the band meters while it is open. Built once by set_default_state;
// main thread only. Both editions declare it here; ClawmereGuiEdition.h gives each edition's
// window and table sizes, its backgrounds and its own operations.

#include <GuiMaster.h>
#include <GuiPresets.h>
#include <GuiWeb.h>

#include "basic/SharedPtr.h"
#include "direzi/BackgroundItem.h"
#include "direzi/BackgroundSplit.h"
#include "direzi/CtrlGroupItem.h"
#include "direzi/CtrlGroupSplit.h"
#include "rezi/GraphRscMixin.h"
#include "rezi/EffectGui.h"
#include "rezi/GuiSetupInterface.h"
#include "rezi/MasterMgr.h"
#include "rezi/MetaControl.h"

#include <map>
#include <string>

namespace direzi {
class TextBox;
}
namespace rezi {
class NumParamMgrInterface;
class NumValListenerInterface;
}  // namespace rezi

class ClawmereGui : public rezi::EffectGui, public rezi::GuiSetupInterface, private rezi::GraphRscMixin {
public:
  ClawmereGui();
  ~ClawmereGui() override;
  ClawmereGui(const ClawmereGui&) = delete;
  ClawmereGui& operator=(const ClawmereGui&) = delete;

  void restore() override;
  void set_tempo(float) override {}
  rezi::SetupMgr& use_setup_mgr() override { return _web.use_setup_mgr(); }

  // For the sections.
  rezi::MetaControlList& use_mcl() override { return _mcl; }
  direzi::CtrlGroupItem& use_cgi_master() { return _cgi_master; }
  direzi::CtrlGroupItem& use_cgi_presets() { return _cgi_presets; }
  direzi::CtrlGroupItem& use_cgi_web() { return _cgi_web; }
  // Pictures of the skin: by index or by a name of the table. A lookup outside the table is
  // logged and gives an empty picture; get_pic_index gives -1 for a name not in the table.
  const direzi::Picture& get_pic(long index) const;
  const direzi::Picture& get_pic(const char* name_0) const;
  int get_pic_index(const char* name_0) const;
  // Null outside the fonts.
  direzi::FontInterface* get_font(long index) const { return rezi::GraphRscMixin::get_font(index); }
  // Attaches a numeric-parameter manager of the master section to the main manager and gives
  // it the numeric display.
  void set_main_mgr(basic::SharedPtr<rezi::NumParamMgrInterface> mgr,
                    basic::SharedPtr<rezi::NumValListenerInterface> listener, int index);
  void set_num_val_main_tb(direzi::TextBox& tb) const;
  void set_num_unit_main_tb(direzi::TextBox& tb) const;
  void set_num_unit_name_tb(direzi::TextBox& tb) const;

  // For the tests.
  direzi::CtrlGroupItem& use_cgi_edit() { return _cgi_edit; }
  GuiMaster& use_master() { return _master; }
  GuiPresets& use_presets() { return _presets; }
  GuiWeb& use_web() { return _web; }

private:
  void do_open() override;
  void do_open_failed() override { do_close(); }
  // The preset section's memories, which a restored bank becomes.
  rezi::PresetManager* use_memories() override { return &_presets.use_preset_mgr(); }
  void do_close() override;
  int load() override;
  // The edition's build: build_sections, its backgrounds, then show_trees.
  int build() override;
  // The meta-controls, the master manager and the three sections with the overlay pictures;
  // the setup section's build status.
  int build_sections();
  // The control-group tree (the top row's presets, edit and setup groups of those widths over
  // the master group), both trees made the window's and the window sized and redrawn.
  void show_trees(int w_presets, int w_edit, int w_setup, int h_top, int h_main);
  void setup_top_layer_pic();
  // The hot spot of a parameter's overlay pictures where it is not the table's; false elsewhere.
  static bool top_layer_hot(int index, direzi::Coord2D& hot);
  // The edition's picture table (NBR_PIC rows) and font names (NBR_FONTS).
  static const rezi::GraphRscMixinPicRef* pic_table();
  static const char* const* font_table();

  rezi::MetaControlList _mcl;
  rezi::MasterMgr _mgr;
  GuiMaster _master;
  GuiPresets _presets;
  GuiWeb _web;
#include <ClawmereGuiEdition.h>

private:
  direzi::CtrlGroupSplit _cgs_root{direzi::SPTreeSplit::Type_VERTICAL};
  direzi::CtrlGroupSplit _cgs_top{direzi::SPTreeSplit::Type_HORIZONTAL};
  direzi::CtrlGroupItem _cgi_master;
  direzi::CtrlGroupItem _cgi_presets;
  direzi::CtrlGroupItem _cgi_edit;
  direzi::CtrlGroupItem _cgi_web;

  // The skin's names, filled by load(): this editor's own table, whatever else the process loads.
  static std::map<std::string, int> _pic_ref_map;
};
