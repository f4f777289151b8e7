/*
 * Drives the one shared Animator by hand at chosen times and counts how often recording listeners
 * are ticked, then checks the byte accounting of the auto-growing memory manager. Insertions and
 * erasures leave marks that a tick settles, so the animator tests start from a settled table and
 * end with their own listeners erased and ticked out. The listeners live on the stack of a test,
 * and one left in the table would be called after its death.
 */
#include "zolt/kival/Clock.h"
#include "zolt/kivak/Animator.h"
#include "zolt/kivak/MemMgrAutoGrow.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using zolt::kivak::Animator;
using zolt::kivak::AnimatorListener;

namespace
{

struct Probe : AnimatorListener
{
	int _nbr_ticks = 0;
	double _last_time = -1;
	std::function<void()> _on_tick;
	void tick(double time) override
	{
		++_nbr_ticks;
		_last_time = time;
		if (_on_tick)
		{
			_on_tick();
		}
	}
};

// Leaves the animator with an empty table, whatever an earlier test left in it.
Animator& fresh_animator()
{
	Animator& a = Animator::use_instance();
	// Passing the animator's own time back leaves the time unchanged while the marks of earlier
	// tests are worked off.
	a.tick(a.get_time());
	return a;
}

}  // namespace

TEST(Animator, EraseOfUnknownListenerTicksNothingAndLeaves)
{
	Animator& a = fresh_animator();
	const size_t base = a.get_nbr_entries();
	Probe p;
	a.erase(p);
	a.tick(1.0);
	EXPECT_EQ(p._nbr_ticks, 0);
	EXPECT_EQ(a.get_nbr_entries(), base);
}

TEST(Animator, EmptyTickStoresTime)
{
	Animator& a = fresh_animator();
	a.tick(3.25);
	EXPECT_EQ(a.get_time(), 3.25);
	a.init(4.5);
	EXPECT_EQ(a.get_time(), 4.5);
	EXPECT_TRUE(a.is_initialised());
}

TEST(Animator, SelfEraseIsTickedThatFrameOnly)
{
	Animator& a = fresh_animator();
	Probe p;
	p._on_tick = [&] { a.erase(p); };
	a.insert(p);
	// The first tick reaches p, which erases itself from inside its callback; the second finds it
	// gone, so the count stays at 1.
	a.tick(1.0);
	a.tick(2.0);
	EXPECT_EQ(p._nbr_ticks, 1);
	EXPECT_EQ(p._last_time, 1.0);
	EXPECT_FALSE(a.is_active(p));
}

// Entries are walked in address order: one erased before it is reached is skipped; one inserted
// behind the current position is ticked in the same frame, one in front of it only in the next.
TEST(Animator, ChangesDuringTickFollowAddressOrder)
{
	Animator& a = fresh_animator();
	// The array fixes the address order: seen from p [1], p [0] has been passed already, while p
	// [2] and p [3] are still to come.
	Probe p [4];
	p [1]._on_tick = [&] {
		a.erase(p [2]);
		a.insert(p [3]);
		a.insert(p [0]);
	};
	a.insert(p [1]);
	a.insert(p [2]);
	a.tick(1.0);
	EXPECT_EQ(p [0]._nbr_ticks, 0);
	EXPECT_EQ(p [1]._nbr_ticks, 1);
	EXPECT_EQ(p [2]._nbr_ticks, 0);
	EXPECT_EQ(p [3]._nbr_ticks, 1);
	p [1]._on_tick = nullptr;
	a.tick(2.0);
	EXPECT_EQ(p [0]._nbr_ticks, 1);
	EXPECT_EQ(p [2]._nbr_ticks, 0);
	for (Probe& q : p)
	{
		a.erase(q);
	}
	a.tick(3.0);
}

TEST(Animator, LastMarkOfAFrameHolds)
{
	Animator& a = fresh_animator();
	Probe p;
	Probe q;
	a.insert(p);
	a.erase(p);
	a.erase(q);
	a.insert(q);
	a.tick(1.0);
	EXPECT_EQ(p._nbr_ticks, 0);
	EXPECT_EQ(q._nbr_ticks, 1);
	a.erase(q);
	a.tick(2.0);
}

TEST(Animator, TicksOnlyWhileAttachedToTheClock)
{
	zolt::kival::Clock& clock = zolt::kival::Clock::use_instance();
	clock.init(10.0);
	Animator& a = fresh_animator();
	a.init();
	EXPECT_EQ(a.get_time(), 10.0);
	Probe p;
	a.insert(p);
	clock.tick(10.5);
	EXPECT_EQ(p._nbr_ticks, 1);
	EXPECT_EQ(p._last_time, 10.5);
	// Detaching keeps the table: p stays active but misses the tick at 11.0, and gets the one at
	// 11.5 once the animator is attached again.
	a.restore();
	clock.tick(11.0);
	EXPECT_EQ(p._nbr_ticks, 1);
	EXPECT_TRUE(a.is_active(p));
	a.init();
	clock.tick(11.5);
	EXPECT_EQ(p._nbr_ticks, 2);
	a.restore();
	a.erase(p);
	// The animator is detached here, so a tick by hand has to settle the erasure before p dies.
	a.tick(12.0);
}

namespace
{

struct AutoGrowProbe : zolt::kivak::MemMgrAutoGrow
{
};

}  // namespace

TEST(MemMgrAutoGrow, CountsAndAlignsBlocks)
{
	AutoGrowProbe m;
	EXPECT_EQ(m.get_total_mem(), 0);
	void* const p = m.allocate_bytes(100);
	ASSERT_NE(p, nullptr);
	EXPECT_EQ(m.get_total_mem(), 100);
	EXPECT_EQ(m.get_allocated_mem(), 100);
	m.deallocate_bytes(p);
	EXPECT_EQ(m.get_total_mem(), 0);
	EXPECT_EQ(m.get_allocated_mem(), 0);

	std::vector<void*> blocks;
	int64_t sum = 0;
	// The sum counts the requested bytes, 4195 in all, without any rounding for alignment; a
	// request for 0 bytes still gives a block.
	for (int n : { 0, 1, 3, 7, 24, 1040, 3 * 1040 })
	{
		void* const b = m.allocate_bytes(n);
		ASSERT_NE(b, nullptr);
		EXPECT_EQ(reinterpret_cast<uintptr_t>(b) % alignof(std::max_align_t), 0u) << n;
		blocks.push_back(b);
		sum += n;
	}
	EXPECT_EQ(m.get_total_mem(), sum);
	for (void* b : blocks)
	{
		m.deallocate_bytes(b);
	}
	EXPECT_EQ(m.get_allocated_mem(), 0);
	EXPECT_EQ(m.allocate_bytes(-1), nullptr);
}
