// Inside class GuiTempo (no include guard), in a public part: the places of the spin, the tempo
// box and the three switches, the box's size, hit box and colour, and the spin's pictures.
  static const int VAL_CTRL_X = 67;
  static const int VAL_CTRL_Y = 46;
  static const int VAL_CTRL_BB_LEFT = -13;
  static const int VAL_CTRL_BB_TOP = -7;
  static const int VAL_CTRL_BB_RIGHT = 3;
  static const int VAL_CTRL_BB_BOT = 8;
  static const int VAL_DISP_X = 7;
  static const int VAL_DISP_Y = 41;
  static const int VAL_DISP_W = 39;
  static const int VAL_DISP_H = 13;
  static const int VAL_DISP_BB_LEFT = 0;
  static const int VAL_DISP_BB_TOP = 0;
  static const int VAL_DISP_BB_RIGHT = VAL_DISP_W;
  static const int VAL_DISP_BB_BOT = VAL_DISP_H;
  static const long VAL_COLOR = 0x898A80;
  static const int TIME_UNIT_X = 9;
  static const int TIME_UNIT_Y = 56;
  static const int FREQ_UNIT_X = 9;
  static const int FREQ_UNIT_Y = 70;
  static const int EXPERT_X = 142;
  static const int EXPERT_Y = 76;
  // The spin's pictures: up, handle and down buttons, each released then pressed.
  static constexpr const char* SPIN_PIC_ARR_0[6] = {"sp_08_up_0",  "sp_08_up_1",  "sp_08_hnd_0",
                                                    "sp_08_hnd_1", "sp_08_dwn_0", "sp_08_dwn_1"};
