/*
 * Assembles two split trees from fixed sizes. The background puts one picture above a row of two;
 * the control tree has a root with a left and a right column, each split vertically. init must
 * come before build, which fetches pictures through the window.
 */
#include <FbtGuiLayout.h>

#include <FBTessalyGui.h>
#include <GuiConstants.h>

int FbtGuiLayout::init(FBTessalyGui& gui) {
  _gui_ptr = &gui;
  return 0;
}

int FbtGuiLayout::build() {
  // Without init, nothing is built and the caller gets -1.
  if (_gui_ptr == nullptr) return -1;
  _bki[0].set_picture(_gui_ptr->get_pic("bkg_53"));
  _bki[1].set_picture(_gui_ptr->get_pic("bkg_54"));
  _bki[2].set_picture(_gui_ptr->get_pic("bkg_55_0"));

  _bks[1].set_type(direzi::SPTreeSplit::Type_HORIZONTAL);
  _bks[1].push_back(_bki[1], GuiConstants::BS_W_BTM_LEFT);
  _bks[1].push_back(_bki[2], GuiConstants::BS_W_BTM_RIGHT);
  _bks[0].set_type(direzi::SPTreeSplit::Type_VERTICAL);
  _bks[0].push_back(_bki[0], GuiConstants::BS_H_TOP);
  _bks[0].push_back(_bks[1], GuiConstants::BS_H_BTM);

  _cgs[1].set_type(direzi::SPTreeSplit::Type_VERTICAL);
  _cgs[1].push_back(_cgi[0], GuiConstants::CG_H_KBD_LEFT);
  _cgs[1].push_back(_cgi[1], GuiConstants::CG_H_GLOBAL);
  // Gets a direction but no children here, though it already takes its place in the right column.
  _cgs[3].set_type(direzi::SPTreeSplit::Type_VERTICAL);
  _cgs[2].set_type(direzi::SPTreeSplit::Type_VERTICAL);
  _cgs[2].push_back(_cgi[2], GuiConstants::CG_H_KBD_RIGHT);
  _cgs[2].push_back(_cgs[3], GuiConstants::CG_H_PANEL);
  // Filled here but not put into a parent by this method.
  _cgs[4].set_type(direzi::SPTreeSplit::Type_HORIZONTAL);
  _cgs[4].push_back(_cgi[3], GuiConstants::CG_W_PARAM_EDIT);
  _cgs[4].push_back(_cgi[4], GuiConstants::CG_W_PARAM_MIDI);
  _cgs[0].set_type(direzi::SPTreeSplit::Type_HORIZONTAL);
  _cgs[0].push_back(_cgs[1], GuiConstants::CG_W_ROOT_LEFT);
  _cgs[0].push_back(_cgs[2], GuiConstants::CG_W_ROOT_RIGHT);
  return 0;
}
