#pragma once
// The scope control of the oscilloscope section: opaque 24-bit pictures, traces blended into the
// filling colour, so that the whole scope area shows the display and never what lies below it.

#include "direzi/OscilloRenderer.h"
#include "direzi/PicData24.h"
#include "fb_lib/OscilloCtrl.h"

using GuiOscilloScope = fb_lib::OscilloCtrl<direzi::PicData24, direzi::PixBlenderOpaque>;
