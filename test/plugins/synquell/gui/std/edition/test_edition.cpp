#include <utility>

#include <gtest/gtest.h>

#include "rezi/TimeUnit.h"
#include "synquell/ParamTempo.h"
#include <FBTessalyGui.h>
#include <FbtEdition.h>

// The standard edition shows the tempo with three decimals, still in seven characters (its product
// descriptor makes the DSP object with this form).
TEST(StdEdition, TempoTextHasThreeDecimals) {
  rezi::TimeUnit tu;
  ParamTempo p{FBT_TEMPO_TEXT_FORM};
  p.init(120, 0, tu);
  char txt[32];
  for (auto [bpm, text] : {std::pair{120.0, "120.000"}, {240.0, "240.000"}, {60.0, "60.000"}}) {
    p.print_val(txt, sizeof txt, bpm);
    EXPECT_STREQ(txt, text);
  }
}

// The window object loads the standard edition's skin table: 412 pictures and two fonts.
TEST(StdEdition, SkinTableIsTheStandardEditions) {
  ASSERT_EQ(FBTessalyGui::NBR_PIC, 412);
  EXPECT_STREQ(FBTessalyGui::_pic_ref_arr[0]._name_0, "fc_01_0");
  EXPECT_STREQ(FBTessalyGui::_pic_ref_arr[395]._name_0, "bkg_41");
  EXPECT_STREQ(FBTessalyGui::_pic_ref_arr[411]._name_0, "vn_08_p");
  EXPECT_EQ(FBTessalyGui::_pic_ref_arr[406]._hot_x, -25);
  EXPECT_STREQ(FBTessalyGui::_font_ref_arr_0[0], "font_04");
  EXPECT_STREQ(FBTessalyGui::_font_ref_arr_0[1], "font_05");
}
