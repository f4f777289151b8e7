// Inside class GuiEdit (no include guard), in a public part: the places of the copy and paste
// buttons and the places, sizes and colours of the parameter's name, value and unit boxes.
  static const int COPY_CTRL_X = 138;
  static const int COPY_CTRL_Y = 116;
  static const int PASTE_CTRL_X = 138;
  static const int PASTE_CTRL_Y = 82;
  static const int NAME_TB_X = 20;
  static const int NAME_TB_Y = 120;
  static const int NAME_TB_W = 111;
  static const int NAME_TB_H = 13;
  static const int VAL_TB_X = 20;
  static const int VAL_TB_Y = 133;
  static const int VAL_TB_W = 76;
  static const int VAL_TB_H = 15;
  static const int UNIT_TB_X = 96;
  static const int UNIT_TB_Y = 133;
  static const int UNIT_TB_W = 36;
  static const int UNIT_TB_H = 15;
  static const long NAME_COLOR = 0x47956D;
  static const long VAL_COLOR = 0x47956D;
  static const long UNIT_COLOR = 0x47956D;
