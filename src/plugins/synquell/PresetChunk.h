#pragma once
// The instrument's preset block: the extra bytes of every program, a fixed sequence of six
// big-endian chunks.
//
//   offset  content
//   0       "PIID", size 4, plug-in code "ZFBT"
//   12      "SPLS", size 2056: two sample sets of key (u32) and name (1024 bytes, NUL-terminated)
//   2076    "MISC", size 16: polyphony, keyboard-morph preset (s32), time, sensitivity (f32)
//   2100    "MMST", size 9732: count (s32), then room for 1216 MIDI modulations of 8 bytes
//   11840   "LPST", size 4868: count (s32), then room for 1216 LFO phases of 4 bytes
//   16716   "AUTN", size 64: author name, NUL-terminated
//   16788   end

#include "basic/IffChunk.h"
#include "rezi/ChunkList.h"

#include <cstdint>

class PresetChunk {
public:
  static const char _id_plugin[4];
  static const char _id_sample_set[4];
  static const char _id_misc[4];
  static const char _id_midi_mod_set[4];
  static const char _id_lfo_phase_set[4];
  static const char _id_author_name[4];
  static const char _plugin_code[4];

  static constexpr long NBR_PARAM = 1216;
  static constexpr long NAME_LEN = 1024;
  static constexpr long AUTHOR_LEN = 64;
  static constexpr long SPL_SET_SIZE = 4 + NAME_LEN;
  static constexpr long SPLS_SIZE = 2 * SPL_SET_SIZE;
  static constexpr long MISC_SIZE = 16;
  static constexpr long MIDI_MOD_SIZE = 8;
  static constexpr long MMST_SIZE = 4 + NBR_PARAM * MIDI_MOD_SIZE;
  static constexpr long LFO_PHASE_SIZE = 4;
  static constexpr long LPST_SIZE = 4 + NBR_PARAM * LFO_PHASE_SIZE;
  static constexpr long AUTN_SIZE = AUTHOR_LEN;

  static constexpr long get_max_size() { return 16788; }

  using View = rezi::ChunkView;

  // The walk of an instrument chunk list of len bytes from the first chunk: a "PIID" chunk
  // carrying "ZFBT" is required, the chunks of id_arr fill view_arr, others are skipped.
  // 0, -1 (a size that is negative or runs past the block), -3 (a chunk repeated) or -4 (under
  // 8 bytes, no "PIID", another plug-in code). On an error every view is cleared.
  static int walk_chunks(const basic::IffChunk* first_ptr, long len, const char* const id_arr[],
                         View* const view_arr[], int nbr_id);
};

// The chunks found by one parse: views into the parsed block, valid while its bytes live.
// A view is null until its chunk was found, and its size is the chunk's data size, which the
// parse checked to lie inside the block.
class PresetChunkPreformated {
public:
  enum Err {
    Err_OK = 0,
    Err_BACKWARDS = -1,  // a chunk size that is negative or runs past the block
    Err_REPEATED = -3,
    Err_NOT_OURS = -4,   // under 8 bytes, no "PIID", or a "PIID" of another plug-in
  };

  virtual ~PresetChunkPreformated() = default;

  int parse_chunk(const basic::IffChunk* first_ptr, long len);
  void clear();

  // Null unless the chunk was found with at least its fixed layout's size.
  const std::uint8_t* use_sample_set() const { return fit(_spls, PresetChunk::SPLS_SIZE); }
  const std::uint8_t* use_misc() const { return fit(_misc, PresetChunk::MISC_SIZE); }
  const std::uint8_t* use_midi_mod_set() const { return fit(_mmst, 4); }
  const std::uint8_t* use_lfo_phase_set() const { return fit(_lpst, 4); }
  const std::uint8_t* use_author_name() const { return fit(_autn, 1); }
  // Entries that lie inside the chunk, whatever the count field claims (0 without chunk).
  long get_midi_mod_room() const { return _mmst.ptr == nullptr ? 0 : (_mmst.size - 4) / PresetChunk::MIDI_MOD_SIZE; }
  long get_lfo_phase_room() const {
    return _lpst.ptr == nullptr ? 0 : (_lpst.size - 4) / PresetChunk::LFO_PHASE_SIZE;
  }
  long get_author_name_size() const { return _autn.ptr == nullptr ? 0 : _autn.size; }

private:
  using View = PresetChunk::View;
  static const std::uint8_t* fit(const View& v, long min_size) {
    return (v.ptr != nullptr && v.size >= min_size) ? v.ptr : nullptr;
  }

  View _spls;
  View _misc;
  View _mmst;
  View _lpst;
  View _autn;
};
