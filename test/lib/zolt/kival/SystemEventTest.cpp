// The diff of a platform view's input state into the view's input operations.
#include "TestFrames.h"

#include "zolt/kival/FrameBin.h"
#include "zolt/kival/carbon/SystemEvent.h"

#include <gtest/gtest.h>

#include <limits>

using namespace zolt::kival;
using namespace zolt::kival::test;
using zolt::kiva::Point;

namespace
{

// A view with one 100 × 100 frame that logs its input. Each test changes a SystemEvent, hands it
// to the view and compares the new log entries.
class SystemEventTest : public ::testing::Test
{
protected:
	SystemEventTest()
	: _a("a", _log, 0, 0, 100, 100)
	{
		_main.pump();
		// The pass given here ends up as the digit in the log: 1 for pointer input, 2 for keys, as
		// in "a:move1" and "a:key2".
		_a.bind_move(1);
		_a.bind_press(1);
		_a.bind_release(1);
		_a.bind_drag(1);
		_a.bind_wheel(1);
		_a.bind_dropped(1);
		_a.bind_key(2);
		_a.bind_key_release(2);
		_a.done();
		_view.use_root_frame().insert_top(_a);
	}

	~SystemEventTest() override
	{
		// The frame is the last member and is destroyed before the view, so it has to leave the
		// root frame here.
		_view.use_root_frame().remove(_a);
		FrameBin::use_instance().recycle();
	}

	// The log without the enter and exit entries.
	Log calls() const
	{
		Log out;
		for (const std::string& s : _log)
		{
			if (s.find(":enter") == std::string::npos && s.find(":exit") == std::string::npos)
			{
				out.push_back(s);
			}
		}
		return out;
	}

	// The order matters: the run loop is current before the view is built, and the log exists
	// before the frame takes a reference to it.
	MainLoopFixture _main;
	View _view;
	Log _log;
	LogFrame _a;
};

TEST_F(SystemEventTest, MoveAndPressInOneStateGiveThreeReports)
{
	SystemEvent evt;
	evt.position = Point(3, 4);
	evt.button_1 = 1;
	_view.handle_system_event(evt);
	// The move from (0, 0), a zero-delta move to the press position, the press.
	EXPECT_EQ(calls(), Log({ "a:move1", "a:move1", "a:press1" }));
	EXPECT_FLOAT_EQ(Point(_a._last_location).x, 3);
	EXPECT_FLOAT_EQ(Point(_a._last_location).y, 4);
	_log.clear();
	_view.handle_system_event(evt);  // nothing changed
	EXPECT_TRUE(calls().empty());
}

TEST_F(SystemEventTest, TransientFlagsAreReportedOnceInTheirOrder)
{
	SystemEvent evt;
	evt.position = Point(10, 10);
	_view.handle_system_event(evt);
	_log.clear();
	evt.wheel = Point(0, 2);
	evt.data_dropped_flag = true;
	_view.handle_system_event(evt);
	EXPECT_EQ(calls(), Log({ "a:wheel1", "a:dropped1" }));
	// The view resets the flag and the wheel in the caller's event, which is why handing in the
	// same event again reports nothing.
	EXPECT_FALSE(evt.data_dropped_flag);
	EXPECT_FLOAT_EQ(evt.wheel.y, 0);
	_log.clear();
	_view.handle_system_event(evt);
	EXPECT_TRUE(calls().empty());
}

TEST_F(SystemEventTest, TheSameWheelAgainIsReportedAgain)
{
	SystemEvent evt;
	evt.position = Point(10, 10);
	_view.handle_system_event(evt);
	_log.clear();
	for (int i = 0; i < 2; ++i)
	{
		// Set again in each round because the call before has zeroed it. An equal value still
		// counts, since the wheel is a movement and not a state to compare.
		evt.wheel = Point(0, 2);
		_view.handle_system_event(evt);
	}
	EXPECT_EQ(calls(), Log({ "a:wheel1", "a:wheel1" }));
}

// Modifiers held during a drop: the key changes come before the drop.
TEST_F(SystemEventTest, KeysHeldAtADropAreReportedBeforeIt)
{
	SystemEvent evt;
	evt.position = Point(10, 10);
	_view.handle_system_event(evt);
	_log.clear();
	evt.key = Key::Shift;
	evt.data_dropped_flag = true;
	_view.handle_system_event(evt);
	EXPECT_EQ(calls(), Log({ "a:key2", "a:dropped1" }));
	_log.clear();
	evt.key = Key::None;
	_view.handle_system_event(evt);
	EXPECT_EQ(calls(), Log({ "a:key_release2" }));
}

// NaN differs even from itself, so a diff that kept it would find a change each time. The whole
// sample is dropped instead.
TEST_F(SystemEventTest, NonFinitePositionOrWheelIsDroppedNotDiffedForever)
{
	const float nan = std::numeric_limits<float>::quiet_NaN();
	const float inf = std::numeric_limits<float>::infinity();
	struct Case
	{
		Point position;
		Point wheel;
	};
	const Case cases[] = { { Point(nan, 1), Point(0, 0) }, { Point(inf, 1), Point(0, 0) }, { Point(5, 5), Point(0, nan) } };
	SystemEvent evt;
	evt.position = Point(5, 5);
	_view.handle_system_event(evt);
	for (const Case& c : cases)
	{
		_log.clear();
		evt.position = c.position;
		evt.wheel = c.wheel;
		_view.handle_system_event(evt);  // returns
		EXPECT_TRUE(calls().empty());
		// One finite step must give exactly one move, which shows that the bad sample left the
		// stored position at (5, 5).
		evt.position = Point(6, 5);
		_view.handle_system_event(evt);
		EXPECT_EQ(calls(), Log({ "a:move1" }));
		EXPECT_FLOAT_EQ(Point(_a._last_location).x, 6);
		// Goes back to the start, so that x = 6 is a change again in the next case.
		evt.position = Point(5, 5);
		_view.handle_system_event(evt);
	}
}

}  // namespace
