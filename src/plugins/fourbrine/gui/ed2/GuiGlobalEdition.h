// Inside class GuiGlobal (no include guard), in a public part: the second edition's layout of
// the global pane, with its two link indicators (GuiGlobalBuild.cpp of this folder builds it).
  static const int MASTER_VOL_CTRL_X = 26;
  static const int MASTER_VOL_CTRL_Y = 146;
  static const int STEREO_MODE_CTRL_X = 50;
  static const int STEREO_MODE_CTRL_Y = 125;
  static const int DELAY_LNK_CTRL_X = 41;
  static const int DELAY_LNK_CTRL_Y = 27;
  static const int DELAY_LNK_LED_X = 18;
  static const int DELAY_LNK_LED_Y = 27;
  static const int CUTOFF_LNK_CTRL_X = 18;
  static const int CUTOFF_LNK_CTRL_Y = 67;
  static const int CUTOFF_LNK_LED_X = 18;
  static const int CUTOFF_LNK_LED_Y = 47;
  static const int CUTOFF_LNK_MODE_CTRL_X = 18;
  static const int CUTOFF_LNK_MODE_CTRL_Y = 86;
  static const int CUTOFF_LNK_VAL_CTRL_X = 78;
  static const int CUTOFF_LNK_VAL_CTRL_Y = 83;
  static const int CLIP_LED_CTRL_X = 90;
  static const int CLIP_LED_CTRL_Y = 173;
  static const int VU_METER_L_CTRL_X = 58;
  static const int VU_METER_L_CTRL_Y = 265;
  static const int VU_METER_R_CTRL_X = 71;
  static const int VU_METER_R_CTRL_Y = 265;
