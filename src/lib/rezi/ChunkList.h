#pragma once
// The walk of a product's chunk list (a host state image or a program's extra bytes): a
// "PIID" chunk carrying the product's four-byte code is required, the chunks named by the
// caller are found, others skipped.

#include <cstdint>

#include "basic/IffChunk.h"

namespace rezi {

// One chunk found by a walk: its data and data size, inside the walked block.
class ChunkView {
public:
  const std::uint8_t* ptr = nullptr;
  long size = 0;
};

// Walks the list of len bytes from the first chunk (len must lie inside the chunk's buffer).
// Answers 0, -1 (a size that is negative or runs past the block), -3 (a chunk repeated, "PIID"
// included) or -4 (under 8 bytes, no "PIID", another product's code). On an error every view
// is cleared.
int walk_chunk_list(const basic::IffChunk* first_ptr, long len, const char plugin_code[4], const char* const id_arr[],
                    ChunkView* const view_arr[], int nbr_id);

}  // namespace rezi
