// Inside class GuiGlobal (no include guard), in a public part: the first edition's layout of
// the global pane. Another edition gives its own file of this name (and its build,
// GuiGlobalBuild.cpp).
  static const int MASTER_VOL_CTRL_X = GuiConstants::CG_W_GLOBAL_OFFSET + 28;
  static const int MASTER_VOL_CTRL_Y = 193;
  static const int STEREO_MODE_CTRL_X = 0;
  static const int STEREO_MODE_CTRL_Y = 59;
  static const int DELAY_LNK_CTRL_X = GuiConstants::CG_W_GLOBAL_OFFSET + 11;
  static const int DELAY_LNK_CTRL_Y = 22;
  static const int CUTOFF_LNK_CTRL_X = GuiConstants::CG_W_GLOBAL_OFFSET + 11;
  static const int CUTOFF_LNK_CTRL_Y = 105;
  static const int CUTOFF_LNK_MODE_CTRL_X = GuiConstants::CG_W_GLOBAL_OFFSET + 11;
  static const int CUTOFF_LNK_MODE_CTRL_Y = 138;
  static const int CUTOFF_LNK_VAL_CTRL_X = GuiConstants::CG_W_GLOBAL_OFFSET + 12;
  static const int CUTOFF_LNK_VAL_CTRL_Y = 169;
  static const int CLIP_LED_CTRL_X = GuiConstants::CG_W_GLOBAL_OFFSET + 55;
  static const int CLIP_LED_CTRL_Y = 190;
  static const int VU_METER_L_CTRL_X = GuiConstants::CG_W_GLOBAL_OFFSET + 45;
  static const int VU_METER_L_CTRL_Y = 196;
  static const int VU_METER_R_CTRL_X = GuiConstants::CG_W_GLOBAL_OFFSET + 56;
  static const int VU_METER_R_CTRL_Y = 196;
