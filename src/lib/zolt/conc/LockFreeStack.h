// Lock-free LIFO of cells, any number of pushers and poppers. The cells must outlive the stack's
// use of them (they come from a CellPool, whose zones are never freed while it lives), so reading
// the link of a cell that another thread has just taken reads valid memory.
#pragma once

#include "zolt/conc/AtomicPtrIntPair.h"
#include "zolt/conc/LockFreeCell.h"

namespace zolt
{
namespace conc
{

template <class T>
class LockFreeStack
{
public:
	typedef LockFreeCell<T> CellType;

	LockFreeStack() = default;
	LockFreeStack(const LockFreeStack&) = delete;
	LockFreeStack& operator=(const LockFreeStack&) = delete;
	virtual ~LockFreeStack() {}

	void push(CellType* cell_ptr)
	{
		for (;;)
		{
			const uint32_t c = _head.get_count();
			CellType* const top_ptr = _head.get_ptr();
			cell_ptr->_next.set(top_ptr);
			if (_head.cas(cell_ptr, top_ptr, c))
			{
				return;
			}
		}
	}

	// The top cell with a null link, or null when the stack is empty.
	CellType* pop()
	{
		for (;;)
		{
			const uint32_t c = _head.get_count();
			CellType* const top_ptr = _head.get_ptr();
			if (top_ptr == nullptr)
			{
				return nullptr;
			}
			CellType* const next_ptr = top_ptr->_next.get_ptr();
			if (_head.cas(next_ptr, top_ptr, c))
			{
				top_ptr->_next.set(nullptr);
				return top_ptr;
			}
		}
	}

private:
	AtomicPtrIntPair<CellType> _head;
};

}  // namespace conc
}  // namespace zolt
