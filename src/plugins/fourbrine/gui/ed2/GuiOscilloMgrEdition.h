// Inside class GuiOscilloMgr (no include guard), in a public part: the four scopes' places and
// sizes in their control groups, their screen pictures (the parameter scope's own, one for the
// three modulation scopes) and the trace and fill colours.
  static const int PARAM_OSCILLO_X = 19;
  static const int PARAM_OSCILLO_Y = 22;
  static const int PARAM_OSCILLO_W = 143;
  static const int PARAM_OSCILLO_H = 59;
  static const int LFO_OSCILLO_X = 43;
  static const int LFO_OSCILLO_Y = 20;
  static const int LFO_OSCILLO_W = 126;
  static const int LFO_OSCILLO_H = 53;
  static const int EF_OSCILLO_X = 45;
  static const int EF_OSCILLO_Y = 20;
  static const int EF_OSCILLO_W = 126;
  static const int EF_OSCILLO_H = 53;
  static const int ADSR_OSCILLO_X = 43;
  static const int ADSR_OSCILLO_Y = 20;
  static const int ADSR_OSCILLO_W = 126;
  static const int ADSR_OSCILLO_H = 53;
  // The screen picture behind each scope.
  static constexpr const char* PARAM_OSCILLO_PIC_0 = "os_01_s";
  static constexpr const char* LFO_OSCILLO_PIC_0 = "os_02_s";
  static constexpr const char* EF_OSCILLO_PIC_0 = "os_02_s";
  static constexpr const char* ADSR_OSCILLO_PIC_0 = "os_02_s";
  static const int OSCILLO_DRAW_COLOR_R = 128;
  static const int OSCILLO_DRAW_COLOR_G = 255;
  static const int OSCILLO_DRAW_COLOR_B = 109;
  static const int OSCILLO_FILL_COLOR_R = 18;
  static const int OSCILLO_FILL_COLOR_G = 50;
  static const int OSCILLO_FILL_COLOR_B = 18;
