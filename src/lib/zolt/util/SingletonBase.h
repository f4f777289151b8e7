// One process-wide instance of T, created on first use from any thread and deleted at exit.
// A class T derives from SingletonBase<T> and has a public default constructor; callers reach
// it only through SingletonBase<T>::use_instance().
#pragma once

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
	// Deletes the instance through the virtual destructor when the process ends. A use after
	// that (from another object's destructor at exit) makes a new instance.
	class Owner
	{
	public:
		constexpr Owner() = default;
		~Owner()
		{
			_created_flag.store(false, std::memory_order_release);
			delete _ptr;
			_ptr = nullptr;
		}
		SingletonBase<T>* _ptr = nullptr;
	};

	static inline Owner _instance_aptr;

	// Written under the creation mutex with release order, read first without lock with
	// acquire order, so a thread that sees it set also sees the complete object.
	static inline std::atomic<bool> _created_flag { false };
};

template <class T>
T& SingletonBase<T>::use_instance()
{
	if (!_created_flag.load(std::memory_order_acquire))
	{
		static sys::Mutex mutex;
		sys::CritSec lock(mutex);
		if (!_created_flag.load(std::memory_order_relaxed))
		{
			// A throwing constructor frees its memory and leaves the flag clear.
			SingletonBase<T>* const obj = new T;
			delete _instance_aptr._ptr;
			_instance_aptr._ptr = obj;
			_created_flag.store(true, std::memory_order_release);
		}
	}
	return static_cast<T&>(*_instance_aptr._ptr);
}

}  // namespace util
}  // namespace zolt
