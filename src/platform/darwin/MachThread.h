// Mach host-information and thread-policy calls.
#pragma once

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef int kern_return_t;
typedef int integer_t;
typedef unsigned int natural_t;
typedef natural_t mach_port_t;
typedef mach_port_t host_t;
// Holds the kernel thread id that mach_thread_self returns; thread_policy_set refuses 0.
typedef mach_port_t thread_act_t;
typedef mach_port_t mach_msg_type_number_t;

enum
{
	KERN_SUCCESS          = 0,
	KERN_INVALID_ARGUMENT = 4,
	KERN_FAILURE          = 5
};

// host_info
typedef integer_t  host_flavor_t;
// Callers pass their typed record as a plain array of integers, so its size has to travel beside
// it as a word count.
typedef integer_t* host_info_t;

enum
{
	HOST_BASIC_INFO = 1
};

typedef int cpu_type_t;
typedef int cpu_subtype_t;
typedef int cpu_threadtype_t;

// Ten 4-byte fields put max_mem at offset 40, for 48 bytes in total. The alignment is lowered to 4
// so that the record fits a buffer aligned only for integer_t.
struct host_basic_info
{
	integer_t        max_cpus;
	integer_t        avail_cpus;
	natural_t        memory_size;
	cpu_type_t       cpu_type;
	cpu_subtype_t    cpu_subtype;
	cpu_threadtype_t cpu_threadtype;
	integer_t        physical_cpu;
	integer_t        physical_cpu_max;
	integer_t        logical_cpu;
	integer_t        logical_cpu_max;
	uint64_t         max_mem;
} __attribute__((packed, aligned(4)));

typedef struct host_basic_info host_basic_info_data_t;

// Record size in 32-bit words: 48 / 4 = 12. Adding a field changes the count that host_info
// demands from its callers.
#define HOST_BASIC_INFO_COUNT ((mach_msg_type_number_t)(sizeof(host_basic_info_data_t) / sizeof(integer_t)))

host_t        mach_host_self(void);
kern_return_t host_info(host_t host, host_flavor_t flavor, host_info_t host_info_out, mach_msg_type_number_t* host_info_outCnt);

// thread_policy_set
typedef natural_t  thread_policy_flavor_t;
typedef integer_t* thread_policy_t;

enum
{
	THREAD_STANDARD_POLICY   = 1,
	THREAD_PRECEDENCE_POLICY = 3
};

struct thread_precedence_policy
{
	integer_t importance;
};

typedef struct thread_precedence_policy thread_precedence_policy_data_t;

// One integer_t, so the count is 1.
#define THREAD_PRECEDENCE_POLICY_COUNT ((mach_msg_type_number_t)(sizeof(thread_precedence_policy_data_t) / sizeof(integer_t)))

thread_act_t  mach_thread_self(void);
kern_return_t thread_policy_set(thread_act_t thread, thread_policy_flavor_t flavor, thread_policy_t policy_info, mach_msg_type_number_t count);

#ifdef __cplusplus
}
#endif
