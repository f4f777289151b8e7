/*
 * Fills in the editor's sections: each one stores its owning GaspwellGui, wires its controls to
 * listeners and parameter managers, then gives them pictures, hit boxes and positions and adds
 * them to a control group. In each section init has to come before build, because build and the
 * setup functions dereference the stored editor pointer. A parameter index joins a control, its
 * listener and its manager, so init and build must use the same number for it. After that the
 * effect page runs on timer messages, which read output levels from the DSP and move the meters,
 * while the tempo section shows or hides manual entry by what the host offers.
 */
#include "gaspwell/gui/GuiParts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "basic/RoundInt.h"
#include "direzi/SetTimer.h"
#include "gaspwell/GaspwellDsp.h"
#include "gaspwell/gui/GaspwellGui.h"
#include "rezi/HostDspInterface.h"
#include "rezi/HostGuiInterface.h"
#include "rezi/NormalizedParamInterface.h"
#include "rezi/TimeUnit.h"

namespace S = gaspwell_skin;

namespace {

// The coordinates are relative to the control's group, not to the window, so a control must go
// into the group its numbers were measured in.
void place(direzi::ControlInterface& c, int x, int y) { c.set_rel_coord(direzi::Coord2D(x, y)); }
void place(direzi::ControlInterface& c, const S::Pt& p) { place(c, p.x, p.y); }
void set_box(direzi::ControlInterface& c, int l, int t, int r, int b) { c.set_box(direzi::Rect(l, t, r, b)); }

// A text box of the skin's fonts: its frame, hit box, hot point, justification, colour and text.
void setup_text_box(direzi::TextBox& tb, const direzi::FontInterface& font, int w, int h, int just, long colour,
                    const char* text) {
  tb.set_font(font);
  tb.set_text_hot_point(direzi::Coord2D(0, 0));
  tb.set_frame_size(direzi::Coord2D(w, h));
  tb.set_justification(just);
  tb.set_font_color(colour);
  tb.set_text(text);
  set_box(tb, 0, 0, w, h);
}

// Frames from a picture family: frame k shows picture first + k.
template <class C>
void set_frames(const GaspwellGui& gui, C& c, const char* first_0, int n) {
  // The family's pictures must have consecutive indexes: only the first is looked up by name and
  // the others are reached by adding k.
  c.set_nbr_button_frames(n);
  const int first = gui.get_pic_index(first_0);
  for (int k = 0; k < n; ++k) c.set_button_pic(k, gui.get_pic(first + k));
}

// Gives null when the editor has no DSP or one of another type, so callers test the result before
// using it.
GaspwellDsp* gaspwell(const GaspwellGui& gui) { return dynamic_cast<GaspwellDsp*>(gui.get_dsp()); }

}  // namespace

void NumParamMgrGaspwell::do_select() {
  // The editor pointer is null until init has run, so a selection before then leaves the
  // background alone.
  if (use_gui() != nullptr) use_gui()->change_lfo_background(has_lfo());
}

// The base class handles the value first and its result is returned unchanged, so the fade never
// alters the parameter.
double CombModeListener::change_num_val(double val, int priority) {
  const double ret = rezi::NumValListenerInterface::change_num_val(val, priority);
  // Rounds the normalized value to one of three positions: 0 gives 0, 0.5 gives floor(1.5) = 1 and
  // 1 gives floor(2.5) = 2. Position 0 draws the knob opaque; the other two fade it.
  const int mode = int(std::floor(2 * val + 0.5));
  if (_knob_ptr != nullptr) _knob_ptr->set_transparency(mode == 0 ? 1.0f : FADED);
  return ret;
}

// ---- Effect page ----

double GuiEffect::meter_pos(double level) {
  // Written as a negated test so that NaN also ends at 0, along with zero and negative levels.
  if (!(level > 0)) return 0;
  // A level of 1 gives 98 / 120, about 0.82, and a level of 0.1 gives 58 / 120, about 0.48. The
  // floor of 1e-6 works out at -142 / 120, which the clamp turns into 0, so it changes no visible
  // position.
  const double pos = (40 * std::log10(std::max(level, 1e-6)) + 98) / 120;
  return std::clamp(pos, 0.0, 1.0);
}

bool GuiEffect::show_meter(direzi::VuMeterRail& meter, double& last, double pos) {
  // A NaN position fails the comparison and is not shown.
  if (!(std::fabs(pos - last) > METER_STEP)) return false;
  meter.set_val_user(pos, 0);
  // Updated only when the meter moves. Small changes therefore add up against the last drawn
  // position, and a slow drift is shown once it exceeds the step.
  last = pos;
  return true;
}

// The timer was set with this object as its receiver, so it has to be cleared before the object
// goes. The meter that carries the message is a member and still exists while this body runs.
GuiEffect::~GuiEffect() { activate_vumeters(false); }

direzi::Knob& GuiEffect::use_knob(int k) {
  // k must be 0 to 7 and counts in this order. use_knob_mgr repeats the same table, so a change
  // here must be made there too, or a knob would be paired with another knob's manager.
  KnobBundle* arr[NBR_KNOBS] = {&_comb,      &_fdbk_amount, &_fdbk_filt_amnt, &_fdbk_filt,
                                &_fdbk_filt_reso, &_dist_gain, &_filt,        &_filt_reso};
  return arr[k]->_ctrl;
}

NumParamMgrGaspwell& GuiEffect::use_knob_mgr(int k) {
  KnobBundle* arr[NBR_KNOBS] = {&_comb,      &_fdbk_amount, &_fdbk_filt_amnt, &_fdbk_filt,
                                &_fdbk_filt_reso, &_dist_gain, &_filt,        &_filt_reso};
  return arr[k]->_mgr;
}

void GuiEffect::init_knob(KnobBundle& b, int index) {
  // The manager needs the editor for its own do_select, which switches the LFO background.
  b._mgr.set_gui(*use_gui());
  b._ctrl.set_listener(&b._listener);
  use_gui()->set_main_mgr_lfo(b._mgr, b._listener, index);
}

// The second half of a knob's set-up: index must be the one given to init_knob, because here it
// picks the meta control that is connected to the same listener.
void GuiEffect::build_knob(KnobBundle& b, int index, int x, int y) {
  use_gui()->setup_kn_37(b._ctrl);
  place(b._ctrl, x, y);
  use_gui()->use_mcl()[std::uint64_t(index)].connect(b._ctrl, b._listener);
  use_gui()->use_effect_cgi().push_back(b._ctrl);
}

int GuiEffect::init(GaspwellGui& gui) {
  set_gui(gui);
  _comb_mode._mgr.set_gui(gui);
  _comb_mode._ctrl.set_listener(&_comb_mode._listener);
  // The comb-mode listener keeps a pointer to the comb knob. Both are members of this object, so
  // the pointer lasts as long as the listener.
  _comb_mode._listener.init(_comb._ctrl);
  gui.set_main_mgr(_comb_mode._mgr, _comb_mode._listener, 1);
  init_knob(_comb, 2);
  _polarity._mgr.set_gui(gui);
  _polarity._ctrl.set_listener(&_polarity._listener);
  gui.set_main_mgr(_polarity._mgr, _polarity._listener, 6);
  init_knob(_fdbk_amount, 7);
  init_knob(_fdbk_filt_amnt, 19);
  init_knob(_fdbk_filt, 11);
  init_knob(_fdbk_filt_reso, 15);
  init_knob(_dist_gain, 23);
  init_knob(_filt, 27);
  init_knob(_filt_reso, 31);
  _filter_type._mgr.set_gui(gui);
  _filter_type._ctrl.set_listener(&_filter_type._listener);
  gui.set_main_mgr(_filter_type._mgr, _filter_type._listener, 35);
  _master._mgr.set_gui(gui);
  _master._ctrl.set_listener(&_master._listener);
  gui.set_main_mgr(_master._mgr, _master._listener, 36);
  // Without a Gaspwell DSP the LED's listener gets no clip detector; the rest of the page is still
  // set up.
  if (GaspwellDsp* dsp = gaspwell(gui)) _clip_led_listener.set_clip_detector(dsp->use_clip_detector());
  _clip_led.set_listener(&_clip_led_listener);
  return 0;
}

int GuiEffect::build() {
  GaspwellGui& gui = *use_gui();
  rezi::MetaControlList& mcl = gui.use_mcl();
  direzi::CtrlGroupItem& cgi = gui.use_effect_cgi();
  setup_sw_06(_comb_mode._ctrl, _checker_arr);
  place(_comb_mode._ctrl, S::COMB_MODE);
  mcl[1].connect(_comb_mode._ctrl, _comb_mode._listener);
  // This switch goes into the edit group, not the effect group, as its position lies in the info
  // area at the top left.
  gui.use_edit_cgi().push_back(_comb_mode._ctrl);
  build_knob(_comb, 2, S::COMB.x, S::COMB.y);
  gui.setup_ff_04(_polarity._ctrl, false);
  place(_polarity._ctrl, S::POLARITY);
  mcl[6].connect(_polarity._ctrl, _polarity._listener);
  cgi.push_back(_polarity._ctrl);
  build_knob(_fdbk_amount, 7, S::FDBK_AMOUNT.x, S::FDBK_AMOUNT.y);
  build_knob(_fdbk_filt_amnt, 19, S::FDBK_FILT_AMNT.x, S::FDBK_FILT_AMNT.y);
  build_knob(_fdbk_filt, 11, S::FDBK_FILT.x, S::FDBK_FILT.y);
  build_knob(_fdbk_filt_reso, 15, S::FDBK_FILT_RESO.x, S::FDBK_FILT_RESO.y);
  build_knob(_dist_gain, 23, S::DIST_GAIN.x, S::DIST_GAIN.y);
  build_knob(_filt, 27, S::FILT.x, S::FILT.y);
  build_knob(_filt_reso, 31, S::FILT_RESO.x, S::FILT_RESO.y);
  setup_sw_27(_filter_type._ctrl);
  place(_filter_type._ctrl, S::FILTER_TYPE);
  mcl[35].connect(_filter_type._ctrl, _filter_type._listener);
  cgi.push_back(_filter_type._ctrl);
  gui.setup_fd_29(_master._ctrl);
  place(_master._ctrl, S::MASTER_VOL);
  mcl[36].connect(_master._ctrl, _master._listener);
  cgi.push_back(_master._ctrl);
  const S::Pt meter_at[NBR_METERS] = {S::METER_L, S::METER_R};
  for (int i = 0; i < NBR_METERS; ++i) {
    // Positions lie in 0 to 1, so -1 is always more than a step away and the first poll after
    // build draws the meter, even at 0.
    _meter_last_arr[i] = -1.0;
    // The page's own timer drives both meters, so their built-in timers are turned off.
    _meter_arr[i].select_built_in_timer(false);
    gui.setup_vr_02(_meter_arr[i]);
    place(_meter_arr[i], meter_at[i]);
    cgi.push_back(_meter_arr[i]);
  }
  setup_clipping_led(_clip_led);
  place(_clip_led, S::CLIP_LED);
  cgi.push_back(_clip_led);
  return 0;
}

// Repeated calls with the same value do nothing, since _timer_id is negative exactly while no
// timer is held. The request travels through the first meter. If it fails, the id stays -1 and a
// later call can try again.
void GuiEffect::activate_vumeters(bool on) {
  if (on && _timer_id < 0) {
    int id = -1;
    direzi::SetTimer msg(*this, float(METER_PERIOD), id);
    if (_meter_arr[0].send_message(msg) == 0) _timer_id = id;
  } else if (!on && _timer_id >= 0) {
    direzi::ClearTimer msg(_timer_id);
    _meter_arr[0].send_message(msg);
    _timer_id = -1;
  }
}

int GuiEffect::send_message(direzi::MessageInterface& msg) {
  auto* notify = direzi::msg_cast<direzi::Notify>(&msg);
  // Only a notification from the page's own timer goes further; other messages, and ticks that
  // arrive after the timer was cleared, are ignored.
  if (notify == nullptr || _timer_id < 0 || notify->get_id() != _timer_id || use_gui() == nullptr) return 0;
  GaspwellDsp* dsp = gaspwell(*use_gui());
  if (dsp == nullptr) return 0;
  // Starts at zero so that the meters read 0 for a channel the DSP does not fill in.
  float level_arr[NBR_METERS] = {0, 0};
  dsp->get_output_level(level_arr);
  for (int i = 0; i < NBR_METERS; ++i) show_meter(_meter_arr[i], _meter_last_arr[i], meter_pos(double(level_arr[i])));
  return 0;
}

// Reaches the managers of the eight knobs only; the switches, the polarity button and the master
// fader are not told.
void GuiEffect::change_time_unit(const rezi::TimeUnit& tu) {
  for (int k = 0; k < NBR_KNOBS; ++k) use_knob_mgr(k).change_time_unit(tu);
}

void GuiEffect::setup_sw_06(direzi::Switch& sw, Sw06CustomChecker* checker_arr) const {
  // One rectangle for each lamp, 16 apart to match S::COMB_MODE_STEP. Each is 11 high, so the 5
  // rows between two lamps select nothing: y = 12 falls in the second one (10 to 21), while y = 7
  // falls in none.
  static const direzi::Rect CHECK[3] = {direzi::Rect(-7, -6, 8, 5), direzi::Rect(-7, 10, 8, 21),
                                        direzi::Rect(-7, 26, 8, 37)};
  const GaspwellGui& gui = *use_gui();
  sw.set_nbr_buttons(3);
  // The three lamp pictures must have consecutive indexes.
  const int first = gui.get_pic_index("sw_06_0");
  for (int p = 0; p < 3; ++p) {
    checker_arr[p].set_check_rect(CHECK[p]);
    direzi::Picture picture = gui.get_pic(first + p);
    picture.set_custom_checker(checker_arr[p]);
    sw.set_button_pic(p, picture);
  }
  // The outer box has to enclose all three check rectangles, whose lowest edge is 37.
  set_box(sw, -7, -6, 8, 42);
}

void GuiEffect::setup_sw_27(direzi::Switch& sw) const {
  const GaspwellGui& gui = *use_gui();
  sw.set_nbr_buttons(4);
  // The picture numbers do not follow the switch positions: position 1 shows "sw_27_2" and
  // position 2 shows "sw_27_1".
  const char* const order[4] = {"sw_27_0", "sw_27_2", "sw_27_1", "sw_27_3"};
  for (int p = 0; p < 4; ++p) sw.set_button_pic(p, gui.pic(order[p]));
  sw.set_graduation_pic(gui.pic("sw_27_p"));
  set_box(sw, 0, 0, 64, 32);
}

void GuiEffect::setup_clipping_led(direzi::Diode& diode) const {
  set_frames(*use_gui(), diode, "ff_18_0", 5);
  diode.set_time_refresh(0.01);
  // With no attack time the LED goes to full at once, and the release time lets it fade slowly
  // enough for a short clip to be seen.
  diode.set_attack_transition_time(0);
  diode.set_release_transition_time(0.3);
  set_box(diode, -8, -8, 9, 9);
}

// ---- Edit and LFO sections ----

int GuiEdit::init(GaspwellGui& gui) {
  set_gui(gui);
  return 0;
}

namespace {
void setup_edit_tb(const GaspwellGui& gui, direzi::TextBox& tb, const S::Box& b, long colour, bool editable) {
  setup_text_box(tb, gui.font(0), b.w, b.h, direzi::TextFrame::Justification_CENTER, colour, "1234567");
  tb.set_editable_flag(editable);
  place(tb, b.x, b.y);
  // A box that cannot be edited is disabled as well. Of the three boxes set up here, only the
  // value box stays enabled.
  if (!editable) tb.disable();
}
}  // namespace

void GuiEdit::setup_param_name_tb(direzi::TextBox& tb) const { setup_edit_tb(*use_gui(), tb, S::EDIT_NAME_TB, 0x88A888, false); }
void GuiEdit::setup_param_val_tb(direzi::TextBox& tb) const { setup_edit_tb(*use_gui(), tb, S::EDIT_VAL_TB, 0x101808, true); }
void GuiEdit::setup_param_unit_tb(direzi::TextBox& tb) const { setup_edit_tb(*use_gui(), tb, S::EDIT_UNIT_TB, 0x101808, false); }

int GuiLfo::init(GaspwellGui& gui) {
  set_gui(gui);
  return 0;
}

void GuiLfo::setup_amp_ctrl(direzi::Knob& knob) const {
  use_gui()->setup_kn_39(knob);
  // These come from GuiLfo's own constants, which hold the same numbers as S::LFO_AMP_CTRL (76,
  // 59). Moving the knob means changing both, or it no longer sits on the well drawn from the skin
  // numbers. The same holds for the other LFO controls.
  place(knob, AMP_CTRL_X, AMP_CTRL_Y);
}

void GuiLfo::setup_per_ctrl(direzi::Knob& knob) const {
  use_gui()->setup_kn_39(knob);
  place(knob, PER_CTRL_X, PER_CTRL_Y);
}

// The part the depth and period boxes share; the callers add the legend and the position.
void GuiLfo::setup_tb(direzi::TextBox& tb) const {
  setup_text_box(tb, use_gui()->font(0), S::LFO_TB_W, S::LFO_TB_H, direzi::TextFrame::Justification_CENTER, TXT_COLOR,
                 "1234567");
  tb.set_editable_flag(true);
}

void GuiLfo::setup_amp_tb(direzi::TextBox& tb) const {
  setup_tb(tb);
  tb.set_legend("LFO Depth :");
  place(tb, AMP_TB_X, AMP_TB_Y);
}

void GuiLfo::setup_per_tb(direzi::TextBox& tb) const {
  setup_tb(tb);
  tb.set_legend("LFO Period :");
  place(tb, PER_TB_X, PER_TB_Y);
}

void GuiLfo::setup_type_ctrl(direzi::Switch& sw) const {
  const GaspwellGui& gui = *use_gui();
  sw.set_graduation_pic(gui.pic("sw_11_p"));
  sw.set_nbr_buttons(10);
  const int first = gui.get_pic_index("sw_11_0");
  // The table maps picture to position, not the reverse: picture 2 goes to position 3 and picture
  // 6 to position 2. It must name each of the ten positions once, or one would have no picture.
  for (int k = 0; k < 10; ++k) sw.set_button_pic(S::LFO_TYPE_ORDER[k], gui.get_pic(first + k));
  set_box(sw, 0, -12, 32, 56);
  // Three top layers, of which layer 0 gets no picture here and is the one selected below, so no
  // mark is drawn over the switch at first.
  sw.set_top_layer_nbr_pic(3);
  direzi::Picture tl_2 = gui.pic("tl_01_0");
  direzi::Picture tl_1 = gui.pic("tl_01_1");
  // The hot points are set on the local pictures before these are handed to the switch.
  tl_2.set_hot(direzi::Coord2D(-10, 11));
  tl_1.set_hot(direzi::Coord2D(-10, 11));
  sw.set_top_layer_pic(2, tl_2);
  sw.set_top_layer_pic(1, tl_1);
  sw.set_cur_top_layer_pic(0);
  place(sw, TYPE_CTRL_X, TYPE_CTRL_Y);
}

// ---- Info section ----

int GuiInfo::init(GaspwellGui& gui) {
  set_gui(gui);
  return 0;
}

int GuiInfo::build() {
  GaspwellGui& gui = *use_gui();
  _setup_button.set_nbr_button_frames(2);
  _setup_button.set_button_pic(0, gui.pic("pb_108_0"));
  _setup_button.set_button_pic(1, gui.pic("pb_108_1"));
  _setup_button.set_transition_time(0.5);
  set_box(_setup_button, 0, 0, S::SETUP_W, S::SETUP_H);
  place(_setup_button, S::SETUP_BUTTON);
  gui.use_info_cgi().push_back(_setup_button);
  return 0;
}

// Needs the editor pointer from init, and hands the manager this section's own button and web-page
// object.
void GuiInfo::post_build() {
  GaspwellGui& gui = *use_gui();
  _setup_mgr.init(gui, gui.use_mcl(), _setup_button, _web_site_jump, false, false);
}

// ---- Presets section ----

int GuiPresets::init(GaspwellGui& gui) {
  set_gui(gui);
  _preset_mgr.set_nbr_decimal_digits_for_trans_time(2);
  direzi::ControlInterface* mem_arr[NBR_PRESETS];
  // The first eight entries of _button_arr are the memories; the load and save buttons follow at 8
  // and 9 and are passed separately.
  for (int i = 0; i < NBR_PRESETS; ++i) mem_arr[i] = &_button_arr[i];
  _preset_mgr.init(gui, &_prog_st_ld, mem_arr, _store, _button_arr[LOAD_BUTTON], _button_arr[SAVE_BUTTON], _fade_knob,
                   _fade_tb, _name_tb, _menu_button, "default_preset_bank");
  if (rezi::HostGuiInterface* host = gui.get_host()) {
    const std::string dir = host->get_plugin_dir();
    // The bank directory is set only when there is a host and it names one; otherwise the manager
    // keeps its own choice.
    if (!dir.empty()) _preset_mgr.set_bank_dir(dir.c_str());
  }
  return 0;
}

void GuiPresets::setup_kn_40(direzi::Knob& knob) const {
  const GaspwellGui& gui = *use_gui();
  knob.set_graduation_pic(gui.pic("kn_40_p"));
  knob.set_nbr_button_frames(1);
  knob.set_button_pic(0, gui.pic("kn_40"));
  knob.set_rotating_button_flag(false);
  knob.set_spot_pic(gui.pic("kn_40_spn"));
  knob.set_arrow_pic(gui.pic("arw_06"));
  knob.set_height(256);
  knob.set_xy_rate(1.0f / 32);
  knob.set_angles(0.625f, -0.75f);
  knob.set_radius(8);
  knob.set_side_click_speed(1);
  knob.set_rotating_spot_flag(false);
  // A square of 35 by 35 pixels around the hot point, set slightly low.
  set_box(knob, -17, -15, 18, 20);
  knob.set_top_layer_nbr_pic(3);
  knob.set_cur_top_layer_pic(0);
}

void GuiPresets::init_tb_time(direzi::TextBox& tb) const {
  tb.set_font(use_gui()->font(1));
  // The hot point is the frame's right edge, so the hit box below runs from -42 to 0 and the box
  // is placed by that edge.
  tb.set_text_hot_point(direzi::Coord2D(S::PRESET_FADE_TB.w, 0));
  tb.set_editable_flag(true);
  tb.set_frame_size(direzi::Coord2D(S::PRESET_FADE_TB.w, S::PRESET_FADE_TB.h));
  tb.set_justification(direzi::TextFrame::Justification_RIGHT);
  tb.set_font_color(0x00FF00);
  tb.set_legend("Preset Fade Time :");
  set_box(tb, -S::PRESET_FADE_TB.w, 0, 0, S::PRESET_FADE_TB.h);
}

void GuiPresets::init_tb_preset_name(direzi::TextBox& tb) const {
  const S::Box& b = S::PRESET_NAME_TB;
  tb.set_font(use_gui()->font(0));
  tb.set_text_hot_point(direzi::Coord2D(0, 0));
  tb.set_editable_flag(true);
  tb.set_frame_size(direzi::Coord2D(b.w, b.h));
  tb.set_justification(direzi::TextFrame::Justification_CENTER);
  tb.set_font_color(0x000000);
  tb.set_legend("Preset Name :");
  set_box(tb, 0, 0, b.w, b.h - 1);
}

int GuiPresets::build() {
  GaspwellGui& gui = *use_gui();
  direzi::CtrlGroupItem& cgi = gui.use_preset_cgi();
  const int first = gui.get_pic_index("pb_95_0");
  // The number of frames in one button's family, taken as the distance between the first two
  // families. All eight families must follow each other and have this same length, since button i
  // starts at first + i * n.
  const int n = gui.get_pic_index("pb_96_0") - first;
  for (int i = 0; i < NBR_PRESETS; ++i) {
    direzi::PushButton& b = _button_arr[i];
    const int first_i = first + i * n;
    b.set_nbr_button_frames(3);
    const double at[3] = {0.0, 0.8, 1.0};
    // Picks three frames out of the n, at the start, at 80 % and at the end: with n = 11 these are
    // frames 0, 8 and 10.
    for (int k = 0; k < 3; ++k) b.set_button_pic(k, gui.get_pic(first_i + basic::round_int(at[k] * (n - 1))));
    b.set_transition_time(0.25);
    set_box(b, 0, 0, S::PRESET_W, S::PRESET_H);
    place(b, S::preset_mem(i));
  }
  set_frames(gui, _store, "ff_31_0", 2);
  _store.set_transition_time(0.05);
  set_box(_store, 0, 0, S::PRESET_STORE_W, S::PRESET_STORE_H);
  place(_store, S::PRESET_STORE);
  // Holds a reference, so the loop below sets up the real load and save buttons and not copies.
  struct Bank {
    direzi::PushButton& b;
    const char* first_0;
    S::Pt at;
  };
  for (const Bank& k : {Bank{_button_arr[LOAD_BUTTON], "pb_104_0", S::PRESET_LOAD},
                        Bank{_button_arr[SAVE_BUTTON], "pb_107_0", S::PRESET_SAVE}}) {
    set_frames(gui, k.b, k.first_0, 2);
    k.b.set_transition_time(0.1);
    set_box(k.b, 0, 0, S::BANK_W, S::BANK_H);
    place(k.b, k.at);
  }
  setup_kn_40(_fade_knob);
  place(_fade_knob, S::PRESET_FADE_KNOB);
  init_tb_time(_fade_tb);
  // Adds the width back to get the right edge: 113 + 42 = 155.
  place(_fade_tb, S::PRESET_FADE_TB.x + S::PRESET_FADE_TB.w, S::PRESET_FADE_TB.y);
  init_tb_preset_name(_name_tb);
  place(_name_tb, S::PRESET_NAME_TB.x, S::PRESET_NAME_TB.y);
  gui.setup_pb_106(_menu_button);
  place(_menu_button, S::PRESET_MENU);
  // Covers all ten buttons, the load and save buttons included.
  for (direzi::PushButton& b : _button_arr) cgi.push_back(b);
  cgi.push_back(_store);
  cgi.push_back(_fade_knob);
  cgi.push_back(_fade_tb);
  cgi.push_back(_name_tb);
  cgi.push_back(_menu_button);
  return 0;
}

// ---- Tempo section ----

int GuiTempo::init(GaspwellGui& gui) {
  set_gui(gui);
  // The spin's listener is given the text box and the box's listener the spin, so each can reach
  // the other control when the tempo changes.
  _spin_listener.init(_tb, gui);
  _tb_listener.init(_spin, gui);
  _unit_listener.init(gui);
  return 0;
}

int GuiTempo::build() {
  GaspwellGui& gui = *use_gui();
  _spin.set_button_up_pic_up(gui.pic("sp_07_up_0"));
  _spin.set_button_up_pic_down(gui.pic("sp_07_up_1"));
  _spin.set_button_center_pic_up(gui.pic("sp_07_hnd_0"));
  _spin.set_button_center_pic_down(gui.pic("sp_07_hnd_1"));
  _spin.set_button_down_pic_up(gui.pic("sp_07_dwn_0"));
  _spin.set_button_down_pic_down(gui.pic("sp_07_dwn_1"));
  _spin.set_handle_on_top(false);
  _spin.set_quick_step(1.0 / 180);
  _spin.set_very_quick_step(1.0 / 36);
  set_box(_spin, -13, -7, 3, 8);
  place(_spin, S::TEMPO_SPIN);
  const S::Box& b = S::TEMPO_TB;
  _tb.set_font(gui.font(0));
  _tb.set_text_hot_point(direzi::Coord2D(0, 0));
  _tb.set_editable_flag(true);
  _tb.set_frame_size(direzi::Coord2D(b.w, b.h));
  _tb.set_justification(direzi::TextFrame::Justification_RIGHT);
  _tb.set_font_color(0x000000);
  _tb.set_text("1234567");
  _tb.set_legend("Tempo :");
  // The hit box is 12 high although the text frame is 15.
  set_box(_tb, 0, 0, b.w, 12);
  place(_tb, b.x, b.y);
  gui.setup_ff_04(_unit, true);
  place(_unit, S::TEMPO_UNIT);
  rezi::bind_tempo_ctrls(gui, _spin, _spin_listener, _tb, _tb_listener, _unit, _unit_listener);
  // Comes after the binding and settles whether manual entry starts out shown, as _manual_flag is
  // false until this first call.
  check_tempo_ctrl();
  _unit_listener.update_value();
  return 0;
}

// Asks the host afresh on each call and keeps the answer; with no DSP or no host the answer is
// false.
bool GuiTempo::check_host_can_tempo() {
  rezi::DspInterface* dsp = use_gui()->get_dsp();
  rezi::HostDspInterface* host = dsp != nullptr ? dsp->get_host() : nullptr;
  // A value that is no number counts as a tempo.
  _host_tempo_flag = host != nullptr && host->get_property("can_tempo") != 0;
  return _host_tempo_flag;
}

void GuiTempo::check_tempo_ctrl() {
  const bool host_tempo = check_host_can_tempo();
  // The previous state goes in and the new one is stored, so this can be called again whenever the
  // host's answer may have changed.
  _manual_flag = rezi::apply_manual_tempo(use_gui()->use_tempo_cgi(), _spin, _tb, host_tempo, _manual_flag);
}
