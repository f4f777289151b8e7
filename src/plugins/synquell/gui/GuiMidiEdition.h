/*
 * Supplies the skin that GuiMidi is built with. The macro turns positions, box sizes, a
 * justification and a colour into constants of the class, and GuiMidiSetups names the sensitivity
 * control's type and the set-up method for each kind of control. init_mcl() and build() apply a
 * set-up through its member pointer, then place the control with the matching constants.
 */
#pragma once
// The MIDI-modulation section in the first edition's skin (GuiMidi.h, GuiMidiBuild.cpp): a knob
// for the sensitivity with its value text centred, the curve pictures beside a spin, the preset
// text in light grey.

#include <FbtGuiCtrlSetup.h>

#include "direzi/Knob.h"

// Text boxes have a width and height here; the other controls have just a position.
// GuiMidiBuild.cpp uses these names unqualified.
#define FBT_MIDI_EDITION_PUBLIC                                                                   \
  static constexpr int NAME_TB_X = 25, NAME_TB_Y = 6, NAME_TB_W = 222, NAME_TB_H = 14;            \
  static constexpr int SRC_CTRL_X = 233, SRC_CTRL_Y = 61;                                         \
  static constexpr int SRC_TB_X = 85, SRC_TB_Y = 66, SRC_TB_W = 145, SRC_TB_H = 14;               \
  static constexpr int SENS_CTRL_X = 78, SENS_CTRL_Y = 38;                                        \
  static constexpr int SENS_TB_X = 55, SENS_TB_Y = 51, SENS_TB_W = 47, SENS_TB_H = 15;            \
  static constexpr int CURVE_CTRL_X = 150, CURVE_CTRL_Y = 31;                                     \
  static constexpr int CURVE_DISP_X = 129, CURVE_DISP_Y = 23;                                     \
  static constexpr int PRESET_CTRL_X = 53, PRESET_CTRL_Y = 81;                                    \
  static constexpr int SEL_USED_CTRL_X = 233, SEL_USED_CTRL_Y = 1;                                \
  static constexpr int SEL_MODE_CTRL_X = 210, SEL_MODE_CTRL_Y = 21;                               \
  static constexpr int PRESET_TB_X = 75, PRESET_TB_Y = 85, PRESET_TB_W = 145, PRESET_TB_H = 13;   \
  static constexpr int SENS_TB_JUSTIFY = 1;                                                       \
  static constexpr long PRESET_TB_COLOR = 0xE3E5E6;

struct GuiMidiSetups {
  using SensCtrl = direzi::Knob;
  static constexpr auto SRC = &FbtGuiCtrlSetup::setup_pb_200;
  static constexpr auto CURVE_SPIN = &FbtGuiCtrlSetup::setup_sp_11;
  // Must accept a SensCtrl, since init_mcl() creates that type and passes it to this method;
  // change the two together.
  static constexpr auto SENS = &FbtGuiCtrlSetup::setup_kn_60;
  static constexpr auto CURVE_PL = &FbtGuiCtrlSetup::setup_pl_11;
  static constexpr auto PRESET = &FbtGuiCtrlSetup::setup_pb_234;
  // Same set-up as SRC: both buttons sit at x 233, at y 1 and 61.
  static constexpr auto SEL = &FbtGuiCtrlSetup::setup_pb_200;
  static constexpr auto SEL_MODE = &FbtGuiCtrlSetup::setup_ff_75;
};
