/*
 * Maps compare-and-swap on 32-bit, 64-bit and pointer values onto the compiler's atomic builtin,
 * sequentially consistent whether or not the swap happens.
 */
#include "platform/darwin/OSAtomic.h"

/* The false argument selects the strong form, which does not fail spuriously. On a mismatch the
   builtin stores the value it found in oldValue, but that is this function's own copy, so the
   caller learns only the result. */
bool OSAtomicCompareAndSwap32Barrier(int32_t oldValue, int32_t newValue, volatile int32_t* theValue)
{
	return __atomic_compare_exchange_n(theValue, &oldValue, newValue, false, __ATOMIC_SEQ_CST, __ATOMIC_SEQ_CST);
}

bool OSAtomicCompareAndSwap64Barrier(int64_t oldValue, int64_t newValue, volatile int64_t* theValue)
{
	return __atomic_compare_exchange_n(theValue, &oldValue, newValue, false, __ATOMIC_SEQ_CST, __ATOMIC_SEQ_CST);
}

bool OSAtomicCompareAndSwapPtrBarrier(void* oldValue, void* newValue, void* volatile* theValue)
{
	return __atomic_compare_exchange_n(theValue, &oldValue, newValue, false, __ATOMIC_SEQ_CST, __ATOMIC_SEQ_CST);
}
