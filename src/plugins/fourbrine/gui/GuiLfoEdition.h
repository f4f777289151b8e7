// Inside class GuiLfo (no include guard), in a public part: the places of the waveform switch
// and the four knobs, and the places, sizes and colour of the boxes.
  static const int TYPE_CTRL_X = 0;
  static const int TYPE_CTRL_Y = 17;
  static const int PER_CTRL_X = 17;
  static const int PER_CTRL_Y = 113;
  static const int AMP_CTRL_X = 44;
  static const int AMP_CTRL_Y = 113;
  static const int SMOOTH_CTRL_X = 71;
  static const int SMOOTH_CTRL_Y = 113;
  static const int SH_CTRL_X = 98;
  static const int SH_CTRL_Y = 113;
  static const int NAME_TB_X = 1;
  static const int NAME_TB_Y = 88;
  static const int NAME_TB_W = 47;
  static const int NAME_TB_H = 11;
  static const int VAL_TB_X = 48;
  static const int VAL_TB_Y = 88;
  static const int VAL_TB_W = 46;
  static const int VAL_TB_H = 11;
  static const int UNIT_TB_X = 94;
  static const int UNIT_TB_Y = 88;
  static const int UNIT_TB_W = 27;
  static const int UNIT_TB_H = 11;
  static const long TEXT_COLOR = 0x58A87D;
