// The second edition's sections: every time, level and LFO control a knob with a fixed face
// and a turning pointer, five-frame switches and preset keys, the filter-type keys in a 2 x 2
// grid, and the numeric editors' boxes in the two fonts.
#include <GuiSections.h>
#include <OrbitladsGui.h>

#include <cmath>
#include <string>

#include "direzi/Coord2D.h"
#include "direzi/Rect.h"
#include "rezi/MetaControl.h"
#include "tapfellows/gui/SectionBinding.h"
#include "tapfellows/gui/ed2/TapfellowsSkinPosEd2.h"

namespace S = tapfellows_skin_ed2;
using namespace tapfellows_sections;

namespace {

using Tb = OrbitladsGui::TextBoxSetup;
constexpr long CYAN_TEXT = 0x00FFFF;
constexpr long DARK_TEXT = 0x191610;
constexpr long GREEN_TEXT = 0x448844;

// Lets a section pass one of the skin header's S::Rect constants whole, next to the four-integer
// set_box of SectionBinding.h.
void set_box(direzi::ControlInterface& c, const S::Rect& r) { c.set_box(direzi::Rect(r.l, r.t, r.r, r.b)); }

// Frames taken by consecutive table index from a first picture, optionally in reverse order.
template <class C>
void setup_frames(C& c, const OrbitladsGui& gui, const char* first_0, int nbr, bool reverse, double transition) {
  // The frames are found by adding to the index of first_0, so the pictures must stand next to
  // each other in the picture table. A negative index means the name was not found.
  const long first = gui.get_pic_index(first_0);
  c.set_nbr_button_frames(nbr);
  for (int f = 0; f < nbr; ++f) {
    // With nbr 5 and reverse set, frame 0 takes picture 4 and frame 4 takes picture 0.
    const int k = reverse ? nbr - 1 - f : f;
    // The test comes before the addition because -1 + k would turn into a valid index from k = 1
    // on and show an unrelated picture.
    c.set_button_pic(f, gui.get_pic(first < 0 ? -1 : first + k));
  }
  c.set_transition_time(transition);
}

}  // namespace

// ---- Taps ----

int GuiTapUnit::build() {
  OrbitladsGui& gui = *use_gui();
  struct Small {
    direzi::Knob& knob;
    rezi::ListenerBase& listener;
    NumericParamMgr& mgr;
    int rel;
    S::Pt at;
  };
  // Each row ties a knob to its listener, numeric editor, parameter offset and position, so the
  // loop treats the three alike. The rows hold references, so the set-up reaches the members
  // themselves.
  for (const Small& s : {Small{_time_ctrl, _time_listener, _time_mgr, REL_TIME, S::TAP_TIME},
                         Small{_level_knob, _level_listener, _level_mgr, REL_LEVEL, S::TAP_LEVEL},
                         Small{_pan_knob, _pan_listener, _pan_mgr, REL_PAN, S::TAP_PAN}}) {
    gui.setup_kn_05(true, s.knob);
    place(s.knob, s.at);
    bind(gui, s.knob, s.listener, _base + s.rel);
    // For a control with an LFO this also links the three parameters that follow _base + s.rel, so
    // those indexes must stay reserved for it.
    build_mgr(gui, s.mgr, _base + s.rel);
  }
  _cg.push_back(_time_ctrl);
  _cg.push_back(_level_knob);
  _cg.push_back(_pan_knob);
  return 0;
}

// ---- Delay lines ----

int GuiDelayLine::build() {
  OrbitladsGui& gui = *use_gui();
  // The table is positional: entry c places _knob_arr[c], which also takes _rel_index[c],
  // use_listener(c) and _mgr_arr[c]. Reordering one of them alone would attach a knob to another
  // control's place or parameter.
  const S::Pt knob_at[NBR_NUM] = {S::LINE_LEVEL, S::LINE_PAN,       S::LINE_TIME,     S::LINE_FDBK,
                                  S::LINE_CUTOFF, S::LINE_RESO,     S::LINE_Q,        S::LINE_DIST_TYPE,
                                  S::LINE_DIST_LVL, S::LINE_HS_CUTOFF, S::LINE_HS_LEVEL};
  for (int c = 0; c < NBR_NUM; ++c) {
    direzi::Knob& k = _knob_arr[c];
    // The cutoff knob has its own larger face, with a box 43 wide (-21 to 22) against 35 for the
    // others.
    if (c == CUTOFF) {
      gui.setup_face_knob(k, "kn_07", "kn_07_spn", "kn_07_s", "arw_07", S::KN_07_BOX);
    } else {
      gui.setup_kn_06(k);
    }
    place(k, knob_at[c]);
    const int index = _base + _rel_index[c];
    bind(gui, k, use_listener(c), index);
    build_mgr(gui, _mgr_arr[c], index);
  }
  // The filter type: four keys in a 2 x 2 grid.
  setup_grid_switch(gui, _filt_type_switch, "sw_03", "sw_03_0", S::FILT_TYPE_HOT, 4);
  // The hot points put position 0 at the lower left, 1 at the upper left, 2 at the upper right and
  // 3 at the lower right. The box spans the whole grid: 27 + 24 = 51 wide and 18 + 15 = 33 high.
  set_box(_filt_type_switch, S::FILT_TYPE_BOX);
  place(_filt_type_switch, S::LINE_FILT_TYPE);
  // The filter type is bound like the knobs but gets no numeric editor.
  bind(gui, _filt_type_switch, _filt_type_listener, _base + REL_FILT_TYPE);
  for (int c : {LEVEL, PAN, TIME, FDBK}) _cg.push_back(use_ctrl(c));
  _cg.push_back(_filt_type_switch);
  for (int c : {CUTOFF, RESO, Q, DIST_TYPE, DIST_LVL, HS_CUTOFF, HS_LEVEL}) _cg.push_back(use_ctrl(c));
  return 0;
}

// ---- Miscellaneous section ----

int GuiMisc::build() {
  OrbitladsGui& gui = *use_gui();
  host_handle_tempo();
  // Tempo.
  _tempo_spin.set_button_up_pic_up(gui.get_pic("sp_02_up_0"));
  _tempo_spin.set_button_up_pic_down(gui.get_pic("sp_02_up_1"));
  _tempo_spin.set_button_center_pic_up(gui.get_pic("sp_02_hnd_0"));
  _tempo_spin.set_button_center_pic_down(gui.get_pic("sp_02_hnd_1"));
  _tempo_spin.set_handle_on_top(false);
  _tempo_spin.set_button_down_pic_up(gui.get_pic("sp_02_dwn_0"));
  _tempo_spin.set_button_down_pic_down(gui.get_pic("sp_02_dwn_1"));
  _tempo_spin.set_quick_step(1.0 / 180);
  _tempo_spin.set_very_quick_step(1.0 / 36);
  set_box(_tempo_spin, S::TEMPO_SPIN_BOX);
  place(_tempo_spin, S::TEMPO_SPIN);
  // A text hot point of 31 in a frame 62 wide centres the box on its position, which is why
  // TEMPO_TB_BOX runs from -31 to 31. Typing is allowed according to _spin_shown_flag as it stands
  // at this call.
  gui.setup_text_box(_tempo_tb, Tb{1, 31, _spin_shown_flag, 62, 15, direzi::TextFrame::Justification_RIGHT, CYAN_TEXT,
                                   "1234567", "Tempo :", S::TEMPO_TB_BOX, S::TEMPO_TB});
  // Uses the same five pictures as the sustained-loop and two-line switches but in reverse, so its
  // first frame is their last.
  setup_frames(_time_display_ff, gui, "ff_04_0", 5, true, 0.1);
  set_box(_time_display_ff, S::FF_04_BOX);
  place(_time_display_ff, S::TIME_DISPLAY_FF);
  _tempo_tb.set_listener(&_tempo_tb_listener);
  _time_display_ff.set_listener(&_ms_bpm_listener);
  // Only the spin goes through bind, as parameter 1. The text box and the flip-flop get plain
  // listeners and are not connected to the meta-control list here.
  bind(gui, _tempo_spin, _tempo_spin_listener, 1);
  _cg_tempo.push_back(_time_display_ff);
  _cg_tempo.push_back(_tempo_tb);
  check_tempo_ctrl();
  // Presets: each button's five pictures shown over twelve frames, quickly brightening.
  const int n = _preset_mgr.get_nbr_presets();
  const long first = gui.get_pic_index("pb_11_0");
  // The stride is the number of table entries from one button's pictures to the next, so all the
  // buttons' sets must follow each other at equal distances. If only the second name is unknown
  // the stride goes negative, which the loop catches along with a negative first.
  const long stride = first < 0 ? 0 : gui.get_pic_index("pb_12_0") - first;
  // The second bound keeps presets out of the last two entries of _button_arr, which hold the bank
  // load and save buttons.
  for (int i = 0; i < n && i < NBR_PRESETS; ++i) {
    direzi::PushButton& b = _button_arr[i];
    b.set_nbr_button_frames(12);
    for (int k = 0; k < 12; ++k) {
      const double t = k / 11.0;
      // The curve runs from 0 at k = 0 to stride - 1 at k = 11, steep at first and then flat. With
      // a stride of 5, k = 1 gives about 1.14 and k = 2 about 1.88, so pictures 1 and 2 are
      // reached at once while the last one fills several frames.
      const double r = double(stride - 1) * 4 * t / (1 + 3 * t);
      // Rounds r to the nearest integer: 1.88 gives 4.26, then 4, and the shift leaves 2.
      const long offset = long(std::lrint(2 * r + 0.5)) >> 1;
      b.set_button_pic(k, gui.get_pic(first < 0 || stride <= 0 ? -1 : first + i * stride + offset));
    }
    b.set_transition_time(1.0);
    set_box(b, S::PRESET_BOX);
    // The buttons stand in two rows of four: i = 5 lands at (21, 31).
    place(b, S::preset_button(i));
  }
  setup_frames(_store_ff, gui, "ff_05_0", 5, false, 0.05);
  set_box(_store_ff, S::PRESET_MODE_BOX);
  place(_store_ff, S::PRESET_MODE_FF);
  setup_frames(_button_arr[NBR_PRESETS], gui, "pb_19_0", 5, false, 0.2);
  set_box(_button_arr[NBR_PRESETS], S::BANK_BOX);
  place(_button_arr[NBR_PRESETS], S::BANK_LOAD);
  setup_frames(_button_arr[NBR_PRESETS + 1], gui, "pb_20_0", 5, false, 0.2);
  set_box(_button_arr[NBR_PRESETS + 1], S::BANK_BOX);
  place(_button_arr[NBR_PRESETS + 1], S::BANK_SAVE);
  // The null selection picture leaves this knob without one, and the pointer turns at radius 8
  // instead of the default 0.
  gui.setup_face_knob(_fade_ctrl, "kn_08", "kn_08_spn", nullptr, "arw_06", S::KN_08_BOX, 8);
  place(_fade_ctrl, S::FADE_KNOB);
  // The box keeps the fade time the preset manager wrote into it.
  gui.setup_text_box(_fade_tb, Tb{1, 24, true, 24, 15, direzi::TextFrame::Justification_RIGHT, CYAN_TEXT, nullptr,
                                  "Preset Fade Time :", S::FADE_TB_BOX, S::FADE_TB});
  for (direzi::PushButton& b : _button_arr) _cg_preset.push_back(b);
  _cg_preset.push_back(_store_ff);
  _cg_preset.push_back(_fade_ctrl);
  _cg_preset.push_back(_fade_tb);
  // The dry level and the sustained loop.
  gui.setup_kn_06(_predly_knob);
  place(_predly_knob, S::PREDLY_KNOB);
  bind(gui, _predly_knob, _predly_listener, 2);
  build_mgr(gui, _predly_mgr, 2);
  setup_frames(_sust_loop_ff, gui, "ff_04_0", 5, false, 0.1);
  set_box(_sust_loop_ff, S::FF_04_BOX);
  place(_sust_loop_ff, S::SUST_LOOP_FF);
  _sust_loop_ff.set_listener(&_sust_loop_listener);
  _cg_tap.push_back(_predly_knob);
  _cg_tap.push_back(_sust_loop_ff);
  // Two delay lines.
  setup_frames(_dual_delay_ff, gui, "ff_04_0", 5, false, 0.1);
  set_box(_dual_delay_ff, S::FF_04_BOX);
  place(_dual_delay_ff, S::DUAL_DELAY_FF);
  _dual_delay_ff.set_listener(&_delay2_listener);
  _cg_delay_2.push_back(_dual_delay_ff);
  // Feedback separation.
  gui.setup_kn_06(_fdbk_sep_ctrl);
  place(_fdbk_sep_ctrl, S::FDBK_SEP_KNOB);
  bind(gui, _fdbk_sep_ctrl, _fdbk_sep_listener, 3);
  build_mgr(gui, _fdbk_sep_mgr, 3);
  _cg_fdbk_sep.push_back(_fdbk_sep_ctrl);
  return 0;
}

// ---- Numeric editor ----

int NumericParamMgr::build() {
  // The section must have been given to the manager by init_mgr beforehand. Otherwise nothing is
  // built and -1 is returned.
  OrbitladsGui* gui = gui_of(this);
  if (gui == nullptr) return -1;
  using J = direzi::TextFrame;
  gui->setup_text_box(_name_tb, Tb{0, 45, false, 90, 11, J::Justification_CENTER, GREEN_TEXT, "1234567", nullptr,
                                   S::NAME_TB_BOX, S::NAME_TB});
  // Here the hot point is 0, so the frame starts at the position and the box runs from 0 to 40,
  // unlike the name box, which is centred by a hot point of half its width.
  gui->setup_text_box(_val_tb, Tb{0, 0, true, 40, 9, J::Justification_CENTER, DARK_TEXT, "1234567", "Parameter Value :",
                                  S::VALUE_TB_BOX, S::VALUE_TB});
  gui->setup_text_box(_unit_tb, Tb{0, 0, false, 24, 9, J::Justification_CENTER, DARK_TEXT, "1234567", nullptr,
                                   S::UNIT_TB_BOX, S::UNIT_TB});
  _cg_value.push_back(_name_tb);
  _cg_value.push_back(_val_tb);
  _cg_value.push_back(_unit_tb);
  // This return must stay ahead of the list access below: without an LFO, init_mgr passes -1 for
  // the three indexes, and the cast to an unsigned type would make a huge index of it.
  if (!has_lfo()) return 0;
  gui->setup_kn_05(false, _per_knob);
  place(_per_knob, S::PERIOD_KNOB);
  gui->setup_text_box(_per_tb, Tb{0, 23, true, 46, 9, J::Justification_CENTER, DARK_TEXT, "1234567", "LFO Period :",
                                  S::LFO_TB_BOX, S::PERIOD_TB});
  gui->setup_kn_05(false, _depth_knob);
  place(_depth_knob, S::DEPTH_KNOB);
  gui->setup_text_box(_depth_tb, Tb{0, 23, true, 46, 9, J::Justification_CENTER, DARK_TEXT, "1234567", "LFO Depth :",
                                    S::LFO_TB_BOX, S::DEPTH_TB});
  _wf_switch.set_graduation_pic(gui->get_pic("sw_04"));
  _wf_switch.set_nbr_buttons(10);
  const long first = gui->get_pic_index("sw_04_0");
  for (int k = 0; k < 10; ++k) {
    direzi::Picture pic = gui->get_pic(first < 0 ? -1 : first + k);
    // A negative hot point moves the picture right and down. Picture 7 is in column 2 of row 1, so
    // it is drawn at (36, 15) from the switch's position.
    pic.set_hot(direzi::Coord2D(-S::WAVE_CELL_DX * (k % 5), -S::WAVE_CELL_DY * (k / 5)));
    // The grid cell and the button number differ, and _frame_order maps one to the other. It must
    // hold each number from 0 to 9 once, or a button would be left without a picture.
    _wf_switch.set_button_pic(_frame_order[k], pic);
  }
  _wf_switch.set_box(direzi::Rect(S::WAVEFORM_BOX.l, S::WAVEFORM_BOX.t, S::WAVEFORM_BOX.r, S::WAVEFORM_BOX.b));
  place(_wf_switch, S::WAVEFORM_SW);
  _cg_lfo.push_back(_per_knob);
  _cg_lfo.push_back(_per_tb);
  _cg_lfo.push_back(_depth_knob);
  _cg_lfo.push_back(_depth_tb);
  _cg_lfo.push_back(_wf_switch);
  rezi::MetaControlList& mcl = gui->use_mcl();
  // Connects the LFO controls only; the main control was connected by bind, and build_mgr
  // associates the LFO parameters once this method has returned.
  mcl[std::uint64_t(_per_index)].connect(_per_knob, _per_kn_listener);
  mcl[std::uint64_t(_depth_index)].connect(_depth_knob, _depth_kn_listener);
  mcl[std::uint64_t(_wf_index)].connect(_wf_switch, _wf_listener);
  return 0;
}
