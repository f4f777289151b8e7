// The standard edition's skin: pictures in the order of the picture table, then the two fonts.
#include <FBTessalyGui.h>

const rezi::GraphRscMixinPicRef FBTessalyGui::_pic_ref_arr[FBTessalyGui::NBR_PIC] = {
#define ZW_PIC(name, hot_x, hot_y) {name, hot_x, hot_y},
#include "FbtSkinPicsStd.h"
#undef ZW_PIC
};

const char* const FBTessalyGui::_font_ref_arr_0[FBTessalyGui::NBR_FONT] = {"font_04", "font_05"};
