#pragma once
// Master section: polyphony, MIDI channel, panic, master knobs and meters, clip LED.

#include "GuiPart.h"

class GuiMaster : public GuiPart {
public:
  static constexpr int POLYPHONY_CTRL_X = 39;
  static constexpr int POLYPHONY_CTRL_Y = 86;

  int init(FBTessalyGui& gui);
  int build();
};
