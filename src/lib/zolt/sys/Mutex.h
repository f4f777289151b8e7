// Non-recursive mutex whose failures throw std::runtime_error. A copy is a new, independent,
// unlocked mutex; assignment changes nothing.
#pragma once

#include <pthread.h>

namespace zolt
{
namespace sys
{

class Mutex
{
public:
	Mutex();
	Mutex(const Mutex& other);
	~Mutex();

	Mutex& operator=(const Mutex& other);

	void lock() const;
	void unlock() const;
	// Never waits: true when the mutex was free and is now held. For the audio thread, which
	// must not wait for the main thread.
	bool try_lock() const;

private:
	mutable pthread_mutex_t _mutex;
};

}  // namespace sys
}  // namespace zolt
