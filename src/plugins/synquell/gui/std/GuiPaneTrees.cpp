// The standard edition's pane switching: the browser takes the place of the pane band and of the
// modulation editors, while the keyboard strip and the right column keep theirs in every state.

#include <FBTessalyGui.h>
#include <FbtGuiLayout.h>
#include <GuiConstants.h>
#include <GuiPane.h>
#include <GuiPaneLayout.h>

#include "direzi/CtrlGroupSplit.h"
#include "direzi/Rect.h"

namespace {

using L = FbtGuiLayout;

// Hangs a body into the window's body split, lays it out and repaints it. The split stacks its
// children from left to right, so its own area ends 522 pixels from the left, while the body's
// right column reaches the window's edge: the repaint covers the whole body, or a control that
// straddles that line would keep its old pixels right of it.
void hang_body(FbtGuiLayout& win, int body_index) {
  direzi::CtrlGroupSplit& body = win.use_cgs(L::CGS_BODY);
  body.push_back(win.use_cgs(body_index), GuiConstants::CG_H_ROOT_BTM);
  body.refresh_child_coord();
  const direzi::Coord2D at = body.get_coord();
  body.set_area(direzi::Rect(at._x, at._y, at._x + GuiConstants::W_TOTAL, at._y + GuiConstants::CG_H_ROOT_BTM));
  body.invalidate_all();
}

// The band below the oscillator and effect panes: the right column beside them, the editors and
// the keyboard strip under them.
void connect_osc_effect_base(FbtGuiLayout& win) {
  win.use_cgs(L::CGS_LOWER_RIGHT).push_back(win.use_cgs(L::CGS_RIGHT_COLUMN), GuiConstants::CG_H_TESSALY);
  direzi::CtrlGroupSplit& lower_left = win.use_cgs(L::CGS_LOWER_LEFT);
  lower_left.push_back(win.use_cgs(L::CGS_EDITORS), GuiConstants::CG_H_PARAM_EDIT + GuiConstants::CG_H_PARAM_MIDI);
  lower_left.push_back(win.use_cgs(L::CGS_KBD), GuiConstants::BS_H_KBD);
  hang_body(win, L::CGS_BODY_OSC_EFFECT);
}

}  // namespace

direzi::CtrlGroupSplit& GuiPane::use_win_cgs(int index) { return _gui_ptr->use_gui_layout().use_cgs(index); }

void GuiPane::disconnect_trees() {
  for (int index :
       {L::CGS_BODY, L::CGS_BROWSER_LEFT, L::CGS_BROWSER_RIGHT, L::CGS_PANE, L::CGS_LOWER_RIGHT, L::CGS_LOWER_LEFT}) {
    empty_tree(use_win_cgs(index));
  }
}

void GuiPane::connect_tree_browser() {
  direzi::CtrlGroupSplit& left = use_win_cgs(L::CGS_BROWSER_LEFT);
  direzi::CtrlGroupSplit& right = use_win_cgs(L::CGS_BROWSER_RIGHT);
  left.push_back(_layout.use_cgs(GuiPaneLayout::CGS_BROWSER_MAIN), GuiConstants::CG_H_BROWSER_PANE_L);
  left.push_back(use_win_cgs(L::CGS_KBD), GuiConstants::CG_H_KBD);
  right.push_back(_layout.use_cgs(GuiPaneLayout::CGS_BROWSER_SIDE), GuiConstants::CG_H_BROWSER_PANE_R);
  right.push_back(use_win_cgs(L::CGS_RIGHT_COLUMN), GuiConstants::CG_H_TESSALY);
  hang_body(_gui_ptr->use_gui_layout(), L::CGS_BODY_BROWSER);
}

void GuiPane::connect_tree_osc() {
  use_win_cgs(L::CGS_PANE).push_back(_layout.use_cgs(GuiPaneLayout::CGS_OSC), GuiConstants::CG_W_OSC_PANE);
  connect_osc_effect_base(_gui_ptr->use_gui_layout());
}

void GuiPane::connect_tree_effect() {
  use_win_cgs(L::CGS_PANE).push_back(_layout.use_cgs(GuiPaneLayout::CGS_EFFECT), GuiConstants::CG_W_EFFECT_PANE);
  connect_osc_effect_base(_gui_ptr->use_gui_layout());
}
