/*
 * Assembles the editor: it loads the skin, initialises and builds the sections, and lays out two
 * parallel trees, one of backgrounds and one of control groups, that are handed to the window.
 * Parameters reach the screen through the meta-control list, which build sizes before any section
 * is initialised. Sections call back into the set_main_mgr and setup_ methods here to get their
 * controls bound and dressed. Opening refreshes each control from its parameter, and the meters
 * run from do_opened until do_close.
 */
#include "gaspwell/gui/GaspwellGui.h"

#include "direzi/direzi_mac/WindowCocoa.h"
#include "gaspwell/GaspwellDsp.h"
#include "rezi/HostGuiInterface.h"
#include "rezi/NormalizedParamInterface.h"
#include "rezi/EffectParamBinding.h"

namespace {

// The included list is expanded through ZW_PIC, one row per picture. Row order matters: the knob
// and flip-flop setups find the first frame by name and reach the others by adding to its index.
const rezi::GraphRscMixinPicRef PIC_TABLE[] = {
#define ZW_PIC(name, x, y) {name, x, y},
#include "gaspwell/gui/GaspwellSkinPics.h"
#undef ZW_PIC
};
// Adding or removing a picture in the skin list without changing NBR_PIC stops the build here, so
// load can pass NBR_PIC as the table's length.
static_assert(sizeof(PIC_TABLE) / sizeof(PIC_TABLE[0]) == GaspwellGui::NBR_PIC);

const char* const FONT_TABLE[GaspwellGui::NBR_FONTS] = {"font_03", "font_04"};

// The pointer must not be null. As a reference cast, a processor of another type throws
// std::bad_cast instead of yielding null.
GaspwellDsp& gaspwell(rezi::DspInterface* dsp) { return dynamic_cast<GaspwellDsp&>(*dsp); }

void set_box(direzi::ControlInterface& c, int l, int t, int r, int b) { c.set_box(direzi::Rect(l, t, r, b)); }

}  // namespace

// Ascending, from 1/64 of a beat to 256 beats. The 1.0 numerators keep the fractions in floating
// point; 1 / 64 would be integer division and give 0. The length 31 is repeated where the list is
// bound in setup_main_param_lfo, so both must change together.
const double GaspwellGui::_lfo_per_notch_list[31] = {
    1.0 / 64, 1.0 / 32, 1.0 / 24, 1.0 / 16, 1.0 / 12, 1.0 / 8, 1.0 / 6, 1.0 / 4, 1.0 / 3, 3.0 / 8, 1.0 / 2,
    2.0 / 3,  3.0 / 4,  1,        4.0 / 3,  3.0 / 2,  2,       3,       4,       6,       8,       12,
    16,       24,       32,       48,       64,       96,      128,     192,     256};

GaspwellGui::GaspwellGui() : EffectGui("GaspwellGui", W_TOTAL, H_TOTAL) {}

// The GUI object owns its host bridge and its window; the window goes before the controls.
GaspwellGui::~GaspwellGui() {
  // Members are destroyed only after this body ends, so the meters and presets can still be used
  // here, and the trees given to the window outlive it.
  _effect.activate_vumeters(false);
  _presets.restore();
  delete_window_and_host();
}

int GaspwellGui::load() {
  // A picture failure skips the fonts; either failure gives -1.
  return graph_rsc_load_pic(PIC_TABLE, NBR_PIC) != 0 || graph_rsc_load_font(FONT_TABLE, NBR_FONTS) != 0 ? -1 : 0;
}

void GaspwellGui::restore() {
  _tempo.restore();
  _info.restore();
  _edit.restore();
  _presets.restore();
  _effect.restore();
}

int GaspwellGui::build() {
  // One slot per parameter, indexed by parameter number. This comes first because the master
  // manager is given the list's address and the sections bind into it.
  _mcl.resize(std::uint64_t(_nbr_param));
  _master_mgr.set_mcl_ptr(&_mcl);
  _master_mgr.set_host_gui_ptr(_host_ptr);
  _master_mgr.set_current_mgr_ptr(nullptr);
  _master_mgr.set_dsp(*_dsp_ptr);

  // Every section is initialised before the first one is built, so a build step can count on the
  // others' init. The first non-zero code skips the remaining steps and is returned before any
  // layout is done.
  int ret = _info.init(*this);
  if (ret == 0) ret = _edit.init(*this);
  if (ret == 0) ret = _lfo.init(*this);
  if (ret == 0) ret = _presets.init(*this);
  if (ret == 0) ret = _tempo.init(*this);
  if (ret == 0) ret = _effect.init(*this);
  if (ret == 0) ret = _info.build();
  if (ret == 0) ret = _edit.build();
  if (ret == 0) ret = _lfo.build();
  if (ret == 0) ret = _presets.build();
  if (ret == 0) ret = _tempo.build();
  if (ret == 0) ret = _effect.build();
  if (ret != 0) return ret;
  _info.post_build();

  // Starts with the same picture set that change_lfo_background(false) selects for the LFO area.
  _bkg_info.set_picture(pic("bkg_38"));
  _bkg_lfo.set_picture(pic("bkg_40_1"));
  _bkg_presets.set_picture(pic("bkg_39"));
  _bkg_effect.set_picture(pic("bkg_41"));
  _bkg_split_right.push_back(_bkg_presets, H_PRESETS);
  _bkg_split_right.push_back(_bkg_lfo, H_LFO);
  _bkg_split_top.push_back(_bkg_info, W_INFO);
  _bkg_split_top.push_back(_bkg_split_right, W_RIGHT);
  _bkg_root.push_back(_bkg_split_top, H_TOP);
  _bkg_root.push_back(_bkg_effect, H_EFFECT);
  // Coordinates are refreshed from the root only once the whole tree is linked.
  _bkg_root.refresh_coord(direzi::Coord2D(0, 0));

  // Mirrors the background tree split for split and size for size; a size changed in one must
  // change in the other, or controls drift off their artwork.
  _cg_split_right.push_back(_cg_presets, H_PRESETS);
  _cg_split_right.push_back(_cg_lfo, H_LFO);
  _cg_split_top.push_back(_cg_info, W_INFO);
  _cg_split_top.push_back(_cg_split_right, W_RIGHT);
  _cg_root.push_back(_cg_split_top, H_TOP);
  _cg_root.push_back(_cg_effect, H_EFFECT);
  _cg_root.refresh_coord(direzi::Coord2D(0, 0));

  // Without a window the trees are still complete and build succeeds.
  if (auto* window = static_cast<direzi::WindowCocoa*>(_window_ptr)) {
    window->set_background_root(_bkg_root);
    window->set_ctrl_group_root(_cg_root);
    window->set_max_size(direzi::Coord2D(_width, _height));
    window->set_size(direzi::Coord2D(_width, _height));
  }
  return 0;
}

void GaspwellGui::do_open() {
  // Each control's neutral position becomes its parameter's default. A slot may have no control,
  // hence the test, but its parameter is refreshed all the same.
  for (int i = 0; i < _nbr_param; ++i) {
    rezi::MetaControl& mc = _mcl[std::uint64_t(i)];
    if (direzi::ControlInterface* c = mc.use_control()) c->set_neutral_val(_dsp_ptr->get_param_ref(i).get_default_val_norm());
    mc.update_param();
  }
  _tempo.check_tempo_ctrl();
}

void GaspwellGui::do_opened() {
  gaspwell(_dsp_ptr).activate_vumeters(true);
  _effect.activate_vumeters(true);
}

void GaspwellGui::do_close() {
  gaspwell(_dsp_ptr).activate_vumeters(false);
  _effect.activate_vumeters(false);
}

void GaspwellGui::set_tempo(float) {
  // Before build has finished the list may still be empty, and _mcl[0] would be out of range.
  if (!_built_flag) return;
  _tempo.check_tempo_ctrl();
  _mcl[0].update_param();
}

void GaspwellGui::change_lfo_background(bool lfo_flag) {
  _bkg_lfo.set_picture(pic(lfo_flag ? "bkg_40_0" : "bkg_40_1"));
  _bkg_lfo.invalidate();
}

rezi::TimeUnit& GaspwellGui::get_time_unit() { return gaspwell(_dsp_ptr).get_time_unit(); }

// get_time_unit returns a reference, so the assignment stores the unit in the processor itself;
// the effect section is then told. The overload without argument only pushes the stored unit to
// that section.
void GaspwellGui::change_time_unit(const rezi::TimeUnit& unit) {
  rezi::TimeUnit& tu = get_time_unit();
  tu = unit;
  _effect.change_time_unit(tu);
}

void GaspwellGui::change_time_unit() { _effect.change_time_unit(get_time_unit()); }

void GaspwellGui::setup_main_param(rezi::NumParamMgrInterface& mgr, rezi::NumValListenerInterface& listener,
                                   int index) {
  basic::SharedPtr<direzi::TextBox> val(new direzi::TextBox);
  _edit.setup_param_val_tb(*val);
  basic::SharedPtr<direzi::TextBox> unit(new direzi::TextBox);
  _edit.setup_param_unit_tb(*unit);
  basic::SharedPtr<direzi::TextBox> name(new direzi::TextBox);
  _edit.setup_param_name_tb(*name);
  rezi::bind_main_param(mgr, _master_mgr, use_info_cgi(), val, unit, name, listener, *_dsp_ptr, index);
}

// These five controls go to the LFO group, while the three text boxes of setup_main_param go to
// the info group.
void GaspwellGui::setup_main_param_lfo(rezi::NumParamMgrInterface& mgr, int amp, int per, int type) {
  const rezi::LfoSubCtrls ctrls{new direzi::Knob, new direzi::TextBox, new direzi::Knob, new direzi::TextBox,
                                new direzi::Switch};
  _lfo.setup_amp_ctrl(*ctrls.amp_knob);
  _lfo.setup_amp_tb(*ctrls.amp_tb);
  _lfo.setup_per_ctrl(*ctrls.per_knob);
  _lfo.setup_per_tb(*ctrls.per_tb);
  _lfo.setup_type_ctrl(*ctrls.type_sw);
  rezi::bind_main_param_lfo(mgr, _cg_lfo, amp, per, type, _lfo_per_notch_list, 31, ctrls);
}

void GaspwellGui::set_main_mgr(rezi::NumParamMgrInterface& mgr, rezi::NumValListenerInterface& listener, int index) {
  setup_main_param(mgr, listener, index);
  mgr.associate_param();
}

// An LFO-capable parameter is followed by its period, amplitude and type, in that order. With
// index 10, the period is 11, the amplitude 12 and the type 13. Association comes last, after both
// sets of bindings.
void GaspwellGui::set_main_mgr_lfo(rezi::NumParamMgrInterface& mgr, rezi::NumValListenerInterface& listener,
                                   int index) {
  setup_main_param(mgr, listener, index);
  setup_main_param_lfo(mgr, index + 2, index + 1, index + 3);
  mgr.associate_param();
}

// Slot 0 is given no picture and is made current, so a control starts with no overlay.
void GaspwellGui::setup_top_layers(direzi::ControlInterface& ctrl) const {
  ctrl.set_top_layer_nbr_pic(3);
  ctrl.set_top_layer_pic(1, pic("tl_01_1"));
  ctrl.set_top_layer_pic(2, pic("tl_01_0"));
  ctrl.set_cur_top_layer_pic(0);
}

void GaspwellGui::setup_kn_37(direzi::Knob& knob) const {
  knob.set_nbr_button_frames(128);
  const int first = get_pic_index("kn_37_000");
  // Needs the 128 frames to be consecutive in the skin list, starting at kn_37_000.
  for (int k = 0; k < 128; ++k) knob.set_button_pic(k, get_pic(first + k));
  knob.set_rotating_button_flag(true);
  knob.set_button_angle_per(-1.0f);
  knob.set_button_angle_base(0.625f);
  knob.set_height(256);
  knob.set_xy_rate(1.0f / 32);
  knob.set_angles(0.625f, -0.75f);
  knob.set_radius(25);
  knob.set_side_click_speed(1);
  knob.set_rotating_spot_flag(false);
  knob.set_graduation_pic(pic("kn_37_p"));
  knob.set_selection_pic(pic("kn_37_s"));
  knob.set_nbr_highlight_pic(0, 1);
  knob.set_highlight_pic(0, pic("kn_37_h"), 0);
  set_box(knob, -25, -22, 24, 26);
  setup_top_layers(knob);
}

void GaspwellGui::setup_kn_39(direzi::Knob& knob) const {
  knob.set_nbr_button_frames(1);
  knob.set_button_pic(0, pic("kn_39"));
  knob.set_rotating_button_flag(false);
  knob.set_height(256);
  knob.set_xy_rate(1.0f / 32);
  knob.set_angles(0.625f, -0.75f);
  knob.set_radius(2.0f);
  knob.set_side_click_speed(1);
  set_box(knob, -16, -14, 17, 19);
  knob.set_spot_pic(pic("kn_39_spn"));
  knob.set_spot_shadow_offset(0.0f, 1.0f);
  knob.set_spot_shadow_pic(pic("kn_39_sps"));
  knob.set_rotating_spot_flag(true);
  knob.set_selection_pic(pic("kn_39_s"));
  setup_top_layers(knob);
}

void GaspwellGui::setup_fd_29(direzi::Fader& fader) const {
  fader.set_button_pic(pic("fd_29"));
  fader.set_selection_pic(pic("fd_29_s"));
  fader.set_direction(direzi::Fader::Direction_VERTICAL);
  fader.set_amplitude(gaspwell_skin::MASTER_TRAVEL);
  fader.set_mouse_amp(256);
  fader.set_xy_rate(1.0f / 32);
  fader.set_side_click_speed(1);
  set_box(fader, -21, -14, 22, 128);
  setup_top_layers(fader);
}

void GaspwellGui::setup_vr_02(direzi::VuMeterRail& meter) const {
  meter.set_rail_pic(pic("vr_02"));
  meter.set_time_refresh(0.04f);
  meter.set_type(1);
  meter.set_amplitude(-1.0f);
  // The box extends upward from the meter's position: the top is METER_H above it and the bottom 1
  // below.
  set_box(meter, -6, -gaspwell_skin::METER_H, 6, 1);
}

void GaspwellGui::setup_ff_04(direzi::FlipFlop& ff, bool reversed_flag) const {
  ff.set_nbr_button_frames(5);
  const int first = get_pic_index("ff_04_0");
  // Reversal only mirrors the picture order: with reversed_flag, ff_04_0 goes to frame 4 and the
  // fifth picture to frame 0, while frame 2 keeps its picture.
  for (int k = 0; k < 5; ++k) ff.set_button_pic(reversed_flag ? 4 - k : k, get_pic(first + k));
  ff.set_transition_time(0.1);
  set_box(ff, -7, -6, 8, 12);
}

void GaspwellGui::setup_pb_106(direzi::PushButton& button) const {
  button.set_nbr_button_frames(2);
  button.set_button_pic(0, pic("pb_106_0"));
  button.set_button_pic(1, pic("pb_106_1"));
  set_box(button, 0, 0, 17, 15);
}
