#pragma once
// Tempo section: tempo spin and text box, time-unit and frequency-unit switches.

#include "GuiPart.h"

class GuiTempo : public GuiPart {
public:
  int init(FBTessalyGui& gui);
  int build();
  // Asks the host whether it supplies the tempo and locks or frees the tempo controls.
  void check_tempo_ctrl();
};
