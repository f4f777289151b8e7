// What both editions' pane managers share: init and build of the panes, the switching steps
// around the trees and the notifications passed to the panes. Each edition hangs its own trees
// (GuiPaneTrees.cpp).

#include <GuiConstants.h>
#include <GuiPane.h>

#include "direzi/CtrlGroupSplit.h"

namespace {

int first_error(int ret, int part_ret) { return ret != 0 ? ret : part_ret; }

}  // namespace

int GuiPane::init(FBTessalyGui& gui) {
  _gui_ptr = &gui;
  _layout.init(gui);
  int ret = _pane_effect.init(gui);
  ret = first_error(ret, _pane_osc.init(gui));
  ret = first_error(ret, _pane_browser.init(gui));
  _bkg_item_pic.init(gui);
  return ret;
}

int GuiPane::build() {
  _layout.build();
  int ret = _pane_effect.build(_layout);
  ret = first_error(ret, _pane_osc.build(_layout));
  ret = first_error(ret, _pane_browser.build(_layout));
  _bkg_item_pic.build();
  show_pane(GuiConstants::_first_open_panel);
  return ret;
}

// The background switcher has no picture pair for another pane.
void GuiPane::show_pane(int pane) {
  if (pane < 0 || pane >= Pane_NBR_ELT || pane == _cur_pane) {
    return;
  }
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

void GuiPane::empty_tree(direzi::CtrlGroupSplit& split) {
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
