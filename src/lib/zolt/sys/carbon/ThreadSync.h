// Counting signal-and-wait object: signals sent while nobody waits are kept, and each lets one
// later wait() return at once. One waiting thread at a time, any number of signalling threads.
#pragma once

namespace zolt
{
namespace sys
{

class ThreadSyncImpl;

class ThreadSync
{
public:
	ThreadSync();
	virtual ~ThreadSync();
	ThreadSync(const ThreadSync&) = delete;
	ThreadSync& operator=(const ThreadSync&) = delete;

	// Adds nbr_signals pending signals (nothing for 0 or less) and wakes one waiter.
	void signal(int nbr_signals = 1);
	// Waits at most timeout seconds (negative: no limit) for a pending signal and consumes it.
	// True when it timed out.
	bool wait(double timeout);

private:
	ThreadSyncImpl* _impl_ptr;
};

// Several readers or one writer.
class ReadWriteLock
{
public:
	ReadWriteLock();
	virtual ~ReadWriteLock();
	ReadWriteLock(const ReadWriteLock&) = delete;
	ReadWriteLock& operator=(const ReadWriteLock&) = delete;

	void lock_read() const;
	void unlock_read() const;
	void lock_write() const;
	void unlock_write() const;

private:
	struct Lock;
	Lock* _lock_ptr;
};

}  // namespace sys
}  // namespace zolt
