/*
 * Covers what runs by time or depends on the system: timers, clock listeners, the standard cursors
 * and the screen layout. Timers and clocks get their time as a plain number, so most tests need no
 * waiting; callbacks append strings to a log that is compared after each tick. Hooks inside the
 * callbacks change registrations in the middle of a tick, to pin down when such changes take
 * effect. One clock test ticks on a second thread, and the cursor test writes its own image files.
 */
#include "TestFrames.h"

#include "zolt/kival/Application.h"
#include "zolt/kival/Clock.h"
#include "zolt/kival/CursorManager.h"
#include "zolt/kival/ImageLoader.h"
#include "zolt/kival/TimerManager.h"

#include "platform/cocoa/NSCursor.h"
#include "support/TempHome.h"

#include "zolt/kival/carbon/ImageLoaderImpl.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <png.h>

#include <atomic>
#include <chrono>
#include <thread>

using namespace zolt::kival;
using zolt::util::Delegate;

namespace
{

class TimerLog
{
public:
	// The entry is written before the hook runs, so it stands whatever the hook does to the
	// timers.
	void a(Event& e) { log.push_back("a@" + std::to_string(e.timer.start_time)); if (on_a) { on_a(); } }
	void b(Event& e) { log.push_back("b@" + std::to_string(e.timer.start_time)); if (on_b) { on_b(); } }
	Delegate da() { return Delegate::make<TimerLog, Event, &TimerLog::a>(*this); }
	Delegate db() { return Delegate::make<TimerLog, Event, &TimerLog::b>(*this); }
	std::vector<std::string> take()
	{
		std::vector<std::string> r;
		// Swapping leaves the log empty, so each check sees only what came since the last one.
		r.swap(log);
		return r;
	}
	std::vector<std::string> log;
	std::function<void()> on_a;
	std::function<void()> on_b;
};

void tick_at(TimerManager& tm, Event& e, double t)
{
	e.timer.time = t;
	e.timer.start_time = t;
	tm.tick(e);
}

TEST(TimerManagerTest, OneShotFiresStrictlyAfterItsTimeAndRegularEveryTick)
{
	TimerManager tm;
	TimerLog l;
	Event e;
	// Due at 1.0 + 0.0 = 1.0. The tick at 1.0 passes it by, the one at 1.5 fires it, and by 2.0 it
	// is gone.
	tm.install_one_shot_timer(l.da(), 0.0, 1.0);
	tm.install_one_shot_timer(l.db(), -0.5, 1.0);  // negative delay: regular
	tick_at(tm, e, 1.0);
	EXPECT_EQ(l.take(), std::vector<std::string>({ "b@" + std::to_string(1.0) }));
	tick_at(tm, e, 1.5);
	EXPECT_EQ(l.take().size(), 2u);
	tick_at(tm, e, 2.0);
	EXPECT_EQ(l.take(), std::vector<std::string>({ "b@" + std::to_string(1.0) }));
	// Installing for a delegate that has a timer replaces it.
	tm.install_one_shot_timer(l.db(), 10.0, 2.0);
	EXPECT_EQ(tm.get_nbr_timers(), 1u);
	// The new timer is due at 2.0 + 10.0 = 12.0. Had the regular one survived, it would log here.
	tick_at(tm, e, 3.0);
	EXPECT_TRUE(l.take().empty());
	// Removal goes by the delegate's target object: the event owns no timer, while the log object
	// owns the one left.
	tm.remove_timers(&e);
	EXPECT_EQ(tm.get_nbr_timers(), 1u);
	tm.remove_timers(&l);
	EXPECT_EQ(tm.get_nbr_timers(), 0u);
}

TEST(TimerManagerTest, ChangesDuringATickApplyAfterIt)
{
	TimerManager tm;
	TimerLog l;
	TimerLog m;
	Event e;
	tm.install_regular_timer(l.da(), 0.0);
	tm.install_regular_timer(l.db(), 0.0);
	// a removes b (still served this tick) and installs m's timer (not served this tick);
	// b removes and re-installs itself: gone afterwards.
	l.on_a = [&] { tm.remove_timer(l.db()); tm.install_regular_timer(m.da(), 0.0); };
	l.on_b = [&] { tm.remove_timer(l.db()); tm.install_regular_timer(l.db(), 5.0); };
	tick_at(tm, e, 1.0);
	EXPECT_EQ(l.take().size(), 2u);
	EXPECT_TRUE(m.take().empty());
	// Otherwise a would install m's timer again in the second tick.
	l.on_a = nullptr;
	tick_at(tm, e, 2.0);
	// No b here: when a delegate is both removed and installed within one tick, the removal wins.
	EXPECT_EQ(l.take(), std::vector<std::string>({ "a@" + std::to_string(0.0) }));
	EXPECT_EQ(m.take().size(), 1u);
}

class Listener : public ClockListener
{
public:
	Listener(const char* name_, std::vector<std::string>& log_) : name(name_), log(log_) {}
	// Times are cut to whole numbers, which gives entries such as "a:init1".
	void init(double t) override { log.push_back(name + ":init" + std::to_string(int(t))); }
	void tick(double t) override
	{
		log.push_back(name + ":tick" + std::to_string(int(t)));
		if (on_tick) { on_tick(); }
	}
	std::string name;
	std::vector<std::string>& log;
	std::function<void()> on_tick;
};

TEST(ClockTest, StagesInOrderAndDeferredChanges)
{
	Clock clock;
	std::vector<std::string> log;
	Listener a("a", log);
	Listener b("b", log);
	Listener c("c", log);
	clock.add(b, 1);
	clock.add(a, 0);
	clock.add(b, 2);  // twice per frame
	EXPECT_TRUE(log.empty());  // not initialised yet
	clock.init(1);
	// The order follows the stage numbers, not the calls to add(): a in stage 0, then b for stages
	// 1 and 2.
	EXPECT_EQ(log, std::vector<std::string>({ "a:init1", "b:init1", "b:init1" }));
	log.clear();
	a.on_tick = [&] { clock.remove(b); clock.add(c, 5); a.on_tick = nullptr; };
	clock.tick(2);
	// The new listener is initialised within this tick but first ticks in the next. b is not
	// ticked here at all, though its second registration is back at tick 3.
	EXPECT_EQ(log, std::vector<std::string>({ "a:tick2", "c:init2" }));
	log.clear();
	clock.tick(3);
	// The removal took b out of stage 1 only.
	EXPECT_EQ(log, std::vector<std::string>({ "a:tick3", "b:tick3", "c:tick3" }));
}

// A registration from another thread once the video thread ticks waits for the next tick.
TEST(ClockTest, ForeignThreadRegistrationWaitsForTheNextTick)
{
	Clock clock;
	std::vector<std::string> log;
	Listener a("a", log);
	std::atomic<bool> stop { false };
	std::atomic<bool> started { false };
	std::thread video([&] {
		clock.init(0);
		// Raised after init(), so the listener below is added to a clock that is already
		// initialised.
		started = true;
		int t = 1;
		while (!stop)
		{
			clock.tick(t++);
			std::this_thread::sleep_for(std::chrono::milliseconds(2));
		}
	});
	while (!started)
	{
		std::this_thread::yield();
	}
	// The listener stays registered until it has ticked (a video thread left unscheduled for
	// the 20 ms ticked nothing), or a bound far beyond.
	std::atomic<bool> ticked { false };
	// Set before add(), because the other thread may call it from then on.
	a.on_tick = [&ticked] { ticked = true; };
	clock.add(a, 0);
	std::this_thread::sleep_for(std::chrono::milliseconds(20));
	const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
	while (!ticked && std::chrono::steady_clock::now() < deadline)
	{
		std::this_thread::yield();
	}
	clock.remove(a);
	stop = true;
	// The other thread writes the log without a lock, so the log is read only after the join.
	video.join();
	ASSERT_GE(log.size(), 2u);
	// rfind() from position 0 tests for a prefix; the time that follows depends on scheduling.
	EXPECT_EQ(log.front().rfind("a:init", 0), 0u);
	EXPECT_EQ(log [1].rfind("a:tick", 0), 0u);
	const size_t n = log.size();
	// A tick after the removal must add nothing.
	clock.tick(1000);
	EXPECT_EQ(log.size(), n);
}

void write_cursor_png(const std::string& path)
{
	const uint32_t px [4] = { 0xFF000000u, 0xFFFFFFFFu, 0x80000000u, 0 };
	png_image image {};
	image.version = PNG_IMAGE_VERSION;
	image.width = 2;
	image.height = 2;
	image.format = PNG_FORMAT_BGRA;
	// Eight is the row stride: two pixels of four one-byte channels. The words 0xAARRGGBB lie in
	// memory as B, G, R, A on a little-endian machine. ASSERT_NE needs a function returning void,
	// and a failure leaves only this helper.
	ASSERT_NE(png_image_write_to_file(&image, path.c_str(), 0, px, 8, nullptr), 0);
}

TEST(ApplicationTest, StandardCursorsAndArrowAfterAMove)
{
	// The cursors are bundle resources: the test's own Resources folder, emptied again below.
	const std::string dir = zolt::kival::ImageLoaderImpl::use_instance().get_resources_path();
	std::filesystem::create_directories(dir);
	// Values 7 and -1 have no cursor of their own and must give the arrow with its hot spot.
	const struct { int value; const char* file; float hx; float hy; } cases [] =
	{
		{ 0, "zolt.cursor.mac.arrow.png", 3, 4 },
		{ 1, "zolt.cursor.mac.arrow.popup.png", 3, 4 },
		{ 2, "zolt.cursor.mac.hand.pointing.png", 7, 2 },
		{ 3, "zolt.cursor.mac.ibeam.png", 3, 8 },
		{ 4, "zolt.cursor.mac.resize.vertical.png", 8, 8 },
		{ 7, "zolt.cursor.mac.arrow.png", 3, 4 },
		{ -1, "zolt.cursor.mac.arrow.png", 3, 4 }
	};
	for (const auto& c : cases)
	{
		// Joined without a slash, so the resources path has to end in one.
		write_cursor_png(dir + c.file);
	}
	Application& app = Application::use_instance();
	for (const auto& c : cases)
	{
		app.set(c.value);
		ASSERT_NE(NSCursor::zw_current(), nullptr) << c.value;
		EXPECT_EQ(NSCursor::zw_current()->hotSpot().x, c.hx) << c.value;
		EXPECT_EQ(NSCursor::zw_current()->hotSpot().y, c.hy) << c.value;
	}

	// A move over frames that set no cursor shows the arrow.
	zolt::kival::test::MainLoopFixture main;
	View view;
	// Starts from the hand, whose hot spot x is 7, so that a 3 afterwards can only come from the
	// move.
	app.set(2);
	view.mouse_moved(zolt::kiva::Point(5, 5), zolt::kiva::Point(0, 0));
	EXPECT_EQ(NSCursor::zw_current()->hotSpot().x, 3);
	main.pump();
	CursorManager::use_instance().release_all();
	for (const auto& c : cases)
	{
		// The arrow is listed three times; remove() just returns false for a file already gone.
		std::filesystem::remove(dir + c.file);
	}
}

}  // namespace

#include "zolt/kival/Screens.h"
#include "zolt/kival/carbon/ScreensImpl.h"
#include "platform/carbon/hitoolbox/HIToolbox.h"

namespace
{

TEST(ScreensTest, TheMainDisplayIsTheOneScreen)
{
	const std::vector<zolt::kiva::Rect>& layout = Screens::use_instance().get_layout();
	ASSERT_EQ(layout.size(), 1u);
	EXPECT_FLOAT_EQ(layout [0].origin.x, 0);
	EXPECT_FLOAT_EQ(layout [0].size.width, 1440);
	EXPECT_FLOAT_EQ(layout [0].size.height, 900);
}

// With or without the system's positioning bounds: the main display below the menu bar.
TEST(ScreensTest, TheMainScreenWithoutDecorationsLeavesOutTheMenuBar)
{
	for (const bool failing : { false, true })
	{
		zolt_set_positioning_bounds_failing(failing);
		const zolt::kiva::Rect r = ScreensImpl::get_main_screen_without_decorations();
		// The switch is global, so it is put back before the checks and cannot leak into other
		// tests.
		zolt_set_positioning_bounds_failing(false);
		EXPECT_FLOAT_EQ(r.origin.x, 0) << failing;
		EXPECT_FLOAT_EQ(r.origin.y, 22) << failing;
		EXPECT_FLOAT_EQ(r.size.width, 1440) << failing;
		// The 900 of the display less the 22 of the menu bar.
		EXPECT_FLOAT_EQ(r.size.height, 878) << failing;
	}
}

}  // namespace
