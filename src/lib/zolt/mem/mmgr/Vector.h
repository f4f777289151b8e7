// A growable array whose storage comes from a MemMgrInterface. Single-threaded.
#pragma once

#include "zolt/mem/mmgr/AllocToolsGeneric.h"
#include "zolt/mem/mmgr/MemMgrInterface.h"

#include <cstdint>
#include <new>

namespace zolt
{
namespace mem
{
namespace mmgr
{

template <class T>
class Vector
{
public:
	// The manager may be null at first, but must be set before the array grows.
	explicit Vector(MemMgrInterface* mgr_ptr = nullptr) : _mgr_ptr(mgr_ptr) {}
	Vector(const Vector&) = delete;
	Vector& operator=(const Vector&) = delete;
	~Vector()
	{
		destroy_elements(0, _size);
		_size = 0;
		if (_capacity > 0)
		{
			_mgr_ptr->deallocate_bytes(_data_ptr);
		}
	}

	// The current block is later freed through this manager, so change it only while the capacity
	// is zero.
	void set_mgr(MemMgrInterface* mgr_ptr) { _mgr_ptr = mgr_ptr; }
	MemMgrInterface* get_mgr() const { return _mgr_ptr; }
	int32_t size() const { return _size; }
	int32_t capacity() const { return _capacity; }
	T* data() const { return _data_ptr; }
	T& operator[](long i) const { return _data_ptr[i]; }

	// Size n; new elements copied in order from src, or value-initialised when src is null.
	void resize_internal(long n, const T* src)
	{
		if (n > _capacity)
		{
			// In 64 bits: a capacity beyond int is refused, not wrapped.
			const int64_t cap = int64_t(n) + (int64_t(n) + 1) / 2;
			if (cap > INT32_MAX)
			{
				throw std::bad_alloc();
			}
			// Growth frees the old block, so src must not point into this array; n = 5 reserves 5
			// + 3 = 8 elements.
			reserve_and_copy(long(cap), *_mgr_ptr, _data_ptr, _size);
		}
		if (n > _size)
		{
			if (src != nullptr)
			{
				AllocToolsGeneric<T>::copy_zone(_data_ptr + _size, src, n - _size);
			}
			else
			{
				AllocToolsGeneric<T>::init_zone(_data_ptr + _size, n - _size);
			}
		}
		else
		{
			// Shrinking keeps the block and its capacity, even at size 0.
			destroy_elements(n, _size);
		}
		_size = int32_t(n);
	}

	// Fills a new block from mgr with k copies (at most c); later frees go through _mgr_ptr, so
	// mgr must be that manager.
	void reserve_and_copy(long c, MemMgrInterface& mgr, const T* src, long k)
	{
		if (_capacity >= c)
		{
			return;
		}
		T* const block = static_cast<T*>(mgr.allocate_bytes(MemMgrInterface::get_block_size(c, sizeof(T))));
		if (block == nullptr)
		{
			throw std::bad_alloc();
		}
		// Copying comes before destroying because src may be the old block itself; a failed
		// allocation above leaves the array unchanged.
		AllocToolsGeneric<T>::copy_zone(block, src, k);
		destroy_elements(0, _size);
		if (_capacity > 0)
		{
			_mgr_ptr->deallocate_bytes(_data_ptr);
		}
		_data_ptr = block;
		_capacity = int32_t(c);
		_size = int32_t(k);
	}

private:
	void destroy_elements(long from, long to)
	{
		for (long i = from; i < to; ++i)
		{
			_data_ptr[i].~T();
		}
	}

	// Not owned; it must outlive the block.
	MemMgrInterface* _mgr_ptr;
	T* _data_ptr = nullptr;
	int32_t _size = 0;
	int32_t _capacity = 0;
};

}  // namespace mmgr
}  // namespace mem
}  // namespace zolt
