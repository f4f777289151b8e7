#pragma once
// The master section in the standard edition's skin (GuiMaster.h, GuiMasterBuild.cpp): voice
// controls in the configuration group of the top band, volume, limiter, clip LED and the two
// needles in the master group; the polyphony control is a spin.

#include <CustomChecker.h>
#include <FbtGuiCtrlSetup.h>
#include <FbtGuiLayout.h>
#include <GuiConstants.h>

#include "direzi/Knob.h"
#include "direzi/Spin.h"
#include "direzi/Switch.h"

using GuiMasterPolyCtrl = direzi::Spin;

#define FBT_MASTER_EDITION_PUBLIC                                                 \
  static constexpr int MONO_MODE_CTRL_X = 121, MONO_MODE_CTRL_Y = 53;             \
  static constexpr int MASTER_VOL_CTRL_X = 36, MASTER_VOL_CTRL_Y = 40;            \
  static constexpr int LIMITER_CTRL_X = 96, LIMITER_CTRL_Y = 40;                  \
  static constexpr int SLIDE_TIME_CTRL_X = 99, SLIDE_TIME_CTRL_Y = 31;            \
  static constexpr int POLYPHONY_CTRL_X = 57, POLYPHONY_CTRL_Y = 89;              \
  static constexpr int PANIC_CTRL_X = 34, PANIC_CTRL_Y = 10;                      \
  static constexpr int CHANNEL_CTRL_X = 57, CHANNEL_CTRL_Y = 62;                  \
  static constexpr int POLYPHONY_TB_X = 8, POLYPHONY_TB_Y = 87;                   \
  static constexpr int CHANNEL_TB_X = 8, CHANNEL_TB_Y = 59;                       \
  static constexpr int VU_METER_L_CTRL_X = 29, VU_METER_L_CTRL_Y = 125;           \
  static constexpr int VU_METER_R_CTRL_X = 102, VU_METER_R_CTRL_Y = 125;          \
  static constexpr int CLIP_LED_CTRL_X = 65, CLIP_LED_CTRL_Y = 85;                \
  static constexpr int POLYPHONY_TB_W = 35, POLYPHONY_TB_H = 10;                  \
  static constexpr int CHANNEL_TB_W = 35, CHANNEL_TB_H = 10;                      \
  static constexpr long TB_TEXT_COLOR = GuiConstants::DEFAULT_FONT_COLOR;

struct GuiMasterSetups {
  // The layout groups of the voice, channel and output controls.
  static constexpr int CGI_VOICE = FbtGuiLayout::CGI_CONFIG;
  static constexpr int CGI_CHANNEL = FbtGuiLayout::CGI_CONFIG;
  static constexpr int CGI_OUTPUT = FbtGuiLayout::CGI_MASTER;

  static void mono_mode(FbtGuiCtrlSetup& setup, direzi::Switch& ctrl, CustomChecker (&checker_arr)[3]) {
    setup.setup_sw_06(ctrl, checker_arr);
  }
  static void output_knob(FbtGuiCtrlSetup& setup, direzi::Knob& ctrl) { setup.setup_kn_37(ctrl, true); }
  static void slide_time(FbtGuiCtrlSetup& setup, direzi::Knob& ctrl) { setup.setup_kn_47b(ctrl); }
  // One voice per click, whatever the speed.
  static void polyphony(FbtGuiCtrlSetup& setup, GuiMasterPolyCtrl& ctrl) {
    setup.setup_sp_07(ctrl);
    ctrl.set_quick_step(1.0 / 32);
    ctrl.set_very_quick_step(1.0 / 32);
  }
  static constexpr auto PANIC = &FbtGuiCtrlSetup::setup_pb_157;
  static constexpr auto CHANNEL = &FbtGuiCtrlSetup::setup_sp_07;
  static constexpr auto VU_L = &FbtGuiCtrlSetup::setup_vn_07;
  static constexpr auto VU_R = &FbtGuiCtrlSetup::setup_vn_08;
};
