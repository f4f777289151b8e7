// The first edition's part of the window object: its skin table of 505 pictures and fonts
// "font_05" and "font_08", its window of 965 by 565 pixels, band meters on the bands' inputs and
// outputs, and no section beyond those both editions build (its preset buttons belong to the
// keyboard section).
#include <FBTessalyGui.h>

#include <iterator>

#include "synquell/FbtSkinPos.h"

const rezi::GraphRscMixinPicRef FBTessalyGui::_pic_ref_arr[] = {
#define ZW_PIC(name, hot_x, hot_y) {name, hot_x, hot_y},
#include "synquell/FbtSkinPics.h"
#undef ZW_PIC
};

const int FBTessalyGui::NBR_PIC = int(std::size(_pic_ref_arr));

const char* const FBTessalyGui::_font_ref_arr_0[FBTessalyGui::NBR_FONT] = {"font_05", "font_08"};

const int FBTessalyGui::WINDOW_W = FbtSkinPos::W_TOTAL;
const int FBTessalyGui::WINDOW_H = FbtSkinPos::H_TOTAL;

const bool FBTessalyGui::BAND_INPUT_METERS = true;

int FBTessalyGui::init_edition_sections() { return 0; }

int FBTessalyGui::build_edition_sections() { return 0; }
