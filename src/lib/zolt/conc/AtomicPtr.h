// A pointer changed only by atomic exchange and compare-and-swap (full barrier).
#pragma once

#include "zolt/sys/Interlocked.h"

namespace zolt
{
namespace conc
{

template <class C>
class AtomicPtr
{
public:
	C* get() const { return static_cast<C*>(__atomic_load_n(&_ptr, __ATOMIC_ACQUIRE)); }
	C* swap(C* new_ptr) { return static_cast<C*>(sys::Interlocked::exchange_ptr(_ptr, new_ptr)); }
	// True when the pointer was old_ptr and now is new_ptr.
	bool cas(C* new_ptr, C* old_ptr)
	{
		return sys::Interlocked::compare_exchange_ptr(_ptr, new_ptr, old_ptr) == old_ptr;
	}

	void* volatile _ptr = nullptr;
};

}  // namespace conc
}  // namespace zolt
