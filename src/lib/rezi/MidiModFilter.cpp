/*
 * Turns MIDI messages into modulation values, one source per filter. A handler that tests channel,
 * key or controller answers 0 for a message it does not take and 1 for one it does, and results
 * reach the source through emit. The key filters keep their own record of held keys, so a note-off
 * or an all-off command has to reach them as surely as the note-on did. Level filters leave the
 * last value standing, while the note triggers need touch to end a pulse.
 */
#include "rezi/MidiModFilter.h"

namespace rezi {

namespace {

// Exact powers of two, so scaling adds no rounding; full scale stays just below 1, as 127 / 128 =
// 0.9921875.
constexpr float kInv128 = 0.0078125f;
constexpr float kInv16384 = 0.00006103515625f;

}  // namespace

MidiModFilterKeys::MidiModFilterKeys() { _keys_filter.all_notes_on(); }

// As a virtual base, this is constructed by the most derived class; one that does not name this
// constructor gets the default, with channel -1.
MidiModFilterKeys::MidiModFilterKeys(const Keyboard& keys, int chn) : _chn(chn) { set_keys_filter(keys); }

int MidiModFilterKeys::do_send_midi_note_on(int chn, int note, float, float, float, bool) {
  return check_key(chn, note) ? 1 : 0;
}

int MidiModFilterKeys::do_send_midi_note_off(int chn, int note, float) { return check_key(chn, note) ? 1 : 0; }

int MidiModFilterKeys::do_send_midi_velo(int chn, int note, float) { return check_key(chn, note) ? 1 : 0; }

// Velocity ------------------------------------------------------------------------------------

int MidiModFilterVelo::do_send_midi_note_on(int chn, int note, float, float, float velo, bool flag) {
  if (!check_key(chn, note)) return 0;
  // Without the flag the key is not recorded, so unless it is already the current key its velocity
  // is ignored: with a last velocity of 0.75 and a factor of 0.5, 0.375 goes out under the new
  // key.
  if (flag) _kbd_state.note_on(note);
  if (note == _kbd_state.get_cur_note_on()) _last_velo = velo;
  emit(_last_velo * _factor, note);
  return 1;
}

int MidiModFilterVelo::do_send_midi_note_off(int chn, int note, float) {
  if (!check_key(chn, note)) return 0;
  _kbd_state.note_off(note);
  return 1;
}

int MidiModFilterVelo::do_send_midi_chn_cmd(int, int type, int data_1, int) {
  if (is_all_off_cmd(type, data_1)) _kbd_state.all_notes_off();
  return 1;
}

int MidiModFilterVelo::do_send_midi_reset() {
  _kbd_state.all_notes_off();
  return 1;
}

// Pitch ---------------------------------------------------------------------------------------

void MidiModFilterPitch::update_source(int key, bool force_zero_flag) {
  const Keyboard& kbd = _kbd_state.use_keyboard();
  int selected = -1;
  switch (_mode) {
    case MODE_LOWEST: selected = kbd.find_lowest_note_on(); break;
    case MODE_HIGHEST: selected = kbd.find_highest_note_on(); break;
    default: selected = _kbd_state.get_cur_note_on(); break;
  }
  // With no key selected the old pitch stays, unless a zero is forced. By default key 84 gives (84
  // - 60) / 48 = 0.5.
  if (selected != -1) {
    emit(convert_note_to_mod(selected), key);
  } else if (force_zero_flag) {
    emit(0.0f, key);
  }
}

int MidiModFilterPitch::do_send_midi_note_on(int chn, int note, float, float, float, bool) {
  if (!check_key(chn, note)) return 0;
  _kbd_state.note_on(note);
  update_source(note, false);
  return 1;
}

int MidiModFilterPitch::do_send_midi_note_off(int chn, int note, float) {
  if (!check_key(chn, note)) return 0;
  _kbd_state.note_off(note);
  // The release comes first, so the choice falls on the keys still held, yet the value is tagged
  // with the released key.
  if (_mod_on_note_off) update_source(note, false);
  return 1;
}

int MidiModFilterPitch::do_send_midi_chn_cmd(int, int type, int data_1, int) {
  if (is_all_off_cmd(type, data_1)) {
    _kbd_state.all_notes_off();
    update_source(-1, data_1 == 120);
  }
  return 1;
}

int MidiModFilterPitch::do_send_midi_reset() {
  _kbd_state.all_notes_off();
  return 1;
}

// Key pressure, pitch wheel, channel pressure, controllers -----------------------------------

int MidiModFilterAftertouch::do_send_midi_velo(int chn, int note, float velo) {
  if (!check_key(chn, note)) return 0;
  emit(velo * 0.5f, note);
  return 1;
}

int MidiModFilterPitchBend::do_send_midi_chn_cmd(int chn, int type, int data_1, int data_2) {
  if (_chn >= 0 && _chn != chn) return 0;
  if (type != 14) return 0;
  // data_1 holds the low seven bits: 0 and 64 give 8192 / 16384 = 0.5.
  emit(float(data_2 * 128 + data_1) * kInv16384, -1);
  return 1;
}

int MidiModFilterChPress::do_send_midi_chn_cmd(int, int type, int data_1, int) {
  if (type != 13) return 0;
  emit(float(data_1) * kInv128, -1);
  return 1;
}

int MidiModFilterCc7b::do_send_midi_cc(int chn, int ctrl, int value) {
  if ((_chn != -1 && _chn != chn) || ctrl != _ctrl) return 0;
  emit(float(value) * kInv128, -1);
  return 1;
}

int MidiModFilterCc14b::do_send_midi_cc(int chn, int ctrl, int value) {
  if (_chn != -1 && _chn != chn) return 0;
  if (ctrl == _ctrl_lsb) {
    _val_lsb = value;
    // One controller may serve as both halves: 64 then gives 64 * 128 + 64 = 8256.
    if (ctrl == _ctrl_msb) _val_msb = value;
  } else if (ctrl == _ctrl_msb) {
    _val_msb = value;
  } else {
    return 0;
  }
  // Between the two bytes of a change the source mixes new and old: going from 63/127 to 64/0, MSB
  // first, passes through 64/127.
  update_source();
  return 1;
}

int MidiModFilterCc14b::do_send_midi_chn_cmd(int, int type, int data_1, int) {
  if (is_all_off_cmd(type, data_1)) {
    // Nothing is emitted here; the source keeps its level until the next controller byte.
    _val_msb = 0;
    _val_lsb = 0;
  }
  return 1;
}

int MidiModFilterCc14b::do_send_midi_reset() {
  _val_msb = 0;
  _val_lsb = 0;
  return 1;
}

// Note triggers -------------------------------------------------------------------------------

int MidiModFilterTrigKeysBase::do_send_midi_note_on(int chn, int note, float, float, float velo, bool) {
  if (!check_key(chn, note)) return 0;
  // Counted before the key is pressed, or mode 1 would find the new key itself down and never
  // trigger.
  const bool emit_flag = !(_trig_mode == 1 && _held_keys.get_nbr_notes_on() > 0);
  _held_keys.press_note(note);
  if (emit_flag) {
    emit(get_pulse(velo), -1);
    _last_velo = velo;
  }
  return 1;
}

int MidiModFilterTrigKeysBase::do_send_midi_note_off(int chn, int note, float) {
  if (!check_key(chn, note)) return 0;
  // Read before the release, to tell afterwards whether the active key changed hands.
  const int old_active = _held_keys.get_active_mono_note();
  _held_keys.release_note(note);
  if (_held_keys.get_nbr_notes_on() <= 0) {
    emit(-1.0f, -1);
  } else if (_trig_mode == 2 && _held_keys.get_active_mono_note() != old_active) {
    emit(_last_velo, -1);
  }
  return 1;
}

int MidiModFilterTrigKeysBase::do_send_midi_chn_cmd(int, int type, int data_1, int) {
  if (is_all_off_cmd(type, data_1)) {
    _held_keys.all_notes_off();
    emit(0.0f, -1);
  }
  return 1;
}

void MidiModFilterTrigKeysBase::touch() {
  // Skips the write when the source already rests at 0 with no key.
  if (_src.get_val() != 0.0f || _src.get_note() != -1) emit(0.0f, -1);
}

}  // namespace rezi
