// A single-threaded pool of cells in zones whose size follows the number of cells that already
// exist (total / 2 + 1). Returned cells wait on a free list threaded through the cells (T has
// connect() and get_child()) and are reused before any fresh cell.
#pragma once

#include "zolt/mem/mmgr/Vector.h"

#include <cstdint>
#include <new>

namespace zolt
{
namespace mem
{
namespace mmgr
{

template <class T>
class CellPool
{
public:
	struct ZoneDesc
	{
		T* _zone_ptr;
		int32_t _nbr_cells;
		int32_t _nbr_used;
	};

	explicit CellPool(MemMgrInterface& mgr) : _zone_arr(&mgr) {}
	CellPool(const CellPool&) = delete;
	CellPool& operator=(const CellPool&) = delete;
	virtual ~CellPool()
	{
		if (_zone_arr.get_mgr() != nullptr)
		{
			erase_all_zones();
		}
	}

	T* add_zone(long n)
	{
		const ZoneDesc zero { nullptr, 0, 0 };
		_zone_arr.resize_internal(_zone_arr.size() + 1, &zero);
		void* const mem_ptr = _zone_arr.get_mgr()->allocate_bytes(MemMgrInterface::get_block_size(n, sizeof(T)));
		if (mem_ptr == nullptr)
		{
			throw std::bad_alloc();
		}
		ZoneDesc& desc = _zone_arr[_zone_arr.size() - 1];
		desc._zone_ptr = static_cast<T*>(mem_ptr);
		desc._nbr_cells = int32_t(n);
		_total += int32_t(n);
		return desc._zone_ptr;
	}

	T* take_cell()
	{
		if (_free_ptr != nullptr)
		{
			T* const cell_ptr = _free_ptr;
			_free_ptr = cell_ptr->get_child();
			return cell_ptr;
		}
		if (_total == 0 || is_last_zone_full())
		{
			add_zone(_total / 2 + 1);
		}
		ZoneDesc& desc = _zone_arr[_zone_arr.size() - 1];
		T* const cell_ptr = new (desc._zone_ptr + desc._nbr_used) T();
		++desc._nbr_used;
		return cell_ptr;
	}

	void return_cell(T* cell_ptr)
	{
		cell_ptr->connect(_free_ptr);
		_free_ptr = cell_ptr;
	}

	void erase_all_zones()
	{
		for (int32_t z = 0; z < _zone_arr.size(); ++z)
		{
			ZoneDesc& desc = _zone_arr[z];
			if (desc._zone_ptr == nullptr)
			{
				continue;
			}
			for (int32_t i = 0; i < desc._nbr_used; ++i)
			{
				desc._zone_ptr[i].~T();
			}
			desc._nbr_used = 0;
			_zone_arr.get_mgr()->deallocate_bytes(desc._zone_ptr);
			desc._zone_ptr = nullptr;
		}
		_zone_arr.resize_internal(0, nullptr);
		_free_ptr = nullptr;
		_total = 0;
	}

	int32_t get_total() const { return _total; }
	int32_t get_nbr_zones() const { return _zone_arr.size(); }
	const ZoneDesc& use_zone(int32_t z) const { return _zone_arr[z]; }

private:
	bool is_last_zone_full() const
	{
		const ZoneDesc& desc = _zone_arr[_zone_arr.size() - 1];
		return desc._zone_ptr == nullptr || desc._nbr_used >= desc._nbr_cells;
	}

	Vector<ZoneDesc> _zone_arr;
	T* _free_ptr = nullptr;
	int32_t _total = 0;
};

}  // namespace mmgr
}  // namespace mem
}  // namespace zolt
