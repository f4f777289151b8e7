#pragma once
// The effect's program extra block: the 48 extra bytes of every program, three big-endian
// chunks.
//
//   offset  content
//   0       "PIID", size 4, plug-in code "PDT2"
//   12      "VERS", size 4: program layout version (s32), 0 the current one, -1 the earlier
//   24      "MISC", size 16: four reserved words, 0

#include <cstdint>

#include "basic/IffChunk.h"
#include "rezi/ChunkList.h"

namespace rezi {
class ProgramSlot;
}

class PresetChunk {
public:
  static const char _id_plugin[4];
  static const char _id_version[4];
  static const char _id_misc[4];

  static constexpr long VERS_SIZE = 4;
  static constexpr long MISC_SIZE = 16;
  static constexpr long get_max_size() { return 48; }

  // Writes the version-0 block at the start of the program's extra bytes: false, writing
  // nothing, when it has fewer than 48.
  static bool write_v0(rezi::ProgramSlot& prog);
};

// The chunks found by one parse: views into the parsed block, valid while its bytes live and
// until the next parse.
class PresetChunkPreformated {
public:
  virtual ~PresetChunkPreformated() = default;

  // 0, -1 (a size that is negative or runs past len), -3 (a chunk repeated) or -4 (under 8
  // bytes, no "PIID" carrying "PDT2").
  int parse_chunk(const basic::IffChunk* first_ptr, long len);
  void clear() { _vers = _misc = rezi::ChunkView(); }

  // Null unless found with at least its fixed size.
  const std::uint8_t* use_version() const { return fit(_vers, PresetChunk::VERS_SIZE); }
  const std::uint8_t* use_misc() const { return fit(_misc, PresetChunk::MISC_SIZE); }

private:
  static const std::uint8_t* fit(const rezi::ChunkView& v, long min_size) {
    return (v.ptr != nullptr && v.size >= min_size) ? v.ptr : nullptr;
  }

  rezi::ChunkView _vers;
  rezi::ChunkView _misc;
};
