// The first edition's pane switching: one pane host split under the window's top strip, and
// the pane background picture.

#include <GuiPane.h>

#include <FBTessalyGui.h>
#include <FbtGuiLayout.h>
#include <GuiConstants.h>
#include "direzi/BackgroundItem.h"
#include "direzi/CtrlGroupSplit.h"

namespace {

// The window layout's pane host split, the parameter-edit strip above the oscillator and
// effect panes and the pane background item.
constexpr int CGS_PANE_HOST = 3;
// This strip belongs to the window layout, not the pane layout, and the oscillator and effect
// trees share it.
constexpr int CGS_PARAM_EDIT = 4;
constexpr int BKI_PANE = 2;

// The pane layout's subtrees.
constexpr int PANE_CGS_OSC = 0;
constexpr int PANE_CGS_EFFECT = 2;
constexpr int PANE_CGS_BROWSER = 6;

}  // namespace

void PaneMgrBkgItemPic::init(FBTessalyGui& gui) {
  _gui_ptr = &gui;
  _bkg_item_ptr = &gui.use_gui_layout().use_bki(BKI_PANE);
}

// Needs init() first, since the names are looked up through the window. A negative index is kept
// as it is and makes update() leave the background alone.
void PaneMgrBkgItemPic::build() {
  static const char* const name_arr[NBR_PANE] = {"bkg_55_0", "bkg_55_1", "bkg_55_2"};
  for (int i = 0; i < NBR_PANE; ++i) {
    _pic_index_arr[i] = _gui_ptr->get_pic_index(name_arr[i]);
  }
}

// Out-of-range panes are ignored, and so is the current one, which avoids a needless redraw. Call
// update() to draw the current pane again.
void PaneMgrBkgItemPic::show_pane(int pane) {
  if (pane < 0 || pane >= NBR_PANE || pane == _cur_pane) {
    return;
  }
  _cur_pane = pane;
  update();
}

void PaneMgrBkgItemPic::update() {
  // The test for a negative pane must stand before the array access, which it guards while no pane
  // has been shown.
  if (_gui_ptr == nullptr || _bkg_item_ptr == nullptr || _cur_pane < 0 || _pic_index_arr[_cur_pane] < 0) {
    return;
  }
  _bkg_item_ptr->set_picture(_gui_ptr->get_pic(_pic_index_arr[_cur_pane]));
  _bkg_item_ptr->invalidate_all();
}

direzi::CtrlGroupSplit& GuiPane::use_win_cgs(int index) { return _gui_ptr->use_gui_layout().use_cgs(index); }

// The connect methods just append to the host, so disconnect_trees() has to run before a switch;
// otherwise the former pane's subtrees would stay in the split. The browser takes the host without
// the parameter-edit strip.
void GuiPane::connect_tree_browser() {
  direzi::CtrlGroupSplit& host = use_win_cgs(CGS_PANE_HOST);
  host.push_back(_layout.use_cgs(PANE_CGS_BROWSER), GuiConstants::CG_H_BROWSER_PANE);
  host.refresh_child_coord();
  host.invalidate_all();
}

void GuiPane::connect_tree_osc() {
  direzi::CtrlGroupSplit& host = use_win_cgs(CGS_PANE_HOST);
  host.push_back(_gui_ptr->use_gui_layout().use_cgs(CGS_PARAM_EDIT), GuiConstants::CG_H_PARAM_EDIT);
  host.push_back(_layout.use_cgs(PANE_CGS_OSC), GuiConstants::CG_H_OSC_PANE);
  // Child coordinates are refreshed once both subtrees are in, and before the redraw is asked for.
  host.refresh_child_coord();
  host.invalidate_all();
}

// Same strip as the oscillator tree, then the effect subtree with its own height.
void GuiPane::connect_tree_effect() {
  direzi::CtrlGroupSplit& host = use_win_cgs(CGS_PANE_HOST);
  host.push_back(_gui_ptr->use_gui_layout().use_cgs(CGS_PARAM_EDIT), GuiConstants::CG_H_PARAM_EDIT);
  host.push_back(_layout.use_cgs(PANE_CGS_EFFECT), GuiConstants::CG_H_EFFECT_PANE);
  host.refresh_child_coord();
  host.invalidate_all();
}

// Empties the host split alone; the subtrees remain with their layouts and can be connected again.
void GuiPane::disconnect_trees() { empty_tree(use_win_cgs(CGS_PANE_HOST)); }

