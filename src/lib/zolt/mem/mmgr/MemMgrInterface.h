// An exchangeable source of memory blocks for single-threaded containers.
#pragma once

#include <climits>
#include <cstddef>
#include <cstdint>
#include <new>

namespace zolt
{
namespace mem
{
namespace mmgr
{

class MemMgrInterface
{
public:
	virtual ~MemMgrInterface() {}

	// Null when the block cannot be given.
	void* allocate_bytes(int nbr_bytes) { return do_allocate_bytes(nbr_bytes); }
	void deallocate_bytes(void* ptr) { do_deallocate_bytes(ptr); }
	int64_t get_total_mem() const { return do_get_total_mem(); }
	int64_t get_allocated_mem() const { return do_get_allocated_mem(); }

	// Bytes for nbr_elt elements of elt_size bytes, worked out in 64 bits: a block that does not
	// fit the manager's int size is std::bad_alloc, never a wrapped-around smaller block.
	static int get_block_size(int64_t nbr_elt, std::size_t elt_size)
	{
		if (nbr_elt < 0 || elt_size == 0 || nbr_elt > int64_t(INT_MAX) / int64_t(elt_size))
		{
			throw std::bad_alloc();
		}
		return int(nbr_elt * int64_t(elt_size));
	}

protected:
	virtual void* do_allocate_bytes(int nbr_bytes) = 0;
	virtual void do_deallocate_bytes(void* ptr) = 0;
	virtual int64_t do_get_total_mem() const = 0;
	virtual int64_t do_get_allocated_mem() const = 0;
};

}  // namespace mmgr
}  // namespace mem
}  // namespace zolt
