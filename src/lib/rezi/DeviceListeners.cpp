/*
 * Turns what the user does on the device controls into calls on the keyboard manager, and what a
 * clip detector reports into the state of a diode. The wheel and range listeners pass a mapped
 * value on and return the position unchanged.
 */
#include "rezi/DeviceListeners.h"

#include <cmath>

#include "direzi/Diode.h"
#include "direzi/PianoKeyboard.h"
#include "dsp/ClipDetector.h"
#include "rezi/MidiGuiKeyboardMgr.h"

namespace rezi {

void ListenerClipLed::send_custom_event(long type, void*) {
  if (type == 2) refresh_led_state();
}

void ListenerClipLed::refresh_led_state() {
  if (_det_ptr == nullptr) return;
  // The read also resets the detector, so each tick asks about the time since the previous one.
  const bool clip_flag = _det_ptr->fetch_and_clear();
  if (clip_flag == _shown_flag) return;
  auto* diode = dynamic_cast<direzi::Diode*>(use_ci());
  if (diode == nullptr) return;
  diode->start_anim();
  diode->set_val_user(clip_flag ? 1.0 : 0.0, 200);
  // Recorded only once the diode has been told, so a tick that finds no diode leaves the shown
  // state as it was.
  _shown_flag = clip_flag;
}

void ListenerKeyboard::send_custom_event(long type, void* data_ptr) {
  if ((type != 1 && type != 2) || data_ptr == nullptr || _mgr_ptr == nullptr) return;
  const auto& ev = *static_cast<const direzi::PianoKeyboard::NoteEvent*>(data_ptr);
  if (!ev._user_flag) return;
  if (type == 1) {
    _mgr_ptr->note_on_user(ev._note, ev._velocity);
  } else {
    _mgr_ptr->note_off_user(ev._note);
  }
}

double ListenerModWheel::change_num_val_user(double val, int) {
  _mgr.set_mod_wheel_user(float(val));
  return val;
}

double ListenerPitchWheel::change_num_val_user(double val, int) {
  // Maps a wheel position of 0..1 to a bend of -1..1, so 0.5 is the centre, 0.
  _mgr.set_pitch_bend_pos_user(float(2 * val - 1));
  return val;
}

const float ListenerPitchBendRange::_value_arr[3] = {2, 12, 24};

float ListenerPitchBendRange::range_of(double val) {
  // NaN fails both comparisons of the clamp below and would reach the conversion to int, which is
  // undefined for it.
  if (std::isnan(val)) val = 0;
  val = val < 0 ? 0 : (val > 1 ? 1 : val);
  // Position 0.2 gives 1.3, rounded to 1, index 0; 0.25 gives 1.5, rounded to 2, index 1; 0.75
  // gives 3.5, rounded to 4, index 2. Position 1 gives 4.5, rounded to 4, still index 2, so the
  // clamp keeps the index inside the table.
  const int index = int(std::nearbyint(4 * val + 0.5)) >> 1;  // ties to even
  return _value_arr[index];
}

double ListenerPitchBendRange::change_num_val_user(double val, int) {
  _mgr.set_pitch_bend_range_user(range_of(val));
  return val;
}

}  // namespace rezi
