// Inside class GuiBand (no include guard), in a public part: the first edition's layout of a
// band pane, its kinds of delay and gain control and the checkers of its sub-type switches.
// Another edition gives its own file of this name (and its build, GuiBandBuild.cpp).
  // The delay time on a knob, the band gain on a fader.
  using DelayCtrl = direzi::Knob;
  using BandGainCtrl = direzi::Fader;

  static const int DELAY_CTRL_X = 90;
  static const int DELAY_CTRL_Y = 24;
  static const int CUTOFF_CTRL_X = 37;
  static const int CUTOFF_CTRL_Y = 136;
  static const int FATNESS_CTRL_X = 38;
  static const int FATNESS_CTRL_Y = 169;
  static const int RES_CTRL_X = 82;
  static const int RES_CTRL_Y = 135;
  static const int TYPE_CTRL_X = 21;
  static const int TYPE_CTRL_Y = 69;
  static const int SUB_TYPE_CTRL_X = 86;
  static const int SUB_TYPE_CTRL_Y = 74;
  static const int SLOPE_CTRL_X = 20;
  static const int SLOPE_CTRL_Y = 95;
  static const int FATNESS_TB_X = 58;
  static const int FATNESS_TB_Y = 163;
  static const int FATNESS_TB_W = 34;
  static const int FATNESS_TB_H = 13;
  static const long FATNESS_COLOR = 5810301;
  static const int DIST_GAIN_CTRL_X = 29;
  static const int DIST_GAIN_CTRL_Y = 227;
  static const int DIST_TYPE_CTRL_X = 29;
  static const int DIST_TYPE_CTRL_Y = 263;
  static const int DIST_DENS_CTRL_X = 29;
  static const int DIST_DENS_CTRL_Y = 300;
  static const int MUTE_CTRL_X = 91;
  static const int MUTE_CTRL_Y = 229;
  static const int BAND_GAIN_CTRL_X = 62;
  static const int BAND_GAIN_CTRL_Y = 251;
  static const int BAND_PAN_CTRL_X = 62;
  static const int BAND_PAN_CTRL_Y = 227;
  static const int INPUT_TB_CTRL_X = 23;
  static const int INPUT_TB_CTRL_Y = 14;
  static const int INPUT_TB_CTRL_W = 50;
  static const int INPUT_TB_CTRL_H = 14;
  // The input label is hand-written, in the panel's label ink, which reads on the teal plate.
  static const int INPUT_TB_FONT = GuiConstants::HAND_FONT;
  static const long INPUT_TB_COLOR = 0x9EB8B2;
  static const int VU_CTRL_X = 84;
  static const int VU_CTRL_Y = 243;
  static const int VU_CTRL_X_OFFSET = 10;

private:
  // The click areas of the two filter sub-type switches' positions.
  direzi::CustomChecker _sub_type_checker_arr[2];

public:
