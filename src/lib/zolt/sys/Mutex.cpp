/*
 * Wraps a POSIX mutex: creating, locking and unlocking turn a non-zero result into an exception,
 * whereas try_lock() returns false for it, whether the mutex is busy or the call failed.
 */
#include "zolt/sys/Mutex.h"

#include <stdexcept>

namespace zolt
{
namespace sys
{

Mutex::Mutex()
{
	if (pthread_mutex_init(&_mutex, nullptr) != 0)
	{
		throw std::runtime_error("zolt::sys::Mutex::Mutex(): Cannot create mutex.");
	}
}

Mutex::Mutex(const Mutex& /*other*/)
{
	if (pthread_mutex_init(&_mutex, nullptr) != 0)
	{
		throw std::runtime_error("zolt::sys::Mutex::Mutex(const Mutex &): Cannot create mutex.");
	}
}

Mutex::~Mutex()
{
	pthread_mutex_destroy(&_mutex);
}

Mutex& Mutex::operator=(const Mutex& /*other*/)
{
	// The target keeps its own mutex and lock state, whatever the other one holds.
	return *this;
}

void Mutex::lock() const
{
	if (pthread_mutex_lock(&_mutex) != 0)
	{
		throw std::runtime_error("zolt::sys::Mutex::lock(): Cannot lock mutex.");
	}
}

void Mutex::unlock() const
{
	if (pthread_mutex_unlock(&_mutex) != 0)
	{
		throw std::runtime_error("zolt::sys::Mutex::unlock(): Cannot unlock mutex.");
	}
}

bool Mutex::try_lock() const
{
	return pthread_mutex_trylock(&_mutex) == 0;
}

}  // namespace sys
}  // namespace zolt
