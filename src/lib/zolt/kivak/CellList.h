// A circular doubly linked list through a sentinel cell, its nodes taken from the shared cell
// pool, so elements come and go on the video thread without the general heap once the pool has
// grown. Each element is built in place at the start of its cell. No count, no ownership checks.
#pragma once

#include "zolt/kivak/CellGeneric.h"
#include "zolt/kivak/CellPoolWrapper.h"

#include <new>
#include <utility>

namespace zolt
{
namespace kivak
{

template <class T, class Cell>
class CellListIteratorBase
{
public:
	CellListIteratorBase() = default;
	explicit CellListIteratorBase(Cell* cell_ptr) : _cell_ptr(cell_ptr) {}
	virtual ~CellListIteratorBase() = default;
	CellListIteratorBase(const CellListIteratorBase&) = default;
	CellListIteratorBase& operator=(const CellListIteratorBase&) = default;

	T& operator*() const { return *static_cast<T*>(_cell_ptr->use_storage()); }
	T* operator->() const { return static_cast<T*>(_cell_ptr->use_storage()); }
	CellListIteratorBase& operator++() { _cell_ptr = _cell_ptr->get_child(); return *this; }
	CellListIteratorBase& operator--() { _cell_ptr = _cell_ptr->get_prev(); return *this; }
	bool operator==(const CellListIteratorBase& other) const { return _cell_ptr == other._cell_ptr; }

	Cell* get_cell() const { return _cell_ptr; }

private:
	Cell* _cell_ptr = nullptr;
};

template <class T>
class CellList
{
public:
	typedef CellListIteratorBase<T, CellGeneric> Iterator;

	static_assert(sizeof(T) <= CellGeneric::_storage_size, "the element does not fit a cell");
	static_assert(alignof(T) <= alignof(std::max_align_t));

	CellList()
	{
		_sentinel.connect(&_sentinel);
		_sentinel.set_prev(&_sentinel);
	}
	CellList(const CellList&) = delete;
	CellList& operator=(const CellList&) = delete;
	virtual ~CellList() { clear(); }

	Iterator begin() { return Iterator(_sentinel.get_child()); }
	Iterator end() { return Iterator(&_sentinel); }
	bool empty() const { return _sentinel.get_child() == &_sentinel; }
	T& front() { return *begin(); }
	T& back() { return *Iterator(_sentinel.get_prev()); }

	// A copy of value before pos. A failing copy or pool growth leaves the list as it was.
	void insert(Iterator pos, const T& value) { emplace(pos, value); }
	// The value moved into its cell before pos.
	void insert(Iterator pos, T&& value) { emplace(pos, std::move(value)); }

	void push_back(const T& value) { insert(end(), value); }
	void push_back(T&& value) { insert(end(), std::move(value)); }

	template <class V>
	void emplace(Iterator pos, V&& value)
	{
		CellPoolWrapper::Pool& pool = CellPoolWrapper::use();
		CellGeneric* const cell_ptr = pool.take_cell();
		try
		{
			new (cell_ptr->use_storage()) T(std::forward<V>(value));
		}
		catch (...)
		{
			pool.return_cell(cell_ptr);
			throw;
		}
		CellGeneric* const next_ptr = pos.get_cell();
		CellGeneric* const prev_ptr = next_ptr->get_prev();
		cell_ptr->connect(next_ptr);
		cell_ptr->set_prev(prev_ptr);
		prev_ptr->connect(cell_ptr);
		next_ptr->set_prev(cell_ptr);
	}

	Iterator erase(Iterator first, Iterator last)
	{
		CellPoolWrapper::Pool& pool = CellPoolWrapper::use();
		while (!(first == last))
		{
			CellGeneric* const cell_ptr = first.get_cell();
			CellGeneric* const next_ptr = cell_ptr->get_child();
			CellGeneric* const prev_ptr = cell_ptr->get_prev();
			prev_ptr->connect(next_ptr);
			next_ptr->set_prev(prev_ptr);
			static_cast<T*>(cell_ptr->use_storage())->~T();
			pool.return_cell(cell_ptr);
			first = Iterator(next_ptr);
		}
		return last;
	}

	void clear() { erase(begin(), end()); }

	CellGeneric& use_sentinel() { return _sentinel; }

private:
	CellGeneric _sentinel;
};

}  // namespace kivak
}  // namespace zolt
