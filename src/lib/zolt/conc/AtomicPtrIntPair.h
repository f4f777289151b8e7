// A pointer and a 32-bit modification counter in one 16-byte unit, replaced together by one
// double-width compare-and-swap. Every successful swap stores the counter read plus 1 (wrapping
// at 2^32), so a pointer that has come back to an earlier value never matches a stale snapshot.
// The halves may be read one by one; such a snapshot is trusted only once a swap confirms it.
#pragma once

#include "zolt/sys/Interlocked.h"

#include <cstdint>

namespace zolt
{
namespace conc
{

template <class C>
class AtomicPtrIntPair
{
public:
	AtomicPtrIntPair() { _data._data[0] = 0; _data._data[1] = 0; }
	AtomicPtrIntPair(const AtomicPtrIntPair&) = delete;
	AtomicPtrIntPair& operator=(const AtomicPtrIntPair&) = delete;
	virtual ~AtomicPtrIntPair() {}

	C* get_ptr() const
	{
		return reinterpret_cast<C*>(__atomic_load_n(&_data._data[0], __ATOMIC_ACQUIRE));
	}

	uint32_t get_count() const
	{
		return uint32_t(__atomic_load_n(&_data._data[1], __ATOMIC_ACQUIRE));
	}

	// Replaces (old_ptr, old_count) by (new_ptr, old_count + 1). True when the swap took place.
	bool cas(C* new_ptr, C* old_ptr, uint32_t old_count)
	{
		sys::Interlocked::Data128 comp;
		comp._data[0] = reinterpret_cast<uintptr_t>(old_ptr);
		comp._data[1] = old_count;
		sys::Interlocked::Data128 val;
		val._data[0] = reinterpret_cast<uintptr_t>(new_ptr);
		val._data[1] = uint32_t(old_count + 1u);
		sys::Interlocked::Data128 old;
		sys::Interlocked::compare_exchange_int128(old, _data, val, comp);
		return old._data[0] == comp._data[0] && old._data[1] == comp._data[1];
	}

	// Stores new_ptr whatever the pointer was, still moving the counter on. Returns the old pointer.
	C* set(C* new_ptr)
	{
		for (;;)
		{
			const uint32_t c = get_count();
			C* const p = get_ptr();
			if (cas(new_ptr, p, c))
			{
				return p;
			}
		}
	}

private:
	mutable sys::Interlocked::Data128 _data;
};

}  // namespace conc
}  // namespace zolt
