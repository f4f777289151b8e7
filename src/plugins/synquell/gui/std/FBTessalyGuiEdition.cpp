// The standard edition's part of the window object beside its skin table (FBTessalyGuiSkin.cpp):
// its window of 607 by 631 pixels, band meters on the bands' outputs only, and the preset
// section, which this edition initialises after the parameter-editor section and builds after it.
#include <FBTessalyGui.h>
#include <FBTessalyGuiData.h>

#include "synquell/gui/std/FbtSkinPosStd.h"

const int FBTessalyGui::WINDOW_W = FbtSkinPosStd::W_TOTAL;
const int FBTessalyGui::WINDOW_H = FbtSkinPosStd::H_TOTAL;

const bool FBTessalyGui::BAND_INPUT_METERS = false;

int FBTessalyGui::init_edition_sections() { return _data_ptr->_gui_presets.init(*this); }

int FBTessalyGui::build_edition_sections() { return _data_ptr->_gui_presets.build(); }
