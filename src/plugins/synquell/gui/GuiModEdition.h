#pragma once
// The LFO and envelope editors in the first edition's skin (GuiLfo.h, GuiModAdsr.h,
// GuiModBuild.cpp): the places of their knobs and of the waveform switch, the places, colours and
// justification of their name, value and unit boxes, and the set-ups of the knobs and the switch.

#include <FbtGuiCtrlSetup.h>

#define FBT_LFO_EDITION_PUBLIC                                                          \
  static constexpr int TYPE_CTRL_X = 27, TYPE_CTRL_Y = 54;                              \
  static constexpr int AMP_CTRL_X = 47, AMP_CTRL_Y = 48;                                \
  static constexpr int PER_CTRL_X = 75, PER_CTRL_Y = 42;                                \
  static constexpr int RESYNC_CTRL_X = 103, RESYNC_CTRL_Y = 37;                         \
  static constexpr int SH_CTRL_X = 131, SH_CTRL_Y = 33;                                 \
  static constexpr int SMOOTH_CTRL_X = 159, SMOOTH_CTRL_Y = 30;                         \
  static constexpr int NAME_TB_X = 244, NAME_TB_Y = 51, NAME_TB_W = 44, NAME_TB_H = 10; \
  static constexpr int VAL_TB_X = 244, VAL_TB_Y = 62, VAL_TB_W = 70, VAL_TB_H = 10;     \
  static constexpr int UNIT_TB_X = 283, UNIT_TB_Y = 62, UNIT_TB_W = 27, UNIT_TB_H = 10; \
  static constexpr int TEXT_COLOR_NAME = 0xAF623C, TEXT_COLOR_VAL = 0xCE784C;           \
  /* The box is small and its well dark: its texts in the bold face, lighter. */        \
  static constexpr int LFO_TEXT_COLOR_NAME = 0xCE8E6F, LFO_TEXT_COLOR_VAL = 0xE2AE94;   \
  static constexpr int LFO_TB_FONT = 0;                                                 \
  static constexpr int NAME_TB_JUSTIFY = 0, VAL_TB_JUSTIFY = 0, UNIT_TB_JUSTIFY = 0;

#define FBT_ADSR_EDITION_PUBLIC                                                                             \
  static constexpr int ADSR_AMT_CTRL_X = 489, ADSR_AMT_CTRL_Y = 40;                                         \
  static constexpr int ADSR_VELO_CTRL_X = 353, ADSR_VELO_CTRL_Y = 87;                                       \
  static constexpr int ADSR_ATK_CTRL_X = 384, ADSR_ATK_CTRL_Y = 81;                                         \
  static constexpr int ADSR_DCY_CTRL_X = 416, ADSR_DCY_CTRL_Y = 77;                                         \
  static constexpr int ADSR_SUS_LVL_CTRL_X = 450, ADSR_SUS_LVL_CTRL_Y = 74;                                 \
  static constexpr int ADSR_SUS_TIME_CTRL_X = 455, ADSR_SUS_TIME_CTRL_Y = 42;                               \
  static constexpr int ADSR_RLS_CTRL_X = 484, ADSR_RLS_CTRL_Y = 72;                                         \
  static constexpr int ADSR_NAME_TB_X = 296, ADSR_NAME_TB_Y = 73, ADSR_NAME_TB_W = 31, ADSR_NAME_TB_H = 10; \
  static constexpr int ADSR_VAL_TB_X = 257, ADSR_VAL_TB_Y = 84, ADSR_VAL_TB_W = 43, ADSR_VAL_TB_H = 10;     \
  static constexpr int ADSR_UNIT_TB_X = 301, ADSR_UNIT_TB_Y = 84, ADSR_UNIT_TB_W = 26, ADSR_UNIT_TB_H = 10; \
  static constexpr int TEXT_COLOR_NAME = 0xAF623C, TEXT_COLOR_VAL = 0xCE784C;                               \
  static constexpr int ADSR_NAME_TB_JUSTIFY = 2, ADSR_VAL_TB_JUSTIFY = 2, ADSR_UNIT_TB_JUSTIFY = 2;

struct GuiModSetups {
  static constexpr auto KNOB = &FbtGuiCtrlSetup::setup_kn_61;
  static constexpr auto TYPE = &FbtGuiCtrlSetup::setup_sw_48;
};
