#pragma once
// The three pane subtrees that the pane manager hangs into the window's pane area: split 6 the
// browser, split 0 the oscillators, split 2 the effect.

#include <GuiPart.h>
#include "direzi/CtrlGroupItem.h"
#include "direzi/CtrlGroupSplit.h"

class GuiPaneLayout : public GuiPart {
public:
  enum CgiType {
    CgiType_OSC_0 = 0,
    CgiType_OSC_1,
    CgiType_OSC_MID,
    CgiType_OSC_VCA,
    CgiType_EFFECT_BAND_0,
    CgiType_EFFECT_BAND_1,
    CgiType_EFFECT_BAND_2,
    CgiType_EFFECT_BAND_3,
    CgiType_EFFECT_OFFSET,
    CgiType_BROWSER,

    CgiType_NBR_ELT
  };
  static constexpr int NBR_CGS = 7;

  int init(FBTessalyGui& gui);
  int build();

  direzi::CtrlGroupSplit& use_cgs(int index) { return _cgs[index]; }
  direzi::CtrlGroupItem& use_cgi(CgiType type) { return _cgi[type]; }

private:
  direzi::CtrlGroupSplit _cgs[NBR_CGS];
  direzi::CtrlGroupItem _cgi[CgiType_NBR_ELT];
};
