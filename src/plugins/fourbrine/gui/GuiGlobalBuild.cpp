// The first edition's global pane build: the look of every control, then the common placing.
#include <GuiGlobal.h>

#include <FourbrineGui.h>

int GuiGlobal::build() {
  FourbrineGui* gui_ptr = use_gui();
  if (gui_ptr == nullptr) return -1;
  FourbrineGui& gui = *gui_ptr;
  gui.setup_fd_31(_master_vol_ctrl);
  gui.setup_sw_46(_stereo_mode_ctrl);
  gui.setup_ff_35(_delay_lnk_ctrl);
  gui.setup_ff_35(_cutoff_lnk_ctrl);
  gui.setup_ff_35(_cutoff_lnk_mode_ctrl);
  gui.setup_kn_46(_cutoff_lnk_val_ctrl);
  gui.setup_clipping_led(_clip_led);
  gui.setup_vr_04(_vu_ctrl_arr[0]);
  gui.setup_vr_04(_vu_ctrl_arr[1]);
  build_controls();
  return 0;
}
