#pragma once
// The size of this edition's skin table (FBTessalyGui::_pic_ref_arr and _font_ref_arr_0, defined
// in FBTessalyGuiSkin.cpp).

struct FbtGuiSkin {
  static constexpr int NBR_PIC = 525;
  static constexpr int NBR_FONT = 2;
};
