/*
 * Binds one band's knobs, switches and meters to parameters and keeps their look in step with the
 * DSP. GuiBand::init must succeed first: it works out the band's parameter indices and ties
 * controls, listeners and parameter managers together. build_controls then relies on those indices
 * and on the stored DSP pointer without checking them, and fills the band's control group. Later
 * the change and notify methods pass unit, link and routing changes to the listeners, the input
 * label and the control manager that greys knobs. FreqUnitListener carries the Hertz or note
 * choice between its switch and the GUI.
 */
#include <GuiBand.h>

#include <FourbrineGui.h>
#include <GuiConstants.h>

#include "direzi/Coord2D.h"
#include "direzi/CtrlGroupItem.h"
#include "direzi/Rect.h"
#include "fourbrine/BufMgr.h"
#include "fourbrine/FourbrineDsp.h"
#include "rezi/FreqUnit.h"
#include "rezi/HostDspInterface.h"
#include "rezi/MetaControl.h"
#include "rezi/TimeUnit.h"

#include <cstdint>

// The values rise from 0 to 4 beats, so 3/8 stands between 1/3 and 1/2. The fractions need a
// floating-point operand, because 1 / 128 in integers would give 0. The array bound is
// NBR_DELAY_NOTCHES, which also goes to the delay listener as the length; if entries were removed
// without lowering it, the tail would fill with zeros.
const double GuiBand::_delay_time_notch_list[NBR_DELAY_NOTCHES] = {
    0,       1.0 / 128, 1.0 / 64, 1.0 / 32, 1.0 / 24, 1.0 / 16, 1.0 / 12, 1.0 / 8, 1.0 / 6, 1.0 / 4, 1.0 / 3,
    3.0 / 8, 1.0 / 2,   2.0 / 3,  3.0 / 4,  1,        4.0 / 3,  3.0 / 2,  2,       3,       4};

// The base class handles the value first and its result is returned, but the activity is judged
// from the incoming val. A value of 0.0 makes the band active, while exactly 0.5 already makes it
// inactive. Until init has supplied a control manager, only the base behaviour applies.
double BandActivityListener::change_num_val(double val, int priority) {
  const double ret = rezi::MainParamCtrlListener::change_num_val(val, priority);
  if (_ctrl_mgr_ptr != nullptr) _ctrl_mgr_ptr->set_activity(val < 0.5);
  return ret;
}

// Does nothing while the GUI, the switch or the effect's DSP is absent. Any unit code other than 0
// shows as 1.0.
void FreqUnitListener::update_value() {
  FourbrineGui* gui = use_gui();
  direzi::ControlInterface* ctrl = use_ci();
  if (gui == nullptr || ctrl == nullptr || gui->use_fourb_dsp() == nullptr) return;
  ctrl->set_val_auto(gui->get_freq_unit().get_unit() != 0 ? 1.0 : 0.0, 255);
}

// Edits a local copy of the current unit and hands it to the GUI, so the change takes effect only
// through change_freq_unit. The threshold is inclusive: 0.5 selects notes, 0.49 Hertz. Without a
// GUI or DSP the value is returned and nothing else happens.
double FreqUnitListener::change_num_val_user(double val, int) {
  FourbrineGui* gui = use_gui();
  if (gui == nullptr || gui->use_fourb_dsp() == nullptr) return val;
  rezi::FreqUnit unit = gui->get_freq_unit();
  unit.set_unit(val >= 0.5 ? rezi::FreqUnit::Unit_NOTE : rezi::FreqUnit::Unit_HZ);
  gui->change_freq_unit(unit);
  return val;
}

// The checks come before any member is written, so a refused call leaves the object as it was.
// Each base is the block's first index plus its stride times the band: band 2 gets delay 197,
// filter 336, distortion 518 and level 68, and its cutoff is then parameter 337.
int GuiBand::init(FourbrineGui& gui, int band_index) {
  if (band_index < 0 || band_index >= NBR_BANDS || gui.use_fourb_dsp() == nullptr) return -1;
  set_gui(gui);
  _dsp_ptr = gui.use_fourb_dsp();
  _band_index = band_index;
  _delay_base = DELAY_FIRST + DELAY_STRIDE * band_index;
  _filter_base = FILTER_FIRST + FILTER_STRIDE * band_index;
  _disto_base = DISTO_FIRST + DISTO_STRIDE * band_index;
  _level_base = LEVEL_FIRST + LEVEL_STRIDE * band_index;

  // The same pair of steps repeats for each parameter: the control gets its listener, then the
  // manager is tied to that listener and the parameter index. The filter type and the mute go
  // through set_main_mgr, the others through set_main_mgr_mod.
  _delay_ctrl.set_listener(&_delay_listener);
  gui.set_main_mgr_mod(_delay_mgr, _delay_listener, _delay_base);
  _cutoff_ctrl.set_listener(&_cutoff_listener);
  gui.set_main_mgr_mod(_cutoff_mgr, _cutoff_listener, _filter_base + OFS_CUTOFF);
  _fatness_ctrl.set_listener(&_fatness_listener);
  gui.set_main_mgr_mod(_fatness_mgr, _fatness_listener, _filter_base + OFS_FATNESS);
  _res_ctrl.set_listener(&_res_listener);
  gui.set_main_mgr_mod(_res_mgr, _res_listener, _filter_base + OFS_RES);
  _type_ctrl.set_listener(&_type_listener);
  gui.set_main_mgr(_type_mgr, _type_listener, _filter_base);
  _dist_gain_ctrl.set_listener(&_dist_gain_listener);
  gui.set_main_mgr_mod(_dist_gain_mgr, _dist_gain_listener, _disto_base + OFS_DIST_GAIN);
  _dist_type_ctrl.set_listener(&_dist_type_listener);
  gui.set_main_mgr_mod(_dist_type_mgr, _dist_type_listener, _disto_base);
  _dist_dens_ctrl.set_listener(&_dist_dens_listener);
  gui.set_main_mgr_mod(_dist_dens_mgr, _dist_dens_listener, _disto_base + OFS_DIST_DENS);
  _mute_ctrl.set_listener(&_mute_listener);
  gui.set_main_mgr(_mute_mgr, _mute_listener, _level_base);
  // Only the manager's address is stored here, which is why this can precede _ctrl_mgr.init below.
  _mute_listener.init(_ctrl_mgr);
  _band_gain_ctrl.set_listener(&_band_gain_listener);
  gui.set_main_mgr_mod(_band_gain_mgr, _band_gain_listener, _level_base + OFS_BAND_GAIN);
  _band_pan_ctrl.set_listener(&_band_pan_listener);
  gui.set_main_mgr_mod(_band_pan_mgr, _band_pan_listener, _level_base + OFS_BAND_PAN);

  // These nine knobs and faders are the ones the manager can grey; the filter type and the mute
  // are not handed to it.
  _ctrl_mgr.init(_delay_ctrl, _cutoff_ctrl, _res_ctrl, _fatness_ctrl, _dist_gain_ctrl, _dist_type_ctrl,
                 _dist_dens_ctrl, _band_gain_ctrl, _band_pan_ctrl);
  return 0;
}

// Positions a control, connects it to the meta control of its parameter and adds it to the band's
// group. An index outside the list skips only the connection, so the control is still placed. The
// negative test comes before the cast to unsigned. Since the template is defined here, a call from
// another source file would find no instantiation to link to.
template <class C, class L>
void GuiBand::place(C& ctrl, L& listener, int index, int x, int y) {
  ctrl.set_rel_coord(direzi::Coord2D(x, y));
  rezi::MetaControlList& mcl = use_gui()->use_mcl();
  if (index >= 0 && std::uint64_t(index) < mcl.size()) mcl[std::uint64_t(index)].connect(ctrl, listener);
  use_gui()->use_band_cgi(_band_index)->push_back(ctrl);
}

// Needs a successful init, since the GUI and DSP pointers are dereferenced unchecked. build
// ensures this by refusing a negative band index, which only init replaces.
void GuiBand::build_controls(int knob_dx, int vu_dx) {
  FourbrineGui& gui = *use_gui();
  direzi::CtrlGroupItem& group = *gui.use_band_cgi(_band_index);

  place(_delay_ctrl, _delay_listener, _delay_base, DELAY_CTRL_X, DELAY_CTRL_Y);
  place(_cutoff_ctrl, _cutoff_listener, _filter_base + OFS_CUTOFF, CUTOFF_CTRL_X + knob_dx, CUTOFF_CTRL_Y);
  _cutoff_listener.build_notch_list();
  place(_fatness_ctrl, _fatness_listener, _filter_base + OFS_FATNESS, FATNESS_CTRL_X + knob_dx, FATNESS_CTRL_Y);
  place(_res_ctrl, _res_listener, _filter_base + OFS_RES, RES_CTRL_X + knob_dx, RES_CTRL_Y);

  // The filter type: the composite control (an invisible point), then its seven switches.
  _type_ctrl.set_box(direzi::Rect(-1, -1, 1, 1));
  // The composite itself carries the filter type's parameter index; its switches are positioned
  // separately below and are not passed to place.
  place(_type_ctrl, _type_listener, _filter_base, 2, 2);
  _type_ctrl.use_type_switch().set_rel_coord(direzi::Coord2D(TYPE_CTRL_X, TYPE_CTRL_Y));
  const direzi::Coord2D sub_pos(SUB_TYPE_CTRL_X, SUB_TYPE_CTRL_Y);
  _type_ctrl.use_bq_sub_type_switch().set_rel_coord(sub_pos);
  _type_ctrl.use_cb_sub_type_switch().set_rel_coord(sub_pos);
  // The four slope switches share one position, as the two sub-type switches do above, so a change
  // to these constants moves the whole set.
  const direzi::Coord2D slope_pos(SLOPE_CTRL_X, SLOPE_CTRL_Y);
  _type_ctrl.use_slope_6122436_switch().set_rel_coord(slope_pos);
  _type_ctrl.use_slope_122436_switch().set_rel_coord(slope_pos);
  _type_ctrl.use_slope_2p4p_switch().set_rel_coord(slope_pos);
  _type_ctrl.use_slope_61218_switch().set_rel_coord(slope_pos);
  _type_listener.init(_type_ctrl, _ctrl_mgr);
  _type_ctrl.init(group);
  _type_ctrl.build();
  setup_fatness_tb(_type_ctrl.use_label_tb());

  place(_dist_gain_ctrl, _dist_gain_listener, _disto_base + OFS_DIST_GAIN, DIST_GAIN_CTRL_X, DIST_GAIN_CTRL_Y);
  _dist_gain_listener.init(_ctrl_mgr);
  place(_dist_type_ctrl, _dist_type_listener, _disto_base, DIST_TYPE_CTRL_X, DIST_TYPE_CTRL_Y);
  place(_dist_dens_ctrl, _dist_dens_listener, _disto_base + OFS_DIST_DENS, DIST_DENS_CTRL_X, DIST_DENS_CTRL_Y);

  place(_mute_ctrl, _mute_listener, _level_base, MUTE_CTRL_X, MUTE_CTRL_Y);
  place(_band_gain_ctrl, _band_gain_listener, _level_base + OFS_BAND_GAIN, BAND_GAIN_CTRL_X, BAND_GAIN_CTRL_Y);
  place(_band_pan_ctrl, _band_pan_listener, _level_base + OFS_BAND_PAN, BAND_PAN_CTRL_X, BAND_PAN_CTRL_Y);

  // The mirror arrays are as long as their block's stride, so a parameter's offset is also its
  // array index. Offset 0 is the delay time, the filter type, the distortion type and the mute in
  // their respective blocks.
  _delay_listener.set_misc_mgr(_rc_delay_arr[0]);
  _cutoff_listener.set_misc_mgr(_rc_filter_arr[OFS_CUTOFF]);
  _fatness_listener.set_misc_mgr(_rc_filter_arr[OFS_FATNESS]);
  _res_listener.set_misc_mgr(_rc_filter_arr[OFS_RES]);
  _type_listener.set_misc_mgr(_rc_filter_arr[0]);
  _dist_gain_listener.set_misc_mgr(_rc_disto_arr[OFS_DIST_GAIN]);
  _dist_type_listener.set_misc_mgr(_rc_disto_arr[0]);
  _dist_dens_listener.set_misc_mgr(_rc_disto_arr[OFS_DIST_DENS]);
  _mute_listener.set_misc_mgr(_rc_level_arr[0]);
  _band_gain_listener.set_misc_mgr(_rc_level_arr[OFS_BAND_GAIN]);
  _band_pan_listener.set_misc_mgr(_rc_level_arr[OFS_BAND_PAN]);
  for (int i = 0; i < 7; ++i) {
    // A switch whose listener is null or not a DefaultEventListener is skipped, as the cast then
    // yields null.
    if (auto* l = dynamic_cast<direzi::DefaultEventListener*>(_type_ctrl.use_switch_listener(i))) {
      l->set_misc_mgr(_rc_type_sw_arr[i]);
      // The switch's mirror manager points back to the composite's listener, not to the switch's
      // own.
      _rc_type_sw_arr[i].set_listener_ptr(&_type_listener);
    }
  }

  setup_input_tb(_input_tb);
  group.push_back(_input_tb);

  _vu_l_ctrl.set_rel_coord(direzi::Coord2D(VU_CTRL_X + vu_dx, VU_CTRL_Y));
  _vu_r_ctrl.set_rel_coord(direzi::Coord2D(VU_CTRL_X + VU_CTRL_X_OFFSET + vu_dx, VU_CTRL_Y));
  int chn = 0;
  // The first pass pairs the left listener with the left rail as channel 0, the second the right
  // pair as channel 1. Both read the same band and DSP.
  for (auto* p : {&_vu_l_listener, &_vu_r_listener}) {
    direzi::VuMeterRail& rail = chn == 0 ? _vu_l_ctrl : _vu_r_ctrl;
    p->set_ci(rail);
    p->set_index_band(_band_index);
    p->set_index_channel(chn);
    p->set_dsp(*_dsp_ptr);
    rail.set_listener(p);
    ++chn;
  }
  group.push_back(_vu_l_ctrl);
  group.push_back(_vu_r_ctrl);
}

// Styles the filter type control's label. If the font is not found, the box keeps the one it has.
void GuiBand::setup_fatness_tb(direzi::TextBox& tb) {
  if (const direzi::FontInterface* font = use_gui()->get_font(GuiConstants::DEFAULT_FONT)) tb.set_font(*font);
  tb.set_text_hot_point(direzi::Coord2D(0, 0));
  tb.set_editable_flag(false);
  tb.set_frame_size(direzi::Coord2D(FATNESS_TB_W, FATNESS_TB_H));
  tb.set_justification(direzi::TextFrame::Justification_CENTER);
  tb.set_font_color(FATNESS_COLOR);
  tb.set_text("1234567");
  tb.set_box(direzi::Rect(0, 0, FATNESS_TB_W, FATNESS_TB_H));
  tb.set_rel_coord(direzi::Coord2D(FATNESS_TB_X, FATNESS_TB_Y));
}

void GuiBand::setup_input_tb(direzi::TextBox& tb) {
  if (const direzi::FontInterface* font = use_gui()->get_font(INPUT_TB_FONT)) tb.set_font(*font);
  tb.set_text_hot_point(direzi::Coord2D(0, 0));
  tb.set_editable_flag(false);
  tb.set_frame_size(direzi::Coord2D(INPUT_TB_CTRL_W, INPUT_TB_CTRL_H));
  tb.set_justification(direzi::TextFrame::Justification_CENTER);
  tb.set_font_color(INPUT_TB_COLOR);
  // This text stays until notify_band_path_changed reads an input code different from the stored
  // one, which starts at -1.
  tb.set_text("1234567");
  tb.set_box(direzi::Rect(0, 0, INPUT_TB_CTRL_W, INPUT_TB_CTRL_H));
  tb.set_rel_coord(direzi::Coord2D(INPUT_TB_CTRL_X, INPUT_TB_CTRL_Y));
}

// The unit goes to the delay's manager and listener and to the other eight modulated managers; the
// filter type and mute managers are left out. The delay display is refreshed last, once both its
// manager and listener hold the new unit.
void GuiBand::change_time_unit(const rezi::TimeUnit& unit) {
  _delay_mgr.change_time_unit(unit);
  static_cast<rezi::TimeUnitSensitiveInterface&>(_delay_listener).change_time_unit(unit);
  for (FourbMainParamMgr* m : {&_cutoff_mgr, &_fatness_mgr, &_res_mgr, &_dist_gain_mgr, &_dist_type_mgr,
                               &_dist_dens_mgr, &_band_gain_mgr, &_band_pan_mgr}) {
    m->change_time_unit(unit);
  }
  _delay_listener.update_display();
}

// The listener must have the new unit before its display is rebuilt.
void GuiBand::change_freq_unit(const rezi::FreqUnit& unit) {
  _cutoff_listener.set_freq_unit(unit);
  _cutoff_listener.update_display();
}

// With the link on, bands 1 to 3 have their cutoff knob greyed while band 0 keeps its own
// untouched. The link LED is set in all bands, band 0 included.
void GuiBand::notify_freq_link(bool linked) {
  if (_band_index != 0) _ctrl_mgr.set_ctrl_transparent(fb_lib::GuiBandCtrlMgr::CUTOFF, linked);
  _cutoff_lnk_led.set_val_auto(linked ? 1.0 : 0.0, 2);
}

// Follows the same rule as the cutoff link, for the delay knob and its LED.
void GuiBand::notify_delay_link(bool linked) {
  if (_band_index != 0) _ctrl_mgr.set_ctrl_transparent(fb_lib::GuiBandCtrlMgr::DELAY, linked);
  _delay_lnk_led.set_val_auto(linked ? 1.0 : 0.0, 2);
}

// The DSP was checked at init; a host bridge not there yet counts as a stereo output.
void GuiBand::notify_band_path_changed() {
  if (_dsp_ptr == nullptr) return;
  const rezi::HostDspInterface* host = _dsp_ptr->get_host();
  const bool connected = host == nullptr || host->is_output_connected(0, 1);
  const int code = _dsp_ptr->use_buf_mgr().get_band_input_code(_band_index);
  // Caching the code avoids rewriting and redrawing the label when the routing has not changed.
  if (code != _input_code) {
    _input_code = code;
    char txt[64];
    fourbrine::BufMgr::get_band_input_label(code, txt, int(sizeof(txt)));
    _input_tb.set_text(txt);
    _input_tb.invalidate_all();
  }
  // The flag starts true, so a first call with stereo output sends nothing to the manager. When
  // the output turns mono the pan knob is greyed once, and repeated calls do nothing until stereo
  // returns.
  if (connected != _stereo_flag) {
    _stereo_flag = connected;
    _ctrl_mgr.set_ctrl_transparent(fb_lib::GuiBandCtrlMgr::BAND_PAN, !connected);
  }
}
