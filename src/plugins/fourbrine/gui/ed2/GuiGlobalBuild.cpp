// The second edition's global pane build: the look of every control, the common placing, then
// the two link indicators, which only this edition shows.
#include <GuiGlobal.h>

#include <FourbrineGui.h>

#include "direzi/Coord2D.h"
#include "direzi/CtrlGroupItem.h"

int GuiGlobal::build() {
  FourbrineGui* gui_ptr = use_gui();
  if (gui_ptr == nullptr) return -1;
  FourbrineGui& gui = *gui_ptr;
  gui.setup_fd_29(_master_vol_ctrl);
  gui.setup_sw_45(_stereo_mode_ctrl);
  gui.setup_ff_04(_delay_lnk_ctrl);
  gui.setup_ff_04(_cutoff_lnk_ctrl);
  gui.setup_ff_04(_cutoff_lnk_mode_ctrl);
  gui.setup_kn_37(_cutoff_lnk_val_ctrl);
  gui.setup_clipping_led(_clip_led);
  gui.setup_vr_02(_vu_ctrl_arr[0]);
  gui.setup_vr_02(_vu_ctrl_arr[1]);
  build_controls();

  // Display only: the link notifications set them.
  direzi::CtrlGroupItem& group = *gui.use_global_cgi();
  gui.setup_ff_18(_delay_lnk_led);
  _delay_lnk_led.set_rel_coord(direzi::Coord2D(DELAY_LNK_LED_X, DELAY_LNK_LED_Y));
  group.push_back(_delay_lnk_led);
  gui.setup_ff_18(_cutoff_lnk_led);
  _cutoff_lnk_led.set_rel_coord(direzi::Coord2D(CUTOFF_LNK_LED_X, CUTOFF_LNK_LED_Y));
  group.push_back(_cutoff_lnk_led);
  return 0;
}
