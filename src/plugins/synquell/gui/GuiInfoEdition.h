#pragma once
// The information section in the first edition's skin (GuiInfo.h, GuiInfoBuild.cpp): the setup
// button in the left column, the pane selector in the top strip.

#include <FbtGuiCtrlSetup.h>
#include <FbtGuiLayout.h>

#define FBT_INFO_EDITION_PUBLIC                     \
  static constexpr int SETUP_X = 98, SETUP_Y = 417; \
  static constexpr int PANE_SEL_X = 69, PANE_SEL_Y = 109;

struct GuiInfoSetups {
  static constexpr auto SETUP = &FbtGuiCtrlSetup::setup_pb_201;
  static constexpr int SETUP_CGI = FbtGuiLayout::CGI_GLOBAL;
  static constexpr auto PANE_SEL = &FbtGuiCtrlSetup::setup_sw_47;
  static constexpr int PANE_SEL_CGI = FbtGuiLayout::CGI_KBD_RIGHT;
};
