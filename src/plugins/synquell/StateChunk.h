#pragma once
// The instrument's host state block, one chunk list:
//
//   offset   content
//   0        "PIID", size 4, "ZFBT"
//   12       "Sett", size S: the current program's record (S = 21728)
//   20 + S   "Bank", size B: the bank image of 12 programs (B = 260744)
//   28+S+B   "Tess", size 16: the instance settings (below)
//   282524   end
//
// Instance settings: keyboard-morph sensitivity (f32), oversampling factor (s8), synth MIDI
// channel (s8, -1 all), keyboard-morph MIDI channel, mode and offset (s16 each, rounded),
// keyboard-morph time (f32).

#include "PresetChunk.h"
#include "basic/IffChunk.h"
#include "rezi/BankManager.h"
#include "rezi/ProgramSlot.h"

#include <cstdint>

class StateChunk {
public:
  static const char _id_cur_settings[4];
  static const char _id_cur_bank[4];
  static const char _id_m_state[4];

  static constexpr long TESS_SIZE = 16;
  static constexpr long PROG_SIZE = 76 + 4 * PresetChunk::NBR_PARAM + PresetChunk::get_max_size();
  static constexpr long get_max_size() { return 13 * PROG_SIZE + 60; }
};

class StateChunkPreformated {
public:
  virtual ~StateChunkPreformated() = default;

  int parse_chunk(const basic::IffChunk* first_ptr, long len);
  void clear();

  const std::uint8_t* use_settings_data() const { return _sett.ptr; }
  const std::uint8_t* use_bank_data() const { return _bank.ptr; }
  // Null unless the chunk holds its 16 bytes.
  const std::uint8_t* use_tessaly_state() const { return _tess.size >= StateChunk::TESS_SIZE ? _tess.ptr : nullptr; }
  long get_settings_size() const { return _sett.size; }
  long get_bank_size() const { return _bank.size; }

private:
  PresetChunk::View _sett;
  PresetChunk::View _bank;
  PresetChunk::View _tess;
};

// The per-instance settings that no program carries, in the hidden parameters' own units.
class FbtStateTess {
public:
  float _kbd_sensit = 0;
  int _oversampling = 1;
  int _midi_chn = -1;
  double _kbd_midi_chn = 0;
  double _kbd_mode = 0;
  double _kbd_offset = 0;
  float _kbd_time = 0;
};

// The whole state as read: applied by the DSP object only when the read succeeded.
class FbtStateData {
public:
  FbtStateData() : _bank(0) {}

  bool _has_cur_prog = false;
  rezi::ProgramSlot _cur_prog;
  rezi::BankManager _bank;
  FbtStateTess _tess;
};

class FbtStateCodec {
public:
  // Writes the block into dst of len bytes (unused bytes zero). 0, or -1 when it would not
  // fit (a bank of other than 12 programs of this instrument, or len too short): nothing is
  // written then.
  static int write_state(std::uint8_t* dst_ptr, long len, const rezi::ProgramSlot& cur_prog,
                         const rezi::BankManager& bank, const FbtStateTess& tess);
  // Reads a block of len bytes into data. 0, or the parse result, or -1 when "Bank" or "Tess"
  // is missing, damaged, or the bank is not 12 programs of this instrument. A missing or
  // unreadable "Sett" only leaves _has_cur_prog false.
  static int read_state(const std::uint8_t* src_ptr, long len, FbtStateData& data);
  static long round_to_int(double v);
};
