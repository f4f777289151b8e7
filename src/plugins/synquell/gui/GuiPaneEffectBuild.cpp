// The effect pane's bands and global part in this edition's layout: each band a strip in its
// own pane item, the link controls beside band 4.

#include <FBTessalyGui.h>
#include <FbtGuiCtrlSetup.h>
#include <GuiPaneEffect.h>
#include <GuiPaneLayout.h>
#include <PaneBinding.h>

#include "direzi/CtrlGroupItem.h"

const int GuiPaneEffectBand::_filt_type_offset_arr[NBR_BAND][2] = {{0, -1}, {0, 0}, {-2, 0}, {-1, 0}};

int GuiPaneEffectBand::build(GuiPaneLayout& layout) {
  if (_gui_ptr == nullptr || _band_index < 0) {
    return -1;
  }
  FBTessalyGui& gui = *_gui_ptr;
  FbtGuiCtrlSetup& setup = gui.use_ctrl_setup();
  direzi::CtrlGroupItem& group = layout.use_cgi(GuiPaneLayout::CgiType(GuiPaneLayout::CgiType_EFFECT_BAND_0 + _band_index));

  // Meters: output needle, input LEDs.
  switch (_band_index) {
    case 0: setup.setup_vn_11(_vu_out); break;
    case 1: setup.setup_vn_12(_vu_out); break;
    case 2: setup.setup_vn_13(_vu_out); break;
    default: setup.setup_vn_14(_vu_out); break;
  }
  _vu_out.set_rel_coord(direzi::Coord2D(VU_OUT_CTRL_X, VU_OUT_CTRL_Y - (_band_index == 0 ? 1 : 0)));
  attach_meter(_vu_out, _vu_out_listener, VU_TYPE_OUTPUT, group);
  setup.setup_vl_band_fp(_vu_in, _band_index);
  _vu_in.set_rel_coord(direzi::Coord2D(VU_IN_CTRL_X, VU_IN_CTRL_Y));
  attach_meter(_vu_in, _vu_in_listener, VU_TYPE_INPUT, group);

  setup.setup_kn_56(_delay_time._ctrl, true);
  pane_place(gui, _delay_time, _param_base + OFS_DELAY_TIME, DELAY_CTRL_X, DELAY_CTRL_Y, group);
  setup.setup_kn_54(_cutoff._ctrl);
  pane_place(gui, _cutoff, _param_base + OFS_CUTOFF, CUTOFF_CTRL_X, CUTOFF_CTRL_Y, group);
  _cutoff._listener.build_notch_list();
  setup.setup_kn_56(_fatness._ctrl, true);
  pane_place(gui, _fatness, _param_base + OFS_FATNESS, FATNESS_CTRL_X, FATNESS_CTRL_Y, group);
  setup.setup_kn_57(_res._ctrl);
  pane_place(gui, _res, _param_base + OFS_RES, RES_CTRL_X, RES_CTRL_Y, group);

  // The filter type: the composite, then its switches' set-ups, places and label.
  fb_lib::FilterTypeCtrl& ftc = _filt_type._ctrl;
  place_filt_type(group);
  setup.setup_sw_54(ftc.use_type_switch());
  setup.setup_sw_55(ftc.use_bq_sub_type_switch());
  setup.setup_sw_57(ftc.use_cb_sub_type_switch());
  setup.setup_sw_56_6122436(ftc.use_slope_6122436_switch());
  setup.setup_sw_56_122436(ftc.use_slope_122436_switch());
  setup.setup_sw_59(ftc.use_slope_2p4p_switch());
  setup.setup_sw_58(ftc.use_slope_61218_switch());
  arrange_filt_type(group);

  setup.setup_kn_56(_dist_gain._ctrl, true);
  pane_place(gui, _dist_gain, _param_base + OFS_DIST_GAIN, DIST_GAIN_CTRL_X, DIST_GAIN_CTRL_Y, group);
  _dist_gain._listener.init(_band_ctrl_mgr);
  setup.setup_kn_56(_dist_type._ctrl, true);
  pane_place(gui, _dist_type, _param_base + OFS_DIST_TYPE, DIST_TYPE_CTRL_X, DIST_TYPE_CTRL_Y, group);
  setup.setup_kn_56(_dist_dens._ctrl, true);
  pane_place(gui, _dist_dens, _param_base + OFS_DIST_DENS, DIST_DENS_CTRL_X, DIST_DENS_CTRL_Y, group);
  setup.setup_kn_59(_band_gain._ctrl);
  pane_place(gui, _band_gain, _param_base + OFS_BAND_GAIN, BAND_GAIN_CTRL_X, BAND_GAIN_CTRL_Y, group);
  setup.setup_kn_59(_band_pan._ctrl);
  pane_place(gui, _band_pan, _param_base + OFS_BAND_PAN, BAND_PAN_CTRL_X, BAND_PAN_CTRL_Y, group);
  setup.setup_kn_59(_band_wetdry._ctrl);
  pane_place(gui, _band_wetdry, _param_base + OFS_BAND_WETDRY, BAND_WETDRY_CTRL_X, BAND_WETDRY_CTRL_Y, group);

  attach_mirror_mgrs();
  return 0;
}

int GuiPaneEffectGlob::build(GuiPaneLayout& layout) {
  if (_gui_ptr == nullptr) {
    return -1;
  }
  FBTessalyGui& gui = *_gui_ptr;
  FbtGuiCtrlSetup& setup = gui.use_ctrl_setup();
  direzi::CtrlGroupItem& group = layout.use_cgi(GuiPaneLayout::CgiType_EFFECT_BAND_3);
  setup.setup_ff_82(_delay_lnk._ctrl);
  pane_place(gui, _delay_lnk, PARAM_DELAY_LNK, DELAY_LNK_CTRL_X, DELAY_LNK_CTRL_Y, group);
  setup.setup_ff_83(_cutoff_lnk._ctrl);
  pane_place(gui, _cutoff_lnk, PARAM_CUTOFF_LNK, CUTOFF_LNK_CTRL_X, CUTOFF_LNK_CTRL_Y, group);
  setup.setup_ff_84(_cutoff_lnk_mode._ctrl);
  pane_place(gui, _cutoff_lnk_mode, PARAM_CUTOFF_LNK_MODE, CUTOFF_LNK_MODE_CTRL_X, CUTOFF_LNK_MODE_CTRL_Y, group);
  setup.setup_kn_56(_cutoff_lnk_val._ctrl, true);
  pane_place(gui, _cutoff_lnk_val, PARAM_CUTOFF_LNK_VAL, CUTOFF_LNK_VAL_CTRL_X, CUTOFF_LNK_VAL_CTRL_Y, group);
  attach_link_mgrs();
  return 0;
}
