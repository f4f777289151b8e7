// The master section of the standard edition: voice controls in the configuration group of the
// top band, volume, limiter, clip LED and the two needles in the master group.

#include <GuiMaster.h>

#include <FBTessalyGui.h>
#include <FbtGuiCtrlSetup.h>
#include <FbtGuiLayout.h>
#include <GuiConstants.h>

#include "direzi/CtrlGroupItem.h"

// Each place is relative to the layout group that use_group picks for the control, so equal
// numbers in different groups are different spots in the window.
const int GuiMaster::MONO_MODE_CTRL_X = 121, GuiMaster::MONO_MODE_CTRL_Y = 53;
const int GuiMaster::MASTER_VOL_CTRL_X = 36, GuiMaster::MASTER_VOL_CTRL_Y = 40;
const int GuiMaster::LIMITER_CTRL_X = 96, GuiMaster::LIMITER_CTRL_Y = 40;
const int GuiMaster::SLIDE_TIME_CTRL_X = 99, GuiMaster::SLIDE_TIME_CTRL_Y = 31;
const int GuiMaster::POLYPHONY_CTRL_X = 57, GuiMaster::POLYPHONY_CTRL_Y = 89;
const int GuiMaster::PANIC_CTRL_X = 34, GuiMaster::PANIC_CTRL_Y = 10;
const int GuiMaster::CHANNEL_CTRL_X = 57, GuiMaster::CHANNEL_CTRL_Y = 62;
// The box runs from x 8 to 43 and so ends before its spin at 57. The channel box below has the
// same columns and size.
const int GuiMaster::POLYPHONY_TB_X = 8, GuiMaster::POLYPHONY_TB_Y = 87;
const int GuiMaster::CHANNEL_TB_X = 8, GuiMaster::CHANNEL_TB_Y = 59;
const int GuiMaster::VU_METER_L_CTRL_X = 29, GuiMaster::VU_METER_L_CTRL_Y = 125;
const int GuiMaster::VU_METER_R_CTRL_X = 102, GuiMaster::VU_METER_R_CTRL_Y = 125;
const int GuiMaster::CLIP_LED_CTRL_X = 65, GuiMaster::CLIP_LED_CTRL_Y = 85;
const int GuiMaster::POLYPHONY_TB_W = 35, GuiMaster::POLYPHONY_TB_H = 10;
const int GuiMaster::CHANNEL_TB_W = 35, GuiMaster::CHANNEL_TB_H = 10;
const long GuiMaster::TB_TEXT_COLOR = GuiConstants::DEFAULT_FONT_COLOR;

// Any group other than OUTPUT lands in the configuration group, so a new Group value would go
// there too unless it is given its own case.
direzi::CtrlGroupItem& GuiMaster::use_group(Group group) {
  FbtGuiLayout& layout = _gui_ptr->use_gui_layout();
  return layout.use_cgi(group == Group::OUTPUT ? FbtGuiLayout::CGI_MASTER : FbtGuiLayout::CGI_CONFIG);
}

// Gives the controls their looks only; neither places nor groups are set here.
void GuiMaster::setup_skin(FbtGuiCtrlSetup& setup) {
  setup.setup_sw_06(_mono_mode._ctrl, _checker_arr);
  setup.setup_kn_37(_master_vol._ctrl, true);
  setup.setup_kn_37(_limiter._ctrl, true);
  setup.setup_kn_47b(_slide_time._ctrl);
  // One voice per click, whatever the speed.
  setup.setup_sp_07(_poly_ctrl);
  // These follow the set-up so that they replace its steps. Both fast steps are equal: eight
  // clicks move the value by 8/32 = 0.25 at either speed. The channel spin keeps the steps of the
  // set-up.
  _poly_ctrl.set_quick_step(1.0 / 32);
  _poly_ctrl.set_very_quick_step(1.0 / 32);
  setup.setup_pb_157(_panic_pb);
  setup.setup_sp_07(_chn_spin);
  // Left and right needles have a set-up each, so the two calls can't be swapped.
  setup.setup_vn_07(_vu_l);
  setup.setup_vn_08(_vu_r);
  setup.setup_clipping_led(_clip_led);
}
