#pragma once
// The modulation editor parts: LFO and ADSR.

#include "GuiLfo.h"
#include "GuiModAdsr.h"

class GuiMod {
public:
  GuiLfo& use_lfo() { return _gui_lfo; }
  GuiModAdsr& use_adsr() { return _gui_adsr; }

private:
  GuiLfo _gui_lfo;
  GuiModAdsr _gui_adsr;
};
