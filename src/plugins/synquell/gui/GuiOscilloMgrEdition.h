#pragma once
// The scopes in the first edition's skin (GuiOscilloMgr.h, GuiOscilloMgrBuild.cpp): a large
// parameter scope under its screen picture in the parameter editor's group; the LFO and envelope
// scopes are configured and refreshed but not shown. The refresh timer goes through the
// keyboard-left group.

#include <cmath>

#include <FbtGuiLayout.h>

#define FBT_OSCILLO_EDITION_PUBLIC                                                                     \
  static constexpr int PARAM_OSCILLO_X = 516, PARAM_OSCILLO_Y = 6, PARAM_OSCILLO_W = 89,               \
                       PARAM_OSCILLO_H = 89;                                                           \
  static constexpr int LFO_OSCILLO_X = 39, LFO_OSCILLO_Y = 21, LFO_OSCILLO_W = 81, LFO_OSCILLO_H = 60; \
  static constexpr int ADSR_OSCILLO_X = 37, ADSR_OSCILLO_Y = 21, ADSR_OSCILLO_W = 81,                  \
                       ADSR_OSCILLO_H = 60;                                                            \
  static constexpr int OSCILLO_DRAW_COLOR_R = 22, OSCILLO_DRAW_COLOR_G = 22, OSCILLO_DRAW_COLOR_B = 22; \
  static constexpr int OSCILLO_FILL_COLOR_R = 0, OSCILLO_FILL_COLOR_G = 0, OSCILLO_FILL_COLOR_B = 0;

struct GuiOscilloMgrSetups {
  static constexpr const char* PARAM_PIC = "os_09";
  static constexpr const char* EDITOR_PIC = nullptr;  // the LFO and envelope scopes'
  static constexpr bool SHOW_EDITOR_SCOPES = false;
  static constexpr int TIMER_CGI = FbtGuiLayout::CGI_KBD_LEFT;
  static float amp_factor() { return float(1.0 / std::sqrt(2.0)); }
};
