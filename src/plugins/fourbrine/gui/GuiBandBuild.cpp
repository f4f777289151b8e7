// The first edition's band pane build: the look of every control, then the common placing.
#include <GuiBand.h>

#include <FourbrineGui.h>

#include "direzi/Rect.h"

int GuiBand::build() {
  FourbrineGui* gui_ptr = use_gui();
  if (gui_ptr == nullptr || _band_index < 0) return -1;
  FourbrineGui& gui = *gui_ptr;
  gui.setup_kn_46(_delay_ctrl);
  gui.setup_kn_45(_cutoff_ctrl);
  gui.setup_kn_46(_fatness_ctrl);
  gui.setup_kn_44(_res_ctrl);
  _sub_type_checker_arr[0].set_check_rect(direzi::Rect(0, 0, 17, 14));
  _sub_type_checker_arr[1].set_check_rect(direzi::Rect(0, 15, 17, 29));
  gui.setup_sw_28(_type_ctrl.use_type_switch());
  gui.setup_sw_20(_type_ctrl.use_bq_sub_type_switch(), _sub_type_checker_arr);
  gui.setup_sw_21(_type_ctrl.use_cb_sub_type_switch(), _sub_type_checker_arr);
  gui.setup_sw_31_6122436(_type_ctrl.use_slope_6122436_switch());
  gui.setup_sw_31_122436(_type_ctrl.use_slope_122436_switch());
  gui.setup_sw_23(_type_ctrl.use_slope_2p4p_switch());
  gui.setup_sw_22(_type_ctrl.use_slope_61218_switch());
  gui.setup_kn_42(_dist_gain_ctrl, true);
  gui.setup_kn_42(_dist_type_ctrl, true);
  gui.setup_kn_42(_dist_dens_ctrl, true);
  gui.setup_ff_40(_mute_ctrl);
  gui.setup_fd_30(_band_gain_ctrl);
  gui.setup_kn_42(_band_pan_ctrl, true);
  gui.setup_vr_05(_vu_l_ctrl);
  gui.setup_vr_09(_vu_r_ctrl);
  // The second band's filter knobs sit a pixel to the left, its meters a pixel to the right.
  build_controls(_band_index == 1 ? -1 : 0, _band_index == 1 ? 1 : 0);
  return 0;
}
