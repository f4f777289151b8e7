/*
 * Sets up the editor's sections: the taps, the delay lines, the miscellaneous controls and the
 * place where the selected parameter is edited. Each section is used in two steps: init stores the
 * editor and the base index and prepares the numeric managers, then build loads pictures,
 * positions the controls, binds them to parameters and adds them to the section's groups. build
 * relies on what init stored, so the order is fixed. Later calls pass on a new time unit, clear
 * the selection or follow the host's tempo support.
 */
#include "tapfellows/gui/GuiSections.h"

#include <string>

#include "direzi/Invalidate.h"
#include "rezi/DspInterface.h"
#include "rezi/HostDspInterface.h"
#include "rezi/HostGuiInterface.h"
#include "rezi/NormalizedParamInterface.h"
#include "rezi/TimeUnit.h"
#include "zolt/zdbg/Log.h"
#include "tapfellows/gui/OrbitladsGui.h"
#include "tapfellows/gui/TapfellowsSkinPos.h"

namespace S = tapfellows_skin;

namespace {

void place(direzi::ControlInterface& c, const S::Pt& p) { c.set_rel_coord(direzi::Coord2D(p.x, p.y)); }
void set_box(direzi::ControlInterface& c, int l, int t, int r, int b) { c.set_box(direzi::Rect(l, t, r, b)); }

// Binds a control to parameter index through its listener and the editor's meta-control list.
void bind(OrbitladsGui& gui, direzi::ControlInterface& ctrl, rezi::ListenerBase& listener, int index) {
  // The listener gets its parameter, host and meta list before it is connected, so it is complete
  // when the meta control takes it over. The DSP and the host are dereferenced without a test, so
  // both have to exist before a section is built.
  listener.associate_param(index, gui.get_dsp()->get_param_ref(index));
  listener.set_host(*gui.get_host());
  listener.set_meta_list(gui.use_mcl());
  gui.use_mcl()[std::uint64_t(index)].connect(ctrl, listener);
}

// The numeric editor of the parameter at index, with its LFO at the next three indexes.
void build_mgr(OrbitladsGui& gui, NumericParamMgr& mgr, int index) {
  mgr.build();
  // Matches init_mgr: a parameter at index 3 with an LFO has its LFO parameters at 4, 5 and 6.
  if (mgr.has_lfo()) {
    rezi::DspInterface& dsp = *gui.get_dsp();
    mgr.associate_lfo_param(dsp.get_param_ref(index + 1), dsp.get_param_ref(index + 2), dsp.get_param_ref(index + 3));
  }
}

void init_mgr(OrbitladsGui& gui, NumericParamMgr& mgr, NumValListenerInterface& listener, int index, bool lfo) {
  if (lfo) {
    mgr.init(gui.use_gui_param(), index, listener, index + 1, index + 2, index + 3);
  } else {
    // An index of -1 stands for an LFO parameter that does not exist.
    mgr.init(gui.use_gui_param(), index, listener, -1, -1, -1);
  }
}

void setup_fader(direzi::Fader& f, const direzi::Picture& handle, const direzi::Picture* sel, direzi::Fader::Direction dir,
                 int amp, int l, int t, int r, int b, const S::Pt& at) {
  f.set_button_pic(handle);
  // A null sel leaves the fader without a selection picture, as for the distortion type and the
  // preset fade.
  if (sel != nullptr) f.set_selection_pic(*sel);
  f.set_direction(dir);
  f.set_amplitude(amp);
  f.set_xy_rate(1.0f / 32);
  f.set_side_click_speed(1);
  set_box(f, l, t, r, b);
  place(f, at);
}

void setup_two_frames(direzi::ControlInterface& c, const OrbitladsGui& gui, const char* pic0, const char* pic1,
                      double transition) {
  // The frame setters are called on the concrete classes, hence the two casts. A control that is
  // neither a flip-flop nor a push button is left as it is.
  if (auto* ff = dynamic_cast<direzi::FlipFlop*>(&c)) {
    ff->set_nbr_button_frames(2);
    ff->set_button_pic(0, gui.get_pic(pic0));
    ff->set_button_pic(1, gui.get_pic(pic1));
    ff->set_transition_time(transition);
  } else if (auto* pb = dynamic_cast<direzi::PushButton*>(&c)) {
    pb->set_nbr_button_frames(2);
    pb->set_button_pic(0, gui.get_pic(pic0));
    pb->set_button_pic(1, gui.get_pic(pic1));
    pb->set_transition_time(transition);
  }
}

void deactivate_unless(direzi::ControlInterface& c, const direzi::ControlInterface* keep) {
  // With keep null, an active control is deactivated whatever it is; an inactive one is not called
  // again.
  if (&c != keep && c.is_activated()) c.deactivate();
}

}  // namespace

// ---- Parameter editor place ----

direzi::CtrlGroupItem& GuiParam::use_param_cg_item() {
  // With nothing selected an empty group stands in, so the caller gets a valid reference in either
  // case.
  return _mgr_ptr != nullptr ? _mgr_ptr->get_param_cg_item() : _cg_value_empty;
}

direzi::CtrlGroupItem& GuiParam::use_lfo_cg_item() {
  return _mgr_ptr != nullptr ? _mgr_ptr->get_lfo_cg_item() : _cg_lfo_empty;
}

void GuiParam::select(NumericParamMgr* mgr, direzi::ControlInterface* ctrl) {
  // The new selection is stored before the other controls are cleared, so code reached from
  // clear_selection already finds the new manager here.
  _ctrl_ptr = ctrl;
  _mgr_ptr = mgr;
  OrbitladsGui& gui = *use_gui();
  gui.clear_selection(ctrl);
  // Without a manager the selection is only forgotten: neither the splits nor the screen areas are
  // touched here.
  if (mgr == nullptr) return;
  direzi::CtrlGroupItem& value = mgr->get_param_cg_item();
  direzi::CtrlGroupItem& lfo = mgr->get_lfo_cg_item();
  if (ctrl != nullptr) {
    // Both groups take slot 1 of their splits, and the coordinates are refreshed only after both
    // are in place, since the new groups need positions before they can be repainted.
    gui.use_center_cg_split().change(value, S::CG_W_VALUE, 1);
    gui.use_mid_cg_split().change(lfo, S::CG_W_LFO, 1);
    gui.use_cg_root().refresh_coord(direzi::Coord2D(0, 0));
    // With an LFO both groups have content and repaint themselves; otherwise the fixed areas below
    // are repainted, which also wipes what an earlier LFO group left there.
    if (mgr->has_lfo()) {
      value.invalidate();
      lfo.invalidate();
      return;
    }
  }
  // The area of an empty LFO group is repainted too.
  gui.invalidate_rect(direzi::Rect(S::CG_VALUE.x, S::CG_VALUE.y, S::CG_VALUE.x + S::CG_W_VALUE, S::CG_VALUE.y + S::BG_MAIN_H));
  gui.invalidate_rect(direzi::Rect(S::CG_LFO.x, S::CG_LFO.y, S::CG_LFO.x + S::CG_W_LFO, S::CG_LFO.y + S::BG_MAIN_H));
}

// ---- Taps ----

int GuiTapUnit::init(OrbitladsGui& gui, int tap) {
  set_gui(gui);
  _tap = tap;
  // Taps lie PARAM_STRIDE indexes apart, and the REL_ offsets select a parameter within one tap.
  // init and build have to use the same offsets, or a manager would edit another parameter than
  // its control.
  _base = BASE + PARAM_STRIDE * tap;
  init_mgr(gui, _time_mgr, _time_listener, _base + REL_TIME, true);
  init_mgr(gui, _level_mgr, _level_listener, _base + REL_LEVEL, true);
  init_mgr(gui, _pan_mgr, _pan_listener, _base + REL_PAN, true);
  return 0;
}

int GuiTapUnit::build() {
  OrbitladsGui& gui = *use_gui();
  // The picture tables are indexed by _tap, so a tap has to be 0 to 3.
  static const char* const fader_0[4] = {"fd_04r", "fd_04b", "fd_04g", "fd_04o"};
  static const char* const small_button_0[4] = {"kn_03r", "kn_03b", "kn_03g", "kn_03o"};
  static const char* const small_spot_0[4] = {"kn_03r_spn", "kn_03b_spn", "kn_03g_spn", "kn_03o_spn"};
  const direzi::Picture sel = gui.get_pic("fd_04_s");
  setup_fader(_time_fader, gui.get_pic(fader_0[_tap]), &sel, direzi::Fader::Direction_HORIZONTAL, S::TAP_TIME_AMP, -7,
              -15, 66, 21, S::TAP_TIME);
  bind(gui, _time_fader, _time_listener, _base + REL_TIME);
  build_mgr(gui, _time_mgr, _base + REL_TIME);
  // Level and pan differ only in these five items, so one loop builds both. The members are
  // references: the loop works on the section's own controls, even through a const Small.
  struct Small {
    direzi::Knob& knob;
    NumValListenerInterface& listener;
    NumericParamMgr& mgr;
    int rel;
    S::Pt at;
  };
  for (const Small& s : {Small{_level_knob, _level_listener, _level_mgr, REL_LEVEL, S::TAP_LEVEL},
                         Small{_pan_knob, _pan_listener, _pan_mgr, REL_PAN, S::TAP_PAN}}) {
    direzi::Knob& k = s.knob;
    direzi::Picture button = gui.get_pic(small_button_0[_tap]);
    const direzi::Coord2D hot = button.get_hot();
    // Cuts the picture symmetrically around its hot spot: a hot spot at 12 gives -12 to 13, which
    // is 25 pixels. button is a local picture, so the clipper has to be set before the picture is
    // given to the knob.
    button.set_src_clipper(direzi::Rect(-hot._x, -hot._y, hot._x + 1, hot._y + 1));
    k.set_nbr_button_frames(1);
    k.set_button_pic(0, button);
    k.set_rotating_button_flag(false);
    k.set_spot_pic(gui.get_pic(small_spot_0[_tap]));
    k.set_selection_pic(gui.get_pic("kn_03_s"));
    k.set_height(256);
    k.set_xy_rate(1.0f / 32);
    k.set_angles(0.625f, -0.75f);
    k.set_radius(6);
    k.set_side_click_speed(1);
    k.set_rotating_spot_flag(false);
    k.set_spot_shadow_offset(2, 2);
    set_box(k, -14, -14, 15, 15);
    place(k, s.at);
    bind(gui, k, s.listener, _base + s.rel);
    build_mgr(gui, s.mgr, _base + s.rel);
  }
  // The group receives the section's own member controls, so the section has to stay alive as long
  // as the group is in use.
  _cg.push_back(_time_fader);
  _cg.push_back(_level_knob);
  _cg.push_back(_pan_knob);
  return 0;
}

void GuiTapUnit::clear_selection(const direzi::ControlInterface* keep) {
  deactivate_unless(_time_fader, keep);
  deactivate_unless(_level_knob, keep);
  deactivate_unless(_pan_knob, keep);
}

void GuiTapUnit::change_time_unit(const rezi::TimeUnit& unit) {
  // The fader's listener moves its notches, and then the managers get the unit. Level and pan are
  // included although their values are not times; like the time, they were set up with an LFO.
  _time_listener.change_time_unit(unit);
  _time_mgr.change_time_unit(unit);
  _level_mgr.change_time_unit(unit);
  _pan_mgr.change_time_unit(unit);
}

// ---- Delay lines ----

const int GuiDelayLine::_rel_index[NBR_NUM] = {0, 1, 5, 9, 14, 18, 22, 26, 27, 31, 32};
// Runs parallel to _rel_index, so both tables change together. A control with an LFO takes four
// indexes, its value and three for the LFO: the pan at 1 is followed by the time at 5. The level
// at 0 has none and takes one. The step from 9 to 14 is one wider and leaves 13 without a numeric
// control.
const bool GuiDelayLine::_has_lfo[NBR_NUM] = {false, true, true, true, true, true, true, false, true, false, false};

direzi::ControlInterface& GuiDelayLine::use_ctrl(int c) {
  // Controls that are not knobs are picked out first, so the entries of _knob_arr at TIME, FDBK
  // and DIST_TYPE are not handed out. FILT_TYPE is accepted here but has no place in use_listener;
  // build binds it to a listener of its own.
  switch (c) {
    case TIME: return _time_fader;
    case FDBK: return _fdbk_fader;
    case DIST_TYPE: return _dist_type_fader;
    case FILT_TYPE: return _filt_type_switch;
    default: return _knob_arr[c];
  }
}

NumValListenerInterface& GuiDelayLine::use_listener(int c) {
  if (c == TIME) return _time_listener;
  return _listener_arr[c];
}

int GuiDelayLine::init(OrbitladsGui& gui, int line) {
  set_gui(gui);
  _line = line;
  _base = BASE + PARAM_STRIDE * line;
  // Runs over the numeric controls only; the filter type gets no manager.
  for (int c = 0; c < NBR_NUM; ++c) init_mgr(gui, _mgr_arr[c], use_listener(c), _base + _rel_index[c], _has_lfo[c]);
  return 0;
}

int GuiDelayLine::build() {
  OrbitladsGui& gui = *use_gui();
  using D = direzi::Fader;
  const direzi::Picture time_sel = gui.get_pic("fd_05_s");
  setup_fader(_time_fader, gui.get_pic("fd_05"), &time_sel, D::Direction_HORIZONTAL, S::LINE_TIME_AMP, -10, -29, 420,
              32, S::LINE_TIME);
  const direzi::Picture fdbk_sel = gui.get_pic("fd_01_s_fdbk");
  setup_fader(_fdbk_fader, gui.get_pic("fd_01"), &fdbk_sel, D::Direction_VERTICAL, S::LINE_FDBK_AMP, -15, -9, 20, 123,
              S::LINE_FDBK);
  setup_fader(_dist_type_fader, gui.get_pic("fd_01"), nullptr, D::Direction_VERTICAL, S::LINE_DIST_TYPE_AMP, -15, -78,
              20, 14, S::LINE_DIST_TYPE);
  // The entries follow the order of the control constants. Those for TIME, FDBK and DIST_TYPE only
  // keep the order, since setup_fader has already placed these three; cutoff, resonance and Q have
  // positions that depend on the line.
  const S::Pt knob_at[NBR_NUM] = {S::LINE_LEVEL, S::LINE_PAN,        S::LINE_TIME, S::LINE_FDBK,
                                  S::line_cutoff(_line), S::line_reso(_line), S::line_q(_line), S::LINE_DIST_TYPE,
                                  S::LINE_DIST_LVL, S::LINE_HS_CUTOFF, S::LINE_HS_LEVEL};
  for (int c = 0; c < NBR_NUM; ++c) {
    const int index = _base + _rel_index[c];
    // The two knob styles are chosen by control; within the first, the resonance has its own pair
    // of angles.
    if (c == CUTOFF || c == Q) {
      gui.setup_kn_01(_knob_arr[c], 0.625, -0.75);
    } else if (c == RESO) {
      gui.setup_kn_01(_knob_arr[c], -0.195, -0.9);
    } else if (c != TIME && c != FDBK && c != DIST_TYPE) {
      gui.setup_kn_02(_knob_arr[c]);
    }
    if (c != TIME && c != FDBK && c != DIST_TYPE) place(_knob_arr[c], knob_at[c]);
    bind(gui, use_ctrl(c), use_listener(c), index);
    build_mgr(gui, _mgr_arr[c], index);
  }
  // The filter type: four keys around a 2 x 2 grid.
  _filt_type_switch.set_graduation_pic(gui.get_pic("sw_02_p"));
  _filt_type_switch.set_nbr_buttons(4);
  const long first = gui.get_pic_index("sw_02_0");
  for (int p = 0; p < 4; ++p) {
    // A missing series has to stay at -1: adding p to it would give 0 for the second key and so
    // fetch an unrelated picture.
    direzi::Picture pic = gui.get_pic(first < 0 ? -1 : first + p);
    // The four pictures carry their own hot spots, which spread the keys over the grid although
    // the switch has a single position.
    pic.set_hot(direzi::Coord2D(S::FILT_TYPE_HOT[p].x, S::FILT_TYPE_HOT[p].y));
    _filt_type_switch.set_button_pic(p, pic);
  }
  set_box(_filt_type_switch, 0, 0, S::FILT_TYPE_W, S::FILT_TYPE_H);
  place(_filt_type_switch, S::LINE_FILT_TYPE);
  bind(gui, _filt_type_switch, _filt_type_listener, _base + REL_FILT_TYPE);
  // In table order: the numeric controls, the filter type among them after the feedback.
  for (int c : {LEVEL, PAN, TIME, FDBK}) _cg.push_back(use_ctrl(c));
  _cg.push_back(_filt_type_switch);
  for (int c : {CUTOFF, RESO, Q, DIST_TYPE, DIST_LVL, HS_CUTOFF, HS_LEVEL}) _cg.push_back(use_ctrl(c));
  return 0;
}

void GuiDelayLine::clear_selection(const direzi::ControlInterface* keep) {
  // The bound includes FILT_TYPE, so the filter switch is deactivated along with the numeric
  // controls.
  for (int c = 0; c <= FILT_TYPE; ++c) deactivate_unless(use_ctrl(c), keep);
}

void GuiDelayLine::change_time_unit(const rezi::TimeUnit& unit) {
  _time_listener.change_time_unit(unit);
  for (int c = 0; c < NBR_NUM; ++c) {
    if (c != DIST_TYPE) _mgr_arr[c].change_time_unit(unit);
  }
}

// ---- Miscellaneous section ----

int GuiMisc::init(OrbitladsGui& gui) {
  set_gui(gui);
  _base = 0;
  // The two tempo listeners point at each other's control: a move of the spin updates the box, and
  // an entry in the box sets the spin.
  _tempo_spin_listener.init(_tempo_tb, gui);
  _tempo_tb_listener.init(_tempo_spin, gui);
  _ms_bpm_listener.init(gui);
  const int n = _preset_mgr.get_nbr_presets();
  direzi::ControlInterface* mem_arr[NBR_PRESETS];
  // The number of presets comes from the manager and the array has a fixed size, so the loop
  // observes both limits. The two buttons beyond NBR_PRESETS load and save the bank.
  for (int i = 0; i < n && i < NBR_PRESETS; ++i) mem_arr[i] = &_button_arr[i];
  const int ret = _preset_mgr.init(gui, &_prog_interpolator, mem_arr, _store_ff, _button_arr[NBR_PRESETS],
                                   _button_arr[NBR_PRESETS + 1], _fade_fader, _fade_tb, "default_preset_bank");
  // A failure is logged but not returned, so init still reports success.
  if (ret != 0) {
    // The preset memories keep the current program; the editor works on.
    ZOLT_LOG_ERROR("GuiMisc::init() : cannot read the default preset bank (%1%).", ret);
  }
  if (rezi::HostGuiInterface* host = gui.get_host()) {
    const std::string dir = host->get_plugin_dir();
    // Without a host or a plug-in directory the manager keeps the bank directory it already has.
    if (!dir.empty()) _preset_mgr.set_bank_dir(dir.c_str());
  }
  init_mgr(gui, _predly_mgr, _predly_listener, 2, false);
  _sust_loop_listener.init(gui);
  _delay2_listener.init(gui);
  init_mgr(gui, _fdbk_sep_mgr, _fdbk_sep_listener, 3, true);
  return 0;
}

int GuiMisc::build() {
  OrbitladsGui& gui = *use_gui();
  host_handle_tempo();
  // Tempo.
  _tempo_spin.set_button_up_pic_up(gui.get_pic("sp_01_up_0"));
  _tempo_spin.set_button_up_pic_down(gui.get_pic("sp_01_up_1"));
  _tempo_spin.set_button_center_pic_up(gui.get_pic("sp_01_hnd_0"));
  _tempo_spin.set_button_center_pic_down(gui.get_pic("sp_01_hnd_1"));
  _tempo_spin.set_button_down_pic_up(gui.get_pic("sp_01_dwn_0"));
  _tempo_spin.set_button_down_pic_down(gui.get_pic("sp_01_dwn_1"));
  _tempo_spin.set_quick_step(1.0 / 180);
  _tempo_spin.set_very_quick_step(1.0 / 36);
  set_box(_tempo_spin, -21, -32, 25, 34);
  place(_tempo_spin, S::TEMPO_SPIN);
  gui.setup_text_box(_tempo_tb, S::TEMPO_TB, 0x231E16, "Tempo :", _spin_shown_flag);
  setup_two_frames(_time_display_ff, gui, "ff_03_0", "ff_03_1", 0.3);
  set_box(_time_display_ff, -12, -16, 11, 15);
  place(_time_display_ff, S::TIME_DISPLAY_FF);
  _tempo_tb.set_listener(&_tempo_tb_listener);
  // The time, loop and two-line switches get a listener directly instead of going through bind,
  // since they have no parameter of their own: each stands for one bit of the Flags parameter.
  _time_display_ff.set_listener(&_ms_bpm_listener);
  bind(gui, _tempo_spin, _tempo_spin_listener, 1);
  _cg_tempo.push_back(_time_display_ff);
  _cg_tempo.push_back(_tempo_tb);
  // The spin is not in the tempo group yet; this call adds it if the host supplies no tempo.
  check_tempo_ctrl();
  // Presets.
  const int n = _preset_mgr.get_nbr_presets();
  const long first = gui.get_pic_index("pb_01_0");
  for (int i = 0; i < n && i < NBR_PRESETS; ++i) {
    direzi::PushButton& b = _button_arr[i];
    b.set_nbr_button_frames(2);
    // Each button takes two consecutive pictures: button 3 uses first + 6 and first + 7. As with
    // the filter keys, a missing series stays at -1.
    b.set_button_pic(0, gui.get_pic(first < 0 ? -1 : first + 2 * i));
    b.set_button_pic(1, gui.get_pic(first < 0 ? -1 : first + 2 * i + 1));
    b.set_transition_time(0.3);
    set_box(b, -9, -9, 8, 8);
    place(b, S::preset_button(i));
  }
  setup_two_frames(_store_ff, gui, "ff_01_0", "ff_01_1", 0.3);
  set_box(_store_ff, -12, -11, 12, 10);
  place(_store_ff, S::PRESET_STORE);
  setup_two_frames(_button_arr[NBR_PRESETS], gui, "pb_09_0", "pb_09_1", 0.3);
  set_box(_button_arr[NBR_PRESETS], 0, 0, 37, 16);
  place(_button_arr[NBR_PRESETS], S::PRESET_LOAD);
  setup_two_frames(_button_arr[NBR_PRESETS + 1], gui, "pb_10_0", "pb_10_1", 0.3);
  set_box(_button_arr[NBR_PRESETS + 1], 0, 0, 37, 16);
  place(_button_arr[NBR_PRESETS + 1], S::PRESET_SAVE);
  setup_fader(_fade_fader, gui.get_pic("fd_03"), nullptr, direzi::Fader::Direction_HORIZONTAL, S::PRESET_FADER_AMP, -5,
              -12, 99, 17, S::PRESET_FADER);
  // The box keeps the fade time the preset manager wrote into it.
  const std::string fade_time = _fade_tb.get_text() != nullptr ? _fade_tb.get_text() : "";
  gui.setup_text_box(_fade_tb, S::PRESET_FADE_TB, 0x231E16, "Preset Fade Time :", true);
  _fade_tb.set_text(fade_time.c_str());
  for (direzi::PushButton& b : _button_arr) _cg_preset.push_back(b);
  _cg_preset.push_back(_store_ff);
  _cg_preset.push_back(_fade_fader);
  _cg_preset.push_back(_fade_tb);
  // The dry level and the sustained loop.
  gui.setup_kn_02(_predly_knob);
  place(_predly_knob, S::PREDLY_KNOB);
  // The index has to match the one that init gave this control's manager: 2 here, and 3 for the
  // feedback separation below.
  bind(gui, _predly_knob, _predly_listener, 2);
  build_mgr(gui, _predly_mgr, 2);
  setup_two_frames(_sust_loop_ff, gui, "ff_02_0", "ff_02_1", 0.3);
  set_box(_sust_loop_ff, -20, -18, 20, 19);
  place(_sust_loop_ff, S::SUST_LOOP_FF);
  _sust_loop_ff.set_listener(&_sust_loop_listener);
  _cg_tap.push_back(_predly_knob);
  _cg_tap.push_back(_sust_loop_ff);
  // Two delay lines.
  setup_two_frames(_dual_delay_ff, gui, "ff_02_0", "ff_02_1", 0.3);
  set_box(_dual_delay_ff, -20, -18, 20, 19);
  place(_dual_delay_ff, S::DUAL_DELAY_FF);
  _dual_delay_ff.set_listener(&_delay2_listener);
  _cg_delay_2.push_back(_dual_delay_ff);
  // Feedback separation.
  const direzi::Picture sel = gui.get_pic("fd_02_s");
  setup_fader(_fdbk_sep_fader, gui.get_pic("fd_02"), &sel, direzi::Fader::Direction_HORIZONTAL, S::FDBK_SEP_AMP, -10,
              -25, 104, 31, S::FDBK_SEP_FADER);
  bind(gui, _fdbk_sep_fader, _fdbk_sep_listener, 3);
  build_mgr(gui, _fdbk_sep_mgr, 3);
  _cg_fdbk_sep.push_back(_fdbk_sep_fader);
  return 0;
}

void GuiMisc::clear_selection(const direzi::ControlInterface* keep) {
  // Only the two controls with a numeric manager take part in the selection; switches, buttons and
  // preset controls do not.
  deactivate_unless(_predly_knob, keep);
  deactivate_unless(_fdbk_sep_fader, keep);
}

void GuiMisc::change_time_unit(const rezi::TimeUnit& unit) {
  _predly_mgr.change_time_unit(unit);
  _fdbk_sep_mgr.change_time_unit(unit);
}

void GuiMisc::stop_user_actions() {
  // The controls stopped here are ones that did not go through bind. The tempo spin, the dry level
  // knob and the feedback separation fader are bound to parameters and are not in the list.
  for (direzi::PushButton& b : _button_arr) b.stop_user_action();
  _store_ff.stop_user_action();
  _fade_fader.stop_user_action();
  _fade_tb.stop_user_action();
  _time_display_ff.stop_user_action();
  _sust_loop_ff.stop_user_action();
  _dual_delay_ff.stop_user_action();
}

bool GuiMisc::host_handle_tempo() {
  OrbitladsGui* gui = use_gui();
  rezi::DspInterface* dsp = gui != nullptr ? gui->get_dsp() : nullptr;
  rezi::HostDspInterface* host = dsp != nullptr ? dsp->get_host() : nullptr;
  // A missing editor, DSP or host counts as a host without tempo, which leaves the tempo to the
  // user. The answer is both stored and returned.
  _host_tempo_flag = host != nullptr && host->get_property("can_tempo") != 0;
  return _host_tempo_flag;
}

void GuiMisc::check_tempo_ctrl() {
  const bool can = host_handle_tempo();
  // Acts only when the shown state has to change, so repeated calls neither add the spin twice nor
  // erase it twice. _spin_shown_flag has to change together with the group's content.
  if (can && _spin_shown_flag) {
    _cg_tempo.erase(_tempo_spin);
    _tempo_tb.disable();
    _cg_tempo.invalidate();
    _spin_shown_flag = false;
  } else if (!can && !_spin_shown_flag) {
    _cg_tempo.push_back(_tempo_spin);
    _tempo_tb.enable();
    _cg_tempo.invalidate();
    _spin_shown_flag = true;
  }
  // Set on each call, even when nothing changed, so that the box accepts typing exactly while the
  // spin is shown.
  _tempo_tb.set_editable_flag(_spin_shown_flag);
}
