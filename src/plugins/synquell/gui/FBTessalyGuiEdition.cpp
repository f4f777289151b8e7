// The first edition's part of the window object beside its skin table (FBTessalyGuiSkin.cpp): its
// window of 965 by 565 pixels, band meters on the bands' inputs and outputs, and no section beyond
// those both editions build (its preset buttons belong to the keyboard section).
#include <FBTessalyGui.h>

#include "synquell/FbtSkinPos.h"

const int FBTessalyGui::WINDOW_W = FbtSkinPos::W_TOTAL;
const int FBTessalyGui::WINDOW_H = FbtSkinPos::H_TOTAL;

const bool FBTessalyGui::BAND_INPUT_METERS = true;

int FBTessalyGui::init_edition_sections() { return 0; }

int FBTessalyGui::build_edition_sections() { return 0; }
