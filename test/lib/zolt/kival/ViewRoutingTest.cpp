/*
 * Feeds a View with mouse, key, focus and layout input and checks which frames hear of it, in what
 * order, and who holds the capture and the focus. The frames write entries such as "a:enter" to
 * one shared log, which the tests clear between steps and often compare as a whole, so an extra
 * call fails as surely as a missing one. Focus requests and layout changes are posted and take
 * effect when _main.pump() runs, while the loss of capture or focus shows at once. Frames put into
 * the tree are taken out again before they are destroyed.
 */
#include "TestFrames.h"

#include "zolt/kival/FrameBin.h"
#include "zolt/kival/FrameSignal.h"
#include "zolt/kival/TrackerBase.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using namespace zolt::kival;
using namespace zolt::kival::test;
using zolt::kiva::Point;
using zolt::kiva::Size;
using zolt::util::Delegate;

namespace
{

class ViewRoutingTest : public ::testing::Test
{
protected:
	// Delivers whatever the building of the view has posted, so that it cannot turn up in a test's
	// first pump.
	ViewRoutingTest() { _main.pump(); }

	Frame& root() { return _view.use_root_frame(); }

	// Declared first, so the main loop is there before the view and is destroyed after it.
	MainLoopFixture _main;
	View _view;
	Log _log;
};

TEST_F(ViewRoutingTest, EnterAndExitOnceOverTwoParents)
{
	LogFrame left("left", _log, 0, 0, 50, 50);
	LogFrame right("right", _log, 100, 0, 50, 50);
	LogFrame shared("shared", _log, 0, 0, 50, 50);
	left.done();
	right.done();
	shared.bind_move(1);
	shared.done();
	root().insert_top(left);
	root().insert_top(right);
	left.insert_top(shared);
	right.insert_top(shared);
	// One frame under two parents of the same view is bound to it twice, once for each path.
	EXPECT_EQ(shared.get_view_bind_cnt(), 2u);
	// The left copy covers x from 0 to 50 and the right one from 100 to 150, so the pointer is on
	// the left copy, then twice on the right one, then on neither.
	_view.mouse_moved(Point(10, 10), Point(0, 0));
	_view.mouse_moved(Point(110, 10), Point(100, 0));
	_view.mouse_moved(Point(120, 10), Point(10, 0));
	_view.mouse_moved(Point(300, 10), Point(180, 0));
	// The log also holds the moves, so the entries of the shared frame are picked out and its
	// enters and exits counted.
	Log seen;
	for (const std::string& s : _log)
	{
		if (s.rfind("shared:", 0) == 0)
		{
			seen.push_back(s);
		}
	}
	// Moving from the left copy to the right one leaves the left path: the frame stays inside.
	EXPECT_EQ(seen.front(), "shared:enter");
	EXPECT_EQ(std::count(seen.begin(), seen.end(), "shared:enter"), 1);
	EXPECT_EQ(std::count(seen.begin(), seen.end(), "shared:exit"), 1);
	EXPECT_EQ(seen.back(), "shared:exit");
	left.remove(shared);
	right.remove(shared);
	root().remove(left);
	root().remove(right);
	FrameBin::use_instance().recycle();
}

TEST_F(ViewRoutingTest, NonFiniteInputIsDropped)
{
	const float nan = std::numeric_limits<float>::quiet_NaN();
	const float inf = std::numeric_limits<float>::infinity();
	LogFrame a("a", _log, 0, 0, 50, 50);
	a.bind_move(1);
	a.done();
	root().insert_top(a);
	// A bad value in either argument is enough: the location here, the delta in the next call.
	_view.mouse_moved(Point(nan, 1), Point(0, 0));
	_view.mouse_moved(Point(1, 1), Point(inf, 0));
	_view.mouse_wheel_moved(Point(0, nan));
	_view.mouse_data_dropped(Point(inf, inf), Point(0, 0));
	EXPECT_TRUE(_log.empty());
	// The view keeps its event between calls, so the refused location must not have been stored
	// there either.
	EXPECT_FALSE(std::isnan(_view.use_event().mouse.location_view.x));
	// The next finite move still counts as the first entry, which shows that the dropped ones left
	// no trace in the enter and exit state.
	_view.mouse_moved(Point(5, 5), Point(0, 0));
	EXPECT_EQ(_log, Log({ "a:enter", "a:move1" }));
	root().remove(a);
}

TEST_F(ViewRoutingTest, FocusedFrameGetsKeysFirstAndABlockedKeyIsConsumed)
{
	LogFrame field("field", _log, 0, 0, 50, 50);
	LogFrame other("other", _log, 0, 0, 50, 50);
	// The number comes back in the log, as in key0. The true makes the frame block the key, which
	// key_pressed reports as true; other binds without it, and its key returns false.
	field.bind_key(0, true);
	field.bind_chars(0);
	field.bind_catch_focus();
	field.done();
	other.bind_key(2);
	other.bind_catch_focus();
	other.done();
	root().insert_top(field);
	root().insert_top(other);
	EXPECT_FALSE(_view.key_pressed(Key(KeyChar(0))));
	EXPECT_EQ(_log, Log({ "other:key2" }));
	_log.clear();
	_view.give_keyboard_focus(field);
	// The request is only posted: the focus is still empty here and changes in the pump.
	EXPECT_EQ(_view.get_keyboard_focus_frame_ptr(), nullptr);
	_main.pump();
	EXPECT_EQ(_log, Log({ "field:catch2" }));
	EXPECT_EQ(_view.get_keyboard_focus_frame_ptr(), &field);
	_log.clear();
	// The focused field gets the key and blocks it, so other, which heard the first key, logs
	// nothing.
	EXPECT_TRUE(_view.key_pressed(Key::Command + Key(KeyChar(2))));
	EXPECT_EQ(_log, Log({ "field:key0" }));
	_log.clear();
	_view.characters_typed("hé");
	EXPECT_EQ(_log, Log({ "field:chars:hé" }));
	// The text is gone from the view's event after delivery, so a later event does not carry it
	// again.
	EXPECT_TRUE(_view.use_event().characters.empty());
	_log.clear();
	// The old holder hears of its loss inside this call; the new one would catch the focus only in
	// the next pump.
	_view.give_keyboard_focus(other);
	EXPECT_EQ(_log, Log({ "field:focus_lost" }));
	root().remove(field);
	root().remove(other);
	_main.pump();
}

TEST_F(ViewRoutingTest, FocusRequestForAFrameGoneSinceItsPostIsIgnored)
{
	// Made with new because this test never deletes it: once it is destroyable, the bin's recycle
	// disposes of it. That happens before the pump, so the posted request names a frame that no
	// longer exists when it is handled.
	LogFrame* field = new LogFrame("field", _log, 0, 0, 50, 50);
	field->bind_catch_focus();
	field->done();
	root().insert_top(*field);
	_view.give_keyboard_focus(*field);
	field->remove_from_parents();
	field->set_destroyable();
	FrameBin::use_instance().recycle();
	_main.pump();
	EXPECT_TRUE(_log.empty());
	EXPECT_EQ(_view.get_keyboard_focus_frame_ptr(), nullptr);
}

TEST_F(ViewRoutingTest, LayoutChangeResendsThePointerWithZeroDelta)
{
	LogFrame a("a", _log, 0, 0, 50, 50);
	a.bind_move(1);
	a.done();
	root().insert_top(a);
	_view.mouse_moved(Point(10, 10), Point(2, 3));
	_main.pump();  // the insertion's own layout request
	// Set after the first pump so that it records only the resent move. The real move had a delta
	// of 2,3, so 0,0 shows that the old delta is not replayed.
	a._on_move = [&](Event& e)
	{
		_log.push_back("delta " + std::to_string(int(Point(e.mouse.delta).x)) + "," + std::to_string(int(Point(e.mouse.delta).y)));
	};
	_log.clear();
	a.set_origin(Point(1, 1));
	_view.user_input_lost();  // an action that ends with the layout request posted
	_main.pump();
	EXPECT_EQ(_log, Log({ "a:move1", "delta 0,0" }));
	// The pointer is still at 10 in the view and the frame now starts at 1, so its local x is 10 -
	// 1 = 9.
	EXPECT_FLOAT_EQ(a._last_location.x, 9);
	root().remove(a);
	_main.pump();
}

// Records a FrameSignal's callbacks by name, in the order they arrive. The delegates set in bind
// lead back to this object, so it has to stay alive for as long as the frame can receive input.
class Counter
{
public:
	void begin(FrameSignal::Event&) { log.push_back("begin"); }
	void end(FrameSignal::Event&) { log.push_back("end"); }
	void entered(FrameSignal::Event&) { log.push_back("entered"); }
	void exited(FrameSignal::Event&) { log.push_back("exited"); }
	void signal(FrameSignal::Event&) { log.push_back("signal"); }
	void over(FrameSignal::Event&) { log.push_back("over"); }
	void out(FrameSignal::Event&) { log.push_back("out"); }
	void bind(FrameSignal& f)
	{
		f.gesture_begin = Delegate::make<Counter, FrameSignal::Event, &Counter::begin>(*this);
		f.gesture_end = Delegate::make<Counter, FrameSignal::Event, &Counter::end>(*this);
		f.gesture_entered = Delegate::make<Counter, FrameSignal::Event, &Counter::entered>(*this);
		f.gesture_exited = Delegate::make<Counter, FrameSignal::Event, &Counter::exited>(*this);
		f.gesture_signal = Delegate::make<Counter, FrameSignal::Event, &Counter::signal>(*this);
		f.rollover_begin = Delegate::make<Counter, FrameSignal::Event, &Counter::over>(*this);
		f.rollover_end = Delegate::make<Counter, FrameSignal::Event, &Counter::out>(*this);
	}
	Log log;
};

TEST_F(ViewRoutingTest, SignalFrameGestures)
{
	FrameSignal button;
	button.set_origin(Point(10, 10));
	button.set_bounds(Size(20, 20));
	root().insert_top(button);
	Counter c;
	c.bind(button);
	// A press ends the rollover before the gesture begins, and a release inside signals before the
	// gesture is exited and ended. After a click the pointer is still over the button, hence the
	// final "over". In the drag, "exited" comes from the move to (50, 50), so the release finds
	// the pointer outside and gives no signal.
	const struct { const char* name; std::vector<Point> path; bool release_inside; Log expected; } cases [] =
	{
		{ "click", { Point(15, 15) }, true, { "over", "out", "begin", "entered", "signal", "exited", "end", "over" } },
		{ "drag out", { Point(15, 15), Point(50, 50) }, false, { "over", "out", "begin", "entered", "exited", "end" } },
		{ "press outside", { Point(50, 50) }, false, {} }
	};
	for (const auto& cs : cases)
	{
		c.log.clear();
		_view.mouse_moved(cs.path.front(), Point(0, 0));
		_view.mouse_button_pressed(1, 1);
		for (size_t i = 1; i < cs.path.size(); ++i)
		{
			_view.mouse_moved(cs.path [i], Point(1, 1));
		}
		_view.mouse_button_released(1);
		EXPECT_EQ(c.log, cs.expected) << cs.name;
		EXPECT_EQ(_view.get_mouse_capture_frame_ptr(), nullptr) << cs.name;
		// Takes the pointer off the button, so the next case starts with no rollover. Whatever
		// this logs is cleared at the top of the loop.
		_view.mouse_moved(Point(200, 200), Point(0, 0));
		_main.pump();
	}
	root().remove(button);
	_main.pump();
}

// Logs the hooks that TrackerBase calls. The accept flag is the answer to do_start, and with false
// the tracker stays idle.
class ValueTracker : public TrackerBase
{
public:
	explicit ValueTracker(Frame& f) : TrackerBase(f) {}
	bool accept = true;
	Log log;

protected:
	bool do_start(Event&) override { log.push_back("start"); return accept; }
	void do_track(Event&) override { log.push_back("track"); }
	void do_commit(Event&) override { log.push_back("commit"); }
	void do_revert() override { log.push_back("revert"); }
};

TEST(TrackerTest, CommitBlocksAndRevertDoesNot)
{
	Frame f("f");
	const struct { int stop_type; bool blocked; const char* last; } cases [] =
	{
		{ Event::Type_MOUSE_BUTTON_RELEASED, true, "commit" },
		{ Event::Type_USER_INPUT_LOST, false, "revert" }
	};
	// The state goes from 0, idle, to 1 on an accepted start, to 2 on the first track, and back to
	// 0 on either kind of stop.
	for (const auto& c : cases)
	{
		ValueTracker t(f);
		Event e;
		e.type = Event::Type_MOUSE_BUTTON_PRESSED;
		t.start(e);
		EXPECT_EQ(t.get_state(), 1);
		t.track(e);
		EXPECT_EQ(t.get_state(), 2);
		// Clears the event after start and track, so that the blocked flag read below can only
		// come from stop.
		e.reset();
		e.type = Event::Type(c.stop_type);
		t.stop(e);
		EXPECT_EQ(e.is_blocked(), c.blocked);
		EXPECT_EQ(t.log.back(), c.last);
		EXPECT_EQ(t.get_state(), 0);
		// Idle: nothing happens.
		const size_t n = t.log.size();
		t.stop(e);
		t.track(e);
		t.mouse_target_lost();
		EXPECT_EQ(t.log.size(), n);
	}
	// A refused start leaves the tracker idle and the event unblocked, so the press remains
	// available to others.
	ValueTracker refused(f);
	refused.accept = false;
	Event e;
	e.type = Event::Type_MOUSE_BUTTON_PRESSED;
	refused.start(e);
	EXPECT_EQ(refused.get_state(), 0);
	EXPECT_FALSE(e.is_blocked());
}

TEST(MouseFrameRoundTripTest, OnePathInTwiceAndOutOnce)
{
	Frame f("f");
	Frame p1("p1");
	Frame p2("p2");
	MouseFrameRoundTripManager m(f);
	Event e;
	// A path is pushed from the parent down to the frame, so these two events reach the same frame
	// through p1 and through p2.
	e.push(p1);
	e.push(f);
	// Only the step from no path to one reports an entry: the same path again and a second path
	// both give false. Leaving mirrors this: e leaves while e2's path remains and gives false, the
	// last path out gives true, and leaving once more gives false.
	EXPECT_TRUE(m.notify_mouse_in(e));
	EXPECT_FALSE(m.notify_mouse_in(e));
	Event e2;
	e2.push(p2);
	e2.push(f);
	EXPECT_FALSE(m.notify_mouse_in(e2));
	EXPECT_FALSE(m.notify_mouse_out(e));
	EXPECT_TRUE(m.notify_mouse_out(e2));
	EXPECT_FALSE(m.notify_mouse_out(e2));
	// Both paths are entered again so that each form of unbind has one to drop: by parent alone,
	// then by parent and child together.
	m.notify_mouse_in(e);
	m.notify_mouse_in(e2);
	m.unbind(p1);
	EXPECT_EQ(m.get_nbr_paths(), 1u);
	m.unbind(p2, f);
	EXPECT_EQ(m.get_nbr_paths(), 0u);
}

}  // namespace

#include "zolt/task/Event.h"

namespace
{

TEST_F(ViewRoutingTest, PostponedFocusRequestOfTheWrongShapeIsDropped)
{
	LogFrame field("field", _log, 0, 0, 50, 50);
	field.bind_catch_focus();
	field.done();
	root().insert_top(field);
	_main.pump();
	const struct { const char* name; int shape; } cases [] = { { "an int for the frame", 0 }, { "no frame at all", 1 } };
	for (const auto& c : cases)
	{
		// Builds by hand the message that a focus request would post, with the right selector but
		// with 7 in place of the frame, or with nothing after it. The handler has to check what it
		// was sent before using it as a frame.
		zolt::task::Event* evt = zolt::task::Event::get("test");
		evt->push(View::Postponed_GIVE_KEYBOARD_FOCUS);
		if (c.shape == 0)
		{
			evt->push(int(7));
		}
		_view.use_postponed_observer().send(*evt);
		_main.pump();
		EXPECT_TRUE(_log.empty()) << c.name;
		EXPECT_EQ(_view.get_keyboard_focus_frame_ptr(), nullptr) << c.name;
	}
	root().remove(field);
	_main.pump();
}

// A holder reached through a parent that leaves the tree loses the capture, even while it
// stays in the tree under another parent.
TEST_F(ViewRoutingTest, CaptureThroughARemovedParentIsLost)
{
	LogFrame left("left", _log, 0, 0, 50, 50);
	LogFrame right("right", _log, 100, 0, 50, 50);
	LogFrame shared("shared", _log, 0, 0, 50, 50);
	left.done();
	right.done();
	shared.bind_press(1);
	// The capture is taken during the press, while the event is on the path through left. That
	// path is what ties the capture to left and not to right.
	shared._on_press = [&](Event&) { shared.acquire_mouse_capture(); };
	shared.done();
	root().insert_top(left);
	root().insert_top(right);
	left.insert_top(shared);
	right.insert_top(shared);
	_view.mouse_moved(zolt::kiva::Point(10, 10), zolt::kiva::Point(0, 0));
	_view.mouse_button_pressed(1, 1);
	ASSERT_EQ(_view.get_mouse_capture_frame_ptr(), &shared);
	_log.clear();
	root().remove(left);
	EXPECT_EQ(_view.get_mouse_capture_frame_ptr(), nullptr);
	EXPECT_EQ(_log, Log({ "shared:capture_lost" }));
	// The frame is still in the view through right, so the lost capture comes from the broken path
	// and not from the frame leaving the view.
	EXPECT_EQ(shared.get_view_ptr(), &_view);
	right.remove(shared);
	// Although left is out of the tree it still has shared as a child. It has to let go here,
	// because shared is declared last and so destroyed first.
	left.remove(shared);
	root().remove(right);
	_main.pump();
}

}  // namespace

namespace
{

// A log frame with a method for a timer to call. It writes to the same log as the input entries,
// so ticks and losses can be compared together.
class TickingFrame : public LogFrame
{
public:
	TickingFrame(const char* name_0, Log& log, float x, float y, float w, float h)
	: LogFrame(name_0, log, x, y, w, h)
	, _tick_log(log)
	{
	}
	void tick() { _tick_log.push_back(std::string(get_name()) + ":tick"); }

private:
	Log& _tick_log;
};

// A frame that leaves the view while it holds the capture and the focus loses both, capture
// first, and its GUI timers go with it.
TEST_F(ViewRoutingTest, AHolderOfCaptureAndFocusLosesBothAndItsTimersWhenUnbound)
{
	TickingFrame f("f", _log, 0, 0, 50, 50);
	f.bind_press(1);
	f._on_press = [&](Event&) {
		f.acquire_mouse_capture();
		f.acquire_keyboard_focus();
	};
	f.done();
	root().insert_top(f);
	// The timer's delegate leads to the frame itself; if it outlived the frame's place in the
	// view, a later notify would still call it.
	_view.install_regular_timer(zolt::util::Delegate::make<TickingFrame, &TickingFrame::tick>(f));
	_view.mouse_moved(Point(10, 10), Point(0, 0));
	_view.mouse_button_pressed(1, 1);
	// The capture is held as soon as the press is handled, but the focus arrives only with this
	// pump.
	_main.pump();
	ASSERT_EQ(_view.get_mouse_capture_frame_ptr(), &f);
	ASSERT_EQ(_view.get_keyboard_focus_frame_ptr(), &f);
	_log.clear();
	// Shows that the timer works while the frame is bound, so that the silence after the removal
	// means something.
	_view.timer_notify();
	EXPECT_EQ(_log, Log({ "f:tick" }));
	_log.clear();
	root().remove(f);
	EXPECT_EQ(_log, Log({ "f:capture_lost", "f:focus_lost" }));
	_log.clear();
	_view.timer_notify();
	EXPECT_TRUE(_log.empty());
	_main.pump();
}

// Chains built over and over, as a script may, keep every link two-way: deleting a frame leaves
// no other frame pointing at it (else Tab, or deleting the others, touches the freed one).
TEST_F(ViewRoutingTest, RebuiltFocusChainsLeaveNoLinkToADeletedFrame)
{
	// The numbers are indices into the frames x, y and z. The entry of next_after for the deleted
	// frame is not read.
	struct Case
	{
		const char* name;
		std::vector<std::vector<int>> chains;  // closed: the last one leads back to the first
		int gone;
		int next_after[3];  // where Tab goes from each remaining frame, -1 nowhere
	};
	const Case cases[] = {
		// x→y→x, then z→y→z: x is left out; deleting y leaves z leading to itself.
		{ "relinked", { { 0, 1 }, { 2, 1 } }, 1, { -1, -1, 2 } },
		// x→y→x→x: the self link cuts y out.
		{ "repeated", { { 0, 1, 0 } }, 0, { -1, -1, -1 } },
		// Deleting one of a ring of three closes the ring over it.
		{ "ring", { { 0, 1, 2 } }, 1, { 2, -1, 0 } },
	};
	for (const Case& c : cases)
	{
		const char* const names[3] = { "x", "y", "z" };
		LogFrame* frames[3];
		for (int i = 0; i < 3; ++i)
		{
			frames[i] = new LogFrame(names[i], _log, float(i * 60), 0, 50, 50);
			frames[i]->bind_catch_focus();
			frames[i]->done();
			root().insert_top(*frames[i]);
		}
		for (const std::vector<int>& chain : c.chains)
		{
			for (size_t i = 0; i < chain.size(); ++i)
			{
				// The modulo closes the chain: { 0, 1 } links 0 to 1 and 1 to 0, while { 0, 1, 0 }
				// links 0 to 1, 1 to 0 and finally 0 to itself.
				frames[chain[i]]->bind_next_keyboard_focus(*frames[chain[(i + 1) % chain.size()]]);
			}
		}
		// The frame leaves the view before it is deleted. The null left in its place makes the
		// loops below pass over it.
		root().remove(*frames[c.gone]);
		delete frames[c.gone];
		frames[c.gone] = nullptr;
		_main.pump();
		for (int i = 0; i < 3; ++i)
		{
			if (frames[i] == nullptr)
			{
				continue;
			}
			// Each remaining frame gets the focus first, with a pump to deliver it, as the step
			// along the chain starts from that frame.
			_view.give_keyboard_focus(*frames[i]);
			_main.pump();
			ASSERT_EQ(_view.get_keyboard_focus_frame_ptr(), frames[i]) << c.name;
			frames[i]->next_keyboard_focus();
			_main.pump();
			// With nowhere to go the focus stays where it is, so -1 stands for the frame's own
			// index. In the ring without y, x leads to z (2) and z to x (0).
			const int expected = c.next_after[i] < 0 ? i : c.next_after[i];
			EXPECT_EQ(_view.get_keyboard_focus_frame_ptr(), frames[expected]) << c.name << " from " << names[i];
		}
		for (LogFrame* f : frames)
		{
			if (f != nullptr)
			{
				root().remove(*f);
				delete f;
			}
		}
		_main.pump();
		_log.clear();
	}
}

// Setting the size the view already has is still a layout change.
TEST_F(ViewRoutingTest, TheSameSizeAgainStillCallsTheLayoutDelegate)
{
	int layouts = 0;
	// Hides the class of the same name above within this test. It counts through a reference, so
	// layouts can be read directly.
	struct Counter
	{
		int& n;
		void hit() { ++n; }
	} counter { layouts };
	_view._layout_delegate = zolt::util::Delegate::make<Counter, &Counter::hit>(counter);
	_view.set_bounds(zolt::kiva::Size(80, 60));
	_view.set_bounds(zolt::kiva::Size(80, 60));
	EXPECT_EQ(layouts, 2);
	// The view belongs to the fixture and outlives this function's counter, so the delegate is
	// dropped before the pump and before the counter goes.
	_view._layout_delegate.reset();
	_main.pump();
}

}  // namespace
