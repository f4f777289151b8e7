/*
 * Runs the setup button's menu entries over the editor's life: init points the listeners at the
 * DSP, build dresses the button and items, and post_build hands the button to the setup manager
 * and appends the entries. restore takes out the entries and listener bindings, and rebind puts
 * both back without building again. init comes first because it stores the editor that the other
 * steps use.
 */
#include "GuiInfo.h"

#include <string>

#include "GrindaceGui.h"
#include "GuiConstants.h"
#include "GuiSetup.h"
#include "grindace/GrindaceDsp.h"
#include "rezi/HostGuiInterface.h"
#include "rezi/MetaPMessageBox.h"

namespace {

GrindaceDsp& grindace_dsp(GrindaceGui& gui) { return dynamic_cast<GrindaceDsp&>(*gui.get_dsp()); }

}  // namespace

int GuiInfo::init(GrindaceGui& gui) {
  _gui = &gui;
  GrindaceDsp& dsp = grindace_dsp(gui);
  std::string dir;
  // Without a host the folder stays empty, and the scan listener is still initialised with it.
  if (rezi::HostGuiInterface* host = gui.get_host()) dir = host->get_plugin_dir();
  if (rezi::MetaPLoaderReqInterface* req = dsp.use_metapatch_loader_req()) _scan_listener.init(*req, dir);
  dsp.set_metapatch_report(&rezi::MetaPMessageBox::use_instance());
  _oversample_listener.init(dsp);
  return 0;
}

int GuiInfo::build() {
  GrindaceDsp& dsp = grindace_dsp(*_gui);
  _gui->use_gui_setup().setup_pb_menu_setup(_pb_setup);
  _pb_setup.set_rel_coord(GuiConstants::get_misc_ctrl_pos(GuiConstants::MISC_CTRL_SETUP_MENU));
  _gui->use_mid_cgi().push_back(_pb_setup);
  _item_prog_change.set_listener(static_cast<direzi::MenuListenerInterface&>(_scan_listener));
  _item_prog_change.set_checkable(false);
  _item_high_quality.set_listener(_oversample_listener);
  _item_high_quality.set_checkable(true);
  _item_high_quality.set_check(dsp.get_oversampling_flag());
  return 0;
}

int GuiInfo::post_build() {
  const int ret = _setup_mgr.init(*_gui, _gui->use_mcl(), _pb_setup, _web_jump, true, false);
  if (ret != 0) return ret;
  add_menu_entries();
  return 0;
}

// Shared by post_build and rebind, so both give the same entry order.
void GuiInfo::add_menu_entries() {
  _setup_mgr.add_menu_entry(_delimiter);
  _setup_mgr.add_menu_entry(_item_prog_change);
  _setup_mgr.add_menu_entry(_item_high_quality);
  _setup_mgr.add_menu_entry(_gui->use_tessaly_menu_list());
}

void GuiInfo::rebind() {
  if (_gui == nullptr) return;
  init(*_gui);
  add_menu_entries();
  update_menu_items();
}

void GuiInfo::update_menu_items() {
  if (_gui == nullptr) return;
  _item_high_quality.set_check(grindace_dsp(*_gui).get_oversampling_flag());
}

void GuiInfo::restore() {
  // The Tessaly list belongs to the preset page and is reached through the editor, so this removal
  // needs init to have run.
  if (_gui != nullptr) _setup_mgr.remove_menu_entry(_gui->use_tessaly_menu_list());
  _setup_mgr.remove_menu_entry(_item_prog_change);
  _setup_mgr.remove_menu_entry(_delimiter);
  _setup_mgr.remove_menu_entry(_item_high_quality);
  _scan_listener.restore();
  _oversample_listener.restore();
}
