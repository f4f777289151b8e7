/*
 * Builds the third-revision editor: the constructor loads and places the controls, hands the
 * preset controls to their manager, adds everything to one group and finally shows the DSP's
 * current values. Later values from outside come in through show_value. User moves go through
 * listeners: the gain's marks its parameter as being edited for the length of the call, and the
 * beats button's switches the delay knob's unit. A DSP and a font are required, and the
 * constructor throws without them.
 */
#include "test_effect/TestfxEditor.h"

#include <stdexcept>

#include "direzi/FontFactory.h"
#include "direzi/PicDataFactory.h"
#include "direzi/Picture.h"
#include "fb_lib/ParamVoiceLevel.h"
#include "rezi/DspInterface.h"
#include "rezi/GuiInterface.h"
#include "rezi/HostGuiInterface.h"
#include "rezi/NormalizedParamInterface.h"
#include "test_effect/TestfxGui.h"

namespace {

namespace S = testfx_skin;

// The box starts at the origin because place puts the position in the relative coordinate; adding
// it here as well would count it twice.
direzi::Rect box_of(const S::Box& b) { return direzi::Rect(0, 0, b.w, b.h); }

void place(direzi::ControlInterface& c, const S::Box& b) {
  c.set_box(box_of(b));
  c.set_rel_coord(direzi::Coord2D(b.x, b.y));
}

// Used both for the delay's notches and for the knob's starting value, so that the two share one
// scale.
double delay_beats_to_pos(double beats) { return double(fb_lib::ParamVoiceDlyTime::conv_d_to_n(beats)); }

}  // namespace

double TestfxEditor::GainListener::change_num_val_user(double val, int priority) {
  const int saved = _editing;
  // The base call may lead the host to report the gain back before it returns; show_value ignores
  // it while this is set. The former value is put back afterwards, and not a fixed one, so that a
  // nested edit keeps its mark.
  _editing = GAIN;
  val = MainParamCtrlListener::change_num_val_user(val, priority);
  _editing = saved;
  return val;
}

double TestfxEditor::BeatsListener::change_num_val(double val, int priority) {
  val = DefaultEventListener::change_num_val(val, priority);
  // The value returned by the base class decides, not the one passed in: from 0.5 up the unit is
  // beats, below it milliseconds.
  _ed.set_beats(val >= 0.5);
  return val;
}

direzi::Picture TestfxEditor::pic(const std::string& name) {
  // The data stays in the editor's list because the picture only gets a reference to it; each
  // control drawn from it depends on that list.
  _pic_data.emplace_back(direzi::PicDataFactory::get_instance().create(name.c_str()));
  direzi::Picture p;
  p.set_data(*_pic_data.back());
  return p;
}

TestfxEditor::TestfxEditor(rezi::HostGuiInterface& host, rezi::GuiInterface& gui)
    : _host(host), _delay_notches(S::DELAY_NOTCH_BEATS, S::NBR_DELAY_NOTCHES, &delay_beats_to_pos) {
  rezi::DspInterface* dsp = gui.get_dsp();
  // Thrown before the preset manager is given anything. The destructor does not run for an object
  // whose constructor throws, so its restore would not be called.
  if (dsp == nullptr) throw std::runtime_error("no DSP");
  _bkg.set_picture(pic(S::BKG_NAME));
  _font.reset(direzi::FontFactory::get_instance().create(S::FONT_NAME));
  if (!_font) throw std::runtime_error(std::string("no font ") + S::FONT_NAME);

  // One loop serves both knobs: each pair joins a knob to the function that names its frames, so
  // the knobs have to be of one type and the functions of one signature.
  for (auto [knob, name] : {std::pair{&_gain, &S::gain_frame}, std::pair{&_delay, &S::delay_frame}}) {
    knob->set_nbr_button_frames(S::KNOB_FRAMES);
    for (int k = 0; k < S::KNOB_FRAMES; ++k) knob->set_button_pic(k, pic(name(k)));
  }
  place(_gain, S::GAIN_KNOB);
  _gain.set_nbr_highlight_pic(0, 1);
  _gain.set_highlight_pic(0, pic(S::GAIN_HALO_NAME), 0);
  _gain.set_neutral_val(0.8);
  _gain_listener.set_host(host);
  _gain_listener.associate_param(GAIN, dsp->get_param_ref(GAIN));
  _gain.set_listener(&_gain_listener);
  _gain_editor._levels.set(0, 1.0f);
  _gain_editor.set_master_mgr_ptr(&_master);
  _gain_editor.set_index(GAIN);
  _gain_editor.set_ctrl_listener(&_gain_listener);
  // Comes last, once the level, the master, the index and the listener are in place.
  _gain_editor.check_param_highlight();

  _trim.set_direction(direzi::Fader::Direction_VERTICAL);
  _trim.set_amplitude(S::TRIM_TRAVEL);
  _trim.set_button_pic(pic(S::TRIM_HANDLE_NAME));
  place(_trim, S::TRIM_FADER);
  _trim.set_listener(&_trim_listener);

  _polarity.set_nbr_buttons(2);
  for (int k = 0; k < 2; ++k) _polarity.set_button_pic(k, pic(S::polarity_frame(k)));
  place(_polarity, S::POLARITY_SWITCH);
  _polarity.set_listener(&_polarity_listener);

  place(_delay, S::DELAY_KNOB);
  // show_value has no case for the delay, so the closing loop does not set this knob; it starts at
  // one beat here.
  _delay.set_val_auto(delay_beats_to_pos(1.0), 1);
  _beats.set_nbr_button_frames(2);
  for (int k = 0; k < 2; ++k) {
    // Both frames of a state get the same picture, so the button's look depends on its being on or
    // off and not on its frame.
    _beats.set_off_button_pic(k, pic(S::beats_frame(0)));
    _beats.set_on_button_pic(k, pic(S::beats_frame(1)));
  }
  place(_beats, S::BEATS_LED);
  _beats.set_listener(&_beats_listener);
  _beats.set_val_auto(1, 1);
  // The value set above moves the button; this call gives the notches their unit and the LED its
  // state, so that all three agree from the start.
  set_beats(true);

  direzi::ControlInterface* slot_ptr[S::NBR_SLOTS] = {};
  for (int i = 0; i < S::NBR_SLOTS; ++i) {
    _slots[i].set_nbr_button_frames(2);
    for (int k = 0; k < 2; ++k) _slots[i].set_button_pic(k, pic(S::slot_frame(i, k)));
    place(_slots[i], S::slot(i));
    slot_ptr[i] = &_slots[i];
  }
  _store.set_nbr_button_frames(2);
  for (int k = 0; k < 2; ++k) _store.set_button_pic(k, pic(S::store_frame(k)));
  place(_store, S::STORE_FLIP);
  for (auto [button, name, b] : {std::tuple{&_list, &S::list_frame, S::LIST_BUTTON}, std::tuple{&_load, &S::load_frame, S::LOAD_BUTTON},
                                 std::tuple{&_save, &S::save_frame, S::SAVE_BUTTON}}) {
    button->set_nbr_button_frames(2);
    for (int k = 0; k < 2; ++k) button->set_button_pic(k, pic(name(k)));
    place(*button, b);
  }
  for (auto [tb, b] : {std::pair{&_name_box, S::NAME_BOX}, std::pair{&_time_box, S::TIME_BOX}}) {
    tb->set_font(*_font);
    tb->set_font_color(0xE8E0C8);
    tb->set_frame_size(direzi::Coord2D(b.w - 6, b.h - 2));
    tb->set_text_hot_point(direzi::Coord2D(-3, -2));
    tb->set_editable_flag(true);
    place(*tb, b);
  }
  _time.set_direction(direzi::Fader::Direction_HORIZONTAL);
  _time.set_amplitude(S::TIME_TRAVEL);
  _time.set_button_pic(pic(S::TIME_HANDLE_NAME));
  place(_time, S::TIME_FADER);
  _presets.set_nbr_decimal_digits_for_trans_time(1);
  // Called after the last picture has been loaded, so a picture that fails to load throws before
  // the manager holds any control, and nothing is left to restore. The controls it receives are
  // already placed.
  _presets.init(gui, nullptr, slot_ptr, _store, _load, _save, _time, _time_box, _name_box, _list, nullptr);

  // The casts give the braced list a single element type; with pointers to different classes it
  // could not be deduced.
  for (direzi::ControlInterface* c :
       {static_cast<direzi::ControlInterface*>(&_gain), static_cast<direzi::ControlInterface*>(&_delay),
        static_cast<direzi::ControlInterface*>(&_trim), static_cast<direzi::ControlInterface*>(&_polarity),
        static_cast<direzi::ControlInterface*>(&_beats), static_cast<direzi::ControlInterface*>(&_store),
        static_cast<direzi::ControlInterface*>(&_list), static_cast<direzi::ControlInterface*>(&_load),
        static_cast<direzi::ControlInterface*>(&_save), static_cast<direzi::ControlInterface*>(&_name_box),
        static_cast<direzi::ControlInterface*>(&_time), static_cast<direzi::ControlInterface*>(&_time_box)}) {
    _ctrls.push_back(*c);
  }
  for (direzi::PushButton& s : _slots) _ctrls.push_back(s);
  // Goes over every parameter of the DSP, including those without a control here, which show_value
  // passes over.
  for (int i = 0; i < dsp->get_nbr_param(); ++i) show_value(i, dsp->get_param_ref(i).get_val_norm());
}

// The fades stop before the controls whose timers they run on go.
TestfxEditor::~TestfxEditor() { _presets.restore(); }

void TestfxEditor::attach(direzi::WindowInterface& window) { TestfxGui::attach_editor(window, _bkg, _ctrls); }

void TestfxEditor::show_value(int index, float norm) {
  // The parameter under the user's hand is skipped, so that a value coming back from the host does
  // not move the control during the edit.
  if (index == _editing) return;
  switch (index) {
    case GAIN:
      _gain.set_val_auto(norm, 1);
      break;
    case TRIM:
      _trim.set_val_auto(norm, 1);
      break;
    case POLARITY:
      _polarity.set_val_auto(norm, 1);
      break;
    default:
      break;
  }
}

void TestfxEditor::set_beats(bool flag) {
  rezi::TimeUnit tu;
  tu.set_unit(flag ? rezi::TimeUnit::UnitType_BEAT : rezi::TimeUnit::UnitType_MS);
  // The callback lets the notches have the knob redrawn when they are applied, without knowing
  // more of the editor than that.
  _delay_notches.apply(tu, &_delay, [this] { _delay.refresh_display(); });
  _beats.set_state(flag ? direzi::LedButton::State_ON : 0);
}
