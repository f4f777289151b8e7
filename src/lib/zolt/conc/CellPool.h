// A growing pool of cells: zones of 64, 96, 144, ... cells (each half as large again as the one
// before) are built on demand and kept until clear_all; free cells wait on a lock-free stack.
// Taking and returning never allocate once enough zones exist. Zone building is serialised by a
// mutex, and the swap on the zone slot keeps a zone from being installed twice.
#pragma once

#include "zolt/conc/AtomicPtr.h"
#include "zolt/conc/LockFreeCell.h"
#include "zolt/conc/LockFreeStack.h"
#include "zolt/sys/CritSec.h"
#include "zolt/sys/Interlocked.h"
#include "zolt/sys/Mutex.h"

#include <cstdint>
#include <new>

namespace zolt
{
namespace conc
{

template <class T>
class CellPool
{
public:
	typedef LockFreeCell<T> CellType;

	static constexpr int _max_nbr_zones = 64;
	static constexpr uint32_t _first_zone_size = 64;

	CellPool() = default;
	CellPool(const CellPool&) = delete;
	CellPool& operator=(const CellPool&) = delete;
	virtual ~CellPool() { clear_all(); }

	static uint32_t get_zone_size(int zone_index)
	{
		uint32_t size = _first_zone_size;
		for (int i = 0; i < zone_index; ++i)
		{
			size = size * 3u / 2u;
		}
		return size;
	}

	// Capacity of zones 0 to nbr_zones - 1 together.
	static unsigned long get_capacity(int nbr_zones)
	{
		unsigned long total = 0;
		uint32_t size = _first_zone_size;
		for (int i = 0; i < nbr_zones; ++i)
		{
			total += size;
			size = size * 3u / 2u;
		}
		return total;
	}

	// Makes sure the leading zones whose capacity reaches nbr_cells exist.
	void expand_to(unsigned long nbr_cells)
	{
		int i = 0;
		uint32_t size = _first_zone_size;
		unsigned long total = 0;
		while (nbr_cells > total && i < _max_nbr_zones)
		{
			if (_zone_arr[i].get() == nullptr)
			{
				allocate_zone(i, size, _zone_arr[i]);
			}
			total += size;
			size = size * 3u / 2u;
			++i;
		}
		int32_t old_val = __atomic_load_n(&_nbr_zones, __ATOMIC_RELAXED);
		while (old_val < i)
		{
			const int32_t found = sys::Interlocked::compare_exchange_int32(_nbr_zones, i, old_val);
			if (found == old_val)
			{
				break;
			}
			old_val = found;
		}
	}

	// A free cell; builds the next zone when none is free. Throws std::bad_alloc when a zone
	// cannot be built, or when all zones exist and none is free.
	CellType* take_cell()
	{
		const int nz = get_nbr_zones();
		for (;;)
		{
			CellType* const cell_ptr = _free_stack.pop();
			if (cell_ptr != nullptr)
			{
				return cell_ptr;
			}
			if (nz >= _max_nbr_zones)
			{
				throw std::bad_alloc();
			}
			expand_to(get_capacity(nz + 1));
		}
	}

	// The payload is left as it is; the next user overwrites it.
	void return_cell(CellType* cell_ptr) { _free_stack.push(cell_ptr); }

	// Drops every cell and zone. No other thread may use the pool meanwhile.
	void clear_all()
	{
		while (_free_stack.pop() != nullptr)
		{
			continue;
		}
		const int nz = get_nbr_zones();
		for (int i = 0; i < nz; ++i)
		{
			Zone* const zone_ptr = _zone_arr[i].swap(nullptr);
			if (zone_ptr != nullptr)
			{
				destroy_zone(zone_ptr);
			}
		}
		sys::Interlocked::exchange_int32(_nbr_zones, 0);
	}

	int get_nbr_zones() const { return __atomic_load_n(&_nbr_zones, __ATOMIC_ACQUIRE); }

protected:
	struct Zone
	{
		CellType* _cell_arr;
		uint32_t _nbr_cells;
	};

	// The zone index is for diagnostics only.
	void allocate_zone(int /*zone_index*/, unsigned long nbr_cells, AtomicPtr<Zone>& slot)
	{
		sys::CritSec lock(_mutex);
		Zone* const zone_ptr = build_zone(nbr_cells);
		if (!slot.cas(zone_ptr, nullptr))
		{
			destroy_zone(zone_ptr);
			return;
		}
		for (unsigned long k = 0; k < nbr_cells; ++k)
		{
			_free_stack.push(&zone_ptr->_cell_arr[k]);
		}
	}

	static void destroy_zone(Zone* zone_ptr)
	{
		destroy_cells(zone_ptr->_cell_arr, zone_ptr->_nbr_cells);
		delete zone_ptr;
	}

private:
	static Zone* build_zone(unsigned long nbr_cells)
	{
		void* const mem_ptr = ::operator new(nbr_cells * sizeof(CellType), std::align_val_t(alignof(CellType)));
		CellType* const cell_arr = static_cast<CellType*>(mem_ptr);
		unsigned long nbr_built = 0;
		try
		{
			for (; nbr_built < nbr_cells; ++nbr_built)
			{
				new (&cell_arr[nbr_built]) CellType;
			}
			return new Zone { cell_arr, uint32_t(nbr_cells) };
		}
		catch (...)
		{
			destroy_cells(cell_arr, nbr_built);
			throw;
		}
	}

	static void destroy_cells(CellType* cell_arr, unsigned long nbr_cells)
	{
		while (nbr_cells > 0)
		{
			--nbr_cells;
			cell_arr[nbr_cells].~CellType();
		}
		::operator delete(cell_arr, std::align_val_t(alignof(CellType)));
	}

	LockFreeStack<T> _free_stack;
	AtomicPtr<Zone> _zone_arr[_max_nbr_zones];
	volatile int32_t _nbr_zones = 0;
	sys::Mutex _mutex;
};

}  // namespace conc
}  // namespace zolt
