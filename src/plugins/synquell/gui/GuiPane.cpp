/*
 * Shows one pane at a time by rehanging control-group subtrees under a single host split of the
 * window layout. A switch empties the host, hides the old pane, records the new number, then
 * changes the background picture and pushes the new pane's subtrees. init stores the window
 * pointer that build and the tree switching rely on, so it comes first; build then looks up the
 * background pictures before it shows the first pane.
 */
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
constexpr int CGS_PARAM_EDIT = 4;
constexpr int BKI_PANE = 2;

// The pane layout's subtrees.
constexpr int PANE_CGS_OSC = 0;
constexpr int PANE_CGS_EFFECT = 2;
constexpr int PANE_CGS_BROWSER = 6;

// Keeps the earliest failure: results 0, -1, 0 give -1. The part's call is an argument here, so it
// runs even when ret already holds an error.
int first_error(int ret, int part_ret) { return ret != 0 ? ret : part_ret; }

}  // namespace

void PaneMgrBkgItemPic::init(FBTessalyGui& gui) {
  _gui_ptr = &gui;
  _bkg_item_ptr = &gui.use_gui_layout().use_bki(BKI_PANE);
}

// The array is indexed by pane number, so the names must stay in the order of GuiPane's Pane enum.
void PaneMgrBkgItemPic::build() {
  static const char* const name_arr[NBR_PANE] = {"bkg_55_0", "bkg_55_1", "bkg_55_2"};
  for (int i = 0; i < NBR_PANE; ++i) {
    _pic_index_arr[i] = _gui_ptr->get_pic_index(name_arr[i]);
  }
}

void PaneMgrBkgItemPic::show_pane(int pane) {
  if (pane < 0 || pane >= NBR_PANE || pane == _cur_pane) {
    return;
  }
  _cur_pane = pane;
  update();
}

void PaneMgrBkgItemPic::update() {
  // The test for a negative pane must stay before the array access it protects. A negative picture
  // index leaves the previous background in place.
  if (_gui_ptr == nullptr || _bkg_item_ptr == nullptr || _cur_pane < 0 || _pic_index_arr[_cur_pane] < 0) {
    return;
  }
  _bkg_item_ptr->set_picture(_gui_ptr->get_pic(_pic_index_arr[_cur_pane]));
  _bkg_item_ptr->invalidate_all();
}

int GuiPane::init(FBTessalyGui& gui) {
  _gui_ptr = &gui;
  int ret = _layout.init(gui);
  ret = first_error(ret, _pane_effect.init(gui));
  ret = first_error(ret, _pane_osc.init(gui));
  ret = first_error(ret, _pane_browser.init(gui));
  _bkg_item_pic.init(gui);
  return ret;
}

int GuiPane::build() {
  int ret = _layout.build();
  ret = first_error(ret, _pane_effect.build(_layout));
  ret = first_error(ret, _pane_osc.build(_layout));
  ret = first_error(ret, _pane_browser.build(_layout));
  _bkg_item_pic.build();
  show_pane(GuiConstants::_first_open_panel);
  return ret;
}

void GuiPane::show_pane(int pane) {
  if (pane < 0 || pane >= Pane_NBR_ELT || pane == _cur_pane) {
    return;
  }
  // Emptied first, or the new subtrees would be added after the old ones. The old pane is hidden
  // while _cur_pane still names it; on the first call that is -1, which matches no pane in
  // do_hide_pane.
  disconnect_trees();
  do_hide_pane(_cur_pane);
  _cur_pane = pane;
  do_show_pane(pane);
}

void GuiPane::do_show_pane(int pane) {
  _bkg_item_pic.show_pane(pane);
  switch (pane) {
    case Pane_BROWSER:
      connect_tree_browser();
      break;
    case Pane_OSC:
      connect_tree_osc();
      _pane_osc.show();
      break;
    case Pane_EFFECT:
      connect_tree_effect();
      _pane_effect.show();
      break;
    default:
      break;
  }
}

void GuiPane::do_hide_pane(int pane) {
  if (pane == Pane_OSC) {
    _pane_osc.hide();
  } else if (pane == Pane_EFFECT) {
    _pane_effect.hide();
  }
}

direzi::CtrlGroupSplit& GuiPane::use_pane_host() { return _gui_ptr->use_gui_layout().use_cgs(CGS_PANE_HOST); }

void GuiPane::connect_tree_browser() {
  direzi::CtrlGroupSplit& host = use_pane_host();
  host.push_back(_layout.use_cgs(PANE_CGS_BROWSER), GuiConstants::CG_H_BROWSER_PANE);
  host.refresh_child_coord();
  host.invalidate_all();
}

// The parameter-edit strip belongs to the window layout and is shared with the effect pane, so it
// can be hung here once disconnect_trees has released it. Coordinates are refreshed after both
// pushes, when the stack is complete.
void GuiPane::connect_tree_osc() {
  direzi::CtrlGroupSplit& host = use_pane_host();
  host.push_back(_gui_ptr->use_gui_layout().use_cgs(CGS_PARAM_EDIT), GuiConstants::CG_H_PARAM_EDIT);
  host.push_back(_layout.use_cgs(PANE_CGS_OSC), GuiConstants::CG_H_OSC_PANE);
  host.refresh_child_coord();
  host.invalidate_all();
}

void GuiPane::connect_tree_effect() {
  direzi::CtrlGroupSplit& host = use_pane_host();
  host.push_back(_gui_ptr->use_gui_layout().use_cgs(CGS_PARAM_EDIT), GuiConstants::CG_H_PARAM_EDIT);
  host.push_back(_layout.use_cgs(PANE_CGS_EFFECT), GuiConstants::CG_H_EFFECT_PANE);
  host.refresh_child_coord();
  host.invalidate_all();
}

void GuiPane::disconnect_trees() { empty_tree(use_pane_host()); }

void GuiPane::empty_tree(direzi::CtrlGroupSplit& split) {
  // The count is read again after each erase, so index 0 is valid on every pass.
  while (split.get_nbr_subdivs() > 0) {
    split.erase(0);
  }
}

void GuiPane::change_time_unit(const rezi::TimeUnit& unit) {
  _pane_effect.change_time_unit(unit);
  _pane_osc.change_time_unit(unit);
}

void GuiPane::change_freq_unit(const rezi::FreqUnit& unit) {
  _pane_effect.change_freq_unit(unit);
  _pane_osc.change_freq_unit(unit);
}

void GuiPane::notify_delay_link(bool flag) { _pane_effect.notify_delay_link(flag); }

void GuiPane::notify_freq_link(bool flag) { _pane_effect.notify_freq_link(flag); }

void GuiPane::notify_band_path_changed() { _pane_effect.notify_band_path_changed(); }

void GuiPane::set_ui_level_expert(bool flag) {
  _pane_osc.set_ui_level_expert(flag);
  _pane_browser.set_ui_level_expert(flag);
}
