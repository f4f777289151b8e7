#include "zolt/sys/carbon/ThreadSync.h"

#include "zolt/sys/carbon/ThreadSyncImpl.h"

#include <pthread.h>

namespace zolt
{
namespace sys
{

ThreadSync::ThreadSync()
: _impl_ptr(new ThreadSyncImpl)
{
}

ThreadSync::~ThreadSync()
{
	delete _impl_ptr;
}

void ThreadSync::signal(int nbr_signals)
{
	_impl_ptr->signal(nbr_signals);
}

bool ThreadSync::wait(double timeout)
{
	return _impl_ptr->wait(timeout);
}

struct ReadWriteLock::Lock
{
	pthread_rwlock_t _rwlock;
};

ReadWriteLock::ReadWriteLock()
: _lock_ptr(new Lock)
{
	ThreadSyncImpl::check(pthread_rwlock_init(&_lock_ptr->_rwlock, nullptr), "pthread_rwlock_init");
}

ReadWriteLock::~ReadWriteLock()
{
	ThreadSyncImpl::check(pthread_rwlock_destroy(&_lock_ptr->_rwlock), "pthread_rwlock_destroy");
	delete _lock_ptr;
}

void ReadWriteLock::lock_read() const
{
	ThreadSyncImpl::check(pthread_rwlock_rdlock(&_lock_ptr->_rwlock), "pthread_rwlock_rdlock");
}

void ReadWriteLock::unlock_read() const
{
	ThreadSyncImpl::check(pthread_rwlock_unlock(&_lock_ptr->_rwlock), "pthread_rwlock_unlock");
}

void ReadWriteLock::lock_write() const
{
	ThreadSyncImpl::check(pthread_rwlock_wrlock(&_lock_ptr->_rwlock), "pthread_rwlock_wrlock");
}

void ReadWriteLock::unlock_write() const
{
	ThreadSyncImpl::check(pthread_rwlock_unlock(&_lock_ptr->_rwlock), "pthread_rwlock_unlock");
}

}  // namespace sys
}  // namespace zolt
