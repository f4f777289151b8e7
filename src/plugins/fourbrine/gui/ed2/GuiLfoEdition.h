// Inside class GuiLfo (no include guard), in a public part: the places of the waveform switch
// and the four knobs, and the places, sizes and colour of the boxes.
  static const int TYPE_CTRL_X = 5;
  static const int TYPE_CTRL_Y = 19;
  static const int PER_CTRL_X = 20;
  static const int PER_CTRL_Y = 118;
  static const int AMP_CTRL_X = 65;
  static const int AMP_CTRL_Y = 118;
  static const int SH_CTRL_X = 109;
  static const int SH_CTRL_Y = 118;
  static const int SMOOTH_CTRL_X = 154;
  static const int SMOOTH_CTRL_Y = 118;
  static const int NAME_TB_X = 4;
  static const int NAME_TB_Y = 81;
  static const int NAME_TB_W = 65;
  static const int NAME_TB_H = 10;
  static const int VAL_TB_X = 70;
  static const int VAL_TB_Y = 81;
  static const int VAL_TB_W = 68;
  static const int VAL_TB_H = 10;
  static const int UNIT_TB_X = 140;
  static const int UNIT_TB_Y = 81;
  static const int UNIT_TB_W = 27;
  static const int UNIT_TB_H = 10;
  static const long TEXT_COLOR = 0x191610;
