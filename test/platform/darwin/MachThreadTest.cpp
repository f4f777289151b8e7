#include "platform/darwin/MachThread.h"
#include "platform/darwin/OSAtomic.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <thread>

namespace
{

TEST(MachHostInfoTest, BasicInfoNeedsTwelveWords)
{
	EXPECT_EQ(HOST_BASIC_INFO_COUNT, 12u);

	host_basic_info_data_t info {};
	mach_msg_type_number_t count = HOST_BASIC_INFO_COUNT - 1;
	EXPECT_EQ(host_info(mach_host_self(), HOST_BASIC_INFO, reinterpret_cast<host_info_t>(&info), &count), KERN_FAILURE);

	count = HOST_BASIC_INFO_COUNT;
	ASSERT_EQ(host_info(mach_host_self(), HOST_BASIC_INFO, reinterpret_cast<host_info_t>(&info), &count), KERN_SUCCESS);
	EXPECT_EQ(count, HOST_BASIC_INFO_COUNT);
	EXPECT_GE(info.logical_cpu, 1);
	EXPECT_LE(info.logical_cpu, info.logical_cpu_max);
	EXPECT_LE(info.logical_cpu_max, int(sysconf(_SC_NPROCESSORS_CONF)));
	EXPECT_GT(info.max_mem, 0u);

	EXPECT_EQ(host_info(mach_host_self(), 99, reinterpret_cast<host_info_t>(&info), &count), KERN_INVALID_ARGUMENT);
}

TEST(MachThreadPolicyTest, PrecedenceOnOwnThreadIsAccepted)
{
	thread_precedence_policy_data_t p { 12 };
	EXPECT_EQ(thread_policy_set(mach_thread_self(), THREAD_PRECEDENCE_POLICY, reinterpret_cast<thread_policy_t>(&p), THREAD_PRECEDENCE_POLICY_COUNT), KERN_SUCCESS);
	EXPECT_EQ(thread_policy_set(mach_thread_self(), THREAD_PRECEDENCE_POLICY, reinterpret_cast<thread_policy_t>(&p), 0), KERN_INVALID_ARGUMENT);
	EXPECT_EQ(thread_policy_set(0, THREAD_PRECEDENCE_POLICY, reinterpret_cast<thread_policy_t>(&p), THREAD_PRECEDENCE_POLICY_COUNT), KERN_INVALID_ARGUMENT);
	EXPECT_EQ(thread_policy_set(mach_thread_self(), 77, reinterpret_cast<thread_policy_t>(&p), THREAD_PRECEDENCE_POLICY_COUNT), KERN_INVALID_ARGUMENT);

	thread_act_t other = 0;
	std::thread th([&] { other = mach_thread_self(); });
	th.join();
	EXPECT_NE(other, mach_thread_self());
	// A thread that has ended is no longer a thread of the process. The kernel lets the task go a
	// little after join() returns (the join wakes at the thread's exit, before the task is reaped),
	// so give it a bounded time.
	kern_return_t r = KERN_SUCCESS;
	for (int i = 0; i < 1000 && r == KERN_SUCCESS; ++i)
	{
		r = thread_policy_set(other, THREAD_PRECEDENCE_POLICY, reinterpret_cast<thread_policy_t>(&p), THREAD_PRECEDENCE_POLICY_COUNT);
		if (r == KERN_SUCCESS)
		{
			std::this_thread::sleep_for(std::chrono::milliseconds(1));
		}
	}
	EXPECT_EQ(r, KERN_INVALID_ARGUMENT);
}

TEST(OSAtomicTest, SwapHappensOnlyOnMatch)
{
	volatile int32_t a = 5;
	EXPECT_FALSE(OSAtomicCompareAndSwap32Barrier(4, 9, &a));
	EXPECT_EQ(a, 5);
	EXPECT_TRUE(OSAtomicCompareAndSwap32Barrier(5, 9, &a));
	EXPECT_EQ(a, 9);

	volatile int64_t b = int64_t(1) << 33;
	EXPECT_FALSE(OSAtomicCompareAndSwap64Barrier(1, 2, &b));
	EXPECT_EQ(b, int64_t(1) << 33);
	EXPECT_TRUE(OSAtomicCompareAndSwap64Barrier(int64_t(1) << 33, -2, &b));
	EXPECT_EQ(b, -2);

	int x = 0;
	int y = 0;
	void* volatile p = &x;
	EXPECT_FALSE(OSAtomicCompareAndSwapPtrBarrier(&y, nullptr, &p));
	EXPECT_EQ(p, &x);
	EXPECT_TRUE(OSAtomicCompareAndSwapPtrBarrier(&x, &y, &p));
	EXPECT_EQ(p, &y);
}

}  // namespace
