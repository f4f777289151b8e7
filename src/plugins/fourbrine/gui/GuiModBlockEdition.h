// Inside class GuiModBlock (no include guard), in a public part: the first edition's layout of
// the modulation-block pane and its boxes. Another edition gives its own file of this name (and
// its build, GuiModBlockBuild.cpp).
  static const int SRC_CTRL_X = 82;
  static const int SRC_CTRL_Y = 26;
  static const int EF_ATK_CTRL_X = 82;
  static const int EF_ATK_CTRL_Y = 65;
  static const int EF_SUS_CTRL_X = 106;
  static const int EF_SUS_CTRL_Y = 65;
  static const int EF_RLS_CTRL_X = 130;
  static const int EF_RLS_CTRL_Y = 65;
  static const int EG_SENS_CTRL_X = 171;
  static const int EG_SENS_CTRL_Y = 65;
  static const int EG_DENS_CTRL_X = 195;
  static const int EG_DENS_CTRL_Y = 65;
  static const int EG_LED_CTRL_X = 210;
  static const int EG_LED_CTRL_Y = 73;
  static const int SEL_CTRL_X_COL_1 = 17;
  static const int SEL_CTRL_Y_COL_1 = 11;
  static const int SEL_CTRL_X_COL_2 = 33;
  static const int SEL_CTRL_Y_COL_2 = 19;
  static const int EG_SEL_DIST_Y = 19;
  // The LED-button pictures of block 0's selector, the others' following.
  static const int SEL_LB_FIRST = 12;
  static const int NAME_TB_X = 96;
  static const int NAME_TB_Y = 21;
  static const int NAME_TB_W = 49;
  static const int NAME_TB_H = 12;
  static const int VAL_TB_X = 141;
  static const int VAL_TB_Y = 21;
  static const int VAL_TB_W = 44;
  static const int VAL_TB_H = 12;
  static const int UNIT_TB_X = 184;
  static const int UNIT_TB_Y = 21;
  static const int UNIT_TB_W = 27;
  static const int UNIT_TB_H = 12;
  // The panel's label ink, which reads on the teal plates.
  static const long FONT_COLOR = 0x9EB8B2;
