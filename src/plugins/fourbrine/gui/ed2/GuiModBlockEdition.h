// Inside class GuiModBlock (no include guard), in a public part: the second edition's layout of
// the modulation-block pane and its boxes (GuiModBlockBuild.cpp of this folder builds it). The
// block parameter's name box has no size: this edition shows the value and unit only.
  static const int SRC_CTRL_X = 62;
  static const int SRC_CTRL_Y = 49;
  static const int EF_ATK_CTRL_X = 105;
  static const int EF_ATK_CTRL_Y = 56;
  static const int EF_SUS_CTRL_X = 138;
  static const int EF_SUS_CTRL_Y = 56;
  static const int EF_RLS_CTRL_X = 171;
  static const int EF_RLS_CTRL_Y = 56;
  static const int EG_SENS_CTRL_X = 212;
  static const int EG_SENS_CTRL_Y = 56;
  static const int EG_DENS_CTRL_X = 248;
  static const int EG_DENS_CTRL_Y = 56;
  static const int EG_LED_CTRL_X = 230;
  static const int EG_LED_CTRL_Y = 73;
  static const int SEL_CTRL_X_COL_1 = 7;
  static const int SEL_CTRL_Y_COL_1 = 18;
  static const int SEL_CTRL_X_COL_2 = 23;
  static const int SEL_CTRL_Y_COL_2 = 25;
  static const int EG_SEL_DIST_Y = 16;
  // The LED-button pictures of block 0's selector, the others' following.
  static const int SEL_LB_FIRST = 0;
  static const int NAME_TB_X = 0;
  static const int NAME_TB_Y = 0;
  static const int NAME_TB_W = 0;
  static const int NAME_TB_H = 0;
  static const int VAL_TB_X = 262;
  static const int VAL_TB_Y = 58;
  static const int VAL_TB_W = 53;
  static const int VAL_TB_H = 10;
  static const int UNIT_TB_X = 304;
  static const int UNIT_TB_Y = 58;
  static const int UNIT_TB_W = 32;
  static const int UNIT_TB_H = 10;
  static const long FONT_COLOR = 0x191610;
