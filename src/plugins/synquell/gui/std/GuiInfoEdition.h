#pragma once
// The information section in the standard edition's skin (GuiInfo.h, GuiInfoBuild.cpp): the setup
// button in the tempo group, the pane selector along the bottom of the information group.

#include <FbtGuiCtrlSetup.h>
#include <FbtGuiLayout.h>

#define FBT_INFO_EDITION_PUBLIC                    \
  static constexpr int SETUP_X = 26, SETUP_Y = 17; \
  static constexpr int PANE_SEL_X = 0, PANE_SEL_Y = 91;

struct GuiInfoSetups {
  static constexpr auto SETUP = &FbtGuiCtrlSetup::setup_pb_108;
  static constexpr int SETUP_CGI = FbtGuiLayout::CGI_TEMPO;
  static constexpr auto PANE_SEL = &FbtGuiCtrlSetup::setup_sw_32;
  static constexpr int PANE_SEL_CGI = FbtGuiLayout::CGI_INFO;
};
