// Inside class GuiPresets (no include guard), in a public part: the colours, the name box's font
// and width, and the fade time's decimals and digit width (0: the display's own).
  static const long TIME_COLOR = 0x58A87D;
  static const long NAME_COLOR = 0x000000;
  static constexpr int NAME_FONT = GuiConstants::HAND_FONT;
  static const int NAME_TB_W = 126;
  static const int TIME_DECIMALS = 1;
  static const int TIME_DIGITS_W = 4;
