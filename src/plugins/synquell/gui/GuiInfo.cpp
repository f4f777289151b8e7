#include <GuiInfo.h>

#include <FBTessalyGui.h>
#include <GuiConstants.h>
#include <PaneMgrInterface.h>
#include "direzi/CtrlGroupItem.h"
#include "direzi/MenuList.h"
#include "rezi/SetupMgr.h"
#include "synquell/FBTessalyBkg.h"
#include "synquell/FBTessalyDsp.h"

#include <typeinfo>

int GuiInfo::init(FBTessalyGui& gui) {
  set_gui(gui);
  FBTessalyDsp& dsp = gui.use_dsp();
  _quality_listener.set_dsp(dsp);
  _quality_item.set_listener(_quality_listener);
  _quality_item.set_label("High-Quality");
  auto* bkg = dynamic_cast<FBTessalyBkg*>(dsp.get_bkg());
  if (bkg == nullptr) throw std::bad_cast();
  _sample_dir_listener.set_bkg(*bkg);
  _sample_dir_item.set_listener(_sample_dir_listener);
  _sample_dir_item.set_label("Select sample directory...");
  _pane_sel_listener.set_pane_mgr(gui.use_pane_mgr());
  _pane_sel.push_back_listener(&_pane_sel_listener);
  return 0;
}

void GuiInfo::place(direzi::ControlInterface& ctrl, direzi::CtrlGroupItem& group, int x, int y) {
  ctrl.set_rel_coord(direzi::Coord2D(x, y));
  group.push_back(ctrl);
}

void GuiInfo::show_first_pane() {
  const int nbr = _gui_ptr->use_pane_mgr().get_nbr_pane();
  _pane_sel.set_val_auto(nbr > 1 ? double(GuiConstants::_first_open_panel) / (nbr - 1) : 0.0, 0);
}

int GuiInfo::post_build() {
  FBTessalyGui& gui = *_gui_ptr;
  rezi::SetupMgr& setup = gui.use_setup_mgr();
  const int ret = setup.init(gui, gui.use_mcl(), _setup_pb, _web_jump, true, false);
  if (ret == 0) {
    setup.add_menu_entry(_delimiter);
    setup.add_menu_entry(_quality_item);
    setup.add_menu_entry(_sample_dir_item);
    setup.add_menu_entry(gui.use_tessaly_menu_list());
  }
  return ret;
}

void GuiInfo::restore() {
  rezi::SetupMgr& setup = _gui_ptr->use_setup_mgr();
  setup.remove_menu_entry(_quality_item);
  setup.remove_menu_entry(_delimiter);
}

void GuiInfo::update_menu_items() {
  if (_gui_ptr != nullptr) _quality_item.set_check(_gui_ptr->use_dsp().get_ovrspl() > 1);
}
