#pragma once
// The parameter editor in the first edition's skin (GuiEdit.h, GuiEditBuild.cpp): the places of the
// copy and paste buttons and of the name, value and unit boxes, their colours and justification,
// and the buttons' set-ups.

#include <FbtGuiCtrlSetup.h>

#define FBT_EDIT_EDITION_PUBLIC                                                             \
  static constexpr int COPY_CTRL_X = 378, COPY_CTRL_Y = 10;                                 \
  static constexpr int PASTE_CTRL_X = 410, PASTE_CTRL_Y = 0;                                \
  static constexpr int NAME_TB_X = 204, NAME_TB_Y = 23, NAME_TB_W = 165, NAME_TB_H = 13;    \
  static constexpr int VAL_TB_X = 204, VAL_TB_Y = 35, VAL_TB_W = 86, VAL_TB_H = 13;         \
  static constexpr int UNIT_TB_X = 294, UNIT_TB_Y = 35, UNIT_TB_W = 75, UNIT_TB_H = 13;     \
  static constexpr long NAME_COLOR = 0x3F3F3F, VAL_COLOR = 0x666666, UNIT_COLOR = 0x666666; \
  static constexpr int NAME_TB_JUSTIFY = 1, VAL_TB_JUSTIFY = 2, UNIT_TB_JUSTIFY = 0;

struct GuiEditSetups {
  static constexpr auto COPY = &FbtGuiCtrlSetup::setup_pb_232;
  static constexpr auto PASTE = &FbtGuiCtrlSetup::setup_pb_233;
};
