#pragma once
// Listener of the Hertz/note switch: switches the frequency unit of the whole window.

#include <GuiPart.h>
#include "direzi/DefaultEventListener.h"

class FreqUnitListener : public direzi::DefaultEventListener, public GuiPart {
public:
  void init(FBTessalyGui& gui) { _gui_ptr = &gui; }
  // The switch shows the DSP's unit: 1 for notes, 0 for Hertz.
  void update_value();
  // Notes from 0.5 (and for a value that is not a number), Hertz below.
  double change_num_val_user(double val, int priority) override;
};
