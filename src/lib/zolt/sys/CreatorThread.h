// The thread that built an object, and whether the calling thread is that one. The objects a
// host builds on its main thread (the Audio Unit adapter, the VST 2 plug-in, a product's GUI
// object) keep one to tell the calls of the main thread from those of the audio thread and the
// others.
#pragma once

#include "platform/carbon/Multiprocessing.h"

#include <pthread.h>

#include <atomic>

namespace zolt
{
namespace sys
{

class CreatorThread
{
public:
	CreatorThread() : _task(MPCurrentTaskID()) {}

	bool is_current() const { return MPCurrentTaskID() == _task; }
	// The Multiprocessing task id of the thread that built it.
	MPTaskID get_task() const { return _task; }

private:
	MPTaskID _task;
};

// The thread inside an object's render call, while it is there. What a product's DSP asks of its
// adapter from inside render is done as on an audio thread, whichever thread the host renders
// on (an offline bounce may render on its main thread). The scope brackets every render call and
// is only ever compared with itself, so it takes the thread pointer (one load, no call; the
// thread's own control block, distinct between live threads) where the compiler has it, the
// POSIX thread otherwise; the task id goes through the task's thread-local record.
class RenderingThread
{
public:
	// The calling thread renders for the scope's life.
	class Scope
	{
	public:
		explicit Scope(RenderingThread& r) : _r(r) { _r._thread.store(current(), std::memory_order_relaxed); }
		~Scope() { _r._thread.store(nullptr, std::memory_order_relaxed); }
		Scope(const Scope&) = delete;
		Scope& operator=(const Scope&) = delete;

	private:
		RenderingThread& _r;
	};

	// The scope's two halves, for a render call that no exception leaves (one that catches
	// them all and leaves after): enter at its start, leave on its one way out. No object holds
	// the render's place for an exception's way through the call.
	void enter() { _thread.store(current(), std::memory_order_relaxed); }
	void leave() { _thread.store(nullptr, std::memory_order_relaxed); }

	bool is_current() const
	{
		const void* t = _thread.load(std::memory_order_relaxed);
		return t != nullptr && t == current();
	}

private:
	static const void* current()
	{
#if defined(__GNUC__) && (defined(__x86_64__) || defined(__aarch64__))
		return __builtin_thread_pointer();
#else
		static_assert(sizeof(pthread_t) <= sizeof(void*), "a POSIX thread held as a pointer");
		return reinterpret_cast<const void*>(pthread_self());
#endif
	}

	std::atomic<const void*> _thread { nullptr };  // none outside a render call
};

}  // namespace sys
}  // namespace zolt
