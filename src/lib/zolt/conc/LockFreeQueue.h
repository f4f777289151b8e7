// Lock-free FIFO of cells (the two-pointer scheme with counted head, tail and links): any number
// of producers, one consumer. The queue always holds one cell, its own dummy or a real one; the
// dummy is passed back to the tail whenever it reaches the head, so the cell that leaves is the
// old head itself and a real cell leaves only while another follows it.
//
// Links carry a counter too: a producer that read the tail, was delayed, and then tries to link
// onto a cell that has meanwhile left the queue (and perhaps come back from the pool with a null
// link) fails, because every write of that link since moved the counter on.
#pragma once

#include "zolt/conc/AtomicPtrIntPair.h"
#include "zolt/conc/LockFreeCell.h"

namespace zolt
{
namespace conc
{

template <class T>
class LockFreeQueue
{
public:
	typedef LockFreeCell<T> CellType;

	LockFreeQueue()
	{
		_head.set(&_dummy);
		_tail.set(&_dummy);
	}
	LockFreeQueue(const LockFreeQueue&) = delete;
	LockFreeQueue& operator=(const LockFreeQueue&) = delete;
	// Cells still queued belong to their pool and are left alone.
	virtual ~LockFreeQueue() {}

	// Appends the chain starting at first_ptr and ending with a null link, in chain order.
	void enqueue_chain(CellType* first_ptr)
	{
		for (;;)
		{
			const uint32_t tc = _tail.get_count();
			CellType* const t_ptr = _tail.get_ptr();
			const uint32_t lc = t_ptr->_next.get_count();
			CellType* const next_ptr = t_ptr->_next.get_ptr();
			if (_tail.get_count() != tc)
			{
				continue;
			}
			if (next_ptr == nullptr)
			{
				if (t_ptr->_next.cas(first_ptr, nullptr, lc))
				{
					_tail.cas(first_ptr, t_ptr, tc);
					return;
				}
			}
			else
			{
				// The tail lags behind: help it along.
				_tail.cas(next_ptr, t_ptr, tc);
			}
		}
	}

	// Sets the cell's link to null and appends it.
	void enqueue(CellType* cell_ptr)
	{
		cell_ptr->_next.set(nullptr);
		enqueue_chain(cell_ptr);
	}

	// The oldest real cell, or null when there is none. The caller owns the cell afterwards.
	CellType* dequeue()
	{
		for (;;)
		{
			const uint32_t hc = _head.get_count();
			const uint32_t tc = _tail.get_count();
			CellType* const h_ptr = _head.get_ptr();
			CellType* const next_ptr = h_ptr->_next.get_ptr();
			if (_head.get_count() != hc)
			{
				continue;
			}
			CellType* const t_ptr = _tail.get_ptr();
			if (h_ptr == t_ptr)
			{
				if (next_ptr == nullptr)
				{
					return nullptr;
				}
				_tail.cas(next_ptr, t_ptr, tc);
				continue;
			}
			if (next_ptr == nullptr)
			{
				continue;
			}
			if (!_head.cas(next_ptr, h_ptr, hc))
			{
				continue;
			}
			if (h_ptr == &_dummy)
			{
				enqueue(&_dummy);
				continue;
			}
			return h_ptr;
		}
	}

	// For tests: the dummy's place is observable through its link and the tail.
	const CellType* get_dummy_ptr() const { return &_dummy; }
	const CellType* get_tail_ptr() const { return _tail.get_ptr(); }

private:
	AtomicPtrIntPair<CellType> _head;
	AtomicPtrIntPair<CellType> _tail;
	CellType _dummy;
};

}  // namespace conc
}  // namespace zolt
