#pragma once
// The scope control of the oscilloscope section: traces composited with alpha into 24-bit
// pictures, so that the window's background shows wherever no trace was drawn.

#include "direzi/AlphaPicData24.h"
#include "direzi/OscilloRenderer.h"
#include "fb_lib/OscilloCtrl.h"

using GuiOscilloScope = fb_lib::OscilloCtrl<direzi::AlphaPicData24, direzi::PixBlenderAlpha>;
