/*
 * Gathers what the master section needs from its skin: control positions, text box sizes, a text
 * colour, layout groups and set-up calls. A class that expands the macro gets the coordinates as
 * its own constants, while GuiMasterSetups stays a separate struct of static members. Its set-ups
 * come in two forms, functions called with the FbtGuiCtrlSetup object and member pointers that are
 * applied to it.
 */
#pragma once
// The master section in the first edition's skin (GuiMaster.h, GuiMasterBuild.cpp): every control
// in the left column but the channel spin and text, which sit in the top strip; the polyphony
// control is a knob.

#include <CustomChecker.h>
#include <FbtGuiCtrlSetup.h>
#include <FbtGuiLayout.h>

#include "direzi/Knob.h"
#include "direzi/Switch.h"

using GuiMasterPolyCtrl = direzi::Knob;

// The backslashes join these lines into one, so a line comment in here would swallow the constants
// after it; use a block comment.
#define FBT_MASTER_EDITION_PUBLIC                                            \
  static constexpr int MONO_MODE_CTRL_X = 37, MONO_MODE_CTRL_Y = 108;        \
  static constexpr int MASTER_VOL_CTRL_X = 36, MASTER_VOL_CTRL_Y = 363;      \
  static constexpr int LIMITER_CTRL_X = 74, LIMITER_CTRL_Y = 370;            \
  static constexpr int SLIDE_TIME_CTRL_X = 39, SLIDE_TIME_CTRL_Y = 26;       \
  static constexpr int POLYPHONY_CTRL_X = 39, POLYPHONY_CTRL_Y = 86;         \
  static constexpr int PANIC_CTRL_X = 100, PANIC_CTRL_Y = 117;               \
  static constexpr int CHANNEL_CTRL_X = 393, CHANNEL_CTRL_Y = 129;           \
  static constexpr int POLYPHONY_TB_X = 32, POLYPHONY_TB_Y = 58;             \
  static constexpr int CHANNEL_TB_X = 357, CHANNEL_TB_Y = 133;               \
  static constexpr int VU_METER_L_CTRL_X = 51, VU_METER_L_CTRL_Y = 245;      \
  static constexpr int VU_METER_R_CTRL_X = 61, VU_METER_R_CTRL_Y = 313;      \
  static constexpr int CLIP_LED_CTRL_X = 56, CLIP_LED_CTRL_Y = 252;          \
  static constexpr int POLYPHONY_TB_W = 16, POLYPHONY_TB_H = 12;             \
  static constexpr int CHANNEL_TB_W = 32, CHANNEL_TB_H = 12;                 \
  static constexpr long TB_TEXT_COLOR = 0x3e3e3e;

struct GuiMasterSetups {
  // The layout groups of the voice, channel and output controls.
  static constexpr int CGI_VOICE = FbtGuiLayout::CGI_GLOBAL;
  static constexpr int CGI_CHANNEL = FbtGuiLayout::CGI_KBD_RIGHT;
  static constexpr int CGI_OUTPUT = FbtGuiLayout::CGI_GLOBAL;

  // The unnamed array goes unused in this skin, but its type still makes the caller pass exactly
  // three checkers.
  static void mono_mode(FbtGuiCtrlSetup& setup, direzi::Switch& ctrl, CustomChecker (&)[3]) {
    setup.setup_sw_51(ctrl);
  }
  // Same set-up method as the slide time and polyphony knobs, which pass false for the flag.
  static void output_knob(FbtGuiCtrlSetup& setup, direzi::Knob& ctrl) { setup.setup_kn_56(ctrl, true); }
  static void slide_time(FbtGuiCtrlSetup& setup, direzi::Knob& ctrl) { setup.setup_kn_56(ctrl, false); }
  static void polyphony(FbtGuiCtrlSetup& setup, GuiMasterPolyCtrl& ctrl) { setup.setup_kn_56(ctrl, false); }
  // Applied as (setup.*PANIC)(ctrl), with a control of the type that the method takes.
  static constexpr auto PANIC = &FbtGuiCtrlSetup::setup_pb_199;
  static constexpr auto CHANNEL = &FbtGuiCtrlSetup::setup_sp_11;
  static constexpr auto VU_L = &FbtGuiCtrlSetup::setup_vn_09;
  static constexpr auto VU_R = &FbtGuiCtrlSetup::setup_vn_10;
};
