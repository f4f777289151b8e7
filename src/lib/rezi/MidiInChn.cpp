/*
 * Turns raw channel messages into per-channel state, receiver calls and parameter changes.
 * dispatch_channel_msg updates the state of the addressed channel first and then has that state
 * transmit the command. Control changes take a detour through process_control_change, which
 * collects RPN and NRPN numbers and data bytes in the channel state and passes finished values to
 * the receiver and to control_change_2_param.
 */
#include "rezi/MidiInChn.h"

#include <cmath>

#include "rezi/MidiMgr.h"

namespace rezi {

void MidiDevInterface::set_midi_mgr(MidiMgr& mgr) {
  // The DSP and client are fetched once here, so the manager must be connected to them before this
  // call.
  _midi_mgr = &mgr;
  _dsp = mgr.use_dsp();
  _midi_client = mgr.use_midi_client();
}

int MidiInChn::init() {
  int ret = MidiInInterface::init();
  MidiReceiverInterface* client = use_midi_client();
  static MidiReceiverInterface null_client;  // with no client the input drains but delivers nothing
  for (int i = 0; i < NBR_CHN && ret == 0; ++i) {
    ret = _chn_arr[i].init(client != nullptr ? *client : null_client, i);
  }
  return ret;
}

void MidiInChn::restore() {
  for (MidiChannelState& s : _chn_arr) s.restore();
  MidiInInterface::restore();
}

int MidiInChn::read_from_memory(const uint8_t* data, int64_t nbr_bytes) {
  if (data == nullptr || nbr_bytes < STATE_SIZE) return -1;
  // Every channel is checked first, so a bad image leaves all sixteen as they were.
  for (int i = 0; i < NBR_CHN; ++i) {
    // The 4 leading bytes are skipped without a check; with 28-byte states, channel 2 starts at
    // offset 60.
    if (MidiChannelState::check_state(data + 4 + i * MidiChannelState::STATE_SIZE, MidiChannelState::STATE_SIZE) != 0) {
      return -1;
    }
  }
  for (int i = 0; i < NBR_CHN; ++i) {
    const int ret = _chn_arr[i].read_from_memory(data + 4 + i * MidiChannelState::STATE_SIZE,
                                                 MidiChannelState::STATE_SIZE);
    if (ret != 0) return ret;
  }
  return 0;
}

int MidiInChn::write_to_memory(uint8_t* data) const {
  data[0] = data[1] = data[2] = data[3] = 0;
  for (int i = 0; i < NBR_CHN; ++i) _chn_arr[i].write_to_memory(data + 4 + i * MidiChannelState::STATE_SIZE);
  return 0;
}

void MidiInChn::do_set_pitch_bend_range(float range) {
  if (!std::isfinite(range) || range < 0) return;
  // Splits the range into whole semitones and hundredths: 2.5 gives 2 and 50.
  const float s = std::floor(range);
  const float h = std::floor((range - s) * 100);
  for (MidiChannelState& c : _chn_arr) c.set_pitch_bend_range(int(h) & 127, int(s) & 127);
}

void MidiInChn::dispatch_channel_msg(int status, int data_1, int data_2, float detune) {
  if (status < 0x80 || status >= 0xF0) return;
  // Status 0x93 gives type 9, a note-on, and channel 3.
  const int type = status >> 4;
  const int channel = status & 15;
  data_1 &= 127;
  data_2 &= 127;
  MidiChannelState& s = _chn_arr[channel];
  switch (type) {
    case 8:
      s.midi_note_off(data_1, data_2);
      break;
    case 9:
      if (data_2 != 0) {
        s.midi_note_on(data_1, data_2, detune);
      } else {
        s.midi_note_off(data_1, 0);
      }
      break;
    case 10:
      s.set_aftertouch(data_1, data_2);
      break;
    case 11:
      process_control_change(channel, data_1, data_2);
      break;
    case 12:
      s.set_program(data_1);
      break;
    case 13:
      s.set_chn_pressure(data_1);
      break;
    case 14:
      s.set_pitch_bend(data_1, data_2);
      break;
    default:
      break;
  }
  // The type is passed on as received, so a note-on with velocity 0 still goes out as type 9
  // although the state handled it as a note-off.
  s.transmit_channel_command(type, data_1, data_2);
}

void MidiInCcMixin::process_control_change(int channel, int controller, int value) {
  MidiChannelState& s = use_channel(channel);
  MidiMgr* mgr = use_midi_mgr();
  MidiReceiverInterface* client = use_midi_client();
  const bool standard = mgr == nullptr || mgr->use_persistent_midi_settings().get_nrpn_compatibility() != 0;

  switch (controller) {
    case 98:
    case 99:
    case 100:
    case 101: {
      // Normally 98 and 100 carry the low half of the number and 99 and 101 the high half. With
      // the compatibility setting at 0 the roles swap, so 99 and 101 set the low half.
      const bool lsb = (controller == 98 || controller == 100) == standard;
      if (controller <= 99) {
        lsb ? s.set_nrpn_id_lsb(value) : s.set_nrpn_id_msb(value);
      } else {
        lsb ? s.set_rpn_id_lsb(value) : s.set_rpn_id_msb(value);
      }
      if (client != nullptr) client->do_send_midi_cc(channel, controller, value);
      return;
    }
    // Either data byte delivers the combined value at once, so a sender of both halves causes two
    // updates.
    case 6:
    case 38: {
      if (controller == 6) {
        s.set_xrpn_msb(value);
      } else {
        s.set_xrpn_lsb(value);
      }
      long id = 0;
      int value14 = 0;
      if (s.get_data_entry_type() == MidiChannelState::DataEntryType_RPN) {
        value14 = s.get_rpn_val();
        if (client != nullptr) client->do_send_midi_rpn(channel, s.get_rpn_id(), value14);
        // Same layout as MidiMgr::encode_ctrl_id, so learned bindings are found; NRPN 5 becomes 99
        // * 65536 + 5 = 6488069.
        id = (101L << 16) + s.get_rpn_id();
      } else {
        value14 = s.get_nrpn_val();
        if (client != nullptr) client->do_send_midi_nrpn(channel, s.get_nrpn_id(), value14);
        id = (99L << 16) + s.get_nrpn_id();
      }
      control_change_2_param(id, value14);
      return;
    }
    default:
      if (client != nullptr) client->do_send_midi_cc(channel, controller, value);
      // Widens 7 bits to the 14-bit scale the map expects: 64 becomes 8192.
      control_change_2_param(long(controller) << 16, value * 128);
      return;
  }
}

}  // namespace rezi
