#pragma once
// The effect's host state image, one chunk list of 6928 bytes with the standard bank:
//
//   offset  content
//   0       "PIID", size 4, "PDT2"
//   12      "Sett", size 524: the current settings as a program record
//   544     "Bank", size 6296: the bank image, 12 programs of 524 bytes
//   6848    "Tess", size 32: keyboard-morph settings (below)
//   6888    "Misc", size 32: block version, oversampling, spectrum display switches
//   6928    end
//
// "Tess": sensitivity (f32), MIDI channel, mode and offset (s16 each, rounded, low 16 bits),
// 2 reserved bytes, maximum morph time in beats (f32), 16 reserved bytes.
// "Misc": version (s32, 1; 0 and 1 are read), oversampling flag (s32), 4 reserved bytes, input
// and output spectrum display switches (one byte each), 18 reserved bytes.
//
// The codec reads and checks a whole image into a copy before anything of it is applied, and
// never reads or writes past the byte counts it is given.

#include <cstdint>

#include "basic/IffChunk.h"
#include "rezi/BankManager.h"
#include "rezi/ChunkList.h"
#include "rezi/ProgramSlot.h"

class StateChunk {
public:
  static const char _id_cur_settings[4];
  static const char _id_cur_bank[4];
  static const char _id_tess_state[4];
  static const char _id_misc_state[4];

  static constexpr int NBR_PROG = 12;
  static constexpr int NBR_PARAM = 100;
  static constexpr long TESS_SIZE = 32;
  static constexpr long MISC_SIZE = 32;
  static constexpr long PROG_SIZE = 76 + 4 * NBR_PARAM + 48;
  static constexpr long get_max_size() { return 13 * PROG_SIZE + 116; }
  // The room every program slot of the DSP's bank keeps, so that a bank handed to the audio
  // thread is copied without allocating; a bank with a larger program is refused.
  static constexpr long RESERVE_NBR_PARAM = 164;
  static constexpr long RESERVE_NBR_EXTRA = 48 + 1024;
  static bool fits_room(const rezi::ProgramSlot& prog) {
    return prog.get_nbr_param() <= RESERVE_NBR_PARAM && prog.get_extra_byte_size() <= RESERVE_NBR_EXTRA;
  }
};

class StateChunkPreformated {
public:
  virtual ~StateChunkPreformated() = default;

  // 0, -1 (a size that is negative or runs past len), -3 (a chunk repeated) or -4 (under 8
  // bytes, no "PIID" carrying "PDT2").
  int parse_chunk(const basic::IffChunk* first_ptr, long len);
  void clear() { _sett = _bank = _tess = _misc = rezi::ChunkView(); }

  const std::uint8_t* use_settings_data() const { return _sett.ptr; }
  const std::uint8_t* use_bank_data() const { return _bank.ptr; }
  const std::uint8_t* use_tessaly_state() const { return _tess.ptr; }
  const std::uint8_t* use_misc_state() const { return _misc.ptr; }
  long get_settings_size() const { return _sett.size; }
  long get_bank_size() const { return _bank.size; }
  long get_tessaly_size() const { return _tess.size; }
  long get_misc_size() const { return _misc.size; }

private:
  rezi::ChunkView _sett;
  rezi::ChunkView _bank;
  rezi::ChunkView _tess;
  rezi::ChunkView _misc;
};

// The keyboard-morph hidden parameters in their real values.
class GrindaceStateTess {
public:
  float _sensit = 1;
  double _midi_chn = -1;
  double _mode = 0;
  double _offset = -1;
  float _time = 2;
};

class GrindaceStateMisc {
public:
  bool _oversampling = false;
  bool _spectrum_in = false;
  bool _spectrum_out = false;
};

// An image as read: settings and bank always (the bank converted); the two blocks when found.
class GrindaceStateData {
public:
  GrindaceStateData() : _bank(0) {}

  rezi::ProgramSlot _cur_prog;
  rezi::BankManager _bank;
  bool _has_tess = false;
  GrindaceStateTess _tess;
  bool _has_misc = false;
  GrindaceStateMisc _misc;
};

class GrindaceStateCodec {
public:
  // Writes the image into dst of len bytes: 0, or -1 when it would not fit (len below the
  // image, a settings program of another size, a bank of fewer than 12 programs); nothing is
  // written then. A bank of more than 12 programs, or of programs larger than the 100 values and
  // 48 extra bytes of this effect, is written cut to that.
  static int write_state(std::uint8_t* dst_ptr, long len, const rezi::ProgramSlot& cur_prog,
                         const rezi::BankManager& bank, const GrindaceStateTess& tess, const GrindaceStateMisc& misc);

  // Reads and checks a whole image of len bytes into data. Results:
  //   0   everything read
  //   -1  a chunk size that is negative or runs past the image; no "Sett"; a settings program
  //       of no known layout; a settings or bank record that cannot be read (the record
  //       reader's result)
  //   -2  no "Bank"
  //   -3  a chunk repeated; a bank that the converter refuses, or with a program larger than
  //       the DSP bank's room
  //   -4  under 8 bytes, not this effect's image; a "Tess" or "Misc" chunk shorter than 32 bytes,
  //       a "Misc" version other than 0 and 1, a keyboard-morph value that is not finite
  //   -5  no "Tess" (settings and bank read, nothing else)
  //   -6  no "Misc" (settings, bank and keyboard-morph settings read)
  // Only 0, -5 and -6 leave data to apply.
  static int read_state(const std::uint8_t* src_ptr, long len, GrindaceStateData& data);

  // Nearest integer, halves up; values beyond the 16-bit fields are held to them, NaN is 0.
  static long round_to_int(double v);
};
