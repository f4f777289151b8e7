// Inside class GuiOscilloMgr (no include guard), in a public part: the four scopes' places and
// sizes in their control groups, their screen pictures and the trace and fill colours.
  static const int PARAM_OSCILLO_X = 21;
  static const int PARAM_OSCILLO_Y = 22;
  static const int PARAM_OSCILLO_W = 115;
  static const int PARAM_OSCILLO_H = 89;
  static const int LFO_OSCILLO_X = 39;
  static const int LFO_OSCILLO_Y = 21;
  static const int LFO_OSCILLO_W = 81;
  static const int LFO_OSCILLO_H = 60;
  static const int EF_OSCILLO_X = 37;
  static const int EF_OSCILLO_Y = 21;
  static const int EF_OSCILLO_W = 81;
  static const int EF_OSCILLO_H = 60;
  static const int ADSR_OSCILLO_X = 37;
  static const int ADSR_OSCILLO_Y = 21;
  static const int ADSR_OSCILLO_W = 81;
  static const int ADSR_OSCILLO_H = 60;
  // The screen picture behind each scope.
  static constexpr const char* PARAM_OSCILLO_PIC_0 = "os_05_s";
  static constexpr const char* LFO_OSCILLO_PIC_0 = "os_06_s";
  static constexpr const char* EF_OSCILLO_PIC_0 = "os_07_s";
  static constexpr const char* ADSR_OSCILLO_PIC_0 = "os_08_s";
  static const int OSCILLO_DRAW_COLOR_R = 128;
  static const int OSCILLO_DRAW_COLOR_G = 208;
  static const int OSCILLO_DRAW_COLOR_B = 168;
  static const int OSCILLO_FILL_COLOR_R = 15;
  static const int OSCILLO_FILL_COLOR_G = 44;
  static const int OSCILLO_FILL_COLOR_B = 34;
