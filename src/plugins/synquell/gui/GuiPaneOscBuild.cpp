// The first edition's oscillator pane: its controls, their binding and their places.

#include <GuiPaneOsc.h>

#include <FBTessalyGui.h>
#include <FbtGuiCtrlSetup.h>
#include <GuiPaneLayout.h>
#include <PaneBundleBinding.h>
#include "direzi/Rect.h"
#include "synquell/FBTessalyDsp.h"

// ---- oscillator item

direzi::ControlInterface* GuiPaneOscItem::use_edition_ctrl(int offset) {
  return offset == OFS_LOOP ? &_loop._ctrl : nullptr;
}

void GuiPaneOscItem::init_edition_controls(FBTessalyGui& gui) { pane_bind_plain(gui, _loop, get_param(OFS_LOOP)); }

int GuiPaneOscItem::build(GuiPaneLayout& layout) {
  if (_gui_ptr == nullptr || _osc_index < 0) {
    return -1;
  }
  FBTessalyGui& gui = *_gui_ptr;
  FbtGuiCtrlSetup& setup = gui.use_ctrl_setup();
  _layout_ptr = &layout;
  direzi::CtrlGroupItem& group = use_group(layout);
  const int k = _osc_index;

  setup.setup_kn_54(_slave_coarse._ctrl);
  pane_bundle_seat(gui, _slave_coarse, get_param(OFS_SLAVE_COARSE), 240, 80);
  setup.setup_kn_56(_slave_fine._ctrl, true);
  pane_bundle_seat(gui, _slave_fine, get_param(OFS_SLAVE_FINE), 272, 112);
  setup.setup_kn_54(_master_coarse._ctrl);
  pane_bundle_seat(gui, _master_coarse, get_param(OFS_MASTER_COARSE), 161, 80);
  setup.setup_kn_56(_master_fine._ctrl, true);
  pane_bundle_seat(gui, _master_fine, get_param(OFS_MASTER_FINE), 192, 112);
  setup.setup_kn_55(_sync_speed._ctrl);
  pane_bundle_seat(gui, _sync_speed, get_param(OFS_SYNC_SPEED), 372, 64);
  setup.setup_kn_57(_sync_pos._ctrl);
  pane_bundle_seat(gui, _sync_pos, get_param(OFS_SYNC_POS), 323, 64);
  setup.setup_fd_38(_link_pitch._ctrl);
  pane_bundle_seat(gui, _link_pitch, get_param(OFS_LINK_PITCH), 319, 20);
  setup.setup_fd_38(_link_speed._ctrl);
  pane_bundle_seat(gui, _link_speed, get_param(OFS_LINK_SPEED), 319, 32);
  setup.setup_kn_56(_auto_gain._ctrl, true);
  pane_bundle_seat(gui, _auto_gain, get_param(OFS_AUTO_GAIN), 374, 26);
  setup.setup_ff_77(_pbk_mode._ctrl);
  pane_bundle_seat(gui, _pbk_mode, get_param(OFS_PBK_MODE), 305, 97);
  setup.setup_ff_78(_sync_style._ctrl);
  pane_bundle_seat(gui, _sync_style, get_param(OFS_SYNC_STYLE), 305, 112);
  // The loop is bound to its parameter but not drawn.
  _loop._param_index = get_param(OFS_LOOP);
  pane_connect(gui, _loop, _loop._param_index);

  set_misc_mgrs();

  if (gui.get_font(1) != nullptr) {
    _name_tb.set_font(*gui.get_font(1));
  }
  _name_tb.set_font_color(62, 62, 62);
  _name_tb.set_frame_size(direzi::Coord2D(210, 12));
  _name_tb.set_text_hot_point(direzi::Coord2D(0, 0));
  _name_tb.set_justification(direzi::TextFrame::Justification_LEFT);
  _name_tb.set_editable_flag(false);
  _name_tb.set_text(NO_SAMPLE_TXT_0);
  _name_tb.set_box(direzi::Rect(0, 0, 320, 12));
  _name_tb.set_rel_coord(direzi::Coord2D(67, 134 + 4 * k));

  setup.setup_pl_10(_status_light);
  _status_light.set_rel_coord(direzi::Coord2D(41 - 7 * k, 125 + 13 * k));

  group.push_back(_slave_coarse._ctrl);
  group.push_back(_slave_fine._ctrl);
  group.push_back(_master_coarse._ctrl);
  group.push_back(_master_fine._ctrl);
  group.push_back(_status_light);
  group.push_back(_name_tb);
  refresh_expert_controls();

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
  direzi::CtrlGroupItem& mid = layout.use_cgi(GuiPaneLayout::CgiType_OSC_MID);
  direzi::CtrlGroupItem& vca = layout.use_cgi(GuiPaneLayout::CgiType_OSC_VCA);
  FBTessalyDsp* dsp_ptr = dynamic_cast<FBTessalyDsp*>(gui.get_dsp());

  setup.setup_kn_56(_vca._ctrl, true);
  pane_place(gui, _vca, PARAM_VCA, 17, 98, vca);
  setup.setup_kn_56(_cutoff._ctrl, true);
  pane_place(gui, _cutoff, PARAM_CUTOFF, 214, 136, mid);
  setup.setup_kn_56(_reso._ctrl, true);
  pane_place(gui, _reso, PARAM_RESO, 214, 200, mid);
  setup.setup_sw_52(_filt_type._ctrl);
  pane_place(gui, _filt_type, PARAM_FILT_TYPE, 198, 157, mid);

  static const int mix_y_arr[NBR_METER] = {124, 176, 29, 250};
  for (int i = 0; i < NBR_METER; ++i) {
    direzi::VuMeterLed& meter = _mix_meter_arr[i];
    setup.setup_vl_02(meter);
    meter.set_rel_coord(direzi::Coord2D(2, mix_y_arr[i]));
    _mix_listener_arr[i].set_ci(meter);
    _mix_listener_arr[i].set_index_mix_input(i);
    if (dsp_ptr != nullptr) _mix_listener_arr[i].set_dsp(*dsp_ptr);
    meter.set_listener(&_mix_listener_arr[i]);
    vca.push_back(meter);
  }
  for (int b = 0; b < NBR_METER; ++b) {
    direzi::VuMeterLed& meter = _band_meter_arr[b];
    setup.setup_vl_band_sp(meter, b);
    meter.set_rel_coord(direzi::Coord2D(141, 31 + 76 * b));
    _band_listener_arr[b].set_ci(meter);
    _band_listener_arr[b].set_index_band(b);
    _band_listener_arr[b].set_type(0);
    if (dsp_ptr != nullptr) _band_listener_arr[b].set_dsp(*dsp_ptr);
    meter.set_listener(&_band_listener_arr[b]);
    vca.push_back(meter);
  }
  return 0;
}

// ---- pane

void GuiPaneOsc::init_edition_layers() {
  _mix_pl_mgr.init(_mix_layer);
  _osc_pl_mgr.init(_osc_layer);
}

void GuiPaneOsc::build_edition_layers(GuiPaneLayout& layout) {
  FbtGuiCtrlSetup& setup = _gui_ptr->use_ctrl_setup();
  setup.setup_pl_08(_osc_layer);
  _osc_layer.set_rel_coord(direzi::Coord2D(148, 131));
  layout.use_cgi(GuiPaneLayout::CgiType_OSC_MID).push_back(_osc_layer);
  setup.setup_pl_07(_mix_layer);
  _mix_layer.set_rel_coord(direzi::Coord2D(110, 37));
  layout.use_cgi(GuiPaneLayout::CgiType_OSC_VCA).push_back(_mix_layer);
}
