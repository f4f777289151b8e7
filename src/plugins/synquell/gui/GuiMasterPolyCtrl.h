#pragma once
// The first edition's polyphony control: a knob.

#include "direzi/Knob.h"

using GuiMasterPolyCtrl = direzi::Knob;
