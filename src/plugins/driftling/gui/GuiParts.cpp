/*
 * Sets up the editor's sections in two passes. In init a section takes the editor, and the voice
 * cells and the effect section also tie listeners and managers to parameter numbers; build then
 * dresses the controls from the skin, places them and adds them to their groups. Init must come
 * first because build finds the editor through use_gui(). The edit and LFO sections have no build
 * here and offer setup methods for single controls instead. In use, knob values reach the lamps
 * through extra listeners, and a change of time unit passes from the effect section down to the
 * cells.
 */
#include "driftling/gui/GuiParts.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "driftling/DriftlingDsp.h"
#include "driftling/gui/DriftlingGui.h"
#include "rezi/HostDspInterface.h"
#include "rezi/HostGuiInterface.h"
#include "rezi/NormalizedParamInterface.h"
#include "rezi/TimeUnit.h"

namespace S = driftling_skin;

namespace {

// Coordinates are relative to the group the control is added to, which lets one set of cell
// positions serve all four voices.
void place(direzi::ControlInterface& c, int x, int y) { c.set_rel_coord(direzi::Coord2D(x, y)); }
void place(direzi::ControlInterface& c, const S::Pt& p) { place(c, p.x, p.y); }
// The box is relative to the control's own position: lamps and buttons placed by their centre have
// a negative left and top, while plain text boxes start at 0, 0.
void set_box(direzi::ControlInterface& c, int l, int t, int r, int b) { c.set_box(direzi::Rect(l, t, r, b)); }

// A text box of the skin's fonts: its frame, hit box, hot point, justification, colour and
// placeholder text.
void setup_text_box(direzi::TextBox& tb, const direzi::FontInterface& font, int w, int h, int just, long colour,
                    const char* placeholder) {
  tb.set_font(font);
  tb.set_text_hot_point(direzi::Coord2D(0, 0));
  tb.set_frame_size(direzi::Coord2D(w, h));
  tb.set_justification(just);
  tb.set_font_color(colour);
  tb.set_text(placeholder);
  set_box(tb, 0, 0, w, h);
}

// Voice control c: its offset from the voice's base and whether it has an LFO.
struct CellCtrl {
  // Counted from the voice's first parameter; get_param_index adds the base.
  int offset;
  bool lfo;
};
// Looked up by control number, so the rows must stay in the order of the C_ values.
constexpr CellCtrl CELL_CTRLS[GuiCell::NBR_CTRL] = {
    {GuiCell::GAIN, false},     {GuiCell::PERIOD, true},    {GuiCell::MAN_PHASE, true}, {GuiCell::OSC_HOLD, false},
    {GuiCell::DEPTH, false},    {GuiCell::PAN, true},       {GuiCell::FDBK_LVL, true},  {GuiCell::FDBK_COL, true},
    {GuiCell::FILT_FREQ, true}, {GuiCell::FILT_Q, false}};

}  // namespace

// Called with has_lfo() false as well, so that selecting a parameter without an LFO updates the
// area too. A manager that has no editor yet does nothing.
void CustomNumParamMgrInterface::do_select() {
  if (use_gui() != nullptr) use_gui()->show_lfo_bkg(has_lfo());
}

// ---- Voice cells ----

const double GuiCell::_oscrate_notch_list[33] = {
    1.0 / 256, 1.0 / 128, 1.0 / 64, 1.0 / 32, 1.0 / 24, 1.0 / 16, 1.0 / 12, 1.0 / 8, 1.0 / 6, 1.0 / 4, 1.0 / 3,
    3.0 / 8,   1.0 / 2,   2.0 / 3,  3.0 / 4,  1,        4.0 / 3,  3.0 / 2,  2,       3,       4,       6,
    8,         12,        16,       24,       32,       48,       64,       96,      128,     192,     256};

// The count is passed apart from the list, so both change together. The 33 ratios run from 1/256
// to 256, with 1 at index 15.
GuiCell::GuiCell() : _period_listener(_oscrate_notch_list, 33) {}

// The body runs before any member is destroyed, so no control is left pointing to a listener that
// went first, whatever the order of the members.
GuiCell::~GuiCell() {
  for (int c = 0; c < NBR_CTRL; ++c) use_ctrl(c).set_listener(nullptr);
}

// The period has a listener of its own because it needs the notch list. The cast gives both
// branches of the conditional the same base type.
rezi::NumValListenerInterface& GuiCell::use_listener(int c) {
  return c == C_PERIOD ? static_cast<rezi::NumValListenerInterface&>(_period_listener) : _listener_arr[c];
}

// Hold and depth are not knobs and have members of their own, so go through this method rather
// than indexing _knob_arr with any control number.
direzi::ControlInterface& GuiCell::use_ctrl(int c) {
  if (c == C_OSC_HOLD) return _osc_hold;
  if (c == C_DEPTH) return _depth;
  return _knob_arr[c];
}

// Valid only after init has set the base.
int GuiCell::get_param_index(int c) const { return _param_base + CELL_CTRLS[c].offset; }

int GuiCell::init(DriftlingGui& gui, int index) {
  set_gui(gui);
  _index = index;
  // The global parameters take the numbers below 11. A voice takes 28: ten controls, plus three
  // LFO parameters for each of the six controls marked in the table (10 + 6 * 3). Voice 0
  // therefore starts at 11, voice 1 at 39 and voice 3 at 95, ending at 122.
  _param_base = 11 + 28 * index;
  for (int c = 0; c < NBR_CTRL; ++c) {
    _mgr_arr[c].set_gui(gui);
    use_ctrl(c).set_listener(&use_listener(c));
    if (CELL_CTRLS[c].lfo) {
      gui.set_main_mgr_lfo(_mgr_arr[c], use_listener(c), get_param_index(c));
    } else {
      gui.set_main_mgr(_mgr_arr[c], use_listener(c), get_param_index(c));
    }
  }
  return 0;
}

int GuiCell::build() {
  DriftlingGui& gui = *use_gui();
  rezi::MetaControlList& mcl = gui.use_mcl();
  direzi::CtrlGroupItem& cgi = gui.use_cell_cgi(_index);
  struct Placement {
    int c;
    S::Pt at;
  };
  // The rows set the order in which the controls enter the group, which differs from the table of
  // offsets. The control number in a row still selects its parameter, so moving a row does not
  // change the binding.
  static constexpr Placement ORDER[NBR_CTRL] = {
      {C_GAIN, S::CELL_GAIN},         {C_MAN_PHASE, S::CELL_MAN_PHASE}, {C_PERIOD, S::CELL_OSCRATE},
      {C_OSC_HOLD, S::CELL_OSC_HOLD}, {C_DEPTH, S::CELL_DEPTH},         {C_PAN, S::CELL_PAN},
      {C_FDBK_LVL, S::CELL_FDBK_LVL}, {C_FDBK_COL, S::CELL_FDBK_COL},   {C_FILT_FREQ, S::CELL_FILT_FREQ},
      {C_FILT_Q, S::CELL_FILT_Q}};
  for (const Placement& p : ORDER) {
    switch (p.c) {
      case C_MAN_PHASE:
        gui.setup_kn_26_man_phase(_knob_arr[p.c]);
        break;
      case C_FDBK_COL:
        gui.setup_kn_26_fbk_color(_knob_arr[p.c]);
        break;
      case C_OSC_HOLD:
        gui.setup_ff_04(_osc_hold);
        break;
      case C_DEPTH:
        gui.setup_sw_06(_depth, _checker_arr);
        break;
      // Six plain knobs end here. A control that is not in _knob_arr needs its own case, or the
      // wrong object would be dressed.
      default:
        gui.setup_kn_26_std(_knob_arr[p.c]);
        break;
    }
    direzi::ControlInterface& ctrl = use_ctrl(p.c);
    place(ctrl, p.at);
    // Puts the real control and listener in place of the placeholders for this parameter; the
    // number must be the one used in init.
    mcl[std::uint64_t(get_param_index(p.c))].connect(ctrl, use_listener(p.c));
    cgi.push_back(ctrl);
  }
  for (int c = 0; c < NBR_CTRL; ++c) {
    // These managers are indexed by parameter offset, not by control number, so the array must
    // reach the largest offset in the table. The link is made both ways.
    const int k = CELL_CTRLS[c].offset;
    _rc_mgr_arr[k].set_listener(use_listener(c));
    use_listener(c).set_misc_mgr(_rc_mgr_arr[k]);
  }
  struct Led {
    direzi::FlipFlop& led;
    rezi::ListenerLedThres& listener;
    direzi::ControlInterface& knob;
    double threshold;
    S::Pt at;
  };
  // The filter lamp follows the Q knob, not the frequency, and has a higher threshold than the
  // other two.
  const Led leds[3] = {{_gain_led, _gain_led_listener, _knob_arr[C_GAIN], 0.001, S::CELL_GAIN_LED},
                       {_fdbk_led, _fdbk_led_listener, _knob_arr[C_FDBK_LVL], 0.001, S::CELL_FDBK_LED},
                       {_filt_led, _filt_led_listener, _knob_arr[C_FILT_Q], 0.101, S::CELL_FILT_LED}};
  for (const Led& l : leds) {
    // Added beside the main listener set in init, which goes on handling the parameter itself.
    l.knob.push_back_listener(&l.listener);
    l.listener.set_led_ctrl(l.led);
    l.listener.set_threshold(l.threshold);
    gui.setup_ff_18(l.led);
    // The lamp is an indicator driven by its listener, not a control for the user.
    l.led.disable();
    place(l.led, l.at);
    cgi.push_back(l.led);
  }
  return 0;
}

void GuiCell::change_time_unit(const rezi::TimeUnit& tu) {
  // Depth and filter Q are left out. The period is handled twice, once through its manager here
  // and once through its listener below.
  for (int c : {C_GAIN, C_PERIOD, C_MAN_PHASE, C_OSC_HOLD, C_PAN, C_FDBK_LVL, C_FDBK_COL, C_FILT_FREQ}) {
    _mgr_arr[c].change_time_unit(tu);
  }
  _period_listener.change_time_unit(tu);
}

// ---- Effect section ----

double ListenerRangeLed::change_num_val(double val, int priority) {
  // The base class goes first and may return a different value; the lamp is judged on that one.
  val = DefaultEventListener::change_num_val(val, priority);
  // Gives 0 inside the band, limits included, and 1 outside it; without a lamp the value simply
  // passes through.
  if (_led_ptr != nullptr) _led_ptr->set_val_user(std::fabs(val - _threshold) <= _range ? 0.0 : 1.0, priority);
  return val;
}

namespace {
struct EffectCtrl {
  int param;
  bool lfo;
  S::Pt at;
};
// Also looked up by control number. The step from parameter 3 to 7 leaves 4 to 6 for the LFO of
// tone X, and 8 to 10 do the same for tone Y.
constexpr EffectCtrl EFFECT_CTRLS[GuiEffect::NBR_CTRL] = {
    {1, false, S::MASTER_VOL}, {2, false, S::TONE_GAIN}, {3, true, S::TONE_X}, {7, true, S::TONE_Y}};
}  // namespace

int GuiEffect::init(DriftlingGui& gui) {
  set_gui(gui);
  int ret = 0;
  for (int i = 0; i < NBR_CELLS && ret == 0; ++i) ret = _cell_arr[i].init(gui, i);
  // Runs before the error check, so these managers know the editor even when a cell has failed.
  for (CustomNumParamMgrInterface& m : _mgr_arr) m.set_gui(gui);
  if (ret != 0) return ret;
  for (int c : {C_MASTER, C_TONE_X, C_TONE_Y, C_TONE_GAIN}) {
    _knob_arr[c].set_listener(&_listener_arr[c]);
    if (EFFECT_CTRLS[c].lfo) {
      gui.set_main_mgr_lfo(_mgr_arr[c], _listener_arr[c], EFFECT_CTRLS[c].param);
    } else {
      gui.set_main_mgr(_mgr_arr[c], _listener_arr[c], EFFECT_CTRLS[c].param);
    }
  }
  // The cast gives null when there is no DSP or it is of another class; the clip lamp then gets no
  // detector, and init still succeeds.
  if (auto* dsp = dynamic_cast<DriftlingDsp*>(gui.get_dsp())) _clip_led_listener.set_clip_detector(dsp->use_clip_detector());
  _clip_led.set_listener(&_clip_led_listener);
  return 0;
}

int GuiEffect::build() {
  DriftlingGui& gui = *use_gui();
  // The cells are built before the master group, and the first non-zero result ends the build.
  for (GuiCell& cell : _cell_arr) {
    if (const int ret = cell.build(); ret != 0) return ret;
  }
  direzi::CtrlGroupItem& cgi = gui.use_master_cgi();
  for (int c : {C_MASTER, C_TONE_X, C_TONE_Y, C_TONE_GAIN}) {
    gui.setup_kn_26_std(_knob_arr[c]);
    place(_knob_arr[c], EFFECT_CTRLS[c].at);
    gui.use_mcl()[std::uint64_t(EFFECT_CTRLS[c].param)].connect(_knob_arr[c], _listener_arr[c]);
    cgi.push_back(_knob_arr[c]);
  }
  setup_clipping_led(_clip_led);
  place(_clip_led, S::CLIP_LED);
  cgi.push_back(_clip_led);
  _knob_arr[C_TONE_X].push_back_listener(&_tone_led_listener);
  _tone_led_listener.set_led_ctrl(_tone_led);
  // With the range set next, the lamp value is 0 for X from 0.495 to 0.505 and 1 elsewhere: 0.5
  // gives 0, 0.52 gives 1.
  _tone_led_listener.set_threshold(0.5);
  _tone_led_listener.set_range(0.005);
  setup_tone_led(_tone_led);
  _tone_led.disable();
  place(_tone_led, S::TONE_LED);
  cgi.push_back(_tone_led);
  return 0;
}

void GuiEffect::restore() {
  for (GuiCell& cell : _cell_arr) cell.restore();
}

void GuiEffect::change_time_unit(const rezi::TimeUnit& tu) {
  // Tone gain is not passed the new unit.
  for (int c : {C_MASTER, C_TONE_X, C_TONE_Y}) _mgr_arr[c].change_time_unit(tu);
  for (GuiCell& cell : _cell_arr) cell.change_time_unit(tu);
}

namespace {
void setup_led(const DriftlingGui& gui, direzi::Diode& diode, double release) {
  diode.set_nbr_button_frames(5);
  // Only the first picture is looked up by name, so the five frames must follow one another in the
  // skin.
  const int first = gui.get_pic_index("ff_18_0");
  for (int k = 0; k < 5; ++k) diode.set_button_pic(k, gui.get_pic(first + k));
  diode.set_time_refresh(0.05);
  // No attack time, so the lamp lights at once; the release differs, 0.2 for clipping and 0.5 for
  // tone.
  diode.set_attack_transition_time(0);
  diode.set_release_transition_time(release);
  set_box(diode, -8, -8, 9, 9);
}
}  // namespace

void GuiEffect::setup_tone_led(direzi::Diode& diode) { setup_led(*use_gui(), diode, 0.5); }
void GuiEffect::setup_clipping_led(direzi::Diode& diode) { setup_led(*use_gui(), diode, 0.2); }

// ---- Edit and LFO sections ----

int GuiEdit::init(DriftlingGui& gui) {
  set_gui(gui);
  return 0;
}

void GuiEdit::setup_param_name_tb(direzi::TextBox& tb) {
  const S::Box& b = S::EDIT_NAME_TB;
  setup_text_box(tb, use_gui()->font(GuiConstants::DEFAULT_FONT), b.w, b.h, direzi::TextFrame::Justification_CENTER,
                 0x88C830, "1234567");
  tb.set_editable_flag(false);
  place(tb, b.x, b.y);
}

void GuiEdit::setup_param_val_tb(direzi::TextBox& tb) {
  const S::Box& b = S::EDIT_VAL_TB;
  setup_text_box(tb, use_gui()->font(GuiConstants::DEFAULT_FONT), b.w, b.h, direzi::TextFrame::Justification_CENTER,
                 0x101808, "12");
  // Of the three edit boxes, this is the one the user can type in.
  tb.set_editable_flag(true);
  place(tb, b.x, b.y);
}

void GuiEdit::setup_param_unit_tb(direzi::TextBox& tb) {
  const S::Box& b = S::EDIT_UNIT_TB;
  setup_text_box(tb, use_gui()->font(GuiConstants::DEFAULT_FONT), b.w, b.h, direzi::TextFrame::Justification_CENTER,
                 0x101808, "1234567");
  tb.set_editable_flag(false);
  place(tb, b.x, b.y);
}

int GuiLfo::init(DriftlingGui& gui) {
  set_gui(gui);
  return 0;
}

void GuiLfo::setup_amp_ctrl(direzi::Knob& knob) {
  use_gui()->setup_kn_05(knob);
  place(knob, AMP_CTRL_X, AMP_CTRL_Y);
}

void GuiLfo::setup_per_ctrl(direzi::Knob& knob) {
  use_gui()->setup_kn_05(knob);
  place(knob, S::LFO_PER_CTRL);
}

void GuiLfo::setup_tb(direzi::TextBox& tb) {
  // Both LFO boxes take the period box's size. They are 58 by 10 in the skin geometry, so resizing
  // one there means revisiting this line.
  setup_text_box(tb, use_gui()->font(GuiConstants::DEFAULT_FONT), S::LFO_PER_TB.w, S::LFO_PER_TB.h,
                 direzi::TextFrame::Justification_CENTER, TXT_COLOR, "1234567");
  tb.set_editable_flag(true);
}

void GuiLfo::setup_per_tb(direzi::TextBox& tb) {
  setup_tb(tb);
  tb.set_legend("LFO Period :");
  place(tb, S::LFO_PER_TB.x, S::LFO_PER_TB.y);
}

void GuiLfo::setup_amp_tb(direzi::TextBox& tb) {
  setup_tb(tb);
  tb.set_legend("LFO Depth :");
  place(tb, S::LFO_AMP_TB.x, S::LFO_AMP_TB.y);
}

void GuiLfo::setup_type_ctrl(direzi::Switch& sw) {
  const DriftlingGui& gui = *use_gui();
  sw.set_graduation_pic(gui.pic("sw_04_p"));
  sw.set_nbr_buttons(10);
  const int first = gui.get_pic_index("sw_04_0");
  // Pictures lie in the skin in display order, not in waveform order. Picture 3 goes to value 7
  // and picture 5 to value 3; the table names each value from 0 to 9 once, so none is left without
  // a picture.
  for (int j = 0; j < 10; ++j) sw.set_button_pic(S::LFO_TYPE_ORDER[j], gui.get_pic(first + j));
  set_box(sw, 0, 0, S::LFO_TYPE_W, S::LFO_TYPE_H);
  place(sw, S::LFO_TYPE_CTRL);
}

// ---- Info section ----

int GuiInfo::init(DriftlingGui& gui) {
  set_gui(gui);
  return 0;
}

int GuiInfo::build() {
  DriftlingGui& gui = *use_gui();
  _setup_button.set_nbr_button_frames(2);
  _setup_button.set_button_pic(0, gui.pic("pb_53_0"));
  _setup_button.set_button_pic(1, gui.pic("pb_53_1"));
  _setup_button.set_transition_time(0.5);
  set_box(_setup_button, 0, 0, SETUP_W, SETUP_H);
  place(_setup_button, SETUP_X, SETUP_Y);
  gui.use_info_cgi().push_back(_setup_button);
  return 0;
}

// Belongs after the sections' build, since the setup manager is handed the control list that their
// connect calls fill.
void GuiInfo::post_build() {
  DriftlingGui& gui = *use_gui();
  _setup_mgr.init(gui, gui.use_mcl(), _setup_button, _web_site_jump, true, false);
}

// ---- Presets section ----

int GuiPresets::init(DriftlingGui& gui) {
  set_gui(gui);
  // The manager takes pointers to the control interface, so the addresses of the first eight
  // buttons are gathered here; load and save are passed separately.
  direzi::ControlInterface* mem_arr[NBR_PRESETS];
  for (int i = 0; i < NBR_PRESETS; ++i) mem_arr[i] = &_button_arr[i];
  _preset_mgr.init(gui, nullptr, mem_arr, _store, _button_arr[LOAD_BUTTON], _button_arr[SAVE_BUTTON], _fade_knob,
                   _fade_tb, "default_preset_bank");
  if (rezi::HostGuiInterface* host = gui.get_host()) {
    const std::string dir = host->get_plugin_dir();
    // Without a host, or with an empty directory, the manager's own bank directory is left as it
    // is.
    if (!dir.empty()) _preset_mgr.set_bank_dir(dir.c_str());
  }
  return 0;
}

// Spreads 12 animation frames over 5 pictures by rounding 16k / (3k + 11), quick at the start and
// slow at the end: 0 1 2 2 3 3 3 4 4 4 4 4. Frame 7 is exactly 3.5, which lround takes up to 4.
int GuiPresets::frame_pic(int k) { return int(std::lround(4.0 * 4 * k / (3.0 * k + 11))); }

int GuiPresets::build() {
  DriftlingGui& gui = *use_gui();
  direzi::CtrlGroupItem& cgi = gui.use_preset_cgi();
  const int first = gui.get_pic_index("pb_11_0");
  // The distance between two series serves for all eight, so the skin must list them evenly
  // spaced. Button 2, frame 4 takes first + 2 * group_step + 3.
  const int group_step = gui.get_pic_index("pb_12_0") - first;
  for (int i = 0; i < NBR_PRESETS; ++i) {
    direzi::PushButton& b = _button_arr[i];
    b.set_nbr_button_frames(12);
    for (int k = 0; k < 12; ++k) {
      b.set_button_pic(k, gui.get_pic(first + group_step * i + frame_pic(k)));
    }
    b.set_transition_time(1.0);
    set_box(b, -6, -6, 7, 7);
    place(b, S::preset_mem(i));
  }
  const int ff = gui.get_pic_index("ff_18_0");
  auto lamp = [&](auto& c, double t, const S::Pt& at) {
    c.set_nbr_button_frames(5);
    for (int k = 0; k < 5; ++k) c.set_button_pic(k, gui.get_pic(ff + k));
    c.set_transition_time(t);
    // The box reaches further down than up, 20 against 8, so it extends well below the lamp.
    set_box(c, -12, -8, 13, 20);
    place(c, at);
  };
  lamp(_store, 0.05, S::PRESET_STORE);
  lamp(_button_arr[LOAD_BUTTON], 0.2, S::PRESET_LOAD);
  lamp(_button_arr[SAVE_BUTTON], 0.2, S::PRESET_SAVE);
  _fade_knob.set_nbr_button_frames(1);
  _fade_knob.set_button_pic(0, gui.pic("kn_08"));
  _fade_knob.set_rotating_button_flag(false);
  _fade_knob.set_spot_pic(gui.pic("kn_08_spn"));
  _fade_knob.set_arrow_pic(gui.pic("arw_06"));
  _fade_knob.set_height(256);
  _fade_knob.set_xy_rate(1.0f / 32);
  _fade_knob.set_angles(0.625f, -0.75f);
  _fade_knob.set_radius(8);
  _fade_knob.set_side_click_speed(1);
  _fade_knob.set_rotating_spot_flag(false);
  set_box(_fade_knob, -13, -13, 14, 14);
  place(_fade_knob, S::PRESET_FADE_KNOB);
  _fade_tb.set_font(gui.font(GuiConstants::BAR_LCD_FONT));
  _fade_tb.set_text_hot_point(direzi::Coord2D(24, 0));
  _fade_tb.set_editable_flag(true);
  // The literals 24 and 15 here and in the hit box repeat the size of PRESET_FADE_TB and must
  // change with it.
  _fade_tb.set_frame_size(direzi::Coord2D(24, 15));
  _fade_tb.set_justification(direzi::TextFrame::Justification_RIGHT);
  _fade_tb.set_font_color(0x00FFFF);
  _fade_tb.set_legend("Preset Fade Time :");
  set_box(_fade_tb, -24, 0, 0, 15);
  // The position is the right edge, 107 + 24 = 131, which fits the hit box running from -24 to 0.
  place(_fade_tb, S::PRESET_FADE_TB.x + S::PRESET_FADE_TB.w, S::PRESET_FADE_TB.y);
  for (direzi::PushButton& b : _button_arr) cgi.push_back(b);
  cgi.push_back(_store);
  cgi.push_back(_fade_knob);
  cgi.push_back(_fade_tb);
  return 0;
}

// ---- Tempo section ----

int GuiTempo::init(DriftlingGui& gui) {
  set_gui(gui);
  // The spin and the text box are wired crosswise: the listener of one is given the other, so that
  // a tempo entered in either can be shown in both.
  _spin_listener.init(_tb, gui);
  _tb_listener.init(_spin, gui);
  _unit_listener.init(gui);
  return 0;
}

int GuiTempo::build() {
  DriftlingGui& gui = *use_gui();
  _spin.set_button_up_pic_up(gui.pic("sp_02_up_0"));
  _spin.set_button_up_pic_down(gui.pic("sp_02_up_1"));
  _spin.set_button_center_pic_up(gui.pic("sp_02_hnd_0"));
  _spin.set_button_center_pic_down(gui.pic("sp_02_hnd_1"));
  _spin.set_button_down_pic_up(gui.pic("sp_02_dwn_0"));
  _spin.set_button_down_pic_down(gui.pic("sp_02_dwn_1"));
  _spin.set_handle_on_top(false);
  _spin.set_quick_step(1.0 / 180);
  _spin.set_very_quick_step(1.0 / 36);
  set_box(_spin, -13, -14, 14, 17);
  place(_spin, S::TEMPO_SPIN);
  const S::Box& b = S::TEMPO_TB;
  _tb.set_font(gui.font(GuiConstants::BAR_LCD_FONT));
  _tb.set_text_hot_point(direzi::Coord2D(0, 0));
  // Provisional, as the host is asked only in check_tempo_ctrl below.
  _tb.set_editable_flag(_editable_flag);
  _tb.set_frame_size(direzi::Coord2D(b.w, b.h));
  _tb.set_justification(direzi::TextFrame::Justification_RIGHT);
  _tb.set_font_color(0x00FFFF);
  _tb.set_text("1234567");
  _tb.set_legend("Tempo :");
  set_box(_tb, 0, 0, b.w, b.h);
  place(_tb, b.x, b.y);
  gui.setup_ff_04_rev(_unit);
  place(_unit, S::TEMPO_UNIT);
  // The controls are bound before the two steps below, which act on them and on the unit listener.
  rezi::bind_tempo_ctrls(gui, _spin, _spin_listener, _tb, _tb_listener, _unit, _unit_listener);
  check_tempo_ctrl();
  _unit_listener.update_value();
  return 0;
}

void GuiTempo::check_tempo_ctrl() {
  DriftlingGui& gui = *use_gui();
  rezi::DspInterface* dsp = gui.get_dsp();
  rezi::HostDspInterface* host = dsp != nullptr ? dsp->get_host() : nullptr;
  // No DSP, no host, or a property of zero or less all count as a host without tempo.
  _host_tempo_flag = host != nullptr && host->get_property("can_tempo") > 0;
  // Takes the previous flag along with the host's answer and stores the result, so the state
  // carries over when this is called again.
  _editable_flag = rezi::apply_manual_tempo(gui.use_tempo_cgi(), _spin, _tb, _host_tempo_flag, _editable_flag);
}
