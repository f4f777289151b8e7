// Applies an operation (a functor from old value to new value, such as AioAddMod) to a shared
// 32- or 64-bit integer atomically: read, compute, compare-and-swap, repeat until the swap takes.
#pragma once

#include "zolt/sys/Interlocked.h"

#include <cstdint>
#include <type_traits>

namespace zolt
{
namespace conc
{

class AtomicIntOp
{
public:
	// Returns the value that was replaced.
	template <class T, class OP>
	static T exec(volatile T& dest, const OP& op)
	{
		static_assert(std::is_integral<T>::value && (sizeof(T) == 4 || sizeof(T) == 8), "32- or 64-bit integers only");
		T old_val = __atomic_load_n(&dest, __ATOMIC_RELAXED);
		for (;;)
		{
			const T new_val = op(old_val);
			const T found   = cas(dest, new_val, old_val);
			if (found == old_val)
			{
				return old_val;
			}
			old_val = found;
		}
	}

private:
	template <class T>
	static T cas(volatile T& dest, T val, T comp)
	{
		if constexpr (sizeof(T) == 8)
		{
			return T(sys::Interlocked::compare_exchange_int64(reinterpret_cast<volatile int64_t&>(dest), int64_t(val), int64_t(comp)));
		}
		else
		{
			return T(sys::Interlocked::compare_exchange_int32(reinterpret_cast<volatile int32_t&>(dest), int32_t(val), int32_t(comp)));
		}
	}
};

}  // namespace conc
}  // namespace zolt
