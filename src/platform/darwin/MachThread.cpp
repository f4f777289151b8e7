// Mach host and thread calls on Linux: the host port is a constant, a thread port is the
// kernel thread id of the thread.

#include "platform/darwin/MachThread.h"

#include <sched.h>
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstring>

namespace
{

const host_t host_port = 1;

// Counts the CPUs in the calling thread's affinity mask, so a thread pinned to 2 of 8 CPUs gets 2.
// The online count is the fallback, and the result is at least 1 even when both queries fail.
int count_available_cpus()
{
	cpu_set_t set;
	CPU_ZERO(&set);
	if (sched_getaffinity(0, sizeof(set), &set) == 0)
	{
		const int n = CPU_COUNT(&set);
		if (n > 0)
		{
			return n;
		}
	}
	const long n = sysconf(_SC_NPROCESSORS_ONLN);
	return (n > 0) ? int(n) : 1;
}

// Signal 0 delivers nothing: tgkill only checks that the thread id exists within this process, so
// a thread of another process or one that has ended gives false.
bool is_thread_of_process(thread_act_t thread)
{
	return thread != 0 && syscall(SYS_tgkill, getpid(), pid_t(thread), 0) == 0;
}

}  // namespace

extern "C" host_t mach_host_self(void)
{
	return host_port;
}

extern "C" kern_return_t host_info(host_t host, host_flavor_t flavor, host_info_t host_info_out, mach_msg_type_number_t* host_info_outCnt)
{
	if (host != host_port || host_info_out == nullptr || host_info_outCnt == nullptr)
	{
		return KERN_INVALID_ARGUMENT;
	}
	if (flavor != HOST_BASIC_INFO)
	{
		return KERN_INVALID_ARGUMENT;
	}
	// The count is in 32-bit words, not bytes. It is the buffer's capacity on entry and the number
	// of words written on success; a short buffer is refused before anything is written.
	if (*host_info_outCnt < HOST_BASIC_INFO_COUNT)
	{
		return KERN_FAILURE;
	}

	const long conf     = sysconf(_SC_NPROCESSORS_CONF);
	const int  avail    = count_available_cpus();
	// Keeps max_cpus from falling below avail_cpus: if sysconf returns -1 and 4 CPUs are
	// available, the result is 4.
	const int  max_cpus = (conf > avail) ? int(conf) : avail;
	const long pages    = sysconf(_SC_PHYS_PAGES);
	const long page_sz  = sysconf(_SC_PAGESIZE);
	const uint64_t mem  = (pages > 0 && page_sz > 0) ? uint64_t(pages) * uint64_t(page_sz) : 0;

	host_basic_info_data_t info;
	std::memset(&info, 0, sizeof(info));
	info.max_cpus         = max_cpus;
	info.avail_cpus       = avail;
	// This field has only 32 bits, so it stops at 2 GiB. With 16 GiB installed it holds
	// 0x80000000, while max_mem carries the full 0x400000000.
	info.memory_size      = (mem > 0x80000000ULL) ? 0x80000000U : natural_t(mem);
	info.cpu_type         = 7 | 0x01000000;  // x86, 64-bit ABI
	info.cpu_subtype      = 3;
	info.cpu_threadtype   = 0;
	info.physical_cpu     = avail;
	info.physical_cpu_max = max_cpus;
	info.logical_cpu      = avail;
	info.logical_cpu_max  = max_cpus;
	info.max_mem          = mem;

	std::memcpy(host_info_out, &info, sizeof(info));
	*host_info_outCnt = HOST_BASIC_INFO_COUNT;
	return KERN_SUCCESS;
}

extern "C" thread_act_t mach_thread_self(void)
{
	return thread_act_t(syscall(SYS_gettid));
}

// The policy is checked and accepted; Linux scheduling of the thread is left as it is.
extern "C" kern_return_t thread_policy_set(thread_act_t thread, thread_policy_flavor_t flavor, thread_policy_t policy_info, mach_msg_type_number_t count)
{
	if (!is_thread_of_process(thread) || policy_info == nullptr)
	{
		return KERN_INVALID_ARGUMENT;
	}
	switch (flavor)
	{
	case THREAD_STANDARD_POLICY:
		return KERN_SUCCESS;
	case THREAD_PRECEDENCE_POLICY:
		// The count is again in integer_t words, so one word is enough here; the standard policy
		// above accepts any count.
		return (count >= THREAD_PRECEDENCE_POLICY_COUNT) ? KERN_SUCCESS : KERN_INVALID_ARGUMENT;
	default:
		return KERN_INVALID_ARGUMENT;
	}
}
