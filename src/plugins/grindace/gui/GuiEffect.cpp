/*
 * Binds the effect's controls to their parameters, dresses and places them, and connects meters,
 * LEDs and spectra to the DSP. init comes first and ties controls to listeners and parameter
 * indices; build then gives them pictures, positions and groups, and hands the band controls to
 * the main display. Both walk a band's slots through use_knob and use_switch, so a slot number
 * means the same control in each pass. restore releases the trim LEDs' and spectrum switches'
 * listeners, and bind_taps connects them again without a rebuild.
 */
#include "GuiEffect.h"
#include "GuiEdit.h"

#include "GrindaceGui.h"
#include "grindace/DistType.h"
#include "grindace/GrindaceDsp.h"
#include "grindace/ParamBand.h"
#include "grindace/info/DistoInfo.h"

namespace {

// The input-level LEDs' ranges of the input level.
constexpr float TRIM_LED_RANGE[3][2] = {{1e-5f, 0.125f}, {0.125f, 0.25f}, {0.25f, 1.0f}};

// The knob kinds of a band's knob slots; -1 for the type spin and the switches.
constexpr int BAND_POT_TYPE[GuiEffect::BAND_STRIDE] = {
    GuiSetup::POT_SHAPE,    GuiSetup::POT_BODY,     GuiSetup::POT_GAIN,      -1,
    GuiSetup::POT_BIAS,     GuiSetup::POT_ALT,      GuiSetup::POT_NGTRESH,   GuiSetup::POT_NGATTACK,
    GuiSetup::POT_NGRELEASE, GuiSetup::POT_NGAMOUNT, GuiSetup::POT_PAN,      GuiSetup::POT_MIXER,
    GuiSetup::POT_BANDMIX,  -1,                     -1,                      -1,
    GuiSetup::POT_BIAS};

// The one knob slot that build_band sends through build_sel_ctrl_btm instead of
// build_sel_ctrl_top.
constexpr int SLOT_VOLUME = 11;
// First of three switch slots in a row: mid/side at 13, solo at 14, mute at 15.
constexpr int SLOT_MID_SIDE = 13;

}  // namespace

// Band control set

GuiEffect::KnobBundle* GuiEffect::BandMgr::use_knob(int slot) {
  // The order must match BAND_POT_TYPE: a null here stands where that table has -1. Slot 3 is the
  // type spin, and slots 13 to 15 are the switches that use_switch returns.
  KnobBundle* const arr[BAND_STRIDE] = {&_pot_shape,      &_pot_body,     &_pot_gain,      nullptr,
                                        &_pot_bias,       &_pot_alt,      &_pot_gate_thr,  &_pot_gate_atk,
                                        &_pot_gate_rls,   &_pot_gate_amount, &_pot_pan,    &_pot_volume,
                                        &_pot_band_mix,   nullptr,        nullptr,         nullptr,
                                        &_pot_reserved};
  // A slot outside the block gives null, like a slot without a knob.
  return (slot >= 0 && slot < BAND_STRIDE) ? arr[slot] : nullptr;
}

GuiEffect::SwitchBundle* GuiEffect::BandMgr::use_switch(int slot) {
  SwitchBundle* const arr[3] = {&_ff_mid_side, &_ff_solo, &_ff_mute};
  // Slot 14, for example, becomes entry 1, the solo switch; a slot outside 13 to 15 gives null.
  return (slot >= SLOT_MID_SIDE && slot < SLOT_MID_SIDE + 3) ? arr[slot - SLOT_MID_SIDE] : nullptr;
}

// The type is stored before the refresh because update_display reads it from _dist_type.
void GuiEffect::BandMgr::notify_band_dist_type(int type) {
  _dist_type = type;
  update_display();
}

// Marks the bias and ALT knobs transparent when the current distortion type has no use for them,
// going by DistoInfo. The other controls of the band are left as they are.
void GuiEffect::BandMgr::update_display() {
  const DistoInfo& info = DistoInfo::get_instance();
  _alpha_mgr.set_ctrl_transparent(DistoAlphaMgr::CtrlOffset_BIAS, !info.dist_has_bias(_dist_type));
  _alpha_mgr.set_ctrl_transparent(DistoAlphaMgr::CtrlOffset_ALT, !info.dist_has_additional_parameter(_dist_type));
}

// Binding

template <class B>
void GuiEffect::bind_global(B& bundle, int index) {
  // The bundle keeps its parameter index, while set_main_mgr makes the read-out boxes and ties
  // manager and listener to that parameter.
  bundle._param_index = index;
  bundle._ctrl.set_listener(&bundle._listener);
  _gui->set_main_mgr(bundle._mgr, bundle._listener, index);
}

// A type spin or a switch: bound like a knob of the band block, its listener's road to the host
// being the value-listener base.
template <class B>
void GuiEffect::bind_band_slot(B& bundle, int band, int slot) {
  // The relay's place in the array and the parameter index use the same offset: band 1, slot 3 is
  // entry BAND_STRIDE + 3 here and parameter FIRST_BAND + BAND_STRIDE + 3 below.
  RcMgr& rc = _rc_band_arr[band * BAND_STRIDE + slot];
  rc.init(FIRST_BAND, BAND_STRIDE);
  const int index = FIRST_BAND + band * BAND_STRIDE + slot;
  rezi::NumValListenerInterface& listener = bundle._listener;
  bundle._param_index = index;
  bundle._ctrl.set_listener(&listener);
  _gui->set_main_mgr(bundle._mgr, listener, index);
  listener.set_misc_mgr(rc);
}

int GuiEffect::init(GrindaceGui& gui) {
  _gui = &gui;
  // The cast to a reference throws std::bad_cast for any other kind of DSP, so the DSP must be set
  // before init runs.
  GrindaceDsp& dsp = dynamic_cast<GrindaceDsp&>(*gui.get_dsp());

  // The second argument alone picks the parameter; the calls do not follow the numeric order.
  bind_global(_pot_master_vol, 3);
  bind_global(_pot_input_trim, 4);
  bind_global(_ff_bypass, 1);
  bind_global(_pot_dry_wet, 2);
  bind_global(_ff_stereo_link, 5);
  bind_global(_pot_tone_freq, 6);
  bind_global(_pot_tone_shape, 7);
  bind_global(_pot_pre_disto, 8);
  for (int k = 0; k < NBR_RESERVED; ++k) bind_global(_pot_reserved_arr[k], FIRST_RESERVED + k);

  for (int k = 0; k < NBR_SPLITS; ++k) {
    SplitBundle& split = _pot_split_arr[k];
    bind_global(split, FIRST_SPLIT + k);
    split._listener.set_index(k);
    // Pass k writes entry k in every split's listener, its own included. After the last pass each
    // listener can reach all the split points, for instance to take the neighbours into account.
    for (int j = 0; j < NBR_SPLITS; ++j) _pot_split_arr[j]._listener.set_list_ptr(k, &split._listener);
    _rc_split_arr[k].init(k);
    split._listener.set_misc_mgr(_rc_split_arr[k]);
  }

  for (int b = 0; b < NBR_BANDS; ++b) {
    for (int k = 0; k < FDBK_STRIDE; ++k) {
      init_ctrl_band(this, _rc_fdbk_arr, _pot_fdbk_arr[b][k], FIRST_FDBK, FDBK_STRIDE, b, k);
    }
  }

  for (int b = 0; b < NBR_BANDS; ++b) init_band(b, dsp);

  // First connection of the taps; the editor repeats this call after a restore.
  bind_taps();
  // Bound once and kept out of bind_taps, because restore does not release the output meter.
  _listener_vu_out.set_detector(*dsp.use_rms_output());
  init_spectrum_ctrl(HP_SPEC_IN, _spec_in);
  init_spectrum_ctrl(HP_SPEC_OUT, _spec_out);
  return 0;
}

void GuiEffect::init_band(int b, GrindaceDsp& dsp) {
  BandMgr& band = _band_mgr_arr[b];
  // Slot 3 is neither knob nor switch and so reaches the last branch, which binds the type spin.
  for (int slot = 0; slot < BAND_STRIDE; ++slot) {
    if (KnobBundle* knob = band.use_knob(slot)) {
      init_ctrl_band(this, _rc_band_arr, *knob, FIRST_BAND, BAND_STRIDE, b, slot);
    } else if (SwitchBundle* ff = band.use_switch(slot)) {
      bind_band_slot(*ff, b, slot);
    } else {
      bind_band_slot(band._spin_type, b, slot);
    }
  }
  band._alpha_mgr.init(band._pot_gain._ctrl, band._pot_bias._ctrl, band._pot_alt._ctrl);
  band._spin_type._listener.init(band, band._pl_type, band._pb_family_arr[0], band._pb_family_arr[1],
                                 band._pb_family_arr[2]);
  // Shows the name of the band's starting type before any change of type arrives.
  band._tb_type_name.set_text(DistType::_type_name_0_arr[band.get_dist_type()]);
  band._spin_type._listener.set_name_box(band._tb_type_name);
  band._pb_type_menu.push_back_listener(&band._type_menu_listener);
  // The menu button has no parameter of its own: its listener works through the type spin's
  // listener.
  band._type_menu_listener.init(band._spin_type._listener);
  // The three detectors are taken by reference, so the DSP must already have them for band b.
  band._listener_vu_level.set_detector(*dsp.use_rms_band_level(b));
  band._listener_vu_dyn.set_detector(*dsp.use_rms_band_dynamic(b));
  band._listener_vu_lim.set_detector(*dsp.use_rms_band_limiter(b));
}

void GuiEffect::init_spectrum_ctrl(int hp_index, HpSpectrumBundle& bundle) {
  HPGuiMgr& hp_mgr = dynamic_cast<HPGuiMgr&>(_gui->use_hp_gui_mgr());
  rezi::HPMetaControlList& list = *hp_mgr.use_hp_mcl();
  rezi::NormalizedParamInterface& param = hp_mgr.use_param_ref(hp_index);
  bundle._listener.set_meta_list(list);
  bundle._listener.set_cmd(_gui->use_hp_gui_cmd());
  bundle._listener.associate_param(hp_index, param);
  // An index past the list, or a negative one turned huge by the cast, leaves the switch without a
  // meta-control; it still gets the parameter's value below.
  if (std::uint64_t(hp_index) < list.size()) list[std::uint64_t(hp_index)].connect(bundle._ff, bundle._listener);
  bundle._ff.set_val_auto(param.get_val_norm(), 0);
}

// Building

void GuiEffect::build_notch_lists() {
  // Cleared first so that a second build would not list the types twice.
  _disto_type_notch_list.clear();
  _disto_type_notch_list.reserve(NBR_TYPES);
  // The stops are the normalized values the parameter class itself gives for each type, so every
  // notch stands for exactly one type.
  for (int t = 0; t < NBR_TYPES; ++t) _disto_type_notch_list.push_back(double(ParamBandDistoType::conv_type_to_n(t)));
}

template <class C>
void GuiEffect::place_band(C& ctrl, GuiConstants::MiscCtrlBand where, int band) {
  // The position depends on the band, but all these controls join the middle group.
  ctrl.set_rel_coord(GuiConstants::get_misc_ctrl_band_pos(where, band));
  _gui->use_mid_cgi().push_back(ctrl);
}

template <class C>
void GuiEffect::place_misc(C& ctrl, GuiConstants::MiscCtrl where, direzi::CtrlGroupItem& group) {
  // The caller names the group, since this serves both the middle controls and the pictures laid
  // over them.
  ctrl.set_rel_coord(GuiConstants::get_misc_ctrl_pos(where));
  group.push_back(ctrl);
}

// A meter knob driven by the shared timer through its wrapper; the middle group gets the knob,
// then the wrapper.
void GuiEffect::build_meter(direzi::PotInterp& pot, direzi::VuMeterWrapper& wrapper,
                            direzi::DefaultEventListener& listener, GuiSetup::PotType type,
                            const direzi::Coord2D& pos) {
  _gui->use_gui_setup().setup_pot(pot, type);
  pot.set_rel_coord(pos);
  wrapper.set_control(pot);
  wrapper.push_back_listener(&listener);
  // The wrapper's own timer is off, which leaves the shared timer as the source of its ticks. That
  // timer is started when the window opens and stopped when it closes.
  wrapper.select_built_in_timer(false);
  _gui->use_timer_multi_client().add_client(wrapper);
  _gui->use_mid_cgi().push_back(pot);
  _gui->use_mid_cgi().push_back(wrapper);
}

// An LED refreshed by the shared timer.
template <class L>
static void build_led(GrindaceGui& gui, direzi::VuMeterLed& led, L& listener) {
  // As with the meters, the LED leaves its own timer unused. Position and group are left to the
  // caller, which follows with place_misc or place_band.
  led.select_built_in_timer(false);
  gui.use_timer_multi_client().add_client(led);
  led.push_back_listener(&listener);
}

int GuiEffect::build() {
  const GuiSetup& setup = _gui->use_gui_setup();
  // Must come before the bands are built, because build_band passes this list to each type spin.
  build_notch_lists();

  setup.setup_ff(_ff_bypass._ctrl);
  build_ctrl(this, _ff_bypass);
  build_sel_ctrl_top(this, _pot_dry_wet, GuiSetup::POT_GLOBALMIX);
  build_sel_ctrl_top(this, _pot_master_vol, GuiSetup::POT_OUT);
  build_sel_ctrl_top(this, _pot_input_trim, GuiSetup::POT_TRIM);
  _pot_input_trim._ctrl.set_height(TRIM_DRAG_HEIGHT);
  setup.setup_ff(_ff_stereo_link._ctrl);
  build_ctrl(this, _ff_stereo_link);
  build_sel_ctrl_top(this, _pot_tone_freq, GuiSetup::POT_PFFREQ);
  build_sel_ctrl_top(this, _pot_tone_shape, GuiSetup::POT_PFSHAPE);
  build_sel_ctrl_top(this, _pot_pre_disto, GuiSetup::POT_PREDISTO);
  for (KnobBundle& k : _pot_reserved_arr) build_sel_ctrl_top(this, k, GuiSetup::POT_BIAS);
  for (int k = 0; k < NBR_SPLITS; ++k) build_sel_ctrl_top(this, _pot_split_arr[k], GuiSetup::POT_BANDLIMIT);

  // One picture kind per knob of a band's feedback block, in parameter order. Entry 0 is the knob
  // that build_grindac_ctrl also gives to the main display.
  const GuiSetup::PotType fdbk_type[FDBK_STRIDE] = {GuiSetup::POT_FEEDBACK, GuiSetup::POT_FEEDFREQ,
                                                    GuiSetup::POT_FEEDSPREAD, GuiSetup::POT_BIAS};
  for (int b = 0; b < NBR_BANDS; ++b) {
    for (int k = 0; k < FDBK_STRIDE; ++k) build_sel_ctrl_top(this, _pot_fdbk_arr[b][k], fdbk_type[k]);
  }

  for (int b = 0; b < NBR_BANDS; ++b) build_band(b);

  setup.setup_gc(_grindac_ctrl);
  build_grindac_ctrl();
  build_spectrum_ctrls();

  // The mask and the reflections go into the top group, which the editor adds to its root after
  // the bottom and middle groups.
  direzi::CtrlGroupItem& top = _gui->use_top_cgi();
  setup.setup_main_mask(_main_mask);
  place_misc(_main_mask, GuiConstants::MISC_CTRL_MAIN_MASK, top);
  setup.setup_main_reflect(_main_reflect);
  place_misc(_main_reflect, GuiConstants::MISC_CTRL_MAIN_REFLECT, top);
  setup.setup_tempo_reflect(_tempo_reflect);
  place_misc(_tempo_reflect, GuiConstants::MISC_CTRL_TEMPO_REFLECT, top);
  setup.setup_tess_reflect(_tess_reflect);
  place_misc(_tess_reflect, GuiConstants::MISC_CTRL_TESS_REFLECT, top);

  for (int k = 0; k < 3; ++k) {
    setup.setup_vu_led_trim(_vl_trim_arr[k]);
    build_led(*_gui, _vl_trim_arr[k], _listener_trim_arr[k]);
    // The three LED positions are consecutive enumerators, and k also picks the row of
    // TRIM_LED_RANGE that bind_taps gives the LED's listener.
    place_misc(_vl_trim_arr[k], GuiConstants::MiscCtrl(GuiConstants::MISC_CTRL_TRIM_LED_0 + k), _gui->use_mid_cgi());
  }

  build_meter(_vu_out, _vu_out_wrapper, _listener_vu_out, GuiSetup::POT_VU,
              GuiConstants::get_misc_ctrl_pos(GuiConstants::MISC_CTRL_OUT_VU));
  return 0;
}

void GuiEffect::build_band(int b) {
  const GuiSetup& setup = _gui->use_gui_setup();
  BandMgr& band = _band_mgr_arr[b];
  for (int slot = 0; slot < BAND_STRIDE; ++slot) {
    if (KnobBundle* knob = band.use_knob(slot)) {
      // Read only for knob slots, so the table's -1 entries never become a picture kind.
      const auto type = GuiSetup::PotType(BAND_POT_TYPE[slot]);
      if (slot == SLOT_VOLUME) {
        build_sel_ctrl_btm(this, *knob, type);
      } else {
        build_sel_ctrl_top(this, *knob, type);
      }
    } else if (SwitchBundle* ff = band.use_switch(slot)) {
      setup.setup_ff(ff->_ctrl);
      build_ctrl(this, *ff);
    } else {
      setup.setup_spin_disto(band._spin_type._ctrl);
      band._spin_type._ctrl.set_notch_list(_disto_type_notch_list);
      build_ctrl(this, band._spin_type);
    }
  }

  setup.setup_pl_disto(band._pl_type);
  place_band(band._pl_type, GuiConstants::MISC_CTRL_BAND_DISTO_PIC, b);
  for (int j = 0; j < DistoTypeListener::NBR_FAMILIES; ++j) {
    setup.setup_pb_disto_family(band._pb_family_arr[j]);
    // The family enumerators are consecutive: j = 2 gives MISC_CTRL_BAND_FAMILY_2.
    place_band(band._pb_family_arr[j], GuiConstants::MiscCtrlBand(GuiConstants::MISC_CTRL_BAND_FAMILY_0 + j), b);
  }
  setup.setup_pb_menu_disto(band._pb_type_menu);
  place_band(band._pb_type_menu, GuiConstants::MISC_CTRL_BAND_DISTO_MENU, b);
  // dress_tb writes the text it is given, so the box's own text is passed back to keep the type
  // name set by init_band.
  GuiEdit::dress_tb(setup, band._tb_type_name, GuiConstants::get_band_type_name_size(), false,
                    direzi::TextFrame::Justification_CENTER, band._tb_type_name.get_text(), nullptr);
  // After dress_tb, which sets the default font; if the skin lacks the type-name font, the default
  // one stays.
  if (const direzi::FontInterface* font = setup.get_font(GuiConstants::TYPE_NAME_FONT)) band._tb_type_name.set_font(*font);
  band._tb_type_name.disable();
  band._tb_type_name.set_rel_coord(GuiConstants::get_band_type_name_pos(b));
  _gui->use_mid_cgi().push_back(band._tb_type_name);

  build_meter(band._vu_level, band._vu_level_wrapper, band._listener_vu_level, GuiSetup::POT_VU,
              GuiConstants::get_misc_ctrl_band_pos(GuiConstants::MISC_CTRL_BAND_VU, b));
  setup.setup_vl_band_limit(band._vl_limit);
  build_led(*_gui, band._vl_limit, band._listener_vu_lim);
  place_band(band._vl_limit, GuiConstants::MISC_CTRL_BAND_LIMIT_LED, b);
  build_meter(band._vu_dyn, band._vu_dyn_wrapper, band._listener_vu_dyn, GuiSetup::POT_VUDYN,
              GuiConstants::get_misc_ctrl_band_pos(GuiConstants::MISC_CTRL_BAND_VUDYN, b));
}

// Gives the main display the same control objects that the pages show, rather than copies of their
// values. They are members of this page and have to outlive the display's use of them.
void GuiEffect::build_grindac_ctrl() {
  GrindaceDsp& dsp = dynamic_cast<GrindaceDsp&>(*_gui->get_dsp());
  for (int k = 0; k < NBR_SPLITS; ++k) _grindac_ctrl.set_freq_ctrl(k, _pot_split_arr[k]._ctrl);
  for (int b = 0; b < NBR_BANDS; ++b) {
    BandMgr& band = _band_mgr_arr[b];
    _grindac_ctrl.set_shape_ctrl(b, band._pot_shape._ctrl);
    _grindac_ctrl.set_body_ctrl(b, band._pot_body._ctrl);
    _grindac_ctrl.set_gain_ctrl(b, band._pot_gain._ctrl);
    _grindac_ctrl.set_gate_threshold_ctrl(b, band._pot_gate_thr._ctrl);
    _grindac_ctrl.set_gate_attack_ctrl(b, band._pot_gate_atk._ctrl);
    _grindac_ctrl.set_gate_release_ctrl(b, band._pot_gate_rls._ctrl);
    _grindac_ctrl.set_gate_amount_ctrl(b, band._pot_gate_amount._ctrl);
    _grindac_ctrl.set_solo_ctrl(b, band._ff_solo._ctrl);
    _grindac_ctrl.set_mute_ctrl(b, band._ff_mute._ctrl);
    _grindac_ctrl.set_volume_ctrl(b, band._pot_volume._ctrl);
    _grindac_ctrl.set_pan_ctrl(b, band._pot_pan._ctrl);
    _grindac_ctrl.set_feedback_ctrl(b, _pot_fdbk_arr[b][0]._ctrl);
    _grindac_ctrl.set_fft_mgr(*dsp.use_fft_mgr_input(), *dsp.use_fft_mgr_output());
  }
  // Called once the split points, the band controls and both spectrum sources have been handed
  // over.
  _grindac_ctrl.init();
  place_misc(_grindac_ctrl, GuiConstants::MISC_CTRL_MAIN_DISPLAY, _gui->use_mid_cgi());
}

// Only looks and places are set here: init_spectrum_ctrl has already bound both switches to their
// hidden parameters.
void GuiEffect::build_spectrum_ctrls() {
  const GuiSetup& setup = _gui->use_gui_setup();
  setup.setup_ff_spec_in(_spec_in._ff);
  setup.setup_ff_spec_out(_spec_out._ff);
  place_misc(_spec_in._ff, GuiConstants::MISC_CTRL_SPEC_IN, _gui->use_mid_cgi());
  place_misc(_spec_out._ff, GuiConstants::MISC_CTRL_SPEC_OUT, _gui->use_mid_cgi());
}

// Window

void GuiEffect::show() { _grindac_ctrl.activate(); }

// Used by the editor both in do_close and in its destructor, there while the control groups still
// exist.
void GuiEffect::hide() { _grindac_ctrl.deactivate(); }

// Connects what restore releases and nothing else, so the two must be changed together: a listener
// released there and not bound here would stay silent after a restore.
void GuiEffect::bind_taps() {
  GrindaceDsp& dsp = dynamic_cast<GrindaceDsp&>(*_gui->get_dsp());
  for (int k = 0; k < 3; ++k) {
    // The three ranges meet end to end: an input level of 0.2 falls in row 1, from 0.125 to 0.25.
    _listener_trim_arr[k].init(*dsp.use_rms_input(), TRIM_LED_RANGE[k][0], TRIM_LED_RANGE[k][1]);
  }
  _spec_in._listener.init(_grindac_ctrl, ListenerFftDisplay::FftType_IN);
  _spec_out._listener.init(_grindac_ctrl, ListenerFftDisplay::FftType_OUT);
}

// Releases the listeners only; the controls stay built and placed, ready for the next bind_taps.
void GuiEffect::restore() {
  for (ListenerThreshold& l : _listener_trim_arr) l.restore();
  _spec_in._listener.restore();
  _spec_out._listener.restore();
}
