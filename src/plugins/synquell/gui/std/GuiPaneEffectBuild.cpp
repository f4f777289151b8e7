// The effect pane's bands and global part in this edition's layout: one 120-pixel column per
// band in pane items 6 to 9, the link controls in pane item 10.

#include <FBTessalyGui.h>
#include <FbtGuiCtrlSetup.h>
#include <GuiPaneEffect.h>
#include <GuiPaneLayout.h>
#include <PaneBinding.h>

#include "direzi/CtrlGroupItem.h"

namespace {

// A link LED: display only, at its place in the group.
void place_led(FbtGuiCtrlSetup& setup, direzi::FlipFlop& led, int x, int y, direzi::CtrlGroupItem& group) {
  // Skin and place come first, then the LED joins the group. No parameter is bound here, unlike
  // with pane_place, so its state has to be set from elsewhere.
  setup.setup_ff_18(led);
  led.set_rel_coord(direzi::Coord2D(x, y));
  group.push_back(led);
}

}  // namespace

// No band shifts its filter type. With four pairs listed, an NBR_BAND below four would not
// compile, and a larger one would fill the remaining rows with zeros.
const int GuiPaneEffectBand::_filt_type_offset_arr[NBR_BAND][2] = {{0, 0}, {0, 0}, {0, 0}, {0, 0}};

// Fills one band's column; the same code serves each band, as only _band_index and _param_base
// differ. It returns -1 before touching any control when the window is missing or the band index
// is negative, and 0 otherwise.
int GuiPaneEffectBand::build(GuiPaneLayout& layout) {
  if (_gui_ptr == nullptr || _band_index < 0) {
    return -1;
  }
  FBTessalyGui& gui = *_gui_ptr;
  FbtGuiCtrlSetup& setup = gui.use_ctrl_setup();
  // Relies on the band items being consecutive in CgiType: band index 3 gives 6 + 3 = 9. There is
  // no upper check here, and index 4 would already name the global part's item, 10.
  direzi::CtrlGroupItem& group = layout.use_cgi(GuiPaneLayout::CgiType(GuiPaneLayout::CgiType_EFFECT_BAND_0 + _band_index));

  setup.setup_vr_06(_vu_out);
  _vu_out.set_rel_coord(direzi::Coord2D(VU_OUT_CTRL_X, VU_OUT_CTRL_Y));
  attach_meter(_vu_out, _vu_out_listener, VU_TYPE_OUTPUT, group);

  // The pattern for the controls below: skin the bare control, then let pane_place take the whole
  // bundle with its parameter number, place and group. The number is the band's base plus a fixed
  // offset, so a wrong base shifts all of the band's controls to other parameters.
  setup.setup_fd_34(_delay_time._ctrl);
  pane_place(gui, _delay_time, _param_base + OFS_DELAY_TIME, DELAY_CTRL_X, DELAY_CTRL_Y, group);
  setup.setup_kn_47(_cutoff._ctrl);
  pane_place(gui, _cutoff, _param_base + OFS_CUTOFF, CUTOFF_CTRL_X, CUTOFF_CTRL_Y, group);
  // Of this band's knobs, only the cutoff gets a notch list here.
  _cutoff._listener.build_notch_list();
  setup.setup_kn_47(_fatness._ctrl);
  pane_place(gui, _fatness, _param_base + OFS_FATNESS, FATNESS_CTRL_X, FATNESS_CTRL_Y, group);
  setup.setup_kn_47(_res._ctrl);
  pane_place(gui, _res, _param_base + OFS_RES, RES_CTRL_X, RES_CTRL_Y, group);

  // The filter type: the composite, then its switches' set-ups, places and label.
  fb_lib::FilterTypeCtrl& ftc = _filt_type._ctrl;
  // ftc refers to the control inside _filt_type, so the seven set-ups below act on the same
  // composite that is placed here and arranged at the end.
  place_filt_type(group);
  setup.setup_sw_34(ftc.use_type_switch());
  setup.setup_sw_36(ftc.use_bq_sub_type_switch());
  setup.setup_sw_37(ftc.use_cb_sub_type_switch());
  setup.setup_sw_35_6122436(ftc.use_slope_6122436_switch());
  setup.setup_sw_35_122436(ftc.use_slope_122436_switch());
  setup.setup_sw_41(ftc.use_slope_2p4p_switch());
  setup.setup_sw_40(ftc.use_slope_61218_switch());
  arrange_filt_type(group);

  setup.setup_kn_47(_dist_gain._ctrl);
  pane_place(gui, _dist_gain, _param_base + OFS_DIST_GAIN, DIST_GAIN_CTRL_X, DIST_GAIN_CTRL_Y, group);
  // This listener also needs the band's control manager, which the other knobs' listeners are not
  // given here.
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

  // Called once all the parameter controls above have their set-up and place.
  attach_mirror_mgrs();

  place_led(setup, _delay_lnk_led, DELAY_LNK_X, DELAY_LNK_Y, group);
  place_led(setup, _cutoff_lnk_led, CUTOFF_LNK_X, CUTOFF_LNK_Y, group);
  return 0;
}

// Unlike the bands, this part exists once, so its parameter numbers are used as they are, without
// a base, and a missing window is the only cause of -1.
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
  place_led(setup, _delay_lnk_led, DELAY_LNK_LED_X, DELAY_LNK_LED_Y, group);
  place_led(setup, _cutoff_lnk_led, CUTOFF_LNK_LED_X, CUTOFF_LNK_LED_Y, group);
  // Comes last, when the link controls and both LEDs are in the group.
  attach_link_mgrs();
  return 0;
}
