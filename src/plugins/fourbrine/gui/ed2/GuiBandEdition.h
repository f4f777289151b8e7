// Inside class GuiBand (no include guard), in a public part: the second edition's layout of a
// band pane and its kinds of delay and gain control (GuiBandBuild.cpp of this folder builds it).
  // The delay time on a horizontal fader, the band gain on a knob.
  using DelayCtrl = direzi::Fader;
  using BandGainCtrl = direzi::Knob;

  static const int DELAY_CTRL_X = 52;
  static const int DELAY_CTRL_Y = 27;
  static const int DELAY_LNK_X = 134;
  static const int DELAY_LNK_Y = 28;
  static const int CUTOFF_CTRL_X = 29;
  static const int CUTOFF_CTRL_Y = 118;
  static const int CUTOFF_LNK_X = 20;
  static const int CUTOFF_LNK_Y = 91;
  static const int FATNESS_CTRL_X = 121;
  static const int FATNESS_CTRL_Y = 118;
  static const int RES_CTRL_X = 75;
  static const int RES_CTRL_Y = 118;
  static const int TYPE_CTRL_X = 12;
  static const int TYPE_CTRL_Y = 49;
  static const int SUB_TYPE_CTRL_X = 9;
  static const int SUB_TYPE_CTRL_Y = 69;
  static const int SLOPE_CTRL_X = 79;
  static const int SLOPE_CTRL_Y = 69;
  static const int FATNESS_TB_X = 98;
  static const int FATNESS_TB_Y = 86;
  static const int FATNESS_TB_W = 43;
  static const int FATNESS_TB_H = 11;
  static const long FATNESS_COLOR = 0x191610;
  static const int DIST_GAIN_CTRL_X = 29;
  static const int DIST_GAIN_CTRL_Y = 182;
  static const int DIST_TYPE_CTRL_X = 75;
  static const int DIST_TYPE_CTRL_Y = 182;
  static const int DIST_DENS_CTRL_X = 121;
  static const int DIST_DENS_CTRL_Y = 182;
  static const int MUTE_CTRL_X = 127;
  static const int MUTE_CTRL_Y = 234;
  static const int BAND_GAIN_CTRL_X = 75;
  static const int BAND_GAIN_CTRL_Y = 247;
  static const int BAND_PAN_CTRL_X = 29;
  static const int BAND_PAN_CTRL_Y = 247;
  static const int INPUT_TB_CTRL_X = 66;
  static const int INPUT_TB_CTRL_Y = 6;
  static const int INPUT_TB_CTRL_W = 73;
  static const int INPUT_TB_CTRL_H = 11;
  // The input label in the default font and the panel's dark ink.
  static const int INPUT_TB_FONT = GuiConstants::DEFAULT_FONT;
  static const long INPUT_TB_COLOR = 0x191610;
  static const int VU_CTRL_X = 101;
  static const int VU_CTRL_Y = 266;
  static const int VU_CTRL_X_OFFSET = 5;
