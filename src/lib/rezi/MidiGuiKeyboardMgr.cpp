/*
 * Carries MIDI both ways between the editor's screen controls and the MIDI receiver, through two
 * message rings. User actions are queued and reach the receiver when do_process_user_midi drains
 * their ring; incoming notes, bends and modulation are queued by the auto methods and shown when
 * process_auto_updates runs. The key bits change at once on the auto side, so get_key_state can be
 * ahead of the drawn keyboard. Both directions share the bend range: the user side multiplies by
 * it and the auto side divides by it.
 */
#include "rezi/MidiGuiKeyboardMgr.h"

#include <cmath>

#include "direzi/ControlInterface.h"
#include "direzi/PianoKeyboard.h"
#include "rezi/HostGuiInterface.h"
#include "rezi/Keyboard.h"
#include "rezi/MidiDevInterface.h"
#include "rezi/MidiMgr.h"
#include "rezi/MidiReceiverInterface.h"

namespace rezi {

namespace {

// Drops the fraction and holds the result within 0 to 16383, so that 16384 can't wrap to 0 when it
// is later split into two 7-bit halves.
int limit_14(double v) {
  if (!(v > 0.0)) return 0;  // NaN too
  return v >= 16383.0 ? 16383 : int(v);
}

}  // namespace

MidiGuiKeyboardMgr::MidiGuiKeyboardMgr() {
  for (auto& b : _key_bits) b.store(0, std::memory_order_relaxed);
}

void MidiGuiKeyboardMgr::set_controls(direzi::PianoKeyboard& kbd, direzi::ControlInterface& bend_wheel) {
  _kbd_ptr = &kbd;
  _bend_wheel_ptr = &bend_wheel;
}

void MidiGuiKeyboardMgr::set_controls(direzi::PianoKeyboard& kbd, direzi::ControlInterface& bend_wheel,
                                      direzi::ControlInterface& mod_wheel) {
  // The form without a modulation wheel leaves that pointer as it was; clear_controls is what
  // resets it.
  set_controls(kbd, bend_wheel);
  _mod_wheel_ptr = &mod_wheel;
}

void MidiGuiKeyboardMgr::clear_controls() {
  _kbd_ptr = nullptr;
  _bend_wheel_ptr = nullptr;
  _mod_wheel_ptr = nullptr;
}

bool MidiGuiKeyboardMgr::get_key_state(int note) const {
  if (!KeyboardCore::is_valid_note(note)) return false;
  // Eight notes share a byte: note 60 is bit 4 of byte 7.
  return (_key_bits[note >> 3].load(std::memory_order_relaxed) >> (note & 7)) & 1;
}

void MidiGuiKeyboardMgr::do_note_on_user(int note, float velo) {
  if (!KeyboardCore::is_valid_note(note)) return;
  push_user({Kind::NOTE_ON, _channel, note, 0, velo});
}

void MidiGuiKeyboardMgr::do_note_off_user(int note) {
  if (!KeyboardCore::is_valid_note(note)) return;
  push_user({Kind::NOTE_OFF, _channel, note, 0, 1.0f});
}

// Controller 123 as a channel message, the way a controller from the MIDI input reaches the
// receiver (the voices end on the channel command).
void MidiGuiKeyboardMgr::do_all_notes_off_user() { push_user({Kind::CTRL, _channel, 123, 0, 0}); }

void MidiGuiKeyboardMgr::do_set_pitch_bend_range_user(float range) {
  if (!std::isfinite(range)) return;
  _bend_range.store(range, std::memory_order_relaxed);
  MidiMgr* midi = _host_ptr != nullptr ? _host_ptr->use_midi_interface() : nullptr;
  MidiInInterface* dev = midi != nullptr ? midi->get_input_device() : nullptr;
  if (dev != nullptr) dev->set_pitch_bend_range(range);
}

void MidiGuiKeyboardMgr::do_set_pitch_bend_pos_user(float pos) {
  if (std::isnan(pos)) pos = 0.0f;
  // Positions within 0.02 of the middle count as exact centre, so a wheel that almost returned
  // leaves no slight detune.
  if (std::fabs(pos) <= 0.02f) pos = 0.0f;
  _bend_pos = pos;
  // Position 0 gives 8192, sent as low 0 and high 64. Position 1 gives 16384, held at 16383, so
  // both halves are 127. The raw wheel value and the scaled bend go out as two messages: 0.5 with
  // a range of 2 is a bend of 1.
  const int v = limit_14((1.0 + double(pos)) * 8192.0);
  push_user({Kind::CHN_CMD, _channel, v & 127, (v >> 7) & 127, 0});
  push_user({Kind::BEND, _channel, 0, 0, pos * _bend_range.load(std::memory_order_relaxed)});
}

void MidiGuiKeyboardMgr::do_set_mod_wheel_user(float val) {
  // A value of 0.5 gives 8192: 64 on controller 1 and 0 on controller 33, the coarse and fine
  // halves of the modulation wheel in MIDI.
  const int v = limit_14(double(val) * 16384.0);
  push_user({Kind::CC, _channel, 1, v >> 7, 0});
  push_user({Kind::CC, _channel, 33, v & 127, 0});
}

void MidiGuiKeyboardMgr::do_process_user_midi() {
  Msg m;
  bool first_flag = true;
  while (_user_ring.pop(m)) {
    // The ring is emptied even without a receiver, so old notes don't sound once one is set.
    if (_receiver_ptr == nullptr) continue;
    if (first_flag) {
      _receiver_ptr->do_set_time_stamp(0);
      first_flag = false;
    }
    switch (m._kind) {
      case Kind::NOTE_ON:
        _receiver_ptr->do_send_midi_note_on(m._chn, m._a, float(m._a), 0.0f, m._val, true);
        break;
      case Kind::NOTE_OFF:
        _receiver_ptr->do_send_midi_note_off(m._chn, m._a, m._val);
        break;
      case Kind::CC:
        _receiver_ptr->do_send_midi_cc(m._chn, m._a, m._b);
        break;
      case Kind::CHN_CMD:
        _receiver_ptr->do_send_midi_chn_cmd(m._chn, 14, m._a, m._b);
        break;
      case Kind::CTRL:
        _receiver_ptr->do_send_midi_chn_cmd(m._chn, 11, m._a, m._b);
        break;
      case Kind::BEND:
        _receiver_ptr->do_send_midi_pitch_bend(m._chn, m._val);
        break;
      default:
        break;
    }
  }
}

void MidiGuiKeyboardMgr::do_note_on_auto(int note) {
  if (!KeyboardCore::is_valid_note(note)) return;
  _key_bits[note >> 3].fetch_or(std::uint8_t(1u << (note & 7)), std::memory_order_relaxed);
  push_auto({Kind::NOTE_ON, 0, note, 0, 0});
}

void MidiGuiKeyboardMgr::do_note_off_auto(int note) {
  if (!KeyboardCore::is_valid_note(note)) return;
  _key_bits[note >> 3].fetch_and(std::uint8_t(~(1u << (note & 7))), std::memory_order_relaxed);
  push_auto({Kind::NOTE_OFF, 0, note, 0, 0});
}

void MidiGuiKeyboardMgr::do_all_notes_off_auto() {
  for (auto& b : _key_bits) b.store(0, std::memory_order_relaxed);
  push_auto({Kind::ALL_OFF, 0, 0, 0, 0});
}

void MidiGuiKeyboardMgr::do_set_pitch_bend_auto(float bend) {
  const float range = _bend_range.load(std::memory_order_relaxed);
  // A range of 0 shows the centre rather than a NaN.
  float v = range != 0.0f ? bend / range : 0.0f;
  // NaN has to go before the clamp, whose comparisons would let it through. A bend of 1 with a
  // range of 2 becomes 0.5, which the GUI side turns into wheel position 0.75.
  if (std::isnan(v)) v = 0.0f;
  v = v < -1.0f ? -1.0f : (v > 1.0f ? 1.0f : v);
  push_auto({Kind::BEND, 0, 0, 0, v});
}

void MidiGuiKeyboardMgr::do_set_mod_wheel_auto(float val) {
  if (std::isnan(val)) return;
  push_auto({Kind::MOD, 0, 0, 0, val < 0.0f ? 0.0f : (val > 1.0f ? 1.0f : val)});
}

void MidiGuiKeyboardMgr::process_auto_updates() {
  // Taken before the drain: a push that fails during it is seen at the next call.
  const bool overflow = _auto_overflow.exchange(false, std::memory_order_acquire);
  Msg m;
  while (_auto_ring.pop(m)) {
    switch (m._kind) {
      case Kind::NOTE_ON:
        if (_kbd_ptr != nullptr) _kbd_ptr->set_note_on_code(m._a);
        break;
      case Kind::NOTE_OFF:
        if (_kbd_ptr != nullptr) _kbd_ptr->set_note_off_code(m._a);
        break;
      case Kind::ALL_OFF:
        if (_kbd_ptr != nullptr) _kbd_ptr->set_all_notes_off();
        break;
      case Kind::BEND:
        _bend_pos = m._val;
        if (_bend_wheel_ptr != nullptr) _bend_wheel_ptr->set_val_auto((1.0 + double(m._val)) * 0.5, 1);
        break;
      case Kind::MOD:
        if (_mod_wheel_ptr != nullptr) _mod_wheel_ptr->set_val_auto(double(m._val), 1);
        break;
      default:
        break;
    }
  }
  // Done after the drain, so a note-on still in the ring can't press a key again after the
  // release.
  if (overflow && _kbd_ptr != nullptr) _kbd_ptr->set_all_notes_off();
}

}  // namespace rezi
