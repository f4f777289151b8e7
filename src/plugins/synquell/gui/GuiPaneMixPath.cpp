/*
 * Turns three serial/parallel flags into one number from 0 to 7 and shows it on a disabled switch
 * that serves as a display. init() must run before build(), which places the flip-flops and the
 * switch and hangs a manager on each flag's listener. notify_band_path_changed() then reads the
 * flags from the DSP, not from the controls, and updates the switch when the number differs from
 * the stored one.
 */
#include <GuiPaneMixPath.h>

#include <FbtGuiCtrlSetup.h>
#include <GuiPaneLayout.h>
#include <PaneBinding.h>
#include "rezi/DspInterface.h"
#include "rezi/NormalizedParamInterface.h"

int GuiPaneMixPath::init(FBTessalyGui& gui) {
  _gui_ptr = &gui;
  pane_bind_plain(gui, _ser_global, PARAM_SER_GLOBAL);
  pane_bind_plain(gui, _ser_12, PARAM_SER_12);
  pane_bind_plain(gui, _ser_34, PARAM_SER_34);
  for (BandPathMgr& mgr : _band_path_mgr_arr) mgr.init(gui);
  return 0;
}

int GuiPaneMixPath::build(GuiPaneLayout& layout) {
  if (_gui_ptr == nullptr) {
    return -1;
  }
  FBTessalyGui& gui = *_gui_ptr;
  FbtGuiCtrlSetup& setup = gui.use_ctrl_setup();
  _layout_ptr = &layout;
  direzi::CtrlGroupItem& group = layout.use_cgi(GuiPaneLayout::CgiType_EFFECT_BAND_3);
  setup.setup_ff_81(_ser_global._ctrl);
  pane_place(gui, _ser_global, PARAM_SER_GLOBAL, SER_GLOBAL_CTRL_X, SER_GLOBAL_CTRL_Y, group);
  setup.setup_ff_79(_ser_12._ctrl);
  pane_place(gui, _ser_12, PARAM_SER_12, SER_12_CTRL_X, SER_12_CTRL_Y, group);
  setup.setup_ff_80(_ser_34._ctrl);
  pane_place(gui, _ser_34, PARAM_SER_34, SER_34_CTRL_X, SER_34_CTRL_Y, group);

  setup.setup_sw_49(_path_switch);
  _path_switch.set_rel_coord(direzi::Coord2D(PATH_CTRL_X, PATH_CTRL_Y));
  _path_switch.disable();
  layout.use_cgi(GuiPaneLayout::CgiType_EFFECT_BAND_1).push_back(_path_switch);

  _ser_global._listener.set_misc_mgr(_band_path_mgr_arr[0]);
  _ser_12._listener.set_misc_mgr(_band_path_mgr_arr[1]);
  _ser_34._listener.set_misc_mgr(_band_path_mgr_arr[2]);
  return 0;
}

int GuiPaneMixPath::compute_pattern(double ser_global, double ser_12, double ser_34) {
  // With 1-2 parallel (0.2), 12-34 serial (0.8) and 3-4 parallel (0.0) the result is 4 + 0 + 1 =
  // 5.
  return 4 * int(ser_12 < 0.5) + 2 * int(ser_global < 0.5) + int(ser_34 < 0.5);
}

void GuiPaneMixPath::notify_band_path_changed() {
  if (_gui_ptr == nullptr || _gui_ptr->get_dsp() == nullptr) {
    return;
  }
  const rezi::DspInterface& dsp = *_gui_ptr->get_dsp();
  const int pattern = compute_pattern(dsp.get_param_ref(PARAM_SER_GLOBAL).get_val_norm(),
                                      dsp.get_param_ref(PARAM_SER_12).get_val_norm(),
                                      dsp.get_param_ref(PARAM_SER_34).get_val_norm());
  // The stored pattern starts at -1, which no flag setting yields, so the first call with a DSP
  // updates the display.
  if (pattern == _path_pattern) {
    return;
  }
  // Dividing by 7 spreads the eight patterns evenly over 0 to 1: pattern 5 becomes about 0.714.
  _path_switch.set_val_auto(double(float(pattern) / 7), 100);
  if (_layout_ptr != nullptr) {
    _layout_ptr->use_cgi(GuiPaneLayout::CgiType_EFFECT_BAND_1).invalidate_all();
  }
  _path_pattern = pattern;
}
