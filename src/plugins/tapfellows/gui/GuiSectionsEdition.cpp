// The first edition's sections: taps with a time fader, delay lines with their time, feedback
// and distortion-type faders, the misc section's fader set-ups, and the numeric editors' boxes
// and LFO controls.
#include <GuiSections.h>
#include <OrbitladsGui.h>

#include <string>

#include "direzi/Coord2D.h"
#include "direzi/Rect.h"
#include "rezi/MetaControl.h"
#include "tapfellows/gui/SectionBinding.h"
#include "tapfellows/gui/TapfellowsSkinPos.h"

namespace S = tapfellows_skin;
using namespace tapfellows_sections;

namespace {

// A null sel leaves the fader without a selection picture, as the distortion-type and preset fade
// faders want. The four box edges and the position are separate arguments, because the edges may
// be negative while "at" comes from the skin's position table. Rate and side-click speed are the
// same for every fader set up here; only the direction, amplitude, pictures and geometry vary.
void setup_fader(direzi::Fader& f, const direzi::Picture& handle, const direzi::Picture* sel, direzi::Fader::Direction dir,
                 int amp, int l, int t, int r, int b, const S::Pt& at) {
  f.set_button_pic(handle);
  if (sel != nullptr) f.set_selection_pic(*sel);
  f.set_direction(dir);
  f.set_amplitude(amp);
  f.set_xy_rate(1.0f / 32);
  f.set_side_click_speed(1);
  set_box(f, l, t, r, b);
  place(f, at);
}

// The control arrives as its base interface, so the casts find out which button class can take the
// pictures. Frame 0 gets pic0 and frame 1 gets pic1. A control that is neither a FlipFlop nor a
// PushButton is left untouched, with no error reported.
void setup_two_frames(direzi::ControlInterface& c, const OrbitladsGui& gui, const char* pic0, const char* pic1,
                      double transition) {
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

// One picture is enough for the whole travel because the button itself is flagged as rotating. The
// period and depth knobs both go through here, so a change to the rate, angles or box affects the
// two alike.
void setup_lfo_knob(direzi::Knob& k, const OrbitladsGui& gui, const S::Pt& at) {
  k.set_nbr_button_frames(1);
  k.set_button_pic(0, gui.get_pic("kn_04"));
  k.set_rotating_button_flag(true);
  k.set_arrow_pic(gui.get_pic("arw_littlesize"));
  k.set_height(256);
  k.set_xy_rate(1.0f / 32);
  k.set_angles(0.625f, -0.75f);
  k.set_radius(0);
  k.set_side_click_speed(1);
  k.set_rotating_spot_flag(false);
  k.set_box(direzi::Rect(-25, -25, 25, 25));
  k.set_rel_coord(direzi::Coord2D(at.x, at.y));
}

}  // namespace

// Needs init() to have run first: _tap indexes the four-entry picture tables and must lie in 0 to
// 3, and _base is the offset of this tap's parameters. With _base at 7, for instance, the time is
// parameter 7, the level 11 and the pan 15.
int GuiTapUnit::build() {
  OrbitladsGui& gui = *use_gui();
  static const char* const fader_0[4] = {"fd_04r", "fd_04b", "fd_04g", "fd_04o"};
  static const char* const small_button_0[4] = {"kn_03r", "kn_03b", "kn_03g", "kn_03o"};
  static const char* const small_spot_0[4] = {"kn_03r_spn", "kn_03b_spn", "kn_03g_spn", "kn_03o_spn"};
  const direzi::Picture sel = gui.get_pic("fd_04_s");
  setup_fader(_time_ctrl, gui.get_pic(fader_0[_tap]), &sel, direzi::Fader::Direction_HORIZONTAL, S::TAP_TIME_AMP, -7,
              -15, 66, 21, S::TAP_TIME);
  // The control and its numeric editor must be given the same index, or the editor would show a
  // parameter other than the one the fader moves.
  bind(gui, _time_ctrl, _time_listener, _base + REL_TIME);
  build_mgr(gui, _time_mgr, _base + REL_TIME);
  // The members are references, so the loop below sets up the tap's own knobs, listeners and
  // editors rather than copies of them. Level and pan differ only in these fields and share
  // everything else.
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
    // Clips the button picture symmetrically around its hot point, the extra 1 counting the hot
    // point's own pixel. A hot point at (12, 12) gives edges from -12 to 13 on both axes, a span
    // of 25. The hot point is therefore read before the clipper is set.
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
  _cg.push_back(_time_ctrl);
  _cg.push_back(_level_knob);
  _cg.push_back(_pan_knob);
  return 0;
}

// Builds the eleven numeric controls and the filter-type switch of one line. Time, feedback and
// distortion type are faders and are set up one by one first; the loop then sets up the knobs and
// binds knobs and faders alike. It needs _line and _base from init().
int GuiDelayLine::build() {
  OrbitladsGui& gui = *use_gui();
  using D = direzi::Fader;
  const direzi::Picture time_sel = gui.get_pic("fd_05_s");
  setup_fader(_faders._time, gui.get_pic("fd_05"), &time_sel, D::Direction_HORIZONTAL, S::LINE_TIME_AMP, -10, -29, 420,
              32, S::LINE_TIME);
  const direzi::Picture fdbk_sel = gui.get_pic("fd_01_s_fdbk");
  setup_fader(_faders._fdbk, gui.get_pic("fd_01"), &fdbk_sel, D::Direction_VERTICAL, S::LINE_FDBK_AMP, -15, -9, 20, 123,
              S::LINE_FDBK);
  setup_fader(_faders._dist_type, gui.get_pic("fd_01"), nullptr, D::Direction_VERTICAL, S::LINE_DIST_TYPE_AMP, -15, -78,
              20, 14, S::LINE_DIST_TYPE);
  // Follows the order of the Ctrl enum, since the loop reads it with the same c. The entries for
  // the three faders keep that alignment; the loop doesn't place those controls from here. Cutoff,
  // resonance and Q are the only positions that depend on the line.
  const S::Pt knob_at[NBR_NUM] = {S::LINE_LEVEL, S::LINE_PAN,        S::LINE_TIME, S::LINE_FDBK,
                                  S::line_cutoff(_line), S::line_reso(_line), S::line_q(_line), S::LINE_DIST_TYPE,
                                  S::LINE_DIST_LVL, S::LINE_HS_CUTOFF, S::LINE_HS_LEVEL};
  for (int c = 0; c < NBR_NUM; ++c) {
    const int index = _base + _rel_index[c];
    // Cutoff and Q share one angle range and resonance has its own. The three faders match no
    // branch, having been set up before the loop, and the remaining knobs take the second knob
    // style.
    if (c == CUTOFF || c == Q) {
      gui.setup_kn_01(_knob_arr[c], 0.625, -0.75);
    } else if (c == RESO) {
      gui.setup_kn_01(_knob_arr[c], -0.195, -0.9);
    } else if (c != TIME && c != FDBK && c != DIST_TYPE) {
      gui.setup_kn_02(_knob_arr[c]);
    }
    // setup_fader() has already placed the faders, so only the knobs are placed here.
    if (c != TIME && c != FDBK && c != DIST_TYPE) place(_knob_arr[c], knob_at[c]);
    // Runs for all eleven values of c: use_ctrl() and use_listener() supply the matching control
    // and listener, so binding needs no special case for the faders.
    bind(gui, use_ctrl(c), use_listener(c), index);
    build_mgr(gui, _mgr_arr[c], index);
  }
  // The filter type: four keys around a 2 x 2 grid.
  setup_grid_switch(gui, _filt_type_switch, "sw_02_p", "sw_02_0", S::FILT_TYPE_HOT, 4);
  set_box(_filt_type_switch, 0, 0, S::FILT_TYPE_W, S::FILT_TYPE_H);
  place(_filt_type_switch, S::LINE_FILT_TYPE);
  // The switch has its own listener and a fixed offset from _base. Unlike the numeric controls it
  // gets no build_mgr() call, so no numeric editor is built for it.
  bind(gui, _filt_type_switch, _filt_type_listener, _base + REL_FILT_TYPE);
  // In table order: the numeric controls, the filter type among them after the feedback.
  for (int c : {LEVEL, PAN, TIME, FDBK}) _cg.push_back(use_ctrl(c));
  // FILT_TYPE equals NBR_NUM, 11, one past the end of the numeric arrays, so the switch is added
  // by name between the two loops.
  _cg.push_back(_filt_type_switch);
  for (int c : {CUTOFF, RESO, Q, DIST_TYPE, DIST_LVL, HS_CUTOFF, HS_LEVEL}) _cg.push_back(use_ctrl(c));
  return 0;
}

// Builds the tempo, preset, tap, second-delay and feedback-separation groups in turn. The spin,
// the dry level knob and the separation fader are bound to parameters 1, 2 and 3.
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
  // Five quick steps make one very quick step: 5/180 is 1/36.
  _tempo_spin.set_very_quick_step(1.0 / 36);
  set_box(_tempo_spin, -21, -32, 25, 34);
  place(_tempo_spin, S::TEMPO_SPIN);
  // The box takes _spin_shown_flag as it stands at this moment; a later change of the flag does
  // not reach the box through this call.
  gui.setup_text_box(_tempo_tb, S::TEMPO_TB, 0x231E16, "Tempo :", _spin_shown_flag);
  setup_two_frames(_time_display_ff, gui, "ff_03_0", "ff_03_1", 0.3);
  set_box(_time_display_ff, -12, -16, 11, 15);
  place(_time_display_ff, S::TIME_DISPLAY_FF);
  _tempo_tb.set_listener(&_tempo_tb_listener);
  _time_display_ff.set_listener(&_ms_bpm_listener);
  bind(gui, _tempo_spin, _tempo_spin_listener, 1);
  _cg_tempo.push_back(_time_display_ff);
  _cg_tempo.push_back(_tempo_tb);
  // Only the time display switch and the tempo box were added to the group above, not the spin.
  // The check comes last, when the spin and the box both have their pictures, places and
  // listeners.
  check_tempo_ctrl();
  // Presets.
  const int n = _preset_mgr.get_nbr_presets();
  // Each preset button takes two consecutive pictures counted from this index, so the sixteen
  // pictures must stay in sequence in the skin. Button 3, for example, uses first + 6 and first +
  // 7. A negative index is passed on as -1 for both frames instead of being offset.
  const long first = gui.get_pic_index("pb_01_0");
  // Bounded by both counts, because the two entries after NBR_PRESETS in the array are the load
  // and save buttons and must not be set up as presets.
  for (int i = 0; i < n && i < NBR_PRESETS; ++i) {
    direzi::PushButton& b = _button_arr[i];
    b.set_nbr_button_frames(2);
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
  setup_fader(_fade_ctrl, gui.get_pic("fd_03"), nullptr, direzi::Fader::Direction_HORIZONTAL, S::PRESET_FADER_AMP, -5,
              -12, 99, 17, S::PRESET_FADER);
  // The box keeps the fade time the preset manager wrote into it.
  const std::string fade_time = _fade_tb.get_text() != nullptr ? _fade_tb.get_text() : "";
  gui.setup_text_box(_fade_tb, S::PRESET_FADE_TB, 0x231E16, "Preset Fade Time :", true);
  // Put back after the set-up call, from a std::string copy that stays valid even if the box
  // changes its own text buffer in between. A null text was turned into an empty string.
  _fade_tb.set_text(fade_time.c_str());
  // Adds all ten buttons, load and save included, so their order in the group follows the array.
  for (direzi::PushButton& b : _button_arr) _cg_preset.push_back(b);
  _cg_preset.push_back(_store_ff);
  _cg_preset.push_back(_fade_ctrl);
  _cg_preset.push_back(_fade_tb);
  // The dry level and the sustained loop.
  gui.setup_kn_02(_predly_knob);
  place(_predly_knob, S::PREDLY_KNOB);
  bind(gui, _predly_knob, _predly_listener, 2);
  build_mgr(gui, _predly_mgr, 2);
  setup_two_frames(_sust_loop_ff, gui, "ff_02_0", "ff_02_1", 0.3);
  set_box(_sust_loop_ff, -20, -18, 20, 19);
  place(_sust_loop_ff, S::SUST_LOOP_FF);
  // This switch and the dual delay switch get their listener directly instead of through bind(),
  // so no parameter index is given for them here.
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
  setup_fader(_fdbk_sep_ctrl, gui.get_pic("fd_02"), &sel, direzi::Fader::Direction_HORIZONTAL, S::FDBK_SEP_AMP, -10,
              -25, 104, 31, S::FDBK_SEP_FADER);
  bind(gui, _fdbk_sep_ctrl, _fdbk_sep_listener, 3);
  build_mgr(gui, _fdbk_sep_mgr, 3);
  _cg_fdbk_sep.push_back(_fdbk_sep_ctrl);
  return 0;
}


// Returns -1 with nothing built when no section, or no editor behind it, can be reached.
int NumericParamMgr::build() {
  OrbitladsGui* gui = gui_of(this);
  if (gui == nullptr) return -1;
  gui->setup_text_box(_name_tb, S::NAME_TB, 0x463C2C, nullptr, false);
  gui->setup_text_box(_val_tb, S::VALUE_TB, 0x231E16, "Parameter Value :", true);
  gui->setup_text_box(_unit_tb, S::UNIT_TB, 0x463C2C, nullptr, false);
  _cg_value.push_back(_name_tb);
  _cg_value.push_back(_val_tb);
  _cg_value.push_back(_unit_tb);
  // A parameter without an LFO stops here with success, leaving _cg_lfo without controls.
  if (!has_lfo()) return 0;
  setup_lfo_knob(_per_knob, *gui, S::PERIOD_KNOB);
  setup_lfo_knob(_depth_knob, *gui, S::DEPTH_KNOB);
  gui->setup_text_box(_per_tb, S::PERIOD_TB, 0x191610, "LFO Period :", true);
  gui->setup_text_box(_depth_tb, S::DEPTH_TB, 0x191610, "LFO Depth :", true);
  _wf_switch.set_nbr_buttons(10);
  for (int k = 0; k < 10; ++k) {
    direzi::Picture pic = gui->get_pic("sw_01_0");
    // The ten waveforms are laid out in two rows of five, and the negated hot point shifts each
    // picture into its cell. Cell 7 is column 2 of the second row, and _frame_order[7] makes it
    // button 4.
    pic.set_hot(direzi::Coord2D(-S::wave_cell_x(k % 5), -S::WAVE_CELL_DY * (k / 5)));
    _wf_switch.set_button_pic(_frame_order[k], pic);
  }
  _wf_switch.set_box(direzi::Rect(0, -19, 142, 25));
  _wf_switch.set_rel_coord(direzi::Coord2D(S::WAVEFORM_SW.x, S::WAVEFORM_SW.y));
  _cg_lfo.push_back(_per_knob);
  _cg_lfo.push_back(_per_tb);
  _cg_lfo.push_back(_depth_knob);
  _cg_lfo.push_back(_depth_tb);
  _cg_lfo.push_back(_wf_switch);
  rezi::MetaControlList& mcl = gui->use_mcl();
  // The cast would turn a negative index into a huge one, so these connections rely on has_lfo()
  // having let through real LFO indexes.
  mcl[std::uint64_t(_per_index)].connect(_per_knob, _per_kn_listener);
  mcl[std::uint64_t(_depth_index)].connect(_depth_knob, _depth_kn_listener);
  mcl[std::uint64_t(_wf_index)].connect(_wf_switch, _wf_listener);
  return 0;
}

