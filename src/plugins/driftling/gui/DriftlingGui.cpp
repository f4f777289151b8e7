/*
 * Assembles the plug-in's editor window and ties its controls to the DSP's parameters. Pictures
 * and fonts are loaded by load, then build connects a control to each parameter, lets the sections
 * (edit, LFO, presets, effect, tempo, info) build themselves, and lays out the background and
 * control-group trees that the window receives as roots. Opening refreshes the controls from the
 * parameters. The set_main_mgr methods bind a parameter's text boxes and LFO sub-controls, while
 * the setup_ methods dress knobs, switches and flip-flops from the picture table.
 */
#include "driftling/gui/DriftlingGui.h"

#include "direzi/Knob.h"
#include "direzi/direzi_mac/WindowCocoa.h"
#include "driftling/DriftlingDsp.h"
#include "rezi/HostGuiInterface.h"
#include "rezi/NormalizedParamInterface.h"
#include "rezi/EffectParamBinding.h"

namespace {

// The skin header is expanded through ZW_PIC into one entry per picture. Order matters: the setup
// methods look up the first frame of an animation by name and reach the others by adding to its
// index, so the frames of one control must stay consecutive.
const rezi::GraphRscMixinPicRef PIC_TABLE[] = {
#define ZW_PIC(name, x, y) {name, x, y},
#include "driftling/gui/DriftlingSkinPics.h"
#undef ZW_PIC
};
// load passes NBR_PIC as the table's length, so a picture added to the skin header without raising
// the constant stops the build here.
static_assert(sizeof(PIC_TABLE) / sizeof(PIC_TABLE[0]) == DriftlingGui::NBR_PIC);

// With NBR_FONTS above the number of names given, the remaining entries would be null pointers
// without a compile error.
const char* const FONT_TABLE[DriftlingGui::NBR_FONTS] = {"font_03", "font_04"};

// dsp must not be null; an object of another type makes the reference cast throw std::bad_cast.
DriftlingDsp& driftling(rezi::DspInterface* dsp) { return dynamic_cast<DriftlingDsp&>(*dsp); }

void set_box(direzi::ControlInterface& c, int l, int t, int r, int b) { c.set_box(direzi::Rect(l, t, r, b)); }

}  // namespace

// Ratios in ascending order, with 1 at index 13. The fractions have a floating-point numerator, as
// 1 / 64 in integers would give 0. The count of 31 is written again in setup_main_param_lfo and
// must follow a change here.
const double DriftlingGui::_lfo_per_notch_list[31] = {
    1.0 / 64, 1.0 / 32, 1.0 / 24, 1.0 / 16, 1.0 / 12, 1.0 / 8, 1.0 / 6, 1.0 / 4, 1.0 / 3, 3.0 / 8, 1.0 / 2,
    2.0 / 3,  3.0 / 4,  1,        4.0 / 3,  3.0 / 2,  2,       3,       4,       6,       8,       12,
    16,       24,       32,       48,       64,       96,      128,     192,     256};

DriftlingGui::DriftlingGui() : EffectGui("DriftlingGui", GuiConstants::W_TOTAL, GuiConstants::H_TOTAL) {}

// The GUI object owns its host bridge and its window; the window goes before the controls.
DriftlingGui::~DriftlingGui() {
  _presets.restore();
  delete_window_and_host();
}

// Gives 0 when both loads succeed and -1 otherwise; a failed picture load skips the fonts.
int DriftlingGui::load() {
  return graph_rsc_load_pic(PIC_TABLE, NBR_PIC) != 0 || graph_rsc_load_font(FONT_TABLE, NBR_FONTS) != 0 ? -1 : 0;
}

void DriftlingGui::restore() {
  _tempo.restore();
  _info.restore();
  _edit.restore();
  _presets.restore();
  _effect.restore();
}

// Needs _nbr_param, _host_ptr and _dsp_ptr set beforehand. The control list is sized before
// anything is connected, since the loops and the sections work on its entries by parameter index.
int DriftlingGui::build() {
  _mcl.resize(std::uint64_t(_nbr_param));
  _master_mgr.set_mcl_ptr(&_mcl);
  _master_mgr.set_host_gui_ptr(_host_ptr);
  _master_mgr.set_current_mgr_ptr(nullptr);
  _master_mgr.set_dsp(*_dsp_ptr);

  // Each parameter first gets a plain knob and a listener, so every entry of the list is connected
  // before the sections are built.
  _placeholder_knob_arr = std::make_unique<direzi::Knob[]>(std::size_t(_nbr_param));
  _placeholder_listener_arr = std::make_unique<rezi::ListenerBase[]>(std::size_t(_nbr_param));
  for (int i = 0; i < _nbr_param; ++i) {
    rezi::ListenerBase& l = _placeholder_listener_arr[std::size_t(i)];
    l.set_meta_list(_mcl);
    l.set_host(*_host_ptr);
    l.associate_param(i, _dsp_ptr->get_param_ref(i));
    _mcl[std::uint64_t(i)].connect(_placeholder_knob_arr[std::size_t(i)], l);
  }

  // All sections are initialised before the first one is built: a build that calls back into
  // setup_main_param or setup_main_param_lfo then finds _edit and _lfo ready.
  _edit.init(*this);
  _lfo.init(*this);
  _presets.init(*this);
  _effect.init(*this);
  _tempo.init(*this);
  _info.init(*this);

  _edit.build();
  _lfo.build();
  _presets.build();
  _effect.build();
  _tempo.build();
  _info.build();
  _info.post_build();

  // Done after the sections' builds so that the overlays go to the controls connected by then.
  // Layer 0 gets no picture here and is the one selected.
  for (int i = 0; i < _nbr_param; ++i) {
    direzi::ControlInterface* c = _mcl[std::uint64_t(i)].use_control();
    if (c == nullptr) continue;
    c->set_top_layer_nbr_pic(3);
    c->set_top_layer_pic(1, pic("tl_01_1"));
    c->set_top_layer_pic(2, pic("tl_01_0"));
    c->set_cur_top_layer_pic(0);
  }

  using G = GuiConstants;
  _bkg_logo.set_picture(pic("bkg_25_logo"));
  _bkg_main.set_picture(pic("bkg_25_main"));
  _bkg_presets.set_picture(pic("bkg_25_presets"));
  _bkg_lfo.set_picture(pic("bkg_25_lfo_sans"));
  _bkg_cells.set_picture(pic("bkg_25_cells"));
  // Inner splits are filled before they are pushed into outer ones, and the root's coordinates are
  // refreshed only once the whole tree stands.
  _bkg_split_a.push_back(_bkg_presets, G::BG_PRESET_V_SPLIT);
  _bkg_split_a.push_back(_bkg_lfo, G::BG_LFO_V_SPLIT);
  _bkg_split_b.push_back(_bkg_logo, G::BG_LOGO_H_SPLIT);
  _bkg_split_b.push_back(_bkg_main, G::BG_EDIT_H_SPLIT);
  _bkg_split_b.push_back(_bkg_split_a, G::BG_PRESET_LFO_H_SPLIT);
  _bkg_root.push_back(_bkg_split_b, G::BG_MAIN_TOP_V_SPLIT);
  _bkg_root.push_back(_bkg_cells, G::BG_MAIN_BTM_V_SPLIT);
  _bkg_root.refresh_coord(direzi::Coord2D(0, 0));

  _cg_split_tempo_presets.push_back(_cg_tempo, G::CG_W_TEMPO);
  _cg_split_tempo_presets.push_back(_cg_presets, G::CG_W_PRESETS);
  _cg_split_edit_lfo.push_back(_cg_edit, G::CG_W_EDIT);
  _cg_split_edit_lfo.push_back(_cg_lfo, G::CG_W_LFO);
  _cg_split_right.push_back(_cg_split_tempo_presets, G::CG_H_TEMPO);
  _cg_split_right.push_back(_cg_split_edit_lfo, G::CG_H_EDIT);
  _cg_split_top.push_back(_cg_info, G::CG_W_INFO);
  // The right column is as wide as its lower row, edit plus LFO, so the sum must follow a change
  // of either width.
  _cg_split_top.push_back(_cg_split_right, G::CG_W_EDIT + G::CG_W_LFO);
  _cg_split_cells_l.push_back(_cg_cell_arr[0], G::CG_H_CELL);
  _cg_split_cells_l.push_back(_cg_cell_arr[1], G::CG_H_CELL);
  _cg_split_cells_r.push_back(_cg_cell_arr[2], G::CG_H_CELL);
  _cg_split_cells_r.push_back(_cg_cell_arr[3], G::CG_H_CELL);
  _cg_split_bottom.push_back(_cg_master, G::CG_W_MASTER);
  _cg_split_bottom.push_back(_cg_split_cells_l, G::CG_W_CELL);
  _cg_split_bottom.push_back(_cg_split_cells_r, G::CG_W_CELL);
  _cg_split_root.push_back(_cg_split_top, G::CG_H_INFO);
  _cg_split_root.push_back(_cg_split_bottom, G::CG_H_MASTER + G::CG_H_TONE);
  _cg_split_root.refresh_coord(direzi::Coord2D(0, 0));

  // Without a window the layout trees are still built and only this hand-over is skipped. The cast
  // is unchecked: the pointer must really be a WindowCocoa.
  if (auto* window = static_cast<direzi::WindowCocoa*>(_window_ptr)) {
    window->set_background_root(_bkg_root);
    window->set_ctrl_group_root(_cg_split_root);
    window->set_max_size(direzi::Coord2D(_width, _height));
    window->set_size(direzi::Coord2D(_width, _height));
  }
  return 0;
}

// Values may have moved while the editor was closed, so every control is read again. Clip
// detection runs from here until do_close.
void DriftlingGui::do_open() {
  for (std::uint64_t i = 0; i < _mcl.size(); ++i) _mcl[i].update_param();
  driftling(_dsp_ptr).use_clip_detector().activate_detection(true);
  _tempo.check_tempo_ctrl();
}

void DriftlingGui::do_close() { driftling(_dsp_ptr).use_clip_detector().activate_detection(false); }

void DriftlingGui::set_tempo(float) {
  // Before build has sized the list, entry 0 does not exist. The tempo passed in is not used.
  if (!_built_flag) return;
  _tempo.check_tempo_ctrl();
  _mcl[0].update_param();
}

void DriftlingGui::show_lfo_bkg(bool with_lfo) {
  _bkg_lfo.set_picture(pic(with_lfo ? "bkg_25_lfo_avec" : "bkg_25_lfo_sans"));
  _bkg_lfo.invalidate();
}

rezi::TimeUnit& DriftlingGui::get_time_unit() { return driftling(_dsp_ptr).get_time_unit(); }

// get_time_unit returns a reference into the DSP's own state, so the assignment changes the DSP
// directly, before the effect section is told.
void DriftlingGui::change_time_unit(const rezi::TimeUnit& unit) {
  rezi::TimeUnit& tu = get_time_unit();
  tu = unit;
  _effect.change_time_unit(tu);
}

// Tells the effect section the unit again without changing it; the temporary copy keeps source and
// destination apart in the assignment.
void DriftlingGui::change_time_unit() { change_time_unit(rezi::TimeUnit(get_time_unit())); }

void DriftlingGui::setup_main_param(rezi::NumParamMgrInterface& mgr, rezi::NumValListenerInterface& listener,
                                    int index) {
  basic::SharedPtr<direzi::TextBox> val(new direzi::TextBox);
  _edit.setup_param_val_tb(*val);
  basic::SharedPtr<direzi::TextBox> unit(new direzi::TextBox);
  _edit.setup_param_unit_tb(*unit);
  basic::SharedPtr<direzi::TextBox> name(new direzi::TextBox);
  _edit.setup_param_name_tb(*name);
  rezi::bind_main_param(mgr, _master_mgr, _cg_edit, val, unit, name, listener, *_dsp_ptr, index);
}

void DriftlingGui::setup_main_param_lfo(rezi::NumParamMgrInterface& mgr, int amp, int per, int type) {
  mgr.activate_lfo_beat_unit_display(false);
  // The initialisers are positional: swapping the two knobs or the two text boxes would still
  // compile and bind them to the wrong parameter.
  const rezi::LfoSubCtrls ctrls{new direzi::Knob, new direzi::TextBox, new direzi::Knob, new direzi::TextBox,
                                new direzi::Switch};
  _lfo.setup_amp_ctrl(*ctrls.amp_knob);
  _lfo.setup_amp_tb(*ctrls.amp_tb);
  _lfo.setup_per_ctrl(*ctrls.per_knob);
  _lfo.setup_per_tb(*ctrls.per_tb);
  _lfo.setup_type_ctrl(*ctrls.type_sw);
  rezi::bind_main_param_lfo(mgr, _cg_lfo, amp, per, type, _lfo_per_notch_list, 31, ctrls);
}

void DriftlingGui::set_main_mgr(rezi::NumParamMgrInterface& mgr, rezi::NumValListenerInterface& listener, int index) {
  setup_main_param(mgr, listener, index);
  mgr.associate_param();
}

// An LFO parameter takes four consecutive indices: with index 10, the period is 11, the amplitude
// 12 and the type 13. The call below passes amplitude before period, hence +2 before +1. The
// parameter is associated last, once all its controls are bound.
void DriftlingGui::set_main_mgr_lfo(rezi::NumParamMgrInterface& mgr, rezi::NumValListenerInterface& listener,
                                    int index) {
  setup_main_param(mgr, listener, index);
  setup_main_param_lfo(mgr, index + 2, index + 1, index + 3);
  mgr.associate_param();
}

void DriftlingGui::setup_kn_26(direzi::Knob& knob, float angle_per, int nbr_frames, int height, float angle_zero,
                               float angle_span) const {
  knob.set_button_angle_base(0.625f);
  knob.set_button_angle_per(angle_per);
  knob.set_nbr_button_frames(nbr_frames);
  // The frames are taken in sequence from kn_26_000: a 97-frame knob uses the first 97 of the
  // pictures that a 127-frame knob uses.
  const int first = get_pic_index("kn_26_000");
  for (int k = 0; k < nbr_frames; ++k) knob.set_button_pic(k, get_pic(first + k));
  knob.set_graduation_pic(pic("kn_26_p"));
  knob.set_rotating_button_flag(true);
  knob.set_selection_pic(pic("kn_26_s"));
  knob.set_arrow_pic(pic("arw_09"));
  knob.set_height(height);
  knob.set_xy_rate(1.0f / 32);
  knob.set_angles(angle_zero, angle_span);
  knob.set_side_click_speed(1);
  knob.set_rotating_spot_flag(false);
  set_box(knob, -19, -19, 20, 23);
}

// The single-precision value nearest to -0.75 x 98 / 97: 97 frames over 98 steps.
void DriftlingGui::setup_kn_26_std(direzi::Knob& knob) const { setup_kn_26(knob, -0.7577320f, 97, 256, 0.625f, -0.75f); }

void DriftlingGui::setup_kn_26_fbk_color(direzi::Knob& knob) const { setup_kn_26(knob, -1.0f, 127, 256, 0.75f, -1.0f); }

// The span of -4 holds the frame cycle of -1 four times, and the height grows with it: 1024 / 4
// gives the same 256 per unit of angle as setup_kn_26_fbk_color.
void DriftlingGui::setup_kn_26_man_phase(direzi::Knob& knob) const { setup_kn_26(knob, -1.0f, 127, 1024, 0.25f, -4.0f); }

// Unlike the kn_26 knobs, the button is a single still picture and the spot picture does the
// turning.
void DriftlingGui::setup_kn_05(direzi::Knob& knob) const {
  knob.set_nbr_button_frames(1);
  knob.set_button_pic(0, pic("kn_05"));
  knob.set_rotating_button_flag(false);
  knob.set_spot_pic(pic("kn_05_spn"));
  knob.set_rotating_spot_flag(true);
  knob.set_arrow_pic(pic("arw_05"));
  knob.set_radius(0);
  set_box(knob, -10, -10, 11, 11);
}

// checker_arr must hold at least three entries, one per position. The check rectangles are 11 high
// and start 16 apart, which leaves gaps of 5 between them.
void DriftlingGui::setup_sw_06(direzi::Switch& sw, direzi::CustomChecker* checker_arr) const {
  static const direzi::Rect CHECK[3] = {direzi::Rect(-7, -6, 8, 5), direzi::Rect(-7, 10, 8, 21), direzi::Rect(-7, 26, 8, 37)};
  sw.set_nbr_buttons(3);
  const int first = get_pic_index("sw_06_0");
  for (int p = 0; p < 3; ++p) {
    checker_arr[p].set_check_rect(CHECK[p]);
    // A local copy, so that each position's picture carries its own checker.
    direzi::Picture picture = get_pic(first + p);
    picture.set_custom_checker(checker_arr[p]);
    sw.set_button_pic(p, picture);
  }
  set_box(sw, -7, -6, 8, 42);
}

void DriftlingGui::setup_ff_04(direzi::FlipFlop& ff) const {
  ff.set_nbr_button_frames(5);
  const int first = get_pic_index("ff_04_0");
  for (int k = 0; k < 5; ++k) ff.set_button_pic(k, get_pic(first + k));
  ff.set_transition_time(0.1);
  set_box(ff, -7, -6, 8, 12);
}

void DriftlingGui::setup_ff_04_rev(direzi::FlipFlop& ff) const {
  ff.set_nbr_button_frames(5);
  const int first = get_pic_index("ff_04_0");
  // Same five frames as setup_ff_04 in reverse: k = 0 takes first + 4 and k = 4 takes first, so
  // the two end states swap their looks.
  for (int k = 0; k < 5; ++k) ff.set_button_pic(k, get_pic(first + 4 - k));
  ff.set_transition_time(0.1);
  set_box(ff, -7, -6, 8, 12);
}

void DriftlingGui::setup_ff_18(direzi::FlipFlop& ff) const {
  ff.set_nbr_button_frames(5);
  const int first = get_pic_index("ff_18_0");
  for (int k = 0; k < 5; ++k) ff.set_button_pic(k, get_pic(first + k));
  ff.set_transition_time(0.1);
  set_box(ff, -8, -8, 9, 9);
}
