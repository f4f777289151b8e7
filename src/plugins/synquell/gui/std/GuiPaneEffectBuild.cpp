// The effect pane's bands and global part in this edition's layout: one 120-pixel column per
// band in pane items 6 to 9, the link controls in pane item 10.

#include <FBTessalyGui.h>
#include <FbtGuiCtrlSetup.h>
#include <GuiPaneEffect.h>
#include <GuiPaneLayout.h>
#include <PaneBinding.h>

#include "direzi/CtrlGroupItem.h"
#include "direzi/Rect.h"

const int GuiPaneEffectBand::_filt_type_offset_arr[NBR_BAND][2] = {{0, 0}, {0, 0}, {0, 0}, {0, 0}};

int GuiPaneEffectBand::build(GuiPaneLayout& layout) {
  if (_gui_ptr == nullptr || _band_index < 0) {
    return -1;
  }
  FBTessalyGui& gui = *_gui_ptr;
  FbtGuiCtrlSetup& setup = gui.use_ctrl_setup();
  direzi::CtrlGroupItem& group = layout.use_cgi(GuiPaneLayout::CgiType(GuiPaneLayout::CgiType_EFFECT_BAND_0 + _band_index));

  setup.setup_vr_06(_vu_out);
  _vu_out.set_rel_coord(direzi::Coord2D(VU_OUT_CTRL_X, VU_OUT_CTRL_Y));
  attach_meter(_vu_out, _vu_out_listener, VU_TYPE_OUTPUT, group);

  setup.setup_fd_34(_delay_time._ctrl);
  pane_place(gui, _delay_time, _param_base + OFS_DELAY_TIME, DELAY_CTRL_X, DELAY_CTRL_Y, group);
  setup.setup_kn_47(_cutoff._ctrl);
  pane_place(gui, _cutoff, _param_base + OFS_CUTOFF, CUTOFF_CTRL_X, CUTOFF_CTRL_Y, group);
  _cutoff._listener.build_notch_list();
  setup.setup_kn_47(_fatness._ctrl);
  pane_place(gui, _fatness, _param_base + OFS_FATNESS, FATNESS_CTRL_X, FATNESS_CTRL_Y, group);
  setup.setup_kn_47(_res._ctrl);
  pane_place(gui, _res, _param_base + OFS_RES, RES_CTRL_X, RES_CTRL_Y, group);

  // The filter type: the composite, then its switches at their places for this band.
  fb_lib::FilterTypeCtrl& ftc = _filt_type._ctrl;
  ftc.set_box(direzi::Rect(-1, -1, 1, 1));
  pane_place(gui, _filt_type, _param_base + OFS_FILT_TYPE, 2, 2, group);
  const int ox = _filt_type_offset_arr[_band_index][0];
  const int oy = _filt_type_offset_arr[_band_index][1];
  setup.setup_sw_34(ftc.use_type_switch());
  ftc.use_type_switch().set_rel_coord(direzi::Coord2D(TYPE_CTRL_X + ox, TYPE_CTRL_Y + oy));
  const direzi::Coord2D sub_type_pos(SUB_TYPE_CTRL_X + ox, SUB_TYPE_CTRL_Y + oy);
  setup.setup_sw_36(ftc.use_bq_sub_type_switch());
  ftc.use_bq_sub_type_switch().set_rel_coord(sub_type_pos);
  setup.setup_sw_37(ftc.use_cb_sub_type_switch());
  ftc.use_cb_sub_type_switch().set_rel_coord(sub_type_pos);
  const direzi::Coord2D slope_pos(SLOPE_CTRL_X + ox, SLOPE_CTRL_Y + oy);
  setup.setup_sw_35_6122436(ftc.use_slope_6122436_switch());
  ftc.use_slope_6122436_switch().set_rel_coord(slope_pos);
  setup.setup_sw_35_122436(ftc.use_slope_122436_switch());
  ftc.use_slope_122436_switch().set_rel_coord(slope_pos);
  setup.setup_sw_41(ftc.use_slope_2p4p_switch());
  ftc.use_slope_2p4p_switch().set_rel_coord(slope_pos);
  setup.setup_sw_40(ftc.use_slope_61218_switch());
  ftc.use_slope_61218_switch().set_rel_coord(slope_pos);
  _filt_type._listener.init(ftc, _band_ctrl_mgr);
  ftc.init(group);
  ftc.build();
  setup_fatness_tb(ftc.use_label_tb());

  setup.setup_kn_47(_dist_gain._ctrl);
  pane_place(gui, _dist_gain, _param_base + OFS_DIST_GAIN, DIST_GAIN_CTRL_X, DIST_GAIN_CTRL_Y, group);
  _dist_gain._listener.init(_band_ctrl_mgr);
  setup.setup_kn_47(_dist_type._ctrl);
  pane_place(gui, _dist_type, _param_base + OFS_DIST_TYPE, DIST_TYPE_CTRL_X, DIST_TYPE_CTRL_Y, group);
  setup.setup_kn_47(_dist_dens._ctrl);
  pane_place(gui, _dist_dens, _param_base + OFS_DIST_DENS, DIST_DENS_CTRL_X, DIST_DENS_CTRL_Y, group);
  setup.setup_kn_47(_band_gain._ctrl);
  pane_place(gui, _band_gain, _param_base + OFS_BAND_GAIN, BAND_GAIN_CTRL_X, BAND_GAIN_CTRL_Y, group);
  setup.setup_kn_47(_band_pan._ctrl);
  pane_place(gui, _band_pan, _param_base + OFS_BAND_PAN, BAND_PAN_CTRL_X, BAND_PAN_CTRL_Y, group);
  setup.setup_kn_47(_band_wetdry._ctrl);
  pane_place(gui, _band_wetdry, _param_base + OFS_BAND_WETDRY, BAND_WETDRY_CTRL_X, BAND_WETDRY_CTRL_Y, group);

  attach_mirror_mgrs();

  setup.setup_ff_18(_delay_lnk_led);
  _delay_lnk_led.set_rel_coord(direzi::Coord2D(DELAY_LNK_X, DELAY_LNK_Y));
  group.push_back(_delay_lnk_led);
  setup.setup_ff_18(_cutoff_lnk_led);
  _cutoff_lnk_led.set_rel_coord(direzi::Coord2D(CUTOFF_LNK_X, CUTOFF_LNK_Y));
  group.push_back(_cutoff_lnk_led);
  return 0;
}

void GuiPaneEffectBand::setup_fatness_tb(direzi::TextBox& tb) {
  FBTessalyGui& gui = *_gui_ptr;
  if (gui.get_font(1) != nullptr) {
    tb.set_font(*gui.get_font(1));
  }
  tb.set_text_hot_point(direzi::Coord2D(0, 0));
  tb.set_editable_flag(false);
  tb.set_frame_size(direzi::Coord2D(FATNESS_TB_W, FATNESS_TB_H));
  tb.set_justification(direzi::TextFrame::Justification_CENTER);
  tb.set_font_color(FATNESS_COLOR);
  tb.set_text("1234567");
  tb.set_box(direzi::Rect(0, 0, FATNESS_TB_W, FATNESS_TB_H));
  tb.set_rel_coord(direzi::Coord2D(FATNESS_TB_X, FATNESS_TB_Y));
}

int GuiPaneEffectGlob::build(GuiPaneLayout& layout) {
  if (_gui_ptr == nullptr) {
    return -1;
  }
  FBTessalyGui& gui = *_gui_ptr;
  FbtGuiCtrlSetup& setup = gui.use_ctrl_setup();
  direzi::CtrlGroupItem& group = layout.use_cgi(GuiPaneLayout::CgiType_EFFECT_GLOBAL);
  setup.setup_ff_04(_delay_lnk._ctrl);
  pane_place(gui, _delay_lnk, PARAM_DELAY_LNK, DELAY_LNK_CTRL_X, DELAY_LNK_CTRL_Y, group);
  setup.setup_ff_04(_cutoff_lnk._ctrl);
  pane_place(gui, _cutoff_lnk, PARAM_CUTOFF_LNK, CUTOFF_LNK_CTRL_X, CUTOFF_LNK_CTRL_Y, group);
  setup.setup_ff_04(_cutoff_lnk_mode._ctrl);
  pane_place(gui, _cutoff_lnk_mode, PARAM_CUTOFF_LNK_MODE, CUTOFF_LNK_MODE_CTRL_X, CUTOFF_LNK_MODE_CTRL_Y, group);
  setup.setup_kn_47(_cutoff_lnk_val._ctrl);
  pane_place(gui, _cutoff_lnk_val, PARAM_CUTOFF_LNK_VAL, CUTOFF_LNK_VAL_CTRL_X, CUTOFF_LNK_VAL_CTRL_Y, group);
  setup.setup_ff_18(_delay_lnk_led);
  _delay_lnk_led.set_rel_coord(direzi::Coord2D(DELAY_LNK_LED_X, DELAY_LNK_LED_Y));
  group.push_back(_delay_lnk_led);
  setup.setup_ff_18(_cutoff_lnk_led);
  _cutoff_lnk_led.set_rel_coord(direzi::Coord2D(CUTOFF_LNK_LED_X, CUTOFF_LNK_LED_Y));
  group.push_back(_cutoff_lnk_led);
  attach_link_mgrs();
  return 0;
}
