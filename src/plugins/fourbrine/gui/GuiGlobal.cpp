/*
 * Wires the global pane in two stages. Init ties each control to its listener and each listener to
 * a parameter manager; build then sets the looks and calls build_controls, which places the
 * controls and connects them to the window's meta controls. Link switch changes travel from the
 * listener through a link manager to the window object.
 */
#include <GuiGlobal.h>

#include <FourbrineGui.h>

#include "direzi/Coord2D.h"
#include "direzi/CtrlGroupItem.h"
#include "fourbrine/FourbrineDsp.h"
#include "rezi/MetaControl.h"

#include <cstdint>

// Exactly 0.5 already passes true. Without a window object the change is dropped.
void DelayLinkMgr::misc_change_num_val(double val, int) {
  if (FourbrineGui* gui = use_gui()) gui->notify_delay_link(val >= 0.5);
}

void FreqLinkMgr::misc_change_num_val(double val, int) {
  if (FourbrineGui* gui = use_gui()) gui->notify_freq_link(val >= 0.5);
}

int GuiGlobal::init(FourbrineGui& gui) {
  fourbrine::FourbrineDsp* dsp = gui.use_fourb_dsp();
  // This test comes before set_gui, so a refused pane keeps no window object, and build, finding
  // none, answers -1 too.
  if (dsp == nullptr) return -1;
  set_gui(gui);
  // The bases give the parameter indices: the frequency link takes 227 for its switch, 228 for its
  // mode and 229 for its ratio, and the volume is 0 + 1. build_controls repeats the same sums, so
  // both must change together, or a control would be connected to another parameter than its
  // manager.
  _delay_lnk_index = DELAY_LNK_INDEX;
  _link_base = LINK_BASE;
  _global_base = GLOBAL_BASE;
  _master_vol_ctrl.set_listener(&_master_vol_listener);
  gui.set_main_mgr(_master_vol_mgr, _master_vol_listener, _global_base + OFS_MASTER_VOL);
  _stereo_mode_ctrl.set_listener(&_stereo_mode_listener);
  gui.set_main_mgr(_stereo_mode_mgr, _stereo_mode_listener, _global_base + OFS_STEREO_MODE);
  _delay_lnk_ctrl.set_listener(&_delay_lnk_listener);
  gui.set_main_mgr(_delay_lnk_mgr, _delay_lnk_listener, _delay_lnk_index);
  _cutoff_lnk_ctrl.set_listener(&_cutoff_lnk_listener);
  gui.set_main_mgr(_cutoff_lnk_mgr, _cutoff_lnk_listener, _link_base);
  _cutoff_lnk_mode_ctrl.set_listener(&_cutoff_lnk_mode_listener);
  gui.set_main_mgr(_cutoff_lnk_mode_mgr, _cutoff_lnk_mode_listener, _link_base + 1);
  _cutoff_lnk_val_ctrl.set_listener(&_cutoff_lnk_val_listener);
  gui.set_main_mgr_mod(_cutoff_lnk_val_mgr, _cutoff_lnk_val_listener, _link_base + 2);
  _clip_led_listener.set_clip_detector(dsp->use_clip_detector());
  _clip_led.set_listener(&_clip_led_listener);
  _band_path_mgr.init(gui);
  _delay_link_mgr.init(gui);
  _freq_link_mgr.init(gui);
  return 0;
}

// Uses the window object unchecked, so it may run only after a successful init.
template <class C>
void GuiGlobal::place(C& ctrl, rezi::MainParamCtrlListener& listener, int index, int x, int y) {
  ctrl.set_rel_coord(direzi::Coord2D(x, y));
  rezi::MetaControlList& mcl = use_gui()->use_mcl();
  // An index that is negative or past the list's end skips only the connection: the control still
  // joins the group.
  if (index >= 0 && std::uint64_t(index) < mcl.size()) mcl[std::uint64_t(index)].connect(ctrl, listener);
  use_gui()->use_global_cgi()->push_back(ctrl);
}

void GuiGlobal::build_controls() {
  FourbrineGui& gui = *use_gui();
  direzi::CtrlGroupItem& group = *gui.use_global_cgi();
  place(_master_vol_ctrl, _master_vol_listener, _global_base + OFS_MASTER_VOL, MASTER_VOL_CTRL_X, MASTER_VOL_CTRL_Y);
  place(_stereo_mode_ctrl, _stereo_mode_listener, _global_base + OFS_STEREO_MODE, STEREO_MODE_CTRL_X,
        STEREO_MODE_CTRL_Y);
  place(_delay_lnk_ctrl, _delay_lnk_listener, _delay_lnk_index, DELAY_LNK_CTRL_X, DELAY_LNK_CTRL_Y);
  place(_cutoff_lnk_ctrl, _cutoff_lnk_listener, _link_base, CUTOFF_LNK_CTRL_X, CUTOFF_LNK_CTRL_Y);
  place(_cutoff_lnk_mode_ctrl, _cutoff_lnk_mode_listener, _link_base + 1, CUTOFF_LNK_MODE_CTRL_X,
        CUTOFF_LNK_MODE_CTRL_Y);
  place(_cutoff_lnk_val_ctrl, _cutoff_lnk_val_listener, _link_base + 2, CUTOFF_LNK_VAL_CTRL_X,
        CUTOFF_LNK_VAL_CTRL_Y);

  _clip_led.set_rel_coord(direzi::Coord2D(CLIP_LED_CTRL_X, CLIP_LED_CTRL_Y));
  group.push_back(_clip_led);

  _vu_ctrl_arr[0].set_rel_coord(direzi::Coord2D(VU_METER_L_CTRL_X, VU_METER_L_CTRL_Y));
  _vu_ctrl_arr[1].set_rel_coord(direzi::Coord2D(VU_METER_R_CTRL_X, VU_METER_R_CTRL_Y));
  for (int chn = 0; chn < 2; ++chn) {
    _vu_listener_arr[chn].set_ci(_vu_ctrl_arr[chn]);
    // Dereferenced without a test because init keeps the window object only once it has found a
    // DSP.
    _vu_listener_arr[chn].set_dsp(*gui.use_fourb_dsp());
    _vu_listener_arr[chn].set_index_chn(chn);
    _vu_ctrl_arr[chn].set_listener(&_vu_listener_arr[chn]);
  }
  group.push_back(_vu_ctrl_arr[0]);
  group.push_back(_vu_ctrl_arr[1]);

  // From here on a change of a link switch reaches its link manager, which init has already given
  // the window object it reports to.
  _delay_lnk_listener.set_misc_mgr(_delay_link_mgr);
  _cutoff_lnk_listener.set_misc_mgr(_freq_link_mgr);
  // Every message of the process mode switch refreshes the routing views.
  _stereo_mode_listener.set_misc_mgr(_band_path_mgr);
}

// The managers of the four switch parameters are not told of the unit.
void GuiGlobal::change_time_unit(const rezi::TimeUnit& unit) {
  _master_vol_mgr.change_time_unit(unit);
  _cutoff_lnk_val_mgr.change_time_unit(unit);
}
