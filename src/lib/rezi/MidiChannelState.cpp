/*
 * Turns one channel's raw MIDI numbers into calls on the client and keeps the state they depend
 * on. Note-offs pass _note_off_filter: a blocked one waits in _delayed until a pedal changes,
 * while its note stays in _held. Bend range and tuning are kept as 14-bit integers, and every
 * write to them must be followed by derive_range or derive_tuning, which compute the values used
 * for sending. init supplies the client and the NRPN table; without a client no events go out.
 */
#include "rezi/MidiChannelState.h"

#include <algorithm>
#include <cmath>

#include "rezi/BigEndian.h"

namespace rezi {

namespace {
constexpr int clamp14(int v) { return v < 0 ? 0 : (v > 16383 ? 16383 : v); }
}  // namespace

int MidiChannelState::init(MidiReceiverInterface& client, int channel) {
  _client = &client;
  _channel = channel;
  _held = NoteSet();
  _note_off_filter = NoteSet();
  _delayed = NoteSet();
  _sustain = false;
  _sostenuto = false;
  _nrpn_val.assign(NBR_NRPN, 0);
  _program = 0;
  _bank = 0;
  _rpn_id = 0;
  _nrpn_id = 0;
  _data_entry_type = DataEntryType_RPN;
  _pitch_bend = 0;
  _bend_range_val = 256;
  _tuning_val = 8192;
  derive_range();
  derive_tuning();
  update_note_off_filter();
  return 0;
}

void MidiChannelState::restore() {
  _channel = -1;
  _client = nullptr;
}

void MidiChannelState::derive_range() {
  // The high seven bits are semitones and the low seven are cents: 306 gives 2 + 50 * 0.01 = 2.5.
  _bend_range = double(_bend_range_val >> 7) + double(_bend_range_val & 127) * 0.01;
  _bend_scale = _bend_range / 8192;
}

void MidiChannelState::derive_tuning() {
  // 64 in the high bits is the centre: 8242 gives 64 - 64 + 0.5, half a semitone up.
  _pitch_mod = double(_tuning_val >> 7) - 64 + double(_tuning_val & 127) * 0.01;
}

void MidiChannelState::midi_note_on(int note, int velocity, float detune) {
  if (!valid_note(note)) return;
  set(_held, note);
  // A note struck again under the pedal no longer waits for its release; otherwise the next pedal
  // change would end it with the key still down.
  clear(_delayed, note);
  if (_client != nullptr) {
    // Velocity 64 maps to 1.0 and 127 to about 1.98.
    _client->do_send_midi_note_on(_channel, note, float(note + double(detune) + _pitch_mod), 0.0f,
                                  float(velocity) * (1.0f / 64), true);
  }
}

void MidiChannelState::midi_note_off(int note, int velocity) {
  if (!valid_note(note)) return;
  // The note stays in _held, which is how release_delayed_note_offs knows that it still has to be
  // ended.
  if (test(_note_off_filter, note)) {
    set(_delayed, note);
    return;
  }
  clear(_held, note);
  if (_client != nullptr) _client->do_send_midi_note_off(_channel, note, float(velocity) * (1.0f / 64));
}

void MidiChannelState::set_aftertouch(int note, int value) {
  if (_client != nullptr) _client->do_send_midi_velo(_channel, note, float(value) * (1.0f / 64));
}

void MidiChannelState::set_program(int number) {
  // Bank 2 with program 5 becomes 2 * 128 + 5 = 261.
  _program = long(_bank) * 128 + number;
  if (_client != nullptr) _client->do_send_midi_program_change(_channel, _program);
}

void MidiChannelState::set_pitch_bend(int lsb, int msb) {
  // lsb 0 with msb 64 is the centre and gives 0. With a range of 2, both at 127 give 8191 * 2 /
  // 8192, just under 2.
  _pitch_bend = double(lsb + msb * 128 - 8192) * _bend_scale;
  if (_client != nullptr) _client->do_send_midi_pitch_bend(_channel, float(_pitch_bend));
}

void MidiChannelState::release_delayed_note_offs() {
  for (int note = 0; note < 128; ++note) {
    if (!test(_delayed, note)) continue;
    clear(_delayed, note);
    // A note-off may have been delayed for a note that was not held; there is nothing to end then,
    // so no event goes out.
    if (test(_held, note)) {
      clear(_held, note);
      if (_client != nullptr) _client->do_send_midi_note_off(_channel, note, 1.0f);
    }
  }
}

void MidiChannelState::update_note_off_filter() {
  if (_sustain) {
    _note_off_filter.w[0] = ~uint64_t(0);
    _note_off_filter.w[1] = ~uint64_t(0);
  } else if (_sostenuto) {
    // Sostenuto catches just the notes held at this moment; a note struck afterwards ends with its
    // own note-off.
    _note_off_filter = _held;
  } else {
    _note_off_filter = NoteSet();
  }
}

void MidiChannelState::transmit_channel_command(int type, int data_1, int data_2) {
  if (type == 11 && (data_1 == 64 || data_1 == 66)) {
    bool& pedal = (data_1 == 64) ? _sustain : _sostenuto;
    const bool down = data_2 >= 64;
    // Only a crossing of 64 counts: a move from 70 to 90 leaves the pedal and the waiting notes as
    // they are.
    if (down != pedal) {
      pedal = down;
      // Waiting notes are still in _held, so they must go before the filter copies that set, or
      // sostenuto would catch notes whose keys are already up.
      release_delayed_note_offs();
      update_note_off_filter();
    }
  }
  // Pedal messages reach the client too, after the note-offs they set free.
  if (_client != nullptr) _client->do_send_midi_chn_cmd(_channel, type, data_1, data_2);
}

void MidiChannelState::set_rpn_id_lsb(int v) {
  // Each id setter replaces its own seven bits, keeps the other seven and makes its kind the
  // target of the next data entry.
  _rpn_id = (_rpn_id & ~127) | (v & 127);
  _data_entry_type = DataEntryType_RPN;
}
void MidiChannelState::set_rpn_id_msb(int v) {
  _rpn_id = (_rpn_id & 127) | ((v & 127) << 7);
  _data_entry_type = DataEntryType_RPN;
}
void MidiChannelState::set_nrpn_id_lsb(int v) {
  _nrpn_id = (_nrpn_id & ~127) | (v & 127);
  _data_entry_type = DataEntryType_NRPN;
}
void MidiChannelState::set_nrpn_id_msb(int v) {
  _nrpn_id = (_nrpn_id & 127) | ((v & 127) << 7);
  _data_entry_type = DataEntryType_NRPN;
}

// The null RPN (127/127): RPN number 0, a range of 2 semitones, no detune.
void MidiChannelState::reset_rpn_values() {
  _rpn_id = 0;
  _bend_range_val = 256;
  _tuning_val = 8192;
  derive_range();
  derive_tuning();
}

void MidiChannelState::set_xrpn_msb(int value) {
  value &= 127;
  if (_data_entry_type == DataEntryType_NRPN) {
    // NRPN numbers from NBR_NRPN upwards have no storage, so their data is dropped.
    if (_nrpn_id >= 0 && _nrpn_id < NBR_NRPN && !_nrpn_val.empty()) {
      int16_t& s = _nrpn_val[std::size_t(_nrpn_id)];
      // The two halves may come in either order: msb 3 and lsb 5 give 3 * 128 + 5 = 389. The
      // largest value, 16383, fits int16_t.
      s = int16_t((s & 127) | (value << 7));
    }
    return;
  }
  switch (_rpn_id) {
    case 0:
      _bend_range_val = (_bend_range_val & 127) | (value << 7);
      derive_range();
      break;
    case 1:
      _tuning_val = (_tuning_val & 127) | (value << 7);
      derive_tuning();
      break;
    case 2:
      // RPN 2 sets whole semitones and clears the cents: 65 gives 8320, one semitone up.
      _tuning_val = value * 128;
      derive_tuning();
      break;
    case 16383:
      reset_rpn_values();
      break;
    default:
      break;
  }
}

void MidiChannelState::set_xrpn_lsb(int value) {
  value &= 127;
  if (_data_entry_type == DataEntryType_NRPN) {
    if (_nrpn_id >= 0 && _nrpn_id < NBR_NRPN && !_nrpn_val.empty()) {
      int16_t& s = _nrpn_val[std::size_t(_nrpn_id)];
      s = int16_t((s & ~127) | value);
    }
    return;
  }
  switch (_rpn_id) {
    case 0:
      _bend_range_val = (_bend_range_val & ~127) | value;
      derive_range();
      break;
    case 1:
      _tuning_val = (_tuning_val & ~127) | value;
      derive_tuning();
      break;
    case 16383:
      reset_rpn_values();
      break;
    default:
      break;
  }
}

int MidiChannelState::get_rpn_val() const {
  switch (_rpn_id) {
    case 0:
      return _bend_range_val;
    case 1:
      return _tuning_val;
    case 2:
      return _tuning_val >> 7;
    default:
      return 0;
  }
}

int MidiChannelState::get_nrpn_val() const {
  if (_nrpn_id < 0 || _nrpn_id >= NBR_NRPN || _nrpn_val.empty()) return 0;
  return _nrpn_val[std::size_t(_nrpn_id)];
}

void MidiChannelState::set_pitch_bend_range(int lsb, int msb) {
  _bend_range_val = clamp14(lsb + msb * 128);
  derive_range();
}

// Writes STATE_SIZE bytes without knowing the buffer's size, so the caller must provide that room.
// Note sets, NRPN values and the data entry type are not stored; the channel is, but
// read_from_memory leaves it aside and keeps the one from init.
int MidiChannelState::write_to_memory(uint8_t* data) const {
  be::write_s32(data, 1);
  be::write_s32(data + 4, _channel);
  be::write_s32(data + 8, int32_t(_program));
  be::write_s16(data + 12, int16_t(_bank));
  data[14] = _sustain ? 1 : 0;
  data[15] = _sostenuto ? 1 : 0;
  be::write_s16(data + 16, int16_t(_rpn_id));
  be::write_s16(data + 18, int16_t(_nrpn_id));
  be::write_s16(data + 20, int16_t(_tuning_val));
  be::write_s16(data + 22, int16_t(_bend_range_val));
  be::write_f32_bits(data + 24, float(_pitch_bend));
  return 0;
}

int MidiChannelState::check_state(const uint8_t* data, int64_t nbr_bytes) {
  if (data == nullptr || nbr_bytes < 4) return -1;
  const int32_t version = be::read_s32(data);
  // An empty state needs no more than its four version bytes.
  if (version == 0) return 0;
  if (version != 1 || nbr_bytes < STATE_SIZE) return -1;
  // A NaN bend has to be refused here, since the clamp in read_from_memory would let it through.
  return std::isfinite(be::read_f32_bits(data + 24)) ? 0 : -1;
}

int MidiChannelState::read_from_memory(const uint8_t* data, int64_t nbr_bytes) {
  // The whole state is checked before the first member changes, so a refused one leaves the
  // channel as it was.
  if (check_state(data, nbr_bytes) != 0) return -1;
  if (be::read_s32(data) == 0) return 0;  // an empty state: nothing to take
  const float bend = be::read_f32_bits(data + 24);

  _program = be::read_s32(data + 8);
  _bank = clamp14(be::read_s16(data + 12));
  const bool sustain = data[14] != 0;
  const bool sostenuto = data[15] != 0;
  // A pedal the state lifts or presses is a pedal change: the held-back note-offs go out, or
  // their notes would sound on with no pedal left to end them.
  if (sustain != _sustain || sostenuto != _sostenuto) release_delayed_note_offs();
  _sustain = sustain;
  _sostenuto = sostenuto;
  _rpn_id = clamp14(be::read_s16(data + 16));
  _nrpn_id = clamp14(be::read_s16(data + 18));
  _tuning_val = clamp14(be::read_s16(data + 20));
  _bend_range_val = clamp14(be::read_s16(data + 22));
  derive_range();
  derive_tuning();
  // A stored bend never exceeds the stored range.
  _pitch_bend = std::clamp(double(bend), -_bend_range, _bend_range);
  // The state carries no notes, so a restored sostenuto catches those held in this object now.
  update_note_off_filter();
  if (_client != nullptr) _client->do_send_midi_pitch_bend(_channel, float(_pitch_bend));
  return 0;
}

}  // namespace rezi
