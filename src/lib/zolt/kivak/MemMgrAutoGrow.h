// The memory manager of the shared cell pool: plain heap blocks, each behind a hidden header
// that keeps its size and keeps the block aligned for any type. Both counters grow with every
// allocation, so total and allocated memory are always equal.
#pragma once

#include "zolt/mem/mmgr/MemMgrInterface.h"

#include <cstddef>
#include <cstdint>

namespace zolt
{
namespace kivak
{

class MemMgrAutoGrow : public mem::mmgr::MemMgrInterface
{
public:
	static constexpr size_t _header_size = alignof(std::max_align_t);

protected:
	void* do_allocate_bytes(int nbr_bytes) override;
	void do_deallocate_bytes(void* ptr) override;
	int64_t do_get_total_mem() const override { return _total; }
	int64_t do_get_allocated_mem() const override { return _allocated; }

private:
	int64_t _total = 0;
	int64_t _allocated = 0;
};

}  // namespace kivak
}  // namespace zolt
