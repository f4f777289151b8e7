#include "zolt/task/Clock.h"
#include "zolt/task/RunLoopBase.h"
#include "zolt/task/RunLoopManager.h"
#include "zolt/task/Timer.h"

#include "platform/carbon/events/DriverServices.h"

#include "../util/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace zolt
{
namespace task
{
namespace
{

// A loop on the test thread: the test blocks on its wake-ups (with a guard time-out) and runs
// its passes by hand.
class HandLoop
: public RunLoopBase
{
public:
	~HandLoop() override { release(); }
	double get_time() const override { return 0; }
	// Waits for a wake-up and runs one pass; false when none came within the guard time.
	bool wait_and_pass()
	{
		if (!wait_wake())
		{
			return false;
		}
		pass();
		return true;
	}
	// Waits for a wake-up only: what woke the loop stays queued; false after the guard time.
	bool wait_wake() { return !_wake.wait(10.0); }
	void pass()
	{
		if (process_pre())
		{
			process();
			process_post();
		}
	}

protected:
	bool do_run() override { return false; }
	void do_stop() override {}
	void do_signal() override { _wake.signal(1); }
	void do_update_time() override {}

private:
	sys::ThreadSync _wake;
};

struct Fired
{
	std::vector<std::string>* _log_ptr;
	const char* _name_0;
	void fire() { _log_ptr->push_back(_name_0); }
};

// As the program's main does before the singletons go: the clock thread ends first, since it
// reads the reliable timer and the run-loop manager, which are deleted before the clock.
class ClockEnvironment
: public ::testing::Environment
{
public:
	void TearDown() override
	{
		Clock::use_instance().release();
		Clock::use_instance().wait_for_death(5.0);
	}
};

::testing::Environment* const clock_env = ::testing::AddGlobalTestEnvironment(new ClockEnvironment);

constexpr uint64_t ns_per_sec = 1000000000ull;
constexpr double period = 1.0 / 15;
constexpr uint64_t period_ns = 66666667ull;  // a little more than 1/15 s

class ClockTest
: public ::testing::Test
{
protected:
	void SetUp() override
	{
		// Frozen at the present time, not at a fixed one: between two tests the clock runs free,
		// and the clock thread may read that time while this test binds its first alarms; a fixed
		// time far behind it would make them all due at once.
		zolt_test_clock_release();
		zolt_test_clock_advance(0);
		RunLoopManager::use_instance().push_current(_loop);
		_probe._delegate = util::Delegate::make<Fired, &Fired::fire>(_probe_rec);
		_probe.set_periodic(1000);
		_loop.add(_probe);
	}
	void TearDown() override
	{
		_loop.remove(_probe);
		RunLoopManager::use_instance().pop_current(_loop);
		zolt_test_clock_release();
	}

	// Runs the loop until the probe has fired: a probe alarm due now fires after every alarm
	// that was already due, so everything due by now has been delivered then.
	void settle()
	{
		Clock::use_instance().bind_alarm(&_loop, &_probe, 0);
		const size_t nbr_before = count("probe");
		while (count("probe") == nbr_before)
		{
			ASSERT_TRUE(_loop.wait_and_pass()) << "no wake-up";
		}
	}
	size_t count(const std::string& name) const { return size_t(std::count(_log.begin(), _log.end(), name)); }
	void bind(Timer& t, Fired& f)
	{
		t._delegate = util::Delegate::make<Fired, &Fired::fire>(f);
		t.set_periodic(period);
	}

	HandLoop _loop;
	std::vector<std::string> _log;
	Fired _probe_rec { &_log, "probe" };
	Timer _probe { "zolt.test.probe" };
};

TEST_F(ClockTest, EqualDueTimesFireInBindingOrder)
{
	Fired fa { &_log, "a" };
	Fired fb { &_log, "b" };
	Timer a("zolt.test.a");
	Timer b("zolt.test.b");
	bind(a, fa);
	bind(b, fb);
	_loop.add(a);
	_loop.add(b);
	zolt_test_clock_advance(period_ns);
	settle();
	EXPECT_EQ(_log, (std::vector<std::string> { "a", "b", "probe" }));
	_loop.remove(a);
	_loop.remove(b);
}

TEST_F(ClockTest, BusyLoopGetsOneFireThenOnePerPeriod)
{
	Fired f { &_log, "t" };
	Timer t("zolt.kival.View.gui_timer");
	bind(t, f);
	_loop.add(t);
	zolt_test_clock_advance(ns_per_sec / 2);  // the loop is busy for half a second
	settle();
	EXPECT_EQ(count("t"), 1u);
	zolt_test_clock_advance(period_ns / 2);
	settle();
	EXPECT_EQ(count("t"), 1u);  // due one period after the fire, not after the old due time
	zolt_test_clock_advance(period_ns / 2 + 1);
	settle();
	EXPECT_EQ(count("t"), 2u);
	zolt_test_clock_advance(period_ns);
	settle();
	EXPECT_EQ(count("t"), 3u);
	_loop.remove(t);
	zolt_test_clock_advance(period_ns);
	settle();
	EXPECT_EQ(count("t"), 3u);
}

// The remove and the add are queued before the time moves on, so the clock has them in hand
// before it fires anything due by then, however late its thread wakes.
TEST_F(ClockTest, RemoveThenAddLeavesOneAlarm)
{
	Fired f { &_log, "t" };
	Timer t("zolt.test.t");
	bind(t, f);
	_loop.add(t);
	_loop.remove(t);
	_loop.add(t);
	zolt_test_clock_advance(3 * period_ns / 2);
	settle();
	EXPECT_EQ(count("t"), 1u);
	_loop.remove(t);
}

// The clock has sent the fire, and the loop has not handled it yet when the timer is removed and
// added again: that fire reaches the timer, listed again, and re-arms it beside the alarm of the
// add. The timer still fires once per period.
TEST_F(ClockTest, FireOnItsWayAtRemoveThenAddLeavesOneAlarm)
{
	Fired f { &_log, "t" };
	Timer t("zolt.test.t");
	bind(t, f);
	_loop.add(t);
	zolt_test_clock_advance(period_ns);
	ASSERT_TRUE(_loop.wait_wake()) << "no fire";
	ASSERT_EQ(_loop.get_nbr_pending(), 1);
	_loop.remove(t);
	_loop.add(t);
	_loop.pass();
	EXPECT_EQ(count("t"), 1u);
	for (size_t nbr_fires = 2; nbr_fires <= 3; ++nbr_fires)
	{
		zolt_test_clock_advance(period_ns);
		settle();
		EXPECT_EQ(count("t"), nbr_fires);
	}
	_loop.remove(t);
}

TEST_F(ClockTest, LoopNotCurrentGetsNoFire)
{
	HandLoop other;  // never made current
	Fired f { &_log, "t" };
	Timer t("zolt.test.t");
	bind(t, f);
	other.add(t);
	zolt_test_clock_advance(2 * period_ns);
	settle();
	EXPECT_EQ(other.get_nbr_pending(), 0);
	EXPECT_EQ(count("t"), 0u);
	other.remove(t);
}

TEST_F(ClockTest, TimerWithoutPeriodIsNotArmed)
{
	test::LogCapture log;
	Fired f { &_log, "t" };
	Timer t("zolt.test.no_period");
	t._delegate = util::Delegate::make<Fired, &Fired::fire>(f);
	_loop.add(t);
	EXPECT_EQ(log.count_containing("Timer zolt.test.no_period has no period: not armed"), 1);
	zolt_test_clock_advance(ns_per_sec);
	settle();
	EXPECT_EQ(count("t"), 0u);
	_loop.remove(t);
}

TEST(ClockThreadTest, ReleaseEndsAWaitingThread)
{
	Clock& clock = Clock::use_instance();  // no alarm: the thread waits without time-out
	clock.release();
	EXPECT_TRUE(clock.wait_for_death(5.0));
}

}  // namespace
}  // namespace task
}  // namespace zolt
