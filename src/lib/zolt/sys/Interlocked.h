// Atomic exchange and compare-exchange on 32-, 64- and 128-bit values and on pointers.
// Every operation is a full memory barrier (sequentially consistent) and lock-free.
// Argument order: destination, new value, comparand; the 128-bit forms take the out value first.
#pragma once

#include "platform/darwin/OSAtomic.h"

#include <cstdint>

namespace zolt
{
namespace sys
{

class Interlocked
{
public:
	// Two 64-bit words, the low-addressed one first. A destination lies on a 16-byte boundary.
	struct alignas(16) Data128
	{
		uint64_t _data[2];
	};

	static inline int32_t exchange_int32(volatile int32_t& dest, int32_t val);
	static inline int32_t compare_exchange_int32(volatile int32_t& dest, int32_t val, int32_t comp);
	static inline int64_t exchange_int64(volatile int64_t& dest, int64_t val);
	static inline int64_t compare_exchange_int64(volatile int64_t& dest, int64_t val, int64_t comp);
	static inline void* exchange_ptr(void* volatile& dest, void* val);
	static inline void* compare_exchange_ptr(void* volatile& dest, void* val, void* comp);

	static void exchange_int128(Data128& old, volatile Data128& dest, const Data128& val);
	static void compare_exchange_int128(Data128& old, volatile Data128& dest, const Data128& val, const Data128& comp);

private:
	template <class T>
	static inline T read(volatile T& dest)
	{
		return __atomic_load_n(&dest, __ATOMIC_RELAXED);
	}
};

int32_t Interlocked::exchange_int32(volatile int32_t& dest, int32_t val)
{
	int32_t old;
	do
	{
		old = read(dest);
	}
	while (!OSAtomicCompareAndSwap32Barrier(old, val, &dest));
	return old;
}

int32_t Interlocked::compare_exchange_int32(volatile int32_t& dest, int32_t val, int32_t comp)
{
	// The value found is the comparand when the swap took place; a failed swap re-reads it. If
	// the destination changed back to the comparand in between, the swap is tried again, so a
	// result equal to the comparand always means that the new value was stored.
	for (;;)
	{
		if (OSAtomicCompareAndSwap32Barrier(comp, val, &dest))
		{
			return comp;
		}
		const int32_t found = read(dest);
		if (found != comp)
		{
			return found;
		}
	}
}

int64_t Interlocked::exchange_int64(volatile int64_t& dest, int64_t val)
{
	int64_t old;
	do
	{
		old = read(dest);
	}
	while (!OSAtomicCompareAndSwap64Barrier(old, val, &dest));
	return old;
}

int64_t Interlocked::compare_exchange_int64(volatile int64_t& dest, int64_t val, int64_t comp)
{
	for (;;)
	{
		if (OSAtomicCompareAndSwap64Barrier(comp, val, &dest))
		{
			return comp;
		}
		const int64_t found = read(dest);
		if (found != comp)
		{
			return found;
		}
	}
}

void* Interlocked::exchange_ptr(void* volatile& dest, void* val)
{
	void* old;
	do
	{
		old = read(dest);
	}
	while (!OSAtomicCompareAndSwapPtrBarrier(old, val, &dest));
	return old;
}

void* Interlocked::compare_exchange_ptr(void* volatile& dest, void* val, void* comp)
{
	for (;;)
	{
		if (OSAtomicCompareAndSwapPtrBarrier(comp, val, &dest))
		{
			return comp;
		}
		void* const found = read(dest);
		if (found != comp)
		{
			return found;
		}
	}
}

}  // namespace sys
}  // namespace zolt
