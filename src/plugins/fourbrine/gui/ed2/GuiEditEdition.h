// Inside class GuiEdit (no include guard), in a public part: the places of the copy and paste
// buttons, right of the parameter scope, and the places, sizes and colours of the parameter's
// name, value and unit boxes under it (the name on the dark strip, value and unit on the lit
// one).
  static const int COPY_CTRL_X = 167;
  static const int COPY_CTRL_Y = 35;
  static const int PASTE_CTRL_X = 167;
  static const int PASTE_CTRL_Y = 51;
  static const int NAME_TB_X = 15;
  static const int NAME_TB_Y = 102;
  static const int NAME_TB_W = 186;
  static const int NAME_TB_H = 15;
  static const int VAL_TB_X = 15;
  static const int VAL_TB_Y = 117;
  static const int VAL_TB_W = 90;
  static const int VAL_TB_H = 15;
  static const int UNIT_TB_X = 105;
  static const int UNIT_TB_Y = 117;
  static const int UNIT_TB_W = 90;
  static const int UNIT_TB_H = 15;
  static const long NAME_COLOR = 0x88A888;
  static const long VAL_COLOR = 0x101808;
  static const long UNIT_COLOR = 0x101808;
