#pragma once
// The tempo page's two listeners, on the framework's: the spin's listener prints every new tempo
// into the tempo box and lets the editor's time displays follow; the box's listener turns a
// validated edit into a user change of the spin (priority 200). A text that reads no finite
// number ("abc", "nan", "inf") puts the current tempo back; numbers are limited to 60..240.

#include "GuiPart.h"
#include "rezi/TempoListeners.h"
#include "rezi/TempoTextBoxListener.h"

class GrindaceGui;

// A section part that the framework's listeners bind to the editor themselves.
class TempoGuiPart : public GuiPart {
public:
  void set_gui(GrindaceGui& gui) { _gui = &gui; }
};

using TempoCtrlListener = rezi::TempoCtrlListener<GrindaceGui, TempoGuiPart>;
using TempoTextBoxListener = rezi::TempoTextBoxListener<GrindaceGui, TempoGuiPart>;
