/*
 * Reads and writes id, size and data fields directly in the caller's memory; a view holds just a
 * pointer and the remaining byte count. Most size checks meet in compute_aligned_size, whose -1
 * makes the nested view empty and sends jump_to_next to the end of the buffer.
 */
#include "basic/IffChunk.h"

#include "zolt/util/ByteOrder.h"

#include <cstring>
#include <stdexcept>

namespace basic {

IffChunk::IffChunk(void* chunk_ptr, long avail_len)
    : _chunk_ptr(static_cast<std::uint8_t*>(chunk_ptr)), _avail_len(avail_len < 0 ? 0 : avail_len) {}

IffChunk::IffChunk(const void* chunk_ptr, long avail_len)
    : IffChunk(const_cast<void*>(chunk_ptr), avail_len) {}

void IffChunk::set_id(const void* id_ptr) {
  if (!has_header()) {
    throw std::logic_error("basic::IffChunk::set_id () : chunk header beyond the end of the buffer.");
  }
  std::memcpy(_chunk_ptr, id_ptr, 4);
}

bool IffChunk::compare_id(const void* id_ptr) const {
  return has_header() && std::memcmp(_chunk_ptr, id_ptr, 4) == 0;
}

void IffChunk::set_size(long size) {
  // Subtracting from the available length, not adding to size, keeps a huge size from overflowing
  // the test.
  if (!has_header() || size < 0 || size > _avail_len - HEADER_SIZE) {
    throw std::logic_error("basic::IffChunk::set_size () : chunk runs past the end of the buffer.");
  }
  zolt::util::be::write_u32(_chunk_ptr + 4, static_cast<std::uint32_t>(size));
}

long IffChunk::get_size() const {
  if (!has_header()) {
    return -1;
  }
  // The signed cast comes before widening to long, so a stored 0xFFFFFFFF gives -1, not
  // 4294967295.
  return static_cast<std::int32_t>(zolt::util::be::read_u32(_chunk_ptr + 4));
}

std::uint8_t* IffChunk::get_data() { return has_header() ? _chunk_ptr + HEADER_SIZE : nullptr; }

const std::uint8_t* IffChunk::get_data() const {
  return has_header() ? _chunk_ptr + HEADER_SIZE : nullptr;
}

IffChunk IffChunk::get_nested_chunk() {
  const long size = compute_aligned_size(1);
  if (size < 0) {
    return IffChunk(_chunk_ptr, 0);
  }
  return IffChunk(_chunk_ptr + HEADER_SIZE, size);
}

const IffChunk IffChunk::get_nested_chunk() const { return const_cast<IffChunk*>(this)->get_nested_chunk(); }

long IffChunk::compute_aligned_size(int align) const {
  const long size = get_size();
  if (size < 0 || align < 1 || (align & (align - 1)) != 0) {
    return -1;
  }
  // Size 5 with align 4 gives (5 + 3) & ~3 = 8, which needs 16 available bytes with the header; 15
  // give -1.
  const long aligned = (size + align - 1) & ~static_cast<long>(align - 1);
  if (aligned > _avail_len - HEADER_SIZE) {
    return -1;
  }
  return aligned;
}

IffChunk IffChunk::jump_to_next(int align) {
  const long size = compute_aligned_size(align);
  if (size < 0) {
    return IffChunk(_chunk_ptr + _avail_len, 0);
  }
  // Each valid step uses up at least the 8 header bytes, so a list of zero-size chunks still ends.
  return IffChunk(_chunk_ptr + HEADER_SIZE + size, _avail_len - HEADER_SIZE - size);
}

const IffChunk IffChunk::jump_to_next(int align) const {
  return const_cast<IffChunk*>(this)->jump_to_next(align);
}

}  // namespace basic
