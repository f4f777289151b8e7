/*
 * Nests the leaf groups, which other parts fill through use_cgi, into splits that form three
 * separate trees. Splits 1, 3, 4 and 5 are inner nodes, and each child is added with its size: a
 * width in a horizontal split, a height in a vertical one.
 */
#include <GuiPaneLayout.h>

#include <GuiConstants.h>

int GuiPaneLayout::init(FBTessalyGui& gui) {
  _gui_ptr = &gui;
  return 0;
}

int GuiPaneLayout::build() {
  constexpr auto V = direzi::SPTreeSplit::Type_VERTICAL;
  constexpr auto H = direzi::SPTreeSplit::Type_HORIZONTAL;
  _cgs[6].set_type(H);
  _cgs[6].push_back(_cgi[CgiType_BROWSER], GuiConstants::CG_W_BROWSER_PANE);

  _cgs[1].set_type(V);
  _cgs[1].push_back(_cgi[CgiType_OSC_0], GuiConstants::CG_H_OSC_ITEM);
  _cgs[1].push_back(_cgi[CgiType_OSC_1], GuiConstants::CG_H_OSC_ITEM);
  _cgs[0].set_type(H);
  _cgs[0].push_back(_cgs[1], GuiConstants::CG_W_OSC_ITEM);
  _cgs[0].push_back(_cgi[CgiType_OSC_MID], GuiConstants::CG_W_OSC_MID);
  _cgs[0].push_back(_cgi[CgiType_OSC_VCA], GuiConstants::CG_W_VCA_ITEM);

  _cgs[4].set_type(H);
  // The offset item stands only in the upper row, so bands 0 and 1 start further right than bands
  // 2 and 3 below.
  _cgs[4].push_back(_cgi[CgiType_EFFECT_OFFSET], GuiConstants::CG_W_EFFECT_BAND_OFFSET);
  _cgs[4].push_back(_cgi[CgiType_EFFECT_BAND_0], GuiConstants::CG_W_EFFECT_BAND);
  _cgs[4].push_back(_cgi[CgiType_EFFECT_BAND_1], GuiConstants::CG_W_EFFECT_BAND);
  _cgs[5].set_type(H);
  _cgs[5].push_back(_cgi[CgiType_EFFECT_BAND_2], GuiConstants::CG_W_EFFECT_BAND);
  _cgs[5].push_back(_cgi[CgiType_EFFECT_BAND_3], GuiConstants::CG_W_EFFECT_BAND);
  _cgs[3].set_type(V);
  _cgs[3].push_back(_cgs[4], GuiConstants::CG_H_EFFECT_BAND);
  _cgs[3].push_back(_cgs[5], GuiConstants::CG_H_EFFECT_BAND);
  _cgs[2].set_type(H);
  // The root has a single child, which gives the two stacked rows one common width.
  _cgs[2].push_back(_cgs[3], GuiConstants::CG_W_EFFECT_GLOBAL);
  return 0;
}
