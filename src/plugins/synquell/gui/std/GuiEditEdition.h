#pragma once
// The parameter editor in the standard edition's skin (GuiEdit.h, GuiEditBuild.cpp): the places of
// the copy and paste buttons and of the name, value and unit boxes, their colours and
// justification, and the buttons' set-ups.

#include <FbtGuiCtrlSetup.h>

#define FBT_EDIT_EDITION_PUBLIC                                                             \
  static constexpr int COPY_CTRL_X = 143, COPY_CTRL_Y = 24;                                 \
  static constexpr int PASTE_CTRL_X = 143, PASTE_CTRL_Y = 42;                               \
  static constexpr int NAME_TB_X = 17, NAME_TB_Y = 83, NAME_TB_W = 165, NAME_TB_H = 13;     \
  static constexpr int VAL_TB_X = 17, VAL_TB_Y = 96, VAL_TB_W = 90, VAL_TB_H = 13;          \
  static constexpr int UNIT_TB_X = 107, UNIT_TB_Y = 96, UNIT_TB_W = 75, UNIT_TB_H = 13;     \
  static constexpr long NAME_COLOR = 0x101808, VAL_COLOR = 0x101808, UNIT_COLOR = 0x101808; \
  static constexpr int NAME_TB_JUSTIFY = 1, VAL_TB_JUSTIFY = 1, UNIT_TB_JUSTIFY = 1;

struct GuiEditSetups {
  static constexpr auto COPY = &FbtGuiCtrlSetup::setup_pb_103;
  static constexpr auto PASTE = &FbtGuiCtrlSetup::setup_pb_105;
};
