// Inside class GuiInfo (no include guard), at its end: the setup button's place, size and
// pictures. This edition shows no generated code.
public:
  static const int SETUP_X = 9;
  static const int SETUP_Y = 16;
  static const int SETUP_W = 36;
  static const int SETUP_H = 15;
  // Released, pressed.
  static constexpr const char* SETUP_PIC_ARR_0[2] = {"pb_108_0", "pb_108_1"};
