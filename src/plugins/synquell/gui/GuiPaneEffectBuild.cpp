// The effect pane's bands and global part, with the groups, set-ups, meters and link LEDs of this
// edition's layout (GuiPaneEffectEdition.h).

#include <FBTessalyGui.h>
#include <FbtGuiCtrlSetup.h>
#include <GuiPaneEffect.h>
#include <GuiPaneLayout.h>
#include <PaneBinding.h>

#include "direzi/CtrlGroupItem.h"

// One x, y pair per band in band order, added by arrange_filt_type to the places of all the filter
// switches. Band 3, for example, shifts them by (-1, 0).
const int GuiPaneEffectBand::_filt_type_offset_arr[NBR_BAND][2] = FBT_EFFECT_FILT_TYPE_OFFSETS;

// Needs a successful init(). Each control is first given its look by a set-up and then placed
// under the same parameter index that init() bound, so the offsets in both methods must agree.
int GuiPaneEffectBand::build(GuiPaneLayout& layout) {
  if (_gui_ptr == nullptr || _band_index < 0) {
    return -1;
  }
  using S = GuiPaneEffectSetups;
  FBTessalyGui& gui = *_gui_ptr;
  FbtGuiCtrlSetup& setup = gui.use_ctrl_setup();
  // Relies on the four band groups being consecutive in CgiType: band 2 gives 4 + 2 = 6,
  // CgiType_EFFECT_BAND_2. An enumerator inserted between them would send bands to the wrong
  // group.
  direzi::CtrlGroupItem& group = layout.use_cgi(GuiPaneLayout::CgiType(GuiPaneLayout::CgiType_EFFECT_BAND_0 + _band_index));

  setup_meters(setup, _band_index);
  // The meters belong to the edition base, which does not know attach_meter, so the call is passed
  // in as a lambda. The output meter enters the group before the input meter, and both before the
  // knobs.
  for_each_meter([this, &group](direzi::ControlInterface& meter, VuMeterBandListener& listener, int type) {
    attach_meter(meter, listener, type, group);
  });

  S::delay(setup, _delay_time._ctrl);
  pane_place(gui, _delay_time, _param_base + OFS_DELAY_TIME, DELAY_CTRL_X, DELAY_CTRL_Y, group);
  S::cutoff(setup, _cutoff._ctrl);
  pane_place(gui, _cutoff, _param_base + OFS_CUTOFF, CUTOFF_CTRL_X, CUTOFF_CTRL_Y, group);
  // The cutoff listener builds its notches here, whereas the delay listener received its fixed
  // table on construction.
  _cutoff._listener.build_notch_list();
  S::small_knob(setup, _fatness._ctrl);
  pane_place(gui, _fatness, _param_base + OFS_FATNESS, FATNESS_CTRL_X, FATNESS_CTRL_Y, group);
  S::res(setup, _res._ctrl);
  pane_place(gui, _res, _param_base + OFS_RES, RES_CTRL_X, RES_CTRL_Y, group);

  // The filter type: the composite, then its switches' set-ups, places and label.
  fb_lib::FilterTypeCtrl& ftc = _filt_type._ctrl;
  place_filt_type(group);
  (setup.*S::TYPE_SW)(ftc.use_type_switch());
  (setup.*S::BQ_SUB_TYPE_SW)(ftc.use_bq_sub_type_switch());
  (setup.*S::CB_SUB_TYPE_SW)(ftc.use_cb_sub_type_switch());
  (setup.*S::SLOPE_6122436_SW)(ftc.use_slope_6122436_switch());
  (setup.*S::SLOPE_122436_SW)(ftc.use_slope_122436_switch());
  (setup.*S::SLOPE_2P4P_SW)(ftc.use_slope_2p4p_switch());
  (setup.*S::SLOPE_61218_SW)(ftc.use_slope_61218_switch());
  // Has to follow the set-ups above, because it positions the switches and then builds the control
  // from them.
  arrange_filt_type(group);

  S::small_knob(setup, _dist_gain._ctrl);
  pane_place(gui, _dist_gain, _param_base + OFS_DIST_GAIN, DIST_GAIN_CTRL_X, DIST_GAIN_CTRL_Y, group);
  // Passes on the greying manager that init() filled with this band's controls.
  _dist_gain._listener.init(_band_ctrl_mgr);
  S::small_knob(setup, _dist_type._ctrl);
  pane_place(gui, _dist_type, _param_base + OFS_DIST_TYPE, DIST_TYPE_CTRL_X, DIST_TYPE_CTRL_Y, group);
  S::small_knob(setup, _dist_dens._ctrl);
  pane_place(gui, _dist_dens, _param_base + OFS_DIST_DENS, DIST_DENS_CTRL_X, DIST_DENS_CTRL_Y, group);
  S::band_knob(setup, _band_gain._ctrl);
  pane_place(gui, _band_gain, _param_base + OFS_BAND_GAIN, BAND_GAIN_CTRL_X, BAND_GAIN_CTRL_Y, group);
  S::band_knob(setup, _band_pan._ctrl);
  pane_place(gui, _band_pan, _param_base + OFS_BAND_PAN, BAND_PAN_CTRL_X, BAND_PAN_CTRL_Y, group);
  S::band_knob(setup, _band_wetdry._ctrl);
  pane_place(gui, _band_wetdry, _param_base + OFS_BAND_WETDRY, BAND_WETDRY_CTRL_X, BAND_WETDRY_CTRL_Y, group);

  // Runs after the filter type is built, as it asks that control for the listeners of its seven
  // switches.
  attach_mirror_mgrs();
  place_leds(setup, group);
  return 0;
}

int GuiPaneEffectGlob::build(GuiPaneLayout& layout) {
  if (_gui_ptr == nullptr) {
    return -1;
  }
  using S = GuiPaneEffectSetups;
  FBTessalyGui& gui = *_gui_ptr;
  FbtGuiCtrlSetup& setup = gui.use_ctrl_setup();
  // The global part has no group of its own and uses band 3's, so its coordinates count from that
  // band's origin: the cutoff link at (380, 105) lies to the right of the band's knobs.
  direzi::CtrlGroupItem& group = layout.use_cgi(S::GLOB_CGI);
  (setup.*S::DELAY_LNK_FF)(_delay_lnk._ctrl);
  pane_place(gui, _delay_lnk, PARAM_DELAY_LNK, DELAY_LNK_CTRL_X, DELAY_LNK_CTRL_Y, group);
  (setup.*S::CUTOFF_LNK_FF)(_cutoff_lnk._ctrl);
  pane_place(gui, _cutoff_lnk, PARAM_CUTOFF_LNK, CUTOFF_LNK_CTRL_X, CUTOFF_LNK_CTRL_Y, group);
  (setup.*S::CUTOFF_LNK_MODE_FF)(_cutoff_lnk_mode._ctrl);
  pane_place(gui, _cutoff_lnk_mode, PARAM_CUTOFF_LNK_MODE, CUTOFF_LNK_MODE_CTRL_X, CUTOFF_LNK_MODE_CTRL_Y, group);
  S::small_knob(setup, _cutoff_lnk_val._ctrl);
  pane_place(gui, _cutoff_lnk_val, PARAM_CUTOFF_LNK_VAL, CUTOFF_LNK_VAL_CTRL_X, CUTOFF_LNK_VAL_CTRL_Y, group);
  place_leds(setup, group);
  // From here on a change of either link flip-flop reaches its link manager, which init() has
  // already given the gui.
  attach_link_mgrs();
  return 0;
}
