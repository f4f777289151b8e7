#pragma once
// The scopes in the standard edition's skin (GuiOscilloMgr.h, GuiOscilloMgrBuild.cpp): all three
// shown, each under the screen picture "os_03", in the parameter editor's, the LFO editor's and the
// envelope editor's groups; opaque displays on a dark green fill. The refresh timer goes through
// the tempo group.

#include <FbtGuiLayout.h>

#define FBT_OSCILLO_EDITION_PUBLIC                                                                     \
  static constexpr int PARAM_OSCILLO_X = 16, PARAM_OSCILLO_Y = 14, PARAM_OSCILLO_W = 118,              \
                       PARAM_OSCILLO_H = 50;                                                           \
  static constexpr int LFO_OSCILLO_X = 15, LFO_OSCILLO_Y = 14, LFO_OSCILLO_W = 118, LFO_OSCILLO_H = 50; \
  static constexpr int ADSR_OSCILLO_X = 17, ADSR_OSCILLO_Y = 15, ADSR_OSCILLO_W = 118,                 \
                       ADSR_OSCILLO_H = 50;                                                            \
  static constexpr int OSCILLO_DRAW_COLOR_R = 128, OSCILLO_DRAW_COLOR_G = 255,                         \
                       OSCILLO_DRAW_COLOR_B = 109;                                                     \
  static constexpr int OSCILLO_FILL_COLOR_R = 18, OSCILLO_FILL_COLOR_G = 50, OSCILLO_FILL_COLOR_B = 18;

struct GuiOscilloMgrSetups {
  static constexpr const char* PARAM_PIC = "os_03";
  static constexpr const char* EDITOR_PIC = "os_03";  // the LFO and envelope scopes'
  static constexpr bool SHOW_EDITOR_SCOPES = true;
  static constexpr int TIMER_CGI = FbtGuiLayout::CGI_TEMPO;
  static float amp_factor() { return 1.0f; }
};
