// The master section of the standard edition: voice controls in the configuration group of the
// top band, volume, limiter, clip LED and the two needles in the master group.

#include <GuiMaster.h>

#include <FBTessalyGui.h>
#include <FbtGuiCtrlSetup.h>
#include <FbtGuiLayout.h>
#include <GuiConstants.h>

#include "direzi/CtrlGroupItem.h"

const int GuiMaster::MONO_MODE_CTRL_X = 121, GuiMaster::MONO_MODE_CTRL_Y = 53;
const int GuiMaster::MASTER_VOL_CTRL_X = 36, GuiMaster::MASTER_VOL_CTRL_Y = 40;
const int GuiMaster::LIMITER_CTRL_X = 96, GuiMaster::LIMITER_CTRL_Y = 40;
const int GuiMaster::SLIDE_TIME_CTRL_X = 99, GuiMaster::SLIDE_TIME_CTRL_Y = 31;
const int GuiMaster::POLYPHONY_CTRL_X = 57, GuiMaster::POLYPHONY_CTRL_Y = 89;
const int GuiMaster::PANIC_CTRL_X = 34, GuiMaster::PANIC_CTRL_Y = 10;
const int GuiMaster::CHANNEL_CTRL_X = 57, GuiMaster::CHANNEL_CTRL_Y = 62;
const int GuiMaster::POLYPHONY_TB_X = 8, GuiMaster::POLYPHONY_TB_Y = 87;
const int GuiMaster::CHANNEL_TB_X = 8, GuiMaster::CHANNEL_TB_Y = 59;
const int GuiMaster::VU_METER_L_CTRL_X = 29, GuiMaster::VU_METER_L_CTRL_Y = 125;
const int GuiMaster::VU_METER_R_CTRL_X = 102, GuiMaster::VU_METER_R_CTRL_Y = 125;
const int GuiMaster::CLIP_LED_CTRL_X = 65, GuiMaster::CLIP_LED_CTRL_Y = 85;
const int GuiMaster::POLYPHONY_TB_W = 35, GuiMaster::POLYPHONY_TB_H = 10;
const int GuiMaster::CHANNEL_TB_W = 35, GuiMaster::CHANNEL_TB_H = 10;
const long GuiMaster::TB_TEXT_COLOR = GuiConstants::DEFAULT_FONT_COLOR;

int GuiMaster::build() {
  FBTessalyGui& gui = *_gui_ptr;
  FbtGuiCtrlSetup& setup = gui.use_ctrl_setup();
  direzi::CtrlGroupItem& config = gui.use_gui_layout().use_cgi(FbtGuiLayout::CGI_CONFIG);
  direzi::CtrlGroupItem& master = gui.use_gui_layout().use_cgi(FbtGuiLayout::CGI_MASTER);

  setup.setup_sw_06(_mono_mode._ctrl, _checker_arr);
  place_main(_mono_mode, config, MONO_MODE_CTRL_X, MONO_MODE_CTRL_Y);
  setup.setup_kn_37(_master_vol._ctrl, true);
  place_main(_master_vol, master, MASTER_VOL_CTRL_X, MASTER_VOL_CTRL_Y);
  setup.setup_kn_37(_limiter._ctrl, true);
  place_main(_limiter, master, LIMITER_CTRL_X, LIMITER_CTRL_Y);
  setup.setup_kn_47b(_slide_time._ctrl);
  place_main(_slide_time, config, SLIDE_TIME_CTRL_X, SLIDE_TIME_CTRL_Y);

  // One voice per click, whatever the speed.
  setup.setup_sp_07(_poly_ctrl);
  _poly_ctrl.set_quick_step(1.0 / 32);
  _poly_ctrl.set_very_quick_step(1.0 / 32);
  place_poly(config);

  setup.setup_pb_157(_panic_pb);
  place(_panic_pb, config, PANIC_CTRL_X, PANIC_CTRL_Y);
  setup.setup_sp_07(_chn_spin);
  place_chn_spin(config);
  place_text_boxes(config, config);

  setup.setup_vn_07(_vu_l);
  setup.setup_vn_08(_vu_r);
  place_vu_meters(master);
  setup.setup_clipping_led(_clip_led);
  place(_clip_led, master, CLIP_LED_CTRL_X, CLIP_LED_CTRL_Y);
  return 0;
}
