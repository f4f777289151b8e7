#pragma once
// The tempo section in the standard edition's skin (GuiTempo.h, GuiTempoBuild.cpp): spin, text box
// and the two unit flip-flops in the tempo group of the top band.

#include <FbtGuiCtrlSetup.h>
#include <FbtGuiLayout.h>

#define FBT_TEMPO_EDITION_PUBLIC                                                          \
  static constexpr int VAL_CTRL_X = 85, VAL_CTRL_Y = 83;                                  \
  static constexpr int VAL_DISP_X = 6, VAL_DISP_Y = 80, VAL_DISP_W = 50, VAL_DISP_H = 10; \
  static constexpr int VAL_DISP_BB_LEFT = 0, VAL_DISP_BB_TOP = 0, VAL_DISP_BB_RIGHT = 50, \
                       VAL_DISP_BB_BOT = 10;                                              \
  static constexpr long VAL_COLOR = 0x101808;                                             \
  static constexpr int TIME_UNIT_X = 32, TIME_UNIT_Y = 48;                                \
  static constexpr int FREQ_UNIT_X = 78, FREQ_UNIT_Y = 48;

struct GuiTempoSetups {
  static constexpr int CGI = FbtGuiLayout::CGI_TEMPO;
  static constexpr auto SPIN = &FbtGuiCtrlSetup::setup_sp_07;
  static constexpr auto TIME_UNIT = &FbtGuiCtrlSetup::setup_ff_04_inv;
  static constexpr auto FREQ_UNIT = &FbtGuiCtrlSetup::setup_ff_04;
};
