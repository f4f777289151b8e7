// The mix parts in this edition's layout: the sub-oscillator and noise controls in pane item 2,
// the sixteen matrix faders (ring modulation, sub, bus 1, bus 2 from left to right, four per
// bus), the spread, balance and noise-balance faders and the sub amount in pane item 3.

#include <FBTessalyGui.h>
#include <FbtGuiCtrlSetup.h>
#include <GuiPane.h>
#include <GuiPaneLayout.h>
#include <GuiPaneMix.h>
#include <PaneBundleBinding.h>

#include <typeinfo>

namespace {

// The sub and noise parts each split their controls between these two groups: their knobs and
// switches go to CGI_MIX_LEFT, while their faders go to CGI_MIX beside the bus faders.
constexpr GuiPaneLayout::CgiType CGI_MIX_LEFT = GuiPaneLayout::CgiType_MIX_NOISE;
constexpr GuiPaneLayout::CgiType CGI_MIX = GuiPaneLayout::CgiType_MIX;

// One bus's matrix faders.
template <int N>
void build_matrix(FBTessalyGui& gui, GuiPaneLayout& layout, PaneFaderBundle (&bundle_arr)[N],
                  const int (&coord_arr)[N][2]) {
  // N is deduced from both arrays, so a coordinate table whose length differs from the bundle
  // array does not compile. Each fader gets its set-up before it is placed.
  for (int k = 0; k < N; ++k) {
    gui.use_ctrl_setup().setup_fd_32(bundle_arr[k]._ctrl);
    pane_bundle_place(gui, bundle_arr[k], coord_arr[k][0], coord_arr[k][1], layout.use_cgi(CGI_MIX));
  }
}

}  // namespace

// The index is bus * 4 + band, both counted from zero, as use_mix_fader() expects. Index 5 is
// therefore bus 2, band 2, at x = 157 + 7 = 164.
const int GuiPaneMixOsc::_ctrl_coord_arr[NBR_MIX][2] = {
    {ROW_1_X, LINE_1_Y},
    {ROW_1_X + ROW_DELTA_X, LINE_1_Y},
    {ROW_1_X + 2 * ROW_DELTA_X, LINE_1_Y},
    {ROW_1_X + 3 * ROW_DELTA_X, LINE_1_Y},
    {ROW_2_X, LINE_1_Y},
    {ROW_2_X + ROW_DELTA_X, LINE_1_Y},
    {ROW_2_X + 2 * ROW_DELTA_X, LINE_1_Y},
    {ROW_2_X + 3 * ROW_DELTA_X, LINE_1_Y},
};

const int GuiPaneMixSub::_mix_coord_arr[NBR_MIX][2] = {
    {FADER_ROW_1_X, FADER_LINE_1_Y},
    {FADER_ROW_2_X, FADER_LINE_1_Y},
    {FADER_ROW_3_X, FADER_LINE_1_Y},
    {FADER_ROW_4_X, FADER_LINE_1_Y},
};

// These share the 7-pixel step and the height of 188 with the sub and bus tables, so the faders
// line up in one row although three classes build them. Change LINE_1_Y and both FADER_LINE_1_Y
// values together.
const int GuiPaneMixRm::_mix_coord_arr[NBR_MIX][2] = {
    {FADER_ROW_1_X, FADER_LINE_1_Y},
    {FADER_ROW_2_X, FADER_LINE_1_Y},
    {FADER_ROW_3_X, FADER_LINE_1_Y},
    {FADER_ROW_4_X, FADER_LINE_1_Y},
};

// The gui pointer must be set first: without it the method returns -1 before any control is
// touched. The other parts' build() methods keep the same rule.
int GuiPaneMixOsc::build(GuiPaneLayout& layout) {
  if (_gui_ptr == nullptr) return -1;
  FBTessalyGui& gui = *_gui_ptr;
  FbtGuiCtrlSetup& setup = gui.use_ctrl_setup();
  direzi::CtrlGroupItem& item = layout.use_cgi(CGI_MIX);
  build_matrix(gui, layout, _mix_bundle_arr, _ctrl_coord_arr);
  setup.setup_fd_33(_spread_bundle._ctrl);
  pane_bundle_place(gui, _spread_bundle, OSC_SPREAD_CTRL_X, OSC_SPREAD_CTRL_Y, item);
  setup.setup_fd_33(_bal_bundle._ctrl);
  pane_bundle_place(gui, _bal_bundle, OSC_BAL_CTRL_X, OSC_BAL_CTRL_Y, item);
  setup.setup_kn_48(_sub_amt_bundle._ctrl);
  pane_bundle_place(gui, _sub_amt_bundle, SUB_AMT_CTRL_X, SUB_AMT_CTRL_Y, item);

  // The oscillator picture follows the balance and spread faders.
  GuiPaneOscPlMgr& osc_pl_mgr = dynamic_cast<GuiPane&>(gui.use_pane_mgr()).use_pane_osc().use_osc_pl_mgr();
  // The reference cast above throws std::bad_cast if the pane manager is not a GuiPane. Each
  // manager receives the picture manager before its fader's listener receives the manager, so
  // neither listener is given one that has nothing to drive.
  _bal_mgr.init(osc_pl_mgr);
  _bal_bundle._listener.set_misc_mgr(_bal_mgr);
  _spread_mgr.init(osc_pl_mgr);
  _spread_bundle._listener.set_misc_mgr(_spread_mgr);
  return 0;
}

int GuiPaneMixSub::build(GuiPaneLayout& layout) {
  if (_gui_ptr == nullptr) return -1;
  FBTessalyGui& gui = *_gui_ptr;
  FbtGuiCtrlSetup& setup = gui.use_ctrl_setup();
  // This group takes the knobs and the switch; build_matrix() picks CGI_MIX by itself for the four
  // faders.
  direzi::CtrlGroupItem& item = layout.use_cgi(CGI_MIX_LEFT);
  build_matrix(gui, layout, _mix_bundle_arr, _mix_coord_arr);
  setup.setup_kn_37(_coarse_bundle._ctrl, true);
  pane_bundle_place(gui, _coarse_bundle, SUB_COARSE_CTRL_X, SUB_COARSE_CTRL_Y, item);
  setup.setup_kn_48(_fine_bundle._ctrl);
  pane_bundle_place(gui, _fine_bundle, SUB_FINE_CTRL_X, SUB_FINE_CTRL_Y, item);
  setup.setup_kn_47(_bright_bundle._ctrl);
  pane_bundle_place(gui, _bright_bundle, SUB_BRIGHT_CTRL_X, SUB_BRIGHT_CTRL_Y, item);
  setup.setup_sw_33(_flt_bundle._ctrl);
  pane_bundle_place(gui, _flt_bundle, SUB_FLT_CTRL_X, SUB_FLT_CTRL_Y, item);
  // The list is built before the coarse knob is given it. The fine knob gets no notches.
  build_coarse_tune_notch_list();
  _coarse_bundle._ctrl.set_notch_list(_coarse_notch_list);
  return 0;
}

int GuiPaneMixNoise::build(GuiPaneLayout& layout) {
  if (_gui_ptr == nullptr) return -1;
  FBTessalyGui& gui = *_gui_ptr;
  FbtGuiCtrlSetup& setup = gui.use_ctrl_setup();
  setup.setup_kn_37(_gain_bundle._ctrl, true);
  setup.setup_kn_47(_color_bundle._ctrl);
  setup.setup_fd_33(_bal_bundle._ctrl);
  setup.setup_ff_04(_stereo_bundle._ctrl);
  pane_bundle_place(gui, _gain_bundle, GAIN_X, GAIN_Y, layout.use_cgi(CGI_MIX_LEFT));
  pane_bundle_place(gui, _color_bundle, COLOR_X, COLOR_Y, layout.use_cgi(CGI_MIX_LEFT));
  // The balance fader is the one noise control that goes to CGI_MIX, so BAL_X and BAL_Y belong
  // with the fader positions, not with those of its three neighbours here.
  pane_bundle_place(gui, _bal_bundle, BAL_X, BAL_Y, layout.use_cgi(CGI_MIX));
  pane_bundle_place(gui, _stereo_bundle, STEREO_X, STEREO_Y, layout.use_cgi(CGI_MIX_LEFT));
  return 0;
}

int GuiPaneMixRm::build(GuiPaneLayout& layout) {
  if (_gui_ptr == nullptr) return -1;
  build_matrix(*_gui_ptr, layout, _mix_bundle_arr, _mix_coord_arr);
  return 0;
}
