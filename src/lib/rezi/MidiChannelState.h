/*
 * Holds what a MIDI channel must remember between events, and offers a filter that picks out one
 * channel. MidiChannelState takes decoded event data, updates its pedals, tuning and parameter
 * numbers, and passes the results to the client given to init. Its members have no locking, so
 * calls on one object must not overlap between threads. MidiChannelFilter keeps nothing but an
 * atomic channel number and answers each event with a pass or block code.
 */
#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include "basic/SerializableInterface.h"
#include "rezi/MidiReceiverInterface.h"

namespace rezi {

// The memory of one MIDI channel inside a MIDI input: tuning, pitch-bend range, (N)RPN data
// entry, and the sustain and sostenuto pedals, which hold note-offs back.
class MidiChannelState : public basic::SerializableInterface {
public:
  // Three 32-bit integers, a 16-bit one, two pedal bytes, four 16-bit integers and a 32-bit float:
  // 12 + 2 + 2 + 8 + 4 = 28.
  static constexpr int STATE_SIZE = 28;
  static constexpr int NBR_NRPN = 2048;
  enum DataEntryType { DataEntryType_RPN = 0, DataEntryType_NRPN = 1 };

  MidiChannelState() = default;
  ~MidiChannelState() override = default;

  int init(MidiReceiverInterface& client, int channel);
  void restore();

  void midi_note_on(int note, int velocity, float detune);
  void midi_note_off(int note, int velocity);
  void set_aftertouch(int note, int value);
  void set_chn_pressure(int /*value*/) {}
  void set_program(int number);
  void set_pitch_bend(int lsb, int msb);
  void transmit_channel_command(int type, int data_1, int data_2);

  void set_rpn_id_lsb(int v);
  void set_rpn_id_msb(int v);
  void set_nrpn_id_lsb(int v);
  void set_nrpn_id_msb(int v);
  int get_rpn_id() const { return _rpn_id; }
  int get_nrpn_id() const { return _nrpn_id; }
  int get_data_entry_type() const { return _data_entry_type; }
  // Both data entry halves write to the RPN or the NRPN, whichever had its id set last.
  void set_xrpn_msb(int value);
  void set_xrpn_lsb(int value);
  int get_rpn_val() const;
  int get_nrpn_val() const;

  void set_pitch_bend_range(int lsb, int msb);
  double get_pitch_bend_range() const { return _bend_range; }
  double get_pitch_bend() const { return _pitch_bend; }
  double get_pitch_modifier() const { return _pitch_mod; }
  long get_program() const { return _program; }
  int get_bank() const { return _bank; }
  int get_channel() const { return _channel; }
  // The note must be 0 to 127, as the bit sets do no range check of their own.
  bool is_note_held(int note) const { return test(_held, note); }
  bool is_sustain_down() const { return _sustain; }
  bool is_sostenuto_down() const { return _sostenuto; }

  // basic::SerializableInterface: 28 bytes, big-endian, version 1.
  int read_from_memory(const uint8_t* data, int64_t nbr_bytes) override;
  int write_to_memory(uint8_t* data) const override;
  int64_t get_object_size() const override { return STATE_SIZE; }
  static int64_t get_max_size() { return STATE_SIZE; }
  // 0 when read_from_memory would take the state (or an empty version-0 state), else -1.
  static int check_state(const uint8_t* data, int64_t nbr_bytes);

private:
  // One bit for each of 128 notes: note 70 is bit 6 of w[1], as 70 = 64 + 6.
  struct NoteSet {
    uint64_t w[2] = {0, 0};
  };
  static bool test(const NoteSet& s, int note) { return (s.w[note >> 6] >> (note & 63)) & 1u; }
  static void set(NoteSet& s, int note) { s.w[note >> 6] |= uint64_t(1) << (note & 63); }
  static void clear(NoteSet& s, int note) { s.w[note >> 6] &= ~(uint64_t(1) << (note & 63)); }
  static bool valid_note(int note) { return note >= 0 && note < 128; }

  void reset_rpn_values();
  void derive_range();
  void derive_tuning();
  void release_delayed_note_offs();
  void update_note_off_filter();

  MidiReceiverInterface* _client = nullptr;
  int _channel = -1;
  // Notes sounding at the client, including those whose key is up but whose note-off a pedal holds
  // back.
  NoteSet _held;
  // Notes whose note-off is to be held back: all of them under sustain, the caught ones under
  // sostenuto.
  NoteSet _note_off_filter;
  // Notes whose note-off has arrived and waits for a pedal change.
  NoteSet _delayed;
  bool _sustain = false;
  bool _sostenuto = false;
  int _data_entry_type = DataEntryType_RPN;
  int _bank = -1;
  long _program = -1;
  int _rpn_id = -1;
  // 14 bits, with semitones in the high seven and cents in the low seven; _tuning_val is packed
  // alike, around a centre of 8192.
  int _bend_range_val = -1;
  int _tuning_val = -1;
  int _nrpn_id = -1;
  std::vector<int16_t> _nrpn_val;
  // In semitones, computed with the range in force when the bend arrived.
  double _pitch_bend = 0;
  double _bend_range = 0;
  // Semitones for one step of the 14-bit bend, kept so that a bend needs only a multiplication.
  double _bend_scale = 0;
  double _pitch_mod = 0;
};

// Lets one channel through a chain of synchronous receivers; a negative channel passes all.
// The channel may be set from another thread than the one the events run on.
class MidiChannelFilter : public virtual MidiReceiverSyncInterface {
public:
  // Relaxed order is enough, since no other data is handed over along with the number.
  void set_channel(int channel) { _channel.store(channel, std::memory_order_relaxed); }
  int get_channel() const { return _channel.load(std::memory_order_relaxed); }

  int do_send_midi_note_on(int chn, int, float, float, float, bool) override { return pass(chn); }
  int do_send_midi_note_off(int chn, int, float) override { return pass(chn); }
  int do_send_midi_velo(int chn, int, float) override { return pass(chn); }
  int do_send_midi_pitch_bend(int chn, float) override { return pass(chn); }
  int do_send_midi_program_change(int chn, long) override { return pass(chn); }
  int do_send_midi_rpn(int chn, int, long) override { return pass(chn); }
  int do_send_midi_nrpn(int chn, int, long) override { return pass(chn); }
  int do_send_midi_cc(int chn, int, int) override { return pass(chn); }
  int do_send_midi_chn_cmd(int chn, int, int, int) override { return pass(chn); }

private:
  int pass(int chn) const {
    const int own = get_channel();
    // With channel 3 set, an event on channel 3 gives 1 and one on channel 4 gives 2; with -1 both
    // give 1.
    return (own < 0 || own == chn) ? 1 : 2;
  }

  std::atomic<int> _channel{-1};
};

}  // namespace rezi
