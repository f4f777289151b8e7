// The master section of the first edition: every control in the left column but the channel
// spin and text, which sit in the top strip.

#include <GuiMaster.h>

#include <FBTessalyGui.h>
#include <FbtGuiCtrlSetup.h>
#include <FbtGuiLayout.h>

#include "direzi/CtrlGroupItem.h"

const int GuiMaster::MONO_MODE_CTRL_X = 37, GuiMaster::MONO_MODE_CTRL_Y = 108;
const int GuiMaster::MASTER_VOL_CTRL_X = 36, GuiMaster::MASTER_VOL_CTRL_Y = 363;
const int GuiMaster::LIMITER_CTRL_X = 74, GuiMaster::LIMITER_CTRL_Y = 370;
const int GuiMaster::SLIDE_TIME_CTRL_X = 39, GuiMaster::SLIDE_TIME_CTRL_Y = 26;
const int GuiMaster::POLYPHONY_CTRL_X = 39, GuiMaster::POLYPHONY_CTRL_Y = 86;
const int GuiMaster::PANIC_CTRL_X = 100, GuiMaster::PANIC_CTRL_Y = 117;
const int GuiMaster::CHANNEL_CTRL_X = 393, GuiMaster::CHANNEL_CTRL_Y = 129;
const int GuiMaster::POLYPHONY_TB_X = 32, GuiMaster::POLYPHONY_TB_Y = 58;
const int GuiMaster::CHANNEL_TB_X = 357, GuiMaster::CHANNEL_TB_Y = 133;
const int GuiMaster::VU_METER_L_CTRL_X = 51, GuiMaster::VU_METER_L_CTRL_Y = 245;
const int GuiMaster::VU_METER_R_CTRL_X = 61, GuiMaster::VU_METER_R_CTRL_Y = 313;
const int GuiMaster::CLIP_LED_CTRL_X = 56, GuiMaster::CLIP_LED_CTRL_Y = 252;
const int GuiMaster::POLYPHONY_TB_W = 16, GuiMaster::POLYPHONY_TB_H = 12;
const int GuiMaster::CHANNEL_TB_W = 32, GuiMaster::CHANNEL_TB_H = 12;
const long GuiMaster::TB_TEXT_COLOR = 0x3e3e3e;

direzi::CtrlGroupItem& GuiMaster::use_group(Group group) {
  FbtGuiLayout& layout = _gui_ptr->use_gui_layout();
  return layout.use_cgi(group == Group::CHANNEL ? FbtGuiLayout::CGI_KBD_RIGHT : FbtGuiLayout::CGI_GLOBAL);
}

void GuiMaster::setup_skin(FbtGuiCtrlSetup& setup) {
  setup.setup_sw_51(_mono_mode._ctrl);
  setup.setup_kn_56(_master_vol._ctrl, true);
  setup.setup_kn_56(_limiter._ctrl, true);
  setup.setup_kn_56(_slide_time._ctrl, false);
  setup.setup_kn_56(_poly_ctrl, false);
  setup.setup_pb_199(_panic_pb);
  setup.setup_sp_11(_chn_spin);
  setup.setup_vn_09(_vu_l);
  setup.setup_vn_10(_vu_r);
  setup.setup_clipping_led(_clip_led);
}
