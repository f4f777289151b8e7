#pragma once
// The MIDI-modulation section in the standard edition's skin (GuiMidi.h, GuiMidiBuild.cpp): a
// fader for the sensitivity with its value text left-aligned, small push buttons for the source,
// the selector and the presets, and the preset text in the section's dark colour.

#include <FbtGuiCtrlSetup.h>

#include "direzi/Fader.h"

#define FBT_MIDI_EDITION_PUBLIC                                                                   \
  static constexpr int NAME_TB_X = 54, NAME_TB_Y = 5, NAME_TB_W = 242, NAME_TB_H = 15;            \
  static constexpr int SRC_CTRL_X = 49, SRC_CTRL_Y = 38;                                          \
  static constexpr int SRC_TB_X = 54, SRC_TB_Y = 27, SRC_TB_W = 106, SRC_TB_H = 15;               \
  static constexpr int SENS_CTRL_X = 298, SENS_CTRL_Y = 26;                                       \
  static constexpr int SENS_TB_X = 257, SENS_TB_Y = 41, SENS_TB_W = 32, SENS_TB_H = 15;           \
  static constexpr int CURVE_CTRL_X = 188, CURVE_CTRL_Y = 47;                                     \
  static constexpr int CURVE_DISP_X = 195, CURVE_DISP_Y = 23;                                     \
  static constexpr int PRESET_CTRL_X = 319, PRESET_CTRL_Y = 37;                                   \
  static constexpr int SEL_USED_CTRL_X = 293, SEL_USED_CTRL_Y = 4;                                \
  static constexpr int SEL_MODE_CTRL_X = 318, SEL_MODE_CTRL_Y = 9;                                \
  static constexpr int PRESET_TB_X = 343, PRESET_TB_Y = 40, PRESET_TB_W = 130, PRESET_TB_H = 13;  \
  static constexpr int SENS_TB_JUSTIFY = 0;                                                       \
  static constexpr long PRESET_TB_COLOR = 0x3E3E3E;

// The curve spin's set-up has steps for other spins: the section sets one curve per step.
struct GuiMidiSetups {
  using SensCtrl = direzi::Fader;
  static constexpr auto SRC = &FbtGuiCtrlSetup::setup_pb_106;
  static constexpr auto CURVE_SPIN = &FbtGuiCtrlSetup::setup_sp_07;
  static constexpr auto SENS = &FbtGuiCtrlSetup::setup_fd_32;
  static constexpr auto CURVE_PL = &FbtGuiCtrlSetup::setup_pl_03;
  static constexpr auto PRESET = &FbtGuiCtrlSetup::setup_pb_106;
  static constexpr auto SEL = &FbtGuiCtrlSetup::setup_pb_106;
  static constexpr auto SEL_MODE = &FbtGuiCtrlSetup::setup_ff_04;
};
