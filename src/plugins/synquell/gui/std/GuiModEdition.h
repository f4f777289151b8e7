/*
 * Supplies the two modulation editors with compile-time layout constants and with pointers to
 * their skin functions. Each macro is a run of member declarations to be expanded inside a class
 * body, where the constants become that class's own static members. The struct beside them stays a
 * separate type, so code that builds an editor takes places from its own class and set-ups from
 * GuiModSetups.
 */
#pragma once
// The LFO and envelope editors in the standard edition's skin (GuiLfo.h, GuiModAdsr.h,
// GuiModBuild.cpp): the places of their knobs and of the waveform switch, the places, colours and
// justification of their name, value and unit boxes, and the set-ups of the knobs and the switch.

#include <FbtGuiCtrlSetup.h>

// Every line but the last must end in its backslash, and a line comment inside would swallow the
// rest of the macro, because lines are joined before comments are removed. The row at height 77
// steps by 24 pixels: 32, 56, 80, 104.
#define FBT_LFO_EDITION_PUBLIC                                                          \
  static constexpr int TYPE_CTRL_X = 110, TYPE_CTRL_Y = 70;                             \
  static constexpr int AMP_CTRL_X = 14, AMP_CTRL_Y = 104;                               \
  static constexpr int PER_CTRL_X = 32, PER_CTRL_Y = 77;                                \
  static constexpr int RESYNC_CTRL_X = 56, RESYNC_CTRL_Y = 77;                          \
  static constexpr int SH_CTRL_X = 80, SH_CTRL_Y = 77;                                  \
  static constexpr int SMOOTH_CTRL_X = 104, SMOOTH_CTRL_Y = 77;                          \
  static constexpr int NAME_TB_X = 16, NAME_TB_Y = 53, NAME_TB_W = 37, NAME_TB_H = 12;  \
  static constexpr int VAL_TB_X = 38, VAL_TB_Y = 53, VAL_TB_W = 65, VAL_TB_H = 12;      \
  static constexpr int UNIT_TB_X = 107, UNIT_TB_Y = 53, UNIT_TB_W = 27, UNIT_TB_H = 12; \
  static constexpr int TEXT_COLOR_NAME = 0xFFDC38, TEXT_COLOR_VAL = 0xFFDC38;           \
  static constexpr int LFO_TEXT_COLOR_NAME = 0xFFDC38, LFO_TEXT_COLOR_VAL = 0xFFDC38;   \
  static constexpr int LFO_TB_FONT = 1;                                                 \
  static constexpr int NAME_TB_JUSTIFY = 0, VAL_TB_JUSTIFY = 2, UNIT_TB_JUSTIFY = 2;

// Declares TEXT_COLOR_NAME and TEXT_COLOR_VAL just as the LFO macro does, so one class cannot
// expand both. The row is not evenly spaced: 30, 53 and 76 step by 23, then come 109 and 129.
#define FBT_ADSR_EDITION_PUBLIC                                                                             \
  static constexpr int ADSR_AMT_CTRL_X = 17, ADSR_AMT_CTRL_Y = 104;                                         \
  static constexpr int ADSR_VELO_CTRL_X = 91, ADSR_VELO_CTRL_Y = 104;                                       \
  static constexpr int ADSR_ATK_CTRL_X = 30, ADSR_ATK_CTRL_Y = 77;                                          \
  static constexpr int ADSR_DCY_CTRL_X = 53, ADSR_DCY_CTRL_Y = 77;                                          \
  static constexpr int ADSR_SUS_LVL_CTRL_X = 76, ADSR_SUS_LVL_CTRL_Y = 77;                                  \
  static constexpr int ADSR_SUS_TIME_CTRL_X = 109, ADSR_SUS_TIME_CTRL_Y = 77;                                \
  static constexpr int ADSR_RLS_CTRL_X = 129, ADSR_RLS_CTRL_Y = 77;                                         \
  static constexpr int ADSR_NAME_TB_X = 17, ADSR_NAME_TB_Y = 53, ADSR_NAME_TB_W = 48, ADSR_NAME_TB_H = 12;  \
  static constexpr int ADSR_VAL_TB_X = 65, ADSR_VAL_TB_Y = 53, ADSR_VAL_TB_W = 39, ADSR_VAL_TB_H = 12;      \
  static constexpr int ADSR_UNIT_TB_X = 108, ADSR_UNIT_TB_Y = 53, ADSR_UNIT_TB_W = 26, ADSR_UNIT_TB_H = 12; \
  static constexpr int TEXT_COLOR_NAME = 0xFFDC38, TEXT_COLOR_VAL = 0xFFDC38;                               \
  static constexpr int ADSR_NAME_TB_JUSTIFY = 0, ADSR_VAL_TB_JUSTIFY = 2, ADSR_UNIT_TB_JUSTIFY = 2;

// Holds pointers to member functions, so a call needs a set-up object, as in
// (setup.*GuiModSetups::KNOB)(knob). With auto, each named function must have a single overload,
// or the type cannot be deduced.
struct GuiModSetups {
  static constexpr auto KNOB = &FbtGuiCtrlSetup::setup_kn_49;
  static constexpr auto TYPE = &FbtGuiCtrlSetup::setup_sw_42;
};
