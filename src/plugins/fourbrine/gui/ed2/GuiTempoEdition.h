// Inside class GuiTempo (no include guard), in a public part: the places of the spin, the tempo
// box and the three switches (one column at the group's right), the box's size, hit box and
// colour, and the spin's pictures.
  static const int VAL_CTRL_X = 90;
  static const int VAL_CTRL_Y = 53;
  static const int VAL_CTRL_BB_LEFT = -13;
  static const int VAL_CTRL_BB_TOP = -7;
  static const int VAL_CTRL_BB_RIGHT = 3;
  static const int VAL_CTRL_BB_BOT = 8;
  static const int VAL_DISP_X = 0;
  static const int VAL_DISP_Y = 48;
  static const int VAL_DISP_W = 64;
  static const int VAL_DISP_H = 12;
  static const int VAL_DISP_BB_LEFT = 0;
  static const int VAL_DISP_BB_TOP = 0;
  static const int VAL_DISP_BB_RIGHT = 64;
  static const int VAL_DISP_BB_BOT = 12;
  static const long VAL_COLOR = 0;
  static const int FREQ_UNIT_X = 84;
  static const int FREQ_UNIT_Y = 16;
  static const int TIME_UNIT_X = 84;
  static const int TIME_UNIT_Y = 33;
  static const int EXPERT_X = 84;
  static const int EXPERT_Y = 70;
  // The spin's pictures: up, handle and down buttons, each released then pressed.
  static constexpr const char* SPIN_PIC_ARR_0[6] = {"sp_07_up_0",  "sp_07_up_1",  "sp_07_hnd_0",
                                                    "sp_07_hnd_1", "sp_07_dwn_0", "sp_07_dwn_1"};
