// One process-wide instance of T, created on first use from any thread and deleted at exit.
// A class T derives from SingletonBase<T> and has a public default constructor; callers reach
// it only through SingletonBase<T>::use_instance(). At exit the instances are deleted by rank
// (see SingletonRegistry): T states its rank as `static constexpr int _singleton_rank`; a type
// without one has rank 0 and goes after all ranked ones.
#pragma once

#include "zolt/util/SingletonRegistry.h"

#include "zolt/sys/CritSec.h"
#include "zolt/sys/Mutex.h"

#include <atomic>

namespace zolt
{
namespace util
{

template <class T>
class SingletonBase
{
public:
	virtual ~SingletonBase() {}

	static T& use_instance();

private:
	static constexpr int get_rank()
	{
		if constexpr (requires { T::_singleton_rank; })
		{
			return T::_singleton_rank;
		}
		else
		{
			return 0;
		}
	}

	// Called by the registry's exit pass. A use after it makes a new instance.
	static void delete_instance()
	{
		_created_flag.store(false, std::memory_order_release);
		SingletonBase<T>* const obj = _instance_ptr;
		_instance_ptr = nullptr;
		delete obj;
	}

	static inline SingletonBase<T>* _instance_ptr = nullptr;

	// Written under the creation mutex with release order, read first without lock with
	// acquire order, so a thread that sees it set also sees the complete object.
	static inline std::atomic<bool> _created_flag { false };
};

template <class T>
T& SingletonBase<T>::use_instance()
{
	if (!_created_flag.load(std::memory_order_acquire))
	{
		// Never destroyed: a use during the exit pass (a destructor that logs, say) makes the
		// instance again and still finds its lock alive.
		static sys::Mutex& mutex = *new sys::Mutex;
		sys::CritSec lock(mutex);
		if (!_created_flag.load(std::memory_order_relaxed))
		{
			// A throwing constructor frees its memory and leaves the flag clear.
			SingletonBase<T>* const obj = new T;
			_instance_ptr = obj;
			SingletonRegistry::add(get_rank(), &delete_instance);
			_created_flag.store(true, std::memory_order_release);
		}
	}
	return static_cast<T&>(*_instance_ptr);
}

}  // namespace util
}  // namespace zolt
