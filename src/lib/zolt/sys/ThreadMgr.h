// Static helpers for the calling thread. ThreadMgr creates no threads.
#pragma once

#include <cstdint>

namespace zolt
{
namespace sys
{

class ThreadMgr
{
public:
	// Opaque, pointer-sized thread identity; 0 stands for no thread.
	typedef void* ThreadId;

	// Precedence importance, handed to the platform unchanged.
	enum Priority : int32_t
	{
		Priority_LOW    = -10,
		Priority_NORMAL = 0,
		Priority_HIGH   = 10
	};

	static void yield();
	static void sleep(double duration);  // seconds
	static ThreadId get_current_thread_id();
	static ThreadId get_invalid_thread_id();
	static int count_nbr_logical_proc();
	static void set_thread_name(const char* name_0);
	static int set_priority(Priority prio);

	ThreadMgr() = delete;
};

}  // namespace sys
}  // namespace zolt
