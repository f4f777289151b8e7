#pragma once
// The standard edition's exchangeable panes as control-group subtrees, which the pane manager
// hangs into the window layout: split 0 the oscillators (607 x 249), split 2 the effect, splits
// 3 and 4 the browser's main part (466 wide) and side part (141 wide).

#include <GuiPart.h>

#include "direzi/CtrlGroupItem.h"
#include "direzi/CtrlGroupSplit.h"

class GuiPaneLayout : public GuiPart {
public:
  enum CgiType {
    CgiType_OSC_0 = 0,     // oscillator 1 (oscillator n at CgiType_OSC_0 + n)
    CgiType_OSC_1,         // oscillator 2
    CgiType_MIX_NOISE,     // noise mix and sub mix, 81 wide
    CgiType_MIX,           // oscillator picture, bus meters, mix faders, 188 wide
    CgiType_OSC_GLOBAL,    // VCA gain and filter, 37 wide
    CgiType_EFFECT_MARGIN, // 15 wide, holds nothing
    CgiType_EFFECT_BAND_0, // band b at CgiType_EFFECT_BAND_0 + b
    CgiType_EFFECT_BAND_1,
    CgiType_EFFECT_BAND_2,
    CgiType_EFFECT_BAND_3,
    CgiType_EFFECT_GLOBAL, // effect global and band path, 112 wide
    CgiType_BROWSER_MAIN,  // tree view, filters, buttons
    CgiType_BROWSER_SIDE,  // name, author, notes

    CgiType_NBR_ELT
  };
  static constexpr int NBR_CGS = 5;
  static constexpr int CGS_OSC = 0;
  static constexpr int CGS_OSC_ITEMS = 1;
  static constexpr int CGS_EFFECT = 2;
  static constexpr int CGS_BROWSER_MAIN = 3;
  static constexpr int CGS_BROWSER_SIDE = 4;

  int init(FBTessalyGui& gui);
  // Builds the four pane subtrees; returns 0.
  int build();

  // No range check: callers pass indices below NBR_CGS.
  direzi::CtrlGroupSplit& use_cgs(int index) { return _cgs[index]; }
  direzi::CtrlGroupItem& use_cgi(CgiType type) { return _cgi[type]; }

private:
  direzi::CtrlGroupSplit _cgs[NBR_CGS];
  direzi::CtrlGroupItem _cgi[CgiType_NBR_ELT];
};
