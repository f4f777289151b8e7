/*
 * Exercises the frame tree: how a press walks it, how children are inserted and removed, how
 * FrameBin cleans up later, and when a layout change is reported. Most tests put LogFrame children
 * under a plain root, bind a press, send one with send_press() and compare the fixture's log with
 * the expected order. Event counts follow a removal at once, but the child list keeps its slot
 * until FrameBin recycles, so the removal tests look at both. FrameBin is one shared instance,
 * which the fixture empties after each test.
 */
#include "TestFrames.h"

#include "zolt/kival/AutoFramePtr.h"
#include "zolt/kival/FrameBin.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace zolt::kival;
using namespace zolt::kival::test;
using zolt::kiva::Point;
using zolt::kiva::Size;

namespace
{

// A press in the spatial pass, sent by hand to a root without a view.
void send_press(Frame& root, Event& e, Point p, Event::Direction dir = Event::Direction_TOP_BOTTOM)
{
	e.reset();
	e.type = Event::Type_MOUSE_BUTTON_PRESSED;
	e.pass = Event::Pass_SPATIAL;
	e.direction = dir;
	e.mouse.pressed = true;
	e.mouse.button = 1;
	e.mouse.click_count = 1;
	e.mouse.location_view = p;
	e.mouse.invalidate();
	// No view puts the root on the event's path, so it is pushed by hand. The pop after the walk
	// balances it, which lets one Event serve many presses.
	e.push(root);
	root.handle_event(e);
	e.pop();
}

class FrameTest : public ::testing::Test
{
protected:
	// Runs after the locals of the test body are destroyed and while _log still exists, so nothing
	// registered by one test is left in the shared bin for the next.
	void TearDown() override { FrameBin::use_instance().recycle(); }

	Log _log;
};

TEST_F(FrameTest, ChildrenVisitedInDirectionOrderWithHitsAndBlocking)
{
	Frame root("root");
	LogFrame a("a", _log, 0, 0, 50, 50);
	LogFrame b("b", _log, 20, 20, 50, 50);
	a.bind_press(1);
	a.done();
	b.bind_press(1);
	b.done();
	root.insert_top(a);
	root.insert_top(b);
	Event e;
	// a covers 0 to 50 and b 20 to 70 on both axes, so (30, 30) hits both, (10, 10) only a, (60,
	// 60) only b and (90, 90) neither. Direction 0 starts with the child inserted last, 1 with the
	// first, and 2 reaches no child.
	const struct { Point p; int dir; Log expected; } cases [] =
	{
		{ Point(30, 30), 0, { "b:press1", "a:press1" } },
		{ Point(30, 30), 1, { "a:press1", "b:press1" } },
		{ Point(10, 10), 0, { "a:press1" } },
		{ Point(60, 60), 0, { "b:press1" } },
		{ Point(30, 30), 2, {} },
		{ Point(90, 90), 0, {} }
	};
	for (const auto& c : cases)
	{
		_log.clear();
		send_press(root, e, c.p, Event::Direction(c.dir));
		EXPECT_EQ(_log, c.expected) << c.p.x << " dir " << c.dir;
	}
	// b sees the point in its own coordinates.
	send_press(root, e, Point(30, 30));
	// The origin of b is 20, so 30 - 20 = 10; a lies at 0 and keeps 30.
	EXPECT_FLOAT_EQ(b._last_location.x, 10);
	EXPECT_FLOAT_EQ(a._last_location.x, 30);
	// After seven presses with the same event the path is empty and one state is left: whatever
	// the walk pushes, it pops.
	EXPECT_EQ(e.frame_path.size(), 0u);
	EXPECT_EQ(e.state_stack.size(), 1u);
}

TEST_F(FrameTest, BlockingHidesTheEventFromFramesBelow)
{
	Frame root("root");
	LogFrame a("a", _log, 0, 0, 50, 50);
	LogFrame b("b", _log, 0, 0, 50, 50);
	a.bind_press(1);
	a.done();
	// With true as second argument b still handles the press itself, but a, which covers the same
	// point, no longer gets it.
	b.bind_press(1, true);
	b.done();
	root.insert_top(a);
	root.insert_top(b);
	Event e;
	send_press(root, e, Point(5, 5));
	EXPECT_EQ(_log, Log({ "b:press1" }));
	EXPECT_TRUE(e.is_blocked());
}

// A subtree with no handler for the event is neither entered nor pushed on the path.
TEST_F(FrameTest, SubtreesWithoutHandlersArePruned)
{
	Frame root("root");
	Frame empty("empty");
	LogFrame holder("holder", _log, 0, 0, 100, 100);
	LogFrame leaf("leaf", _log, 0, 0, 10, 10);
	holder.done();
	leaf.bind_press(1);
	leaf.done();
	root.insert_top(holder);
	holder.insert_top(leaf);
	root.insert_top(empty);
	size_t depth = 0;
	leaf._on_press = [&](Event& ev) { depth = ev.frame_path.size(); };
	Event e;
	send_press(root, e, Point(5, 5));
	EXPECT_EQ(_log, Log({ "leaf:press1" }));
	// Root, holder and leaf. The holder binds nothing, yet it is entered because a frame below it
	// handles the press.
	EXPECT_EQ(depth, 3u);
	EXPECT_EQ(empty.get_event_type_cnt().get(4), 0);
	EXPECT_EQ(root.get_event_type_cnt().get(4), 1);
	// The count of the root falls at once, two levels above the removed leaf and without a
	// recycle.
	holder.remove(leaf);
	EXPECT_EQ(root.get_event_type_cnt().get(4), 0);
	_log.clear();
	send_press(root, e, Point(5, 5));
	EXPECT_TRUE(_log.empty());
}

TEST_F(FrameTest, RemovalDuringTheWalkSkipsTheSlotAndCompactsAtRecycle)
{
	Frame root("root");
	// On the heap because set_destroyable() hands it to the bin, which deletes it; the test must
	// not delete it too.
	LogFrame* a = new LogFrame("a", _log, 0, 0, 50, 50);
	LogFrame b("b", _log, 0, 0, 50, 50);
	a->bind_press(1);
	a->done();
	b.bind_press(1);
	b.done();
	root.insert_top(*a);
	root.insert_top(b);
	// b is on top and so comes first; its handler takes a out before the walk gets there.
	b._on_press = [&](Event&)
	{
		a->remove_from_parents();
		a->set_destroyable();
	};
	Event e;
	send_press(root, e, Point(5, 5));
	EXPECT_EQ(_log, Log({ "b:press1" }));
	// The removed child still occupies its slot, so the list does not shift under a running walk.
	// Only the recycle brings it from 2 to 1.
	EXPECT_EQ(root.get_child_list().size(), 2u);
	EXPECT_EQ(a->get_name(), std::string("a"));  // still valid before the recycle
	FrameBin::use_instance().recycle();
	EXPECT_EQ(root.get_child_list().size(), 1u);
}

TEST_F(FrameTest, InactiveChildIsTranslatedButDoesNotHandle)
{
	Frame root("root");
	LogFrame a("a", _log, 0, 0, 50, 50);
	LogFrame b("b", _log, 0, 0, 50, 50);
	a.bind_press(1);
	a.done();
	b.bind_press(1);
	b.done();
	root.insert_top(a);
	root.insert_top(b);
	b.deactivate();
	Event e;
	// b is on top and covers the point, but while inactive it neither logs nor keeps the press
	// from a.
	send_press(root, e, Point(5, 5));
	EXPECT_EQ(_log, Log({ "a:press1" }));
}

TEST_F(FrameTest, InsertRefusesSelfAncestorsAndSecondSlot)
{
	Frame root("root");
	Frame mid("mid");
	Frame leaf("leaf");
	ASSERT_TRUE(root.insert_top(mid));
	ASSERT_TRUE(mid.insert_top(leaf));
	// A frame under itself, two insertions that would close a cycle (root and mid below leaf), and
	// a second slot under the same parent.
	const struct { Frame* parent; Frame* child; } refused [] =
	{
		{ &mid, &mid }, { &leaf, &root }, { &leaf, &mid }, { &mid, &leaf }
	};
	for (const auto& c : refused)
	{
		EXPECT_FALSE(c.parent->insert_top(*c.child)) << c.parent->get_name() << " <- " << c.child->get_name();
	}
	EXPECT_EQ(mid.get_child_list().size(), 1u);
	EXPECT_EQ(leaf.get_parent_list().size(), 1u);
	// Another parent is allowed.
	EXPECT_TRUE(root.insert_top(leaf));
	EXPECT_EQ(leaf.get_parent_list().size(), 2u);
	leaf.remove_from_parents();
	mid.remove_from_parents();
}

TEST_F(FrameTest, DeletingAFrameStillUnderParentsDetachesIt)
{
	Frame root("root");
	Frame other("other");
	LogFrame* a = new LogFrame("a", _log, 0, 0, 10, 10);
	a->bind_press(1);
	a->done();
	root.insert_top(*a);
	other.insert_top(*a);
	EXPECT_EQ(root.get_event_type_cnt().get(4), 1);
	// Both parents lose the press count immediately; their child lists are checked only after the
	// recycle below.
	delete a;
	EXPECT_EQ(root.get_event_type_cnt().get(4), 0);
	EXPECT_EQ(other.get_event_type_cnt().get(4), 0);
	Event e;
	send_press(root, e, Point(5, 5));
	EXPECT_TRUE(_log.empty());
	FrameBin::use_instance().recycle();
	EXPECT_TRUE(root.get_child_list().empty());
	EXPECT_TRUE(other.get_child_list().empty());
}

// A frame whose own members remove its children while it is deleted registers for compaction
// after it is gone; the bin must not touch it afterwards.
class SelfCleaningFrame : public Frame
{
public:
	SelfCleaningFrame() : Frame("self"), _child(new Frame("child")) { insert_top(*_child); }

private:
	// Members are destroyed before the base class, so the Frame part is still whole when this
	// pointer lets go of the child.
	AutoFramePtr<Frame> _child;
};

TEST_F(FrameTest, BinNeverCompactsAFrameItDeleted)
{
	SelfCleaningFrame* f = new SelfCleaningFrame;
	f->set_destroyable();
	FrameBin::use_instance().recycle();  // deletes f; its member erases the child from it
	FrameBin::use_instance().recycle();  // would compact the deleted f without the guard
	FrameBin::use_instance().recycle();  // deletes the child
	EXPECT_EQ(FrameBin::use_instance().get_nbr_destroyable(), 0u);
}

class CountingFrame : public Frame
{
public:
	CountingFrame() : Frame("counting") {}
	void layout_changed() override { ++_nbr; }
	int _nbr = 0;
};

TEST_F(FrameTest, EqualGeometryChangesNothing)
{
	const float nan = std::numeric_limits<float>::quiet_NaN();
	CountingFrame f;
	f.set_origin(Point(0, 0));
	EXPECT_EQ(f._nbr, 0);
	// A new frame already has this origin and these bounds, so neither call counts as a change.
	f.set_bounds(Size::_infinity);
	EXPECT_EQ(f._nbr, 0);
	f.set_origin(Point(1, 0));
	EXPECT_EQ(f._nbr, 1);
	// NaN is unequal to itself, so setting the same size twice counts twice: 1 becomes 3.
	f.set_bounds(Size(nan, 1));
	f.set_bounds(Size(nan, 1));
	EXPECT_EQ(f._nbr, 3);
	// The frame is active from the start, so only the deactivation below is a change.
	f.activate(true);
	EXPECT_EQ(f._nbr, 3);
	f.deactivate();
	EXPECT_EQ(f._nbr, 4);
}

}  // namespace
