#include <GuiPaneMix.h>

#include <FbtGuiCtrlSetup.h>
#include <GuiPane.h>
#include <GuiPaneLayout.h>
#include <PaneBinding.h>
#include "rezi/NormalizedParamInterface.h"

namespace {

using Grid = GuiPaneMixGrid;

// Pane layout items of the mix parts.
constexpr GuiPaneLayout::CgiType CGI_MID = GuiPaneLayout::CgiType_OSC_MID;
constexpr GuiPaneLayout::CgiType CGI_MATRIX = GuiPaneLayout::CgiType_OSC_VCA;

// One bus row: binds, places and hangs the knobs on their cell pictures (first layer index
// first_layer).
template <int N>
void build_matrix(FBTessalyGui& gui, GuiPaneLayout& layout, PaneKnobBundle (&bundle_arr)[N],
                  GuiPaneMixMiscMgr (&misc_arr)[N], const int (&coord_arr)[N][2]) {
  FbtGuiCtrlSetup& setup = gui.use_ctrl_setup();
  for (int k = 0; k < N; ++k) {
    setup.setup_kn_62(bundle_arr[k]._ctrl);
    pane_place(gui, bundle_arr[k], bundle_arr[k]._param_index, coord_arr[k][0], coord_arr[k][1],
               layout.use_cgi(CGI_MATRIX));
  }
  GuiPaneMixPlMgr& pl_mgr = gui.use_gui_pane().use_pane_osc().use_mix_pl_mgr();
  for (int k = 0; k < N; ++k) {
    misc_arr[k].init(pl_mgr, (bundle_arr[k]._param_index - Grid::PARAM_MATRIX) / Grid::PARAM_MATRIX_STEP);
    bundle_arr[k]._listener.set_misc_mgr(misc_arr[k]);
  }
}

template <class B>
void init_mod(FBTessalyGui& gui, B& bundle, int index) {
  bundle._param_index = index;
  pane_bind_mod(gui, bundle, index);
}

template <class B>
void init_plain(FBTessalyGui& gui, B& bundle, int index) {
  bundle._param_index = index;
  pane_bind_plain(gui, bundle, index);
}

template <class B>
void place(FBTessalyGui& gui, B& bundle, int x, int y, GuiPaneLayout& layout) {
  pane_place(gui, bundle, bundle._param_index, x, y, layout.use_cgi(CGI_MID));
}

}  // namespace

const int GuiPaneMixOsc::_ctrl_coord_arr[NBR_MIX][2] = {
    {Grid::knob_x(58, 0), Grid::knob_y(111, 0)},
    {Grid::knob_x(58, 1), Grid::knob_y(111, 1)},
    {Grid::knob_x(58, 2), Grid::knob_y(111, 2)},
    {Grid::knob_x(58, 3), Grid::knob_y(111, 3)},
    {Grid::knob_x(58, 0), Grid::knob_y(111 + GROUP_OFFSET_Y, 0)},
    {Grid::knob_x(58, 1), Grid::knob_y(111 + GROUP_OFFSET_Y, 1)},
    {Grid::knob_x(58, 2), Grid::knob_y(111 + GROUP_OFFSET_Y, 2)},
    {Grid::knob_x(58, 3), Grid::knob_y(111 + GROUP_OFFSET_Y, 3)},
};

const int GuiPaneMixSub::_mix_coord_arr[NBR_MIX][2] = {
    {Grid::knob_x(58, 0), Grid::knob_y(38, 0)},
    {Grid::knob_x(58, 1), Grid::knob_y(38, 1)},
    {Grid::knob_x(58, 2), Grid::knob_y(38, 2)},
    {Grid::knob_x(58, 3), Grid::knob_y(38, 3)},
};

const int GuiPaneMixRm::_mix_coord_arr[NBR_MIX][2] = {
    {Grid::knob_x(58, 0), Grid::knob_y(256, 0)},
    {Grid::knob_x(58, 1), Grid::knob_y(256, 1)},
    {Grid::knob_x(58, 2), Grid::knob_y(256, 2)},
    {Grid::knob_x(58, 3), Grid::knob_y(256, 3)},
};

int GuiPaneMixOsc::init(FBTessalyGui& gui) {
  _gui_ptr = &gui;
  for (int k = 0; k < NBR_MIX; ++k) init_mod(gui, _mix_bundle_arr[k], Grid::cell_param(k / 4, k % 4));
  init_mod(gui, _spread_bundle, PARAM_SPREAD);
  init_mod(gui, _bal_bundle, PARAM_BAL);
  init_mod(gui, _sub_amt_bundle, PARAM_SUB_AMT);
  return 0;
}

int GuiPaneMixOsc::build(GuiPaneLayout& layout) {
  if (_gui_ptr == nullptr) return -1;
  FBTessalyGui& gui = *_gui_ptr;
  FbtGuiCtrlSetup& setup = gui.use_ctrl_setup();
  build_matrix(gui, layout, _mix_bundle_arr, _mix_misc_mgr_arr, _ctrl_coord_arr);
  setup.setup_kn_59(_spread_bundle._ctrl);
  place(gui, _spread_bundle, OSC_SPREAD_CTRL_X, OSC_SPREAD_CTRL_Y, layout);
  setup.setup_kn_59(_bal_bundle._ctrl);
  place(gui, _bal_bundle, OSC_BAL_CTRL_X, OSC_BAL_CTRL_Y, layout);
  setup.setup_kn_59(_sub_amt_bundle._ctrl);
  place(gui, _sub_amt_bundle, SUB_AMT_CTRL_X, SUB_AMT_CTRL_Y, layout);
  GuiPaneOscPlMgr& osc_pl_mgr = gui.use_gui_pane().use_pane_osc().use_osc_pl_mgr();
  _bal_mgr.init(osc_pl_mgr);
  _bal_bundle._listener.set_misc_mgr(_bal_mgr);
  _spread_mgr.init(osc_pl_mgr);
  _spread_bundle._listener.set_misc_mgr(_spread_mgr);
  _sub_gain_mgr.init(osc_pl_mgr);
  _sub_amt_bundle._listener.set_misc_mgr(_sub_gain_mgr);
  return 0;
}

void GuiPaneMixOsc::change_time_unit(const rezi::TimeUnit& unit) {
  for (PaneKnobBundle& b : _mix_bundle_arr) b._mgr.change_time_unit(unit);
  _spread_bundle._mgr.change_time_unit(unit);
  _bal_bundle._mgr.change_time_unit(unit);
  _sub_amt_bundle._mgr.change_time_unit(unit);
}

int GuiPaneMixSub::init(FBTessalyGui& gui) {
  _gui_ptr = &gui;
  for (int b = 0; b < NBR_MIX; ++b) init_mod(gui, _mix_bundle_arr[b], Grid::cell_param(GuiPaneMixPlMgr::BUS_SUB, b));
  init_mod(gui, _coarse_bundle, PARAM_COARSE);
  init_mod(gui, _fine_bundle, PARAM_FINE);
  init_mod(gui, _bright_bundle, PARAM_BRIGHT);
  init_plain(gui, _flt_bundle, PARAM_FLT);
  return 0;
}

int GuiPaneMixSub::build(GuiPaneLayout& layout) {
  if (_gui_ptr == nullptr) return -1;
  FBTessalyGui& gui = *_gui_ptr;
  FbtGuiCtrlSetup& setup = gui.use_ctrl_setup();
  build_matrix(gui, layout, _mix_bundle_arr, _mix_misc_mgr_arr, _mix_coord_arr);
  setup.setup_kn_54(_coarse_bundle._ctrl);
  place(gui, _coarse_bundle, SUB_COARSE_CTRL_X, SUB_COARSE_CTRL_Y, layout);
  setup.setup_kn_56(_fine_bundle._ctrl, true);
  place(gui, _fine_bundle, SUB_FINE_CTRL_X, SUB_FINE_CTRL_Y, layout);
  setup.setup_kn_57(_bright_bundle._ctrl);
  place(gui, _bright_bundle, SUB_BRIGHT_CTRL_X, SUB_BRIGHT_CTRL_Y, layout);
  setup.setup_sw_53(_flt_bundle._ctrl);
  place(gui, _flt_bundle, SUB_FLT_CTRL_X, SUB_FLT_CTRL_Y, layout);
  build_coarse_tune_notch_list();
  _coarse_bundle._ctrl.set_notch_list(_coarse_notch_list);
  return 0;
}

void GuiPaneMixSub::build_coarse_tune_notch_list() {
  _coarse_notch_list.clear();
  const rezi::NormalizedParamInterface* param_ptr =
      (_gui_ptr != nullptr) ? _gui_ptr->use_mcl()[std::uint64_t(PARAM_COARSE)].use_param() : nullptr;
  if (param_ptr == nullptr) return;
  for (int k = -36; k <= 36; ++k) _coarse_notch_list.push_back(double(param_ptr->normalize_val(k)));
}

void GuiPaneMixSub::change_time_unit(const rezi::TimeUnit& unit) {
  for (PaneKnobBundle& b : _mix_bundle_arr) b._mgr.change_time_unit(unit);
  _coarse_bundle._mgr.change_time_unit(unit);
  _fine_bundle._mgr.change_time_unit(unit);
  _bright_bundle._mgr.change_time_unit(unit);
}

int GuiPaneMixNoise::init(FBTessalyGui& gui) {
  _gui_ptr = &gui;
  init_mod(gui, _gain_bundle, PARAM_GAIN);
  init_mod(gui, _color_bundle, PARAM_COLOR);
  init_mod(gui, _bal_bundle, PARAM_BAL);
  init_plain(gui, _stereo_bundle, PARAM_STEREO);
  return 0;
}

int GuiPaneMixNoise::build(GuiPaneLayout& layout) {
  if (_gui_ptr == nullptr) return -1;
  FBTessalyGui& gui = *_gui_ptr;
  FbtGuiCtrlSetup& setup = gui.use_ctrl_setup();
  setup.setup_kn_59(_gain_bundle._ctrl);
  place(gui, _gain_bundle, GAIN_X, GAIN_Y, layout);
  setup.setup_kn_55(_color_bundle._ctrl);
  place(gui, _color_bundle, COLOR_X, COLOR_Y, layout);
  setup.setup_kn_59(_bal_bundle._ctrl);
  place(gui, _bal_bundle, BAL_X, BAL_Y, layout);
  setup.setup_ff_76(_stereo_bundle._ctrl);
  place(gui, _stereo_bundle, STEREO_X, STEREO_Y, layout);
  GuiPaneOscPlMgr& osc_pl_mgr = gui.use_gui_pane().use_pane_osc().use_osc_pl_mgr();
  _noise_bal_mgr.init(osc_pl_mgr);
  _bal_bundle._listener.set_misc_mgr(_noise_bal_mgr);
  _noise_gain_mgr.init(osc_pl_mgr);
  _gain_bundle._listener.set_misc_mgr(_noise_gain_mgr);
  return 0;
}

int GuiPaneMixRm::init(FBTessalyGui& gui) {
  _gui_ptr = &gui;
  for (int b = 0; b < NBR_MIX; ++b) init_mod(gui, _mix_bundle_arr[b], Grid::cell_param(GuiPaneMixPlMgr::BUS_RM, b));
  return 0;
}

int GuiPaneMixRm::build(GuiPaneLayout& layout) {
  if (_gui_ptr == nullptr) return -1;
  build_matrix(*_gui_ptr, layout, _mix_bundle_arr, _mix_misc_mgr_arr, _mix_coord_arr);
  return 0;
}

void GuiPaneMixRm::change_time_unit(const rezi::TimeUnit& unit) {
  for (PaneKnobBundle& b : _mix_bundle_arr) b._mgr.change_time_unit(unit);
}
