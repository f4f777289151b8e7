#include <GuiInfo.h>

#include <FBTessalyGui.h>
#include <FbtGuiCtrlSetup.h>
#include <FbtGuiLayout.h>
#include <GuiConstants.h>
#include <GuiTessaly.h>
#include <FBTessalyGuiData.h>
#include "direzi/CtrlGroupItem.h"
#include "synquell/FBTessalyBkg.h"
#include "synquell/FBTessalyDsp.h"

#include <typeinfo>

namespace {

constexpr int GROUP_GLOBAL = 1;
constexpr int GROUP_KBD_RIGHT = 2;

}  // namespace

GuiInfo::GuiInfo() : _setup_mgr(true, false) {}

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

int GuiInfo::build() {
  FBTessalyGui& gui = *_gui_ptr;
  FbtGuiCtrlSetup& setup = gui.use_ctrl_setup();
  setup.setup_pb_201(_setup_pb);
  _setup_pb.set_rel_coord(direzi::Coord2D(SETUP_X, SETUP_Y));
  gui.use_gui_layout().use_cgi(GROUP_GLOBAL).push_back(_setup_pb);
  setup.setup_sw_47(_pane_sel);
  _pane_sel.set_rel_coord(direzi::Coord2D(PANE_SEL_X, PANE_SEL_Y));
  gui.use_gui_layout().use_cgi(GROUP_KBD_RIGHT).push_back(_pane_sel);
  const int nbr = gui.use_pane_mgr().get_nbr_pane();
  _pane_sel.set_val_auto(nbr > 1 ? double(GuiConstants::_first_open_panel) / (nbr - 1) : 0.0, 0);
  return 0;
}

int GuiInfo::post_build() {
  FBTessalyGui& gui = *_gui_ptr;
  const int ret = _setup_mgr.init(gui, gui.use_mcl(), _setup_pb, _web_jump, true, false);
  if (ret == 0) {
    _setup_mgr.add_menu_entry(_delimiter);
    _setup_mgr.add_menu_entry(_quality_item);
    _setup_mgr.add_menu_entry(_sample_dir_item);
    _setup_mgr.add_menu_entry(gui.use_data()._gui_tessaly.use_menu_list());
  }
  return ret;
}

void GuiInfo::restore() {
  _setup_mgr.remove_menu_entry(_quality_item);
  _setup_mgr.remove_menu_entry(_delimiter);
}

void GuiInfo::update_menu_items() {
  if (_gui_ptr != nullptr) _quality_item.set_check(_gui_ptr->use_dsp().get_ovrspl() > 1);
}
