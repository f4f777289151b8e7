// The standard edition's part of the window object: its skin table of 412 pictures and fonts
// "font_04" and "font_05", its window of 607 by 631 pixels, band meters on the bands' outputs
// only, and the preset section, which this edition initialises after the parameter-editor
// section and builds after it.
#include <FBTessalyGui.h>
#include <FBTessalyGuiData.h>

#include <iterator>

#include "synquell/gui/std/FbtSkinPosStd.h"

const rezi::GraphRscMixinPicRef FBTessalyGui::_pic_ref_arr[] = {
#define ZW_PIC(name, hot_x, hot_y) {name, hot_x, hot_y},
#include "synquell/gui/std/FbtSkinPicsStd.h"
#undef ZW_PIC
};

const int FBTessalyGui::NBR_PIC = int(std::size(_pic_ref_arr));

const char* const FBTessalyGui::_font_ref_arr_0[FBTessalyGui::NBR_FONT] = {"font_04", "font_05"};

const int FBTessalyGui::WINDOW_W = FbtSkinPosStd::W_TOTAL;
const int FBTessalyGui::WINDOW_H = FbtSkinPosStd::H_TOTAL;

const bool FBTessalyGui::BAND_INPUT_METERS = false;

int FBTessalyGui::init_edition_sections() { return _data_ptr->_gui_presets.init(*this); }

int FBTessalyGui::build_edition_sections() { return _data_ptr->_gui_presets.build(); }
