#include <GuiEffect.h>

#include <FBTessalyGui.h>
#include "rezi/MidiReceiverInterface.h"
#include "synquell/FBTessalyDsp.h"

int GuiEffect::init(FBTessalyGui& gui) {
  set_gui(gui);
  _gui_pane.init(gui);
  // The on-screen keyboard plays the DSP's own MIDI input (std::bad_cast for another DSP).
  FBTessalyDsp& dsp = gui.use_dsp();
  _gui_keyboard.init(gui, static_cast<rezi::MidiReceiverInterface&>(dsp));
  return 0;
}

int GuiEffect::build() {
  _gui_pane.build();
  _gui_keyboard.build();
  return 0;
}

void GuiEffect::restore() {
  _gui_pane.restore();
  _gui_keyboard.restore();
}
