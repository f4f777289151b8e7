#pragma once
// A view over one chunk of an IFF-style chunk list inside a caller's buffer:
//   offset 0: id, four bytes; offset 4: data size, signed 32-bit big-endian; offset 8: data.
// The view knows how many bytes of the buffer remain from the chunk's start, so a header or a
// size that runs past the end of the buffer (or a negative size) is reported as an error and
// never leads to a read or write out of bounds.
//
// Reading a list:
//   basic::IffChunk c(buf_ptr, buf_len);
//   while (!c.is_end()) {
//     const long size = c.compute_aligned_size(1);
//     if (size < 0) { ...error: truncated or oversized chunk... }
//     if (c.compare_id("PIID")) { use c.get_data(), size bytes }
//     c = c.jump_to_next(1);
//   }
// A view made from a const buffer must only be used through const operations.

#include <cstdint>

namespace basic {

class IffChunk {
public:
  static constexpr long HEADER_SIZE = 8;

  // avail_len: bytes of the buffer from chunk_ptr to its end.
  IffChunk(void* chunk_ptr, long avail_len);
  IffChunk(const void* chunk_ptr, long avail_len);

  // True when no byte of the buffer is left at the chunk's place (the clean end of a list).
  bool is_end() const { return _avail_len <= 0; }
  // True when the header lies inside the buffer.
  bool has_header() const { return _avail_len >= HEADER_SIZE; }
  // True when the header lies inside the buffer and the size is neither negative nor beyond it.
  bool is_valid() const { return compute_aligned_size(1) >= 0; }
  long get_avail_len() const { return _avail_len; }

  // Writing: the header must lie inside the buffer, and a size must fit the buffer
  // (std::logic_error otherwise: the writer sized its own buffer wrongly).
  void set_id(const void* id_ptr);
  bool compare_id(const void* id_ptr) const;
  // Stores the low 32 bits big-endian.
  void set_size(long size);
  // The size field as it is, or -1 when the header does not lie inside the buffer.
  long get_size() const;

  std::uint8_t* get_data();
  const std::uint8_t* get_data() const;
  // The data seen as the first chunk of a nested list, bounded by this chunk's data.
  IffChunk get_nested_chunk();
  const IffChunk get_nested_chunk() const;

  // The data size rounded up to the alignment (a power of 2; 1 leaves it unchanged, so the
  // next chunk starts right after the data). -1 when the header is not inside the buffer, the
  // size is negative, or the data (with its padding) runs past the end of the buffer.
  long compute_aligned_size(int align) const;
  // The chunk that follows. When this chunk is not valid the result is an end view
  // (is_end() true), so a reading loop stops instead of reading past the buffer.
  IffChunk jump_to_next(int align);
  const IffChunk jump_to_next(int align) const;

private:
  std::uint8_t* _chunk_ptr;
  long _avail_len;
};

}  // namespace basic
