#pragma once
// What the mix parts of the oscillator pane share in both editions: their controls kept with
// their editors, the parameters of the bus-to-band matrix, and the pane interface, whose showing
// and hiding leave the controls where they are.

#include <FbtMainParamMgr.h>
#include <GuiPart.h>
#include <PaneInterface.h>

#include "direzi/Fader.h"
#include "direzi/FlipFlop.h"
#include "direzi/Knob.h"
#include "direzi/Switch.h"
#include "rezi/MainParamMgrBase.h"
#include "rezi/MetaControl.h"

using PaneFaderBundle = rezi::CtrlBundle<direzi::Fader, FbtMainParamMgr, rezi::MainParamCtrlListener>;
using PaneKnobBundle = rezi::CtrlBundle<direzi::Knob, FbtMainParamMgr, rezi::MainParamCtrlListener>;
using PaneSwitchBundle = rezi::CtrlBundle<direzi::Switch, FbtMainParamMgr, rezi::MainParamCtrlListener>;
using PaneFlipFlopBundle = rezi::CtrlBundle<direzi::FlipFlop, FbtMainParamMgr, rezi::MainParamCtrlListener>;

// The matrix parameter of synth bus u (0 bus 1, 1 bus 2, 2 sub, 3 ring modulation) to band d.
struct GuiPaneMixParams {
  static constexpr int PARAM_MATRIX = 406;
  static constexpr int PARAM_MATRIX_STEP = 14;
  static constexpr int BUS_SUB = 2;
  static constexpr int BUS_RM = 3;

  static constexpr int cell_param(int bus, int band) { return PARAM_MATRIX + PARAM_MATRIX_STEP * (4 * bus + band); }
};

class GuiPaneMixPart : public GuiPart, public PaneInterface {
public:
  void restore() {}
  void show() override {}
  void hide() override {}
};
