#pragma once
// The Tess section in the first edition's skin (GuiTessaly.h, GuiTessalyBuild.cpp): the knobs and
// the time texts in the top band; the mode and offset texts are bound but not shown.

#include <FbtGuiCtrlSetup.h>

#include "direzi/Knob.h"

#define FBT_TESSALY_EDITION_PUBLIC                                                                  \
  static constexpr int TYPE_CTRL_X = 759, TYPE_CTRL_Y = 84;                                         \
  static constexpr int OFFSET_CTRL_X = 764, OFFSET_CTRL_Y = 34;                                     \
  static constexpr int TIME_CTRL_X = 813, TIME_CTRL_Y = 95;                                         \
  static constexpr int TYPE_TB_X = 604, TYPE_TB_Y = 116, TYPE_TB_W = 120, TYPE_TB_H = 12;           \
  static constexpr int OFFSET_TB_X = 0, OFFSET_TB_Y = 0, OFFSET_TB_W = 1, OFFSET_TB_H = 1;          \
  static constexpr int TIME_TB_X = 783, TIME_TB_Y = 125, TIME_TB_W = 34, TIME_TB_H = 17;            \
  static constexpr int TIME_UNIT_TB_X = 820, TIME_UNIT_TB_Y = 125, TIME_UNIT_TB_W = 25,             \
                       TIME_UNIT_TB_H = 17;

struct GuiTessalySetups {
  static constexpr int CGI = 2;  // the top band
  static constexpr bool SHOW_MODE_OFFSET_TEXTS = false;
  static void mode_knob(FbtGuiCtrlSetup& setup, direzi::Knob& ctrl) { setup.setup_kn_58(ctrl); }
  static void small_knob(FbtGuiCtrlSetup& setup, direzi::Knob& ctrl) { setup.setup_kn_56(ctrl, false); }
};
