// The second edition's band pane build: the look of every control, the common placing, then the
// two link indicators, which only this edition shows.
#include <GuiBand.h>

#include <FourbrineGui.h>

#include "direzi/Coord2D.h"
#include "direzi/CtrlGroupItem.h"

int GuiBand::build() {
  FourbrineGui* gui_ptr = use_gui();
  if (gui_ptr == nullptr || _band_index < 0) return -1;
  FourbrineGui& gui = *gui_ptr;
  gui.setup_fd_28(_delay_ctrl);
  gui.setup_kn_37(_cutoff_ctrl);
  gui.setup_kn_37(_fatness_ctrl);
  gui.setup_kn_38(_res_ctrl);
  gui.setup_sw_10(_type_ctrl.use_type_switch());
  gui.setup_sw_14(_type_ctrl.use_bq_sub_type_switch());
  gui.setup_sw_15(_type_ctrl.use_cb_sub_type_switch());
  gui.setup_sw_13_6122436(_type_ctrl.use_slope_6122436_switch());
  gui.setup_sw_13_122436(_type_ctrl.use_slope_122436_switch());
  gui.setup_sw_17(_type_ctrl.use_slope_2p4p_switch());
  gui.setup_sw_16(_type_ctrl.use_slope_61218_switch());
  gui.setup_kn_37(_dist_gain_ctrl);
  gui.setup_kn_37(_dist_type_ctrl);
  gui.setup_kn_37(_dist_dens_ctrl);
  gui.setup_ff_04_inv(_mute_ctrl);
  gui.setup_kn_37(_band_gain_ctrl);
  gui.setup_kn_37(_band_pan_ctrl);
  gui.setup_vr_08(_vu_l_ctrl);
  gui.setup_vr_08(_vu_r_ctrl);
  build_controls(0, 0);

  // Display only: the link notifications set them.
  direzi::CtrlGroupItem& group = *gui.use_band_cgi(_band_index);
  gui.setup_ff_18(_delay_lnk_led);
  _delay_lnk_led.set_rel_coord(direzi::Coord2D(DELAY_LNK_X, DELAY_LNK_Y));
  group.push_back(_delay_lnk_led);
  gui.setup_ff_18(_cutoff_lnk_led);
  _cutoff_lnk_led.set_rel_coord(direzi::Coord2D(CUTOFF_LNK_X, CUTOFF_LNK_Y));
  group.push_back(_cutoff_lnk_led);
  return 0;
}
