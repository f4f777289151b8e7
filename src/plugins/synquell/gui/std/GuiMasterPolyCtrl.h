#pragma once
// The standard edition's polyphony control: a spin.

#include "direzi/Spin.h"

using GuiMasterPolyCtrl = direzi::Spin;
