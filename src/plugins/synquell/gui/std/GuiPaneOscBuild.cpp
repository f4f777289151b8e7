// The standard edition's oscillator pane: its controls, their binding and their places.

#include <FBTessalyGui.h>
#include <FbtGuiCtrlSetup.h>
#include <GuiConstants.h>
#include <GuiPaneLayout.h>
#include <GuiPaneOsc.h>
#include <PaneBundleBinding.h>

#include "direzi/Rect.h"
#include "synquell/FBTessalyDsp.h"

// ---- oscillator item

direzi::ControlInterface* GuiPaneOscItem::use_edition_ctrl(int) { return nullptr; }

// There are no extra controls to initialise, which matches use_edition_ctrl() returning null for
// every index.
void GuiPaneOscItem::init_edition_controls(FBTessalyGui&) {}

// Returns -1, with nothing changed, until the item has both its gui pointer and a non-negative
// oscillator index. After that it sets up and seats the controls, prepares the name box and status
// light, and fills the group last.
int GuiPaneOscItem::build(GuiPaneLayout& layout) {
  if (_gui_ptr == nullptr || _osc_index < 0) {
    return -1;
  }
  FBTessalyGui& gui = *_gui_ptr;
  FbtGuiCtrlSetup& setup = gui.use_ctrl_setup();
  // The pointer is kept after this call, so the layout must outlive the item's use of it.
  _layout_ptr = &layout;
  direzi::CtrlGroupItem& group = use_group(layout);
  const int n = _osc_index;

  setup.setup_kn_37(_slave_coarse._ctrl, true);
  // The height is set after setup_kn_37(), so the value of 512 stands whatever the set-up chose.
  _slave_coarse._ctrl.set_height(COARSE_KNOB_HEIGHT);
  // Seating takes a parameter and a position but no group; joining the group is a separate step
  // further down. The position has no term in n, so every oscillator's controls sit at the same
  // place within its group.
  pane_bundle_seat(gui, _slave_coarse, get_param(OFS_SLAVE_COARSE), OSC_SLAVE_COARSE_CTRL_X, OSC_SLAVE_COARSE_CTRL_Y);
  setup.setup_kn_48(_slave_fine._ctrl);
  pane_bundle_seat(gui, _slave_fine, get_param(OFS_SLAVE_FINE), OSC_SLAVE_FINE_CTRL_X, OSC_SLAVE_FINE_CTRL_Y);
  setup.setup_kn_37(_master_coarse._ctrl, true);
  _master_coarse._ctrl.set_height(COARSE_KNOB_HEIGHT);
  pane_bundle_seat(gui, _master_coarse, get_param(OFS_MASTER_COARSE), OSC_MASTER_COARSE_CTRL_X, OSC_MASTER_COARSE_CTRL_Y);
  setup.setup_kn_48(_master_fine._ctrl);
  pane_bundle_seat(gui, _master_fine, get_param(OFS_MASTER_FINE), OSC_MASTER_FINE_CTRL_X, OSC_MASTER_FINE_CTRL_Y);
  setup.setup_kn_37(_sync_speed._ctrl, true);
  pane_bundle_seat(gui, _sync_speed, get_param(OFS_SYNC_SPEED), OSC_SYNC_SPEED_CTRL_X, OSC_SYNC_SPEED_CTRL_Y);
  setup.setup_kn_37(_sync_pos._ctrl, true);
  pane_bundle_seat(gui, _sync_pos, get_param(OFS_SYNC_POS), OSC_SYNC_POS_CTRL_X, OSC_SYNC_POS_CTRL_Y);
  setup.setup_kn_47(_link_pitch._ctrl);
  pane_bundle_seat(gui, _link_pitch, get_param(OFS_LINK_PITCH), OSC_P2PBRT_LNK_CTRL_X, OSC_P2PBRT_LNK_CTRL_Y);
  setup.setup_kn_47(_link_speed._ctrl);
  pane_bundle_seat(gui, _link_speed, get_param(OFS_LINK_SPEED), OSC_P2SPS_LNK_CTRL_X, OSC_P2SPS_LNK_CTRL_Y);
  setup.setup_kn_47(_auto_gain._ctrl);
  pane_bundle_seat(gui, _auto_gain, get_param(OFS_AUTO_GAIN), OSC_AUTO_GAIN_CTRL_X, OSC_AUTO_GAIN_CTRL_Y);
  setup.setup_ff_04(_pbk_mode._ctrl);
  pane_bundle_seat(gui, _pbk_mode, get_param(OFS_PBK_MODE), OSC_PBK_MODE_CTRL_X, OSC_PBK_MODE_CTRL_Y);
  setup.setup_ff_04(_sync_style._ctrl);
  pane_bundle_seat(gui, _sync_style, get_param(OFS_SYNC_STYLE), OSC_SYNC_TYPE_CTRL_X, OSC_SYNC_TYPE_CTRL_Y);

  set_misc_mgrs();

  // The font may be absent; the box then keeps the font it already has.
  if (gui.get_font(GuiConstants::DEFAULT_FONT) != nullptr) {
    _name_tb.set_font(*gui.get_font(GuiConstants::DEFAULT_FONT));
  }
  _name_tb.set_font_color(OSC_SAMPLE_TB_COLOR);
  // The text frame is 210 wide but the box set below is 171, so the two widths have to be changed
  // separately.
  _name_tb.set_frame_size(direzi::Coord2D(OSC_SAMPLE_TB_W, OSC_SAMPLE_TB_H));
  _name_tb.set_text_hot_point(direzi::Coord2D(0, 0));
  _name_tb.set_justification(direzi::TextFrame::Justification_LEFT);
  _name_tb.set_editable_flag(false);
  _name_tb.set_text(NO_SAMPLE_TXT_0);
  _name_tb.set_box(direzi::Rect(0, 0, OSC_SAMPLE_CTRL_W, OSC_SAMPLE_CTRL_H));
  // OSC_SAMPLE_CTRL_OFFSET_Y is 0 here, so the index has no effect: oscillator 1 gets 12 + 1 * 0 =
  // 12, the same as oscillator 0. The status light's offsets are 0 as well.
  _name_tb.set_rel_coord(direzi::Coord2D(OSC_SAMPLE_CTRL_X, OSC_SAMPLE_CTRL_Y + n * OSC_SAMPLE_CTRL_OFFSET_Y));

  setup.setup_pl_02(_status_light);
  _status_light.set_rel_coord(direzi::Coord2D(OSC_SAMPLE_STATE_CTRL_X + n * OSC_SAMPLE_STATE_OFFSET_X,
                                              OSC_SAMPLE_STATE_CTRL_Y + n * OSC_SAMPLE_STATE_OFFSET_Y));

  // Only the four pitch knobs, the light and the name box are added directly. The other seven
  // seated controls are not pushed here; refresh_expert_controls() runs once these are in the
  // group.
  group.push_back(_slave_coarse._ctrl);
  group.push_back(_slave_fine._ctrl);
  group.push_back(_master_coarse._ctrl);
  group.push_back(_master_fine._ctrl);
  group.push_back(_status_light);
  group.push_back(_name_tb);
  refresh_expert_controls();

  // Both coarse knobs use the same notch list, which has to be built before either receives it.
  build_coarse_tune_notch_list();
  _master_coarse._ctrl.set_notch_list(_coarse_notch_list);
  _slave_coarse._ctrl.set_notch_list(_coarse_notch_list);
  return 0;
}

// ---- global part

int GuiPaneOscGlobal::build(GuiPaneLayout& layout) {
  if (_gui_ptr == nullptr) {
    return -1;
  }
  FBTessalyGui& gui = *_gui_ptr;
  FbtGuiCtrlSetup& setup = gui.use_ctrl_setup();
  FBTessalyDsp& dsp = gui.use_dsp();
  // The VCA and filter controls share one group, while the bus meters go to the group that holds
  // the mix faders.
  direzi::CtrlGroupItem& vca = layout.use_cgi(GuiPaneLayout::CgiType_OSC_GLOBAL);
  direzi::CtrlGroupItem& mix = layout.use_cgi(GuiPaneLayout::CgiType_MIX);

  setup.setup_kn_37(_vca._ctrl, true);
  pane_place(gui, _vca, PARAM_VCA, OSC_VCA_GAIN_CTRL_X, OSC_VCA_GAIN_CTRL_Y, vca);
  setup.setup_kn_37(_cutoff._ctrl, true);
  pane_place(gui, _cutoff, PARAM_CUTOFF, OSC_FLT_FREQ_CTRL_X, OSC_FLT_FREQ_CTRL_Y, vca);
  setup.setup_kn_37(_reso._ctrl, true);
  pane_place(gui, _reso, PARAM_RESO, OSC_FLT_Q_CTRL_X, OSC_FLT_Q_CTRL_Y, vca);
  setup.setup_sw_33(_filt_type._ctrl);
  pane_place(gui, _filt_type, PARAM_FILT_TYPE, OSC_FLT_TYPE_CTRL_X, OSC_FLT_TYPE_CTRL_Y, vca);

  // The loop index serves as meter, listener, position and mix input at once, so the arrays must
  // keep the same bus order. Bus 2, the sub, lands at x = 57, left of its first fader at 66.
  for (int bus = 0; bus < NBR_METER; ++bus) {
    direzi::VuMeterRail& meter = _mix_meter_arr[bus];
    setup.setup_vr_07(meter);
    meter.set_rel_coord(direzi::Coord2D(VU_SYNTH_BUS_CTRL_X_ARR[bus], VU_SYNTH_BUS_CTRL_Y));
    // The listener gets its meter, input index and DSP before it is attached, so it is complete by
    // the time the meter can call it. It is passed by address from a member array, not from a
    // local.
    _mix_listener_arr[bus].set_ci(meter);
    _mix_listener_arr[bus].set_index_mix_input(bus);
    _mix_listener_arr[bus].set_dsp(dsp);
    meter.set_listener(&_mix_listener_arr[bus]);
    mix.push_back(meter);
  }
  return 0;
}

// ---- pane

void GuiPaneOsc::init_edition_layers() { _osc_pl_mgr.init(_osc_layer); }

// Needs _gui_ptr to be set already, as it is dereferenced without a test. The layer is set up and
// positioned before it joins the mix group.
void GuiPaneOsc::build_edition_layers(GuiPaneLayout& layout) {
  _gui_ptr->use_ctrl_setup().setup_pl_04(_osc_layer);
  _osc_layer.set_rel_coord(direzi::Coord2D(OSC_PL_X, OSC_PL_Y));
  layout.use_cgi(GuiPaneLayout::CgiType_MIX).push_back(_osc_layer);
}
