/*
 * Writes and parses the block of chunks stored in a program's extra bytes.
 */
#include "grindace/PresetChunk.h"

#include <cstring>

#include "rezi/BigEndian.h"
#include "rezi/ProgramSlot.h"

// Four raw bytes with no terminator: copy or compare exactly 4, never as a C string.
const char PresetChunk::_id_plugin[4] = {'P', 'D', 'T', '2'};
const char PresetChunk::_id_version[4] = {'V', 'E', 'R', 'S'};
const char PresetChunk::_id_misc[4] = {'M', 'I', 'S', 'C'};

namespace {

// The size counts the payload only, without the 8 header bytes. Returns where the payload starts.
std::uint8_t* write_header(std::uint8_t* p, const char id[4], long size) {
  std::memcpy(p, id, 4);
  rezi::be::write_s32(p + 4, std::int32_t(size));
  return p + 8;
}

}  // namespace

bool PresetChunk::write_v0(rezi::ProgramSlot& prog) {
  // Checked before any write: the three chunks take 12 + 12 + 24 = 48 bytes.
  if (prog.get_extra_byte_size() < get_max_size()) return false;
  std::uint8_t* p = prog.use_extra_byte_buf();
  static const char id_piid[4] = {'P', 'I', 'I', 'D'};
  p = write_header(p, id_piid, 4);
  std::memcpy(p, _id_plugin, 4);
  p = write_header(p + 4, _id_version, VERS_SIZE);
  rezi::be::write_s32(p, 0);
  p = write_header(p + VERS_SIZE, _id_misc, MISC_SIZE);
  std::memset(p, 0, MISC_SIZE);
  return true;
}

int PresetChunkPreformated::parse_chunk(const basic::IffChunk* first_ptr, long len) {
  // The two arrays run in parallel: the chunk with id i lands in view i.
  rezi::ChunkView* const view_arr[] = {&_vers, &_misc};
  const char* const id_arr[] = {PresetChunk::_id_version, PresetChunk::_id_misc};
  return rezi::walk_chunk_list(first_ptr, len, PresetChunk::_id_plugin, id_arr, view_arr, 2);
}
