#include "zolt/kivak/MemMgrAutoGrow.h"

#include <cstdlib>
#include <cstring>

namespace zolt
{
namespace kivak
{

static_assert(MemMgrAutoGrow::_header_size >= sizeof(int64_t));

void* MemMgrAutoGrow::do_allocate_bytes(int nbr_bytes)
{
	if (nbr_bytes < 0)
	{
		return nullptr;
	}
	// malloc gives blocks aligned to max_align_t; the header keeps that for the caller's part.
	uint8_t* const block_ptr = static_cast<uint8_t*>(std::malloc(_header_size + size_t(nbr_bytes)));
	if (block_ptr == nullptr)
	{
		return nullptr;
	}
	const int64_t size = nbr_bytes;
	std::memcpy(block_ptr, &size, sizeof(size));
	_total += size;
	_allocated += size;
	return block_ptr + _header_size;
}

void MemMgrAutoGrow::do_deallocate_bytes(void* ptr)
{
	if (ptr == nullptr)
	{
		return;
	}
	uint8_t* const block_ptr = static_cast<uint8_t*>(ptr) - _header_size;
	int64_t size = 0;
	std::memcpy(&size, block_ptr, sizeof(size));
	_total -= size;
	_allocated -= size;
	std::free(block_ptr);
}

}  // namespace kivak
}  // namespace zolt
