// The oscillator pane's items and global part: their controls, their binding and their places,
// with the places and set-ups of this edition's layout (GuiPaneOscEdition.h) and what the edition
// alone has (GuiPaneOscEdition.cpp).

#include <FBTessalyGui.h>
#include <FbtGuiCtrlSetup.h>
#include <GuiPaneLayout.h>
#include <GuiPaneOsc.h>
#include <PaneBundleBinding.h>

#include "direzi/Rect.h"
#include "synquell/FBTessalyDsp.h"

// ---- oscillator item

int GuiPaneOscItem::build(GuiPaneLayout& layout) {
  // Both values come from a successful init(), which refuses an index outside the pane's
  // oscillators and then leaves them unset.
  if (_gui_ptr == nullptr || _osc_index < 0) {
    return -1;
  }
  using S = GuiPaneOscItemSetups;
  FBTessalyGui& gui = *_gui_ptr;
  FbtGuiCtrlSetup& setup = gui.use_ctrl_setup();
  // Must be set before refresh_expert_controls() below, which otherwise returns at once and leaves
  // the expert controls out. The pointer is used again at each level change, so the layout has to
  // outlive the item.
  _layout_ptr = &layout;
  direzi::CtrlGroupItem& group = use_group(layout);
  const int n = _osc_index;

  // Each control gets its look first, then its parameter and place. No group is passed here,
  // unlike pane_place() in the global part: the controls join the group further down.
  S::coarse(setup, _slave_coarse._ctrl);
  pane_bundle_seat(gui, _slave_coarse, get_param(OFS_SLAVE_COARSE), OSC_SLAVE_COARSE_CTRL_X, OSC_SLAVE_COARSE_CTRL_Y);
  S::fine(setup, _slave_fine._ctrl);
  pane_bundle_seat(gui, _slave_fine, get_param(OFS_SLAVE_FINE), OSC_SLAVE_FINE_CTRL_X, OSC_SLAVE_FINE_CTRL_Y);
  S::coarse(setup, _master_coarse._ctrl);
  pane_bundle_seat(gui, _master_coarse, get_param(OFS_MASTER_COARSE), OSC_MASTER_COARSE_CTRL_X, OSC_MASTER_COARSE_CTRL_Y);
  S::fine(setup, _master_fine._ctrl);
  pane_bundle_seat(gui, _master_fine, get_param(OFS_MASTER_FINE), OSC_MASTER_FINE_CTRL_X, OSC_MASTER_FINE_CTRL_Y);
  S::sync_speed(setup, _sync_speed._ctrl);
  pane_bundle_seat(gui, _sync_speed, get_param(OFS_SYNC_SPEED), OSC_SYNC_SPEED_CTRL_X, OSC_SYNC_SPEED_CTRL_Y);
  S::sync_pos(setup, _sync_pos._ctrl);
  pane_bundle_seat(gui, _sync_pos, get_param(OFS_SYNC_POS), OSC_SYNC_POS_CTRL_X, OSC_SYNC_POS_CTRL_Y);
  S::link(setup, _link_pitch._ctrl);
  pane_bundle_seat(gui, _link_pitch, get_param(OFS_LINK_PITCH), OSC_P2PBRT_LNK_CTRL_X, OSC_P2PBRT_LNK_CTRL_Y);
  S::link(setup, _link_speed._ctrl);
  pane_bundle_seat(gui, _link_speed, get_param(OFS_LINK_SPEED), OSC_P2SPS_LNK_CTRL_X, OSC_P2SPS_LNK_CTRL_Y);
  S::auto_gain(setup, _auto_gain._ctrl);
  pane_bundle_seat(gui, _auto_gain, get_param(OFS_AUTO_GAIN), OSC_AUTO_GAIN_CTRL_X, OSC_AUTO_GAIN_CTRL_Y);
  (setup.*S::PBK_MODE)(_pbk_mode._ctrl);
  pane_bundle_seat(gui, _pbk_mode, get_param(OFS_PBK_MODE), OSC_PBK_MODE_CTRL_X, OSC_PBK_MODE_CTRL_Y);
  (setup.*S::SYNC_STYLE)(_sync_style._ctrl);
  pane_bundle_seat(gui, _sync_style, get_param(OFS_SYNC_STYLE), OSC_SYNC_TYPE_CTRL_X, OSC_SYNC_TYPE_CTRL_Y);
  build_edition_controls(gui);

  set_misc_mgrs();

  // Without the font the box is still built and keeps the font it has.
  if (gui.get_font(OSC_SAMPLE_TB_FONT) != nullptr) {
    _name_tb.set_font(*gui.get_font(OSC_SAMPLE_TB_FONT));
  }
  _name_tb.set_font_color(OSC_SAMPLE_TB_COLOR);
  _name_tb.set_frame_size(direzi::Coord2D(OSC_SAMPLE_TB_W, OSC_SAMPLE_TB_H));
  _name_tb.set_text_hot_point(direzi::Coord2D(0, 0));
  _name_tb.set_justification(direzi::TextFrame::Justification_LEFT);
  // The user cannot type here; clicks go to the sample listener attached in init(), and
  // set_osc_sample_filename() later replaces the placeholder text.
  _name_tb.set_editable_flag(false);
  _name_tb.set_text(NO_SAMPLE_TXT_0);
  _name_tb.set_box(direzi::Rect(0, 0, OSC_SAMPLE_CTRL_W, OSC_SAMPLE_CTRL_H));
  // The first oscillator sits at the base position and the second one offset lower in the numbers:
  // n is 0 or 1. The status light below is shifted the same way, on both axes.
  _name_tb.set_rel_coord(direzi::Coord2D(OSC_SAMPLE_CTRL_X, OSC_SAMPLE_CTRL_Y + n * OSC_SAMPLE_CTRL_OFFSET_Y));

  (setup.*S::STATUS_LIGHT)(_status_light);
  _status_light.set_rel_coord(direzi::Coord2D(OSC_SAMPLE_STATE_CTRL_X + n * OSC_SAMPLE_STATE_OFFSET_X,
                                              OSC_SAMPLE_STATE_CTRL_Y + n * OSC_SAMPLE_STATE_OFFSET_Y));

  // These six controls are present at every level. They go in before the refresh, which appends
  // the seven expert ones if the level was already set to expert.
  group.push_back(_slave_coarse._ctrl);
  group.push_back(_slave_fine._ctrl);
  group.push_back(_master_coarse._ctrl);
  group.push_back(_master_fine._ctrl);
  group.push_back(_status_light);
  group.push_back(_name_tb);
  refresh_expert_controls();

  // The list has to be filled before the knobs receive it. If the parameter is not available both
  // get an empty list.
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
  using S = GuiPaneOscGlobalSetups;
  FBTessalyGui& gui = *_gui_ptr;
  FbtGuiCtrlSetup& setup = gui.use_ctrl_setup();
  // The VCA knob has its own layout group, apart from the three filter controls.
  direzi::CtrlGroupItem& vca = layout.use_cgi(S::VCA_CGI);
  direzi::CtrlGroupItem& filter = layout.use_cgi(S::FILTER_CGI);

  S::knob(setup, _vca._ctrl);
  pane_place(gui, _vca, PARAM_VCA, OSC_VCA_GAIN_CTRL_X, OSC_VCA_GAIN_CTRL_Y, vca);
  S::knob(setup, _cutoff._ctrl);
  pane_place(gui, _cutoff, PARAM_CUTOFF, OSC_FLT_FREQ_CTRL_X, OSC_FLT_FREQ_CTRL_Y, filter);
  S::knob(setup, _reso._ctrl);
  pane_place(gui, _reso, PARAM_RESO, OSC_FLT_Q_CTRL_X, OSC_FLT_Q_CTRL_Y, filter);
  (setup.*S::FILT_TYPE)(_filt_type._ctrl);
  pane_place(gui, _filt_type, PARAM_FILT_TYPE, OSC_FLT_TYPE_CTRL_X, OSC_FLT_TYPE_CTRL_Y, filter);

  // The synth-bus meters, fed by the DSP when there is one.
  FBTessalyDsp* dsp_ptr = dynamic_cast<FBTessalyDsp*>(gui.get_dsp());
  direzi::CtrlGroupItem& meters = layout.use_cgi(S::MIX_METER_CGI);
  // One index serves as meter, position and mix input, so the position arrays must follow the
  // order of the DSP's mix inputs.
  for (int bus = 0; bus < NBR_METER; ++bus) {
    GuiPaneOscMixMeter& meter = _mix_meter_arr[bus];
    (setup.*S::MIX_METER)(meter);
    meter.set_rel_coord(direzi::Coord2D(VU_SYNTH_BUS_CTRL_X_ARR[bus], VU_SYNTH_BUS_CTRL_Y_ARR[bus]));
    _mix_listener_arr[bus].set_ci(meter);
    _mix_listener_arr[bus].set_index_mix_input(bus);
    // A null DSP, or one of another type, makes the cast give null; the meter is then still
    // placed, with no DSP set on its listener.
    if (dsp_ptr != nullptr) _mix_listener_arr[bus].set_dsp(*dsp_ptr);
    // Attached once the listener has its meter, input and DSP, so that it is complete from its
    // first call. Both are members of this object, so the stored pointer stays valid while the
    // object lives and is not moved.
    meter.set_listener(&_mix_listener_arr[bus]);
    meters.push_back(meter);
  }
  build_edition_meters(gui, layout);
  return 0;
}
