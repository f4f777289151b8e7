/*
 * Nests the panes' control items into splits with sizes from GuiConstants, filling the inner
 * oscillator split before it goes into the outer one; nothing is cleared first, so build is meant
 * to run once per object.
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
  using C = GuiConstants;

  _cgs[CGS_BROWSER_MAIN].set_type(H);
  _cgs[CGS_BROWSER_MAIN].push_back(_cgi[CgiType_BROWSER_MAIN], C::CG_W_BROWSER_PANE_L);
  _cgs[CGS_BROWSER_SIDE].set_type(H);
  _cgs[CGS_BROWSER_SIDE].push_back(_cgi[CgiType_BROWSER_SIDE], C::CG_W_BROWSER_PANE_R);

  _cgs[CGS_OSC_ITEMS].set_type(V);
  _cgs[CGS_OSC_ITEMS].push_back(_cgi[CgiType_OSC_0], C::CG_H_OSC_ITEM);
  _cgs[CGS_OSC_ITEMS].push_back(_cgi[CgiType_OSC_1], C::CG_H_OSC_ITEM);
  _cgs[CGS_OSC].set_type(H);
  _cgs[CGS_OSC].push_back(_cgs[CGS_OSC_ITEMS], C::CG_W_OSC_ITEM);
  _cgs[CGS_OSC].push_back(_cgi[CgiType_MIX_NOISE], C::CG_W_NOISE_ITEM);
  _cgs[CGS_OSC].push_back(_cgi[CgiType_MIX], C::CG_W_MIX_ITEM);
  _cgs[CGS_OSC].push_back(_cgi[CgiType_OSC_GLOBAL], C::CG_W_VCA_ITEM);

  _cgs[CGS_EFFECT].set_type(H);
  _cgs[CGS_EFFECT].push_back(_cgi[CgiType_EFFECT_MARGIN], C::CG_W_EFFECT_BAND_OFFSET);
  for (int b = 0; b < 4; ++b) {
    // Adding b works only while the four band items stay consecutive in the enum. The columns add
    // up to the pane's width: 15 + 4 * 120 + 112 = 607.
    _cgs[CGS_EFFECT].push_back(_cgi[CgiType_EFFECT_BAND_0 + b], C::CG_W_EFFECT_BAND);
  }
  _cgs[CGS_EFFECT].push_back(_cgi[CgiType_EFFECT_GLOBAL], C::CG_W_EFFECT_GLOBAL);
  return 0;
}
