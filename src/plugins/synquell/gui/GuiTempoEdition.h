#pragma once
// The tempo section in the first edition's skin (GuiTempo.h, GuiTempoBuild.cpp): spin, text box and
// the two unit flip-flops in the left column.

#include <FbtGuiCtrlSetup.h>
#include <FbtGuiLayout.h>

#define FBT_TEMPO_EDITION_PUBLIC                                                            \
  static constexpr int VAL_CTRL_X = 87, VAL_CTRL_Y = 443;                                   \
  static constexpr int VAL_DISP_X = 42, VAL_DISP_Y = 439, VAL_DISP_W = 35, VAL_DISP_H = 15; \
  static constexpr int VAL_DISP_BB_LEFT = 0, VAL_DISP_BB_TOP = 0, VAL_DISP_BB_RIGHT = 35,   \
                       VAL_DISP_BB_BOT = 15;                                                \
  static constexpr long VAL_COLOR = 0x898a80;                                               \
  static constexpr int TIME_UNIT_X = 29, TIME_UNIT_Y = 400;                                 \
  static constexpr int FREQ_UNIT_X = 29, FREQ_UNIT_Y = 418;

struct GuiTempoSetups {
  static constexpr int CGI = FbtGuiLayout::CGI_GLOBAL;
  static constexpr auto SPIN = &FbtGuiCtrlSetup::setup_sp_11;
  static constexpr auto TIME_UNIT = &FbtGuiCtrlSetup::setup_ff_73;
  static constexpr auto FREQ_UNIT = &FbtGuiCtrlSetup::setup_ff_72;
};
