#pragma once
// The Tess section in the standard edition's skin (GuiTessaly.h, GuiTessalyBuild.cpp): every
// control in the Tess group, the mode name and the octave offset shown as text.

#include <FbtGuiCtrlSetup.h>
#include <FbtGuiLayout.h>

#include "direzi/Knob.h"

#define FBT_TESSALY_EDITION_PUBLIC                                                                  \
  static constexpr int TYPE_CTRL_X = 69, TYPE_CTRL_Y = 149;                                         \
  static constexpr int OFFSET_CTRL_X = 35, OFFSET_CTRL_Y = 236;                                     \
  static constexpr int TIME_CTRL_X = 100, TIME_CTRL_Y = 236;                                        \
  static constexpr int TYPE_TB_X = 10, TYPE_TB_Y = 201, TYPE_TB_W = 122, TYPE_TB_H = 12;            \
  static constexpr int OFFSET_TB_X = 21, OFFSET_TB_Y = 253, OFFSET_TB_W = 30, OFFSET_TB_H = 12;     \
  static constexpr int TIME_TB_X = 68, TIME_TB_Y = 253, TIME_TB_W = 41, TIME_TB_H = 12;             \
  static constexpr int TIME_UNIT_TB_X = 109, TIME_UNIT_TB_Y = 253, TIME_UNIT_TB_W = 25,             \
                       TIME_UNIT_TB_H = 12;

struct GuiTessalySetups {
  static constexpr int CGI = FbtGuiLayout::CGI_TESSALY;
  static constexpr bool SHOW_MODE_OFFSET_TEXTS = true;
  static void mode_knob(FbtGuiCtrlSetup& setup, direzi::Knob& ctrl) { setup.setup_kn_01f(ctrl); }
  static void small_knob(FbtGuiCtrlSetup& setup, direzi::Knob& ctrl) { setup.setup_kn_47b(ctrl); }
};
