#include "zolt/sys/CreatorThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

namespace
{

using zolt::sys::CreatorThread;
using zolt::sys::RenderingThread;

// Runs fnc on a thread of its own and waits for it.
template <class F>
void on_other_thread(F fnc)
{
	std::thread t(fnc);
	t.join();
}

TEST(CreatorThreadTest, KnowsTheThreadThatBuiltIt)
{
	struct Case
	{
		const char* what;
		bool built_here;
		bool asked_here;
		bool expected;
	};
	const Case cases[] = {
		{ "built and asked here", true, true, true },
		{ "built here, asked from another thread", true, false, false },
		{ "built on another thread, asked here", false, true, false },
		{ "built and asked on the same other thread", false, false, true },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.what);
		std::unique_ptr<CreatorThread> check;
		bool answer = !c.expected;
		if (c.built_here)
		{
			check = std::make_unique<CreatorThread>();
			if (c.asked_here)
			{
				answer = check->is_current();
			}
			else
			{
				on_other_thread([&] { answer = check->is_current(); });
			}
		}
		else
		{
			on_other_thread([&] {
				check = std::make_unique<CreatorThread>();
				if (!c.asked_here)
				{
					answer = check->is_current();
				}
			});
			if (c.asked_here)
			{
				answer = check->is_current();
			}
		}
		EXPECT_EQ(c.expected, answer);
	}
}

TEST(CreatorThreadTest, GivesTheCreatorsTaskId)
{
	const CreatorThread here;
	EXPECT_EQ(MPCurrentTaskID(), here.get_task());
	MPTaskID other_task = nullptr;
	MPTaskID other_built = nullptr;
	on_other_thread([&] {
		other_task = MPCurrentTaskID();
		other_built = CreatorThread().get_task();
	});
	EXPECT_EQ(other_task, other_built);
	EXPECT_NE(here.get_task(), other_built);
}

// A copy made on another thread (a MIDI output taking its plug-in's main thread) still names
// the thread that built the original.
TEST(CreatorThreadTest, CopyKeepsTheCreator)
{
	const CreatorThread main_thread;
	std::unique_ptr<CreatorThread> copy;
	bool copy_current_there = true;
	on_other_thread([&] {
		copy = std::make_unique<CreatorThread>();
		*copy = main_thread;
		copy_current_there = copy->is_current();
	});
	EXPECT_FALSE(copy_current_there);
	EXPECT_TRUE(copy->is_current());
	EXPECT_EQ(main_thread.get_task(), copy->get_task());
}

// The thread inside a scope is the one that renders, for the scope's life only; no other
// thread is, and neither is any before a scope or after it ends.
TEST(CreatorThreadTest, RenderingThreadIsTheOneInsideItsScope)
{
	struct Case
	{
		const char* what;
		bool render_here;
		bool asked_here;
		bool expected;
	};
	const Case cases[] = {
		{ "rendering here, asked here", true, true, true },
		{ "rendering here, asked from another thread", true, false, false },
		{ "rendering on another thread, asked here", false, true, false },
		{ "rendering on another thread, asked there", false, false, true },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.what);
		RenderingThread rendering;
		EXPECT_FALSE(rendering.is_current());
		bool answer = !c.expected;
		bool after = true;
		const auto ask = [&] {
			if (c.asked_here)
			{
				answer = rendering.is_current();
			}
			else
			{
				on_other_thread([&] { answer = rendering.is_current(); });
			}
		};
		if (c.render_here)
		{
			{
				const RenderingThread::Scope scope(rendering);
				ask();
			}
			after = rendering.is_current();
		}
		else
		{
			// The other thread holds its scope while this one asks.
			std::atomic<int> step { 0 };
			std::thread t([&] {
				const RenderingThread::Scope scope(rendering);
				step.store(1);
				if (!c.asked_here)
				{
					answer = rendering.is_current();
				}
				while (step.load() != 2)
				{
					std::this_thread::yield();
				}
			});
			while (step.load() != 1)
			{
				std::this_thread::yield();
			}
			if (c.asked_here)
			{
				answer = rendering.is_current();
			}
			step.store(2);
			t.join();
			on_other_thread([&] { after = rendering.is_current(); });
			after = after || rendering.is_current();
		}
		EXPECT_EQ(c.expected, answer);
		EXPECT_FALSE(after);
	}
}

}  // namespace
