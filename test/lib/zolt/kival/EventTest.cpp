/*
 * Checks the value types behind event dispatch. An Event is asked how it classifies itself by type
 * and pass, when its propagation stops, and what paths, translation and reset do to it;
 * EventTypeCounter is asked which counter an event falls under. The remaining cases cover shared
 * ownership of a Custom payload and the saving and restoring of ConductStack and MarkStack.
 * Several tables use plain numbers cast to Event::Type and Event::Pass, so renumbering those enums
 * breaks the expectations here.
 */
#include "zolt/kival/Event.h"
#include "zolt/kival/EventTypeCounter.h"

#include <gtest/gtest.h>

using namespace zolt::kival;
using zolt::kiva::Point;

namespace
{

TEST(EventTest, SpatialAndBlockableByTypeAndPass)
{
	// The spatial array is indexed by pass. Types 6 to 9, 12 and 13 are spatial in pass 1 alone,
	// while types 11 and 15 ignore block().
	const struct { int type; bool spatial [3]; bool blockable; } cases [] =
	{
		{ -1, { false, false, false }, true },
		{ 0, { true, true, true }, true }, { 1, { true, true, true }, true },
		{ 2, { true, true, true }, true }, { 3, { true, true, true }, true },
		{ 4, { false, false, false }, true }, { 5, { true, true, true }, true },
		{ 6, { false, true, false }, true }, { 7, { false, true, false }, true },
		{ 8, { false, true, false }, true }, { 9, { false, true, false }, true },
		{ 10, { false, false, false }, true }, { 11, { false, false, false }, false },
		{ 12, { false, true, false }, true }, { 13, { false, true, false }, true },
		{ 14, { true, true, true }, true }, { 15, { false, false, false }, false }
	};
	for (const auto& c : cases)
	{
		Event e;
		e.type = Event::Type(c.type);
		for (int p = 0; p < 3; ++p)
		{
			e.pass = Event::Pass(p);
			EXPECT_EQ(e.is_spatial(), c.spatial [p]) << c.type << " pass " << p;
		}
		e.block();
		EXPECT_EQ(e.is_blocked(), c.blockable) << c.type;
		// Blocking also marks the mapping as changed; where block() has no effect, neither flag is
		// set.
		EXPECT_EQ(e.is_mapping_changed(), e.is_blocked());
	}
}

TEST(EventTest, PropagationStopsByType)
{
	for (int type = 0; type <= 16; ++type)
	{
		for (int mode = 0; mode < 3; ++mode)  // 0 blocked, 1 passes skipped, 2 blocked with a target path
		{
			Event e;
			e.type = Event::Type(type);
			Frame* const dummy = nullptr;
			if (mode == 1)
			{
				e.skip_passes();
				EXPECT_FALSE(e.is_blocked());
			}
			else
			{
				// Written directly, since block() leaves types 11 and 15 unblocked and their row
				// would then prove nothing about stopping.
				e.blocked = true;
			}
			if (mode == 2)
			{
				// The frame is null, so the check may look at whether there is a target path but
				// must not follow its entries.
				e.target_path.emplace_back(dummy, 0);
			}
			// Types 11, 12 and 15 are never stopped. Type 0 stops only when blocked with a target
			// path, so skipping passes does not stop it. The other types stop in all three modes.
			bool expected = true;
			if (type == 11 || type == 12 || type == 15)
			{
				expected = false;
			}
			else if (type == 0)
			{
				expected = (mode == 2);
			}
			EXPECT_EQ(e.is_propagation_stopped(), expected) << type << " mode " << mode;
		}
	}
}

TEST(EventTest, PathsPushPopAndTargetComparison)
{
	Event e;
	EXPECT_TRUE(e.is_target_frame_path());
	// Made-up addresses that are stored and compared but must never be dereferenced.
	Frame* const a = reinterpret_cast<Frame*>(0x10);
	Frame* const b = reinterpret_cast<Frame*>(0x20);
	EXPECT_EQ(e.push(*a), 0u);
	EXPECT_EQ(e.pop(), 0u);
	EXPECT_EQ(e.push(*a), 0u);
	// push() returns the position of the new entry: 0 for a, then 1 for b on top of it.
	EXPECT_EQ(e.push(*b), 1u);
	e.target_path = e.frame_path;
	EXPECT_TRUE(e.is_target_frame_path());
	// The number stored beside the frame takes part in the comparison, so the same frames with
	// another number make a different path.
	e.target_path.back().second = 1;
	EXPECT_FALSE(e.is_target_frame_path());
	e.target_path.pop_back();
	// A target that is merely the start of the frame path does not match either.
	EXPECT_FALSE(e.is_target_frame_path());
}

TEST(EventTest, TranslationMapsMouseIntoFrameCoordinatesAndRestores)
{
	Event e;
	e.mouse.location_view = Point(15, 15);
	e.mouse.delta_view = Point(3, 4);
	// location and delta are cached, so writing their view-side sources requires an invalidation
	// before they are read.
	e.mouse.invalidate();
	e.save();
	e.translate(10, 5);
	// Translating by (10, 5) maps (15, 15) to (5, 10). The delta is a difference and keeps its (3,
	// 4), and the inverse brings x back to 5 + 10 = 15.
	EXPECT_FLOAT_EQ(Point(e.mouse.location).x, 5);
	EXPECT_FLOAT_EQ(Point(e.mouse.location).y, 10);
	EXPECT_FLOAT_EQ(Point(e.mouse.delta).x, 3);
	EXPECT_FLOAT_EQ(Point(e.mouse.delta).y, 4);
	EXPECT_FLOAT_EQ(e.apply_inverse_transform(Point(5, 10)).x, 15);
	// Cached until the transform changes: a changed source is not seen without invalidation.
	e.mouse.location_view = Point(100, 100);
	EXPECT_FLOAT_EQ(Point(e.mouse.location).x, 5);
	e.restore();
	// restore() drops both the translation and the cached value, so the new source shows through
	// unshifted.
	EXPECT_FLOAT_EQ(Point(e.mouse.location).x, 100);
	// save() and restore() balance, and the base state stays on the stack.
	EXPECT_EQ(e.state_stack.size(), 1u);
}

TEST(EventTest, ResetKeepsDeflectionAndClearsTheRest)
{
	Event e;
	e.type = Event::Type_KEY_PRESSED;
	e.direction = Event::Direction_BOTTOM_TOP;
	e.pass = Event::Pass_FOCUS;
	e.characters = std::string("x");  // moved in: GCC 12 at -O3 reports a false overlap assigning the literal
	e.mouse.location_view = Point(7, 8);
	e.mouse.wheel_delta_view = Point(1, 1);
	e.deflect(true);
	e.blocked = true;
	e.skip_passes();
	e.mouse_in_view = false;
	e.reset();
	EXPECT_EQ(e.type, Event::Type_NONE);
	EXPECT_EQ(e.pass, Event::Pass_BROADCAST);
	EXPECT_EQ(e.direction, Event::Direction_TOP_BOTTOM);
	EXPECT_TRUE(e.characters.empty());
	EXPECT_TRUE(e.is_deflected());
	EXPECT_FALSE(e.is_blocked());
	EXPECT_FALSE(e.are_passes_skipped());
	EXPECT_TRUE(e.mouse_in_view);
	// reset() carries the last location over as the previous one, so the next event can still
	// relate to it.
	EXPECT_FLOAT_EQ(Point(e.mouse.previous_location).x, 7);
	EXPECT_FLOAT_EQ(Point(e.mouse.wheel_delta).x, 0);
}

TEST(EventTypeCounterTest, IndexTable)
{
	// The rows for type 0 fit pressed + 2 for broadcast. Those for types 1 and 2 fit 4, plus 4 for
	// broadcast, 2 for a button above 1 and 1 for a click count above 1: button 3, click 2 in
	// broadcast gives 4 + 4 + 2 + 1 = 11.
	const struct { int type; int pass; bool pressed; int button; int click; int index; } cases [] =
	{
		{ 0, 1, false, 0, 0, 0 }, { 0, 2, false, 0, 0, 2 }, { 0, 0, true, 1, 1, 1 }, { 0, 2, true, 1, 1, 3 },
		{ 1, 1, true, 1, 1, 4 }, { 2, 0, false, 1, 2, 5 }, { 1, 1, true, 3, 2, 7 }, { 1, 1, true, 2, 2, 7 },
		{ 1, 2, true, 3, 2, 11 }, { 3, 1, false, 0, 0, 12 }, { 3, 2, false, 0, 0, 13 }, { 4, 2, false, 0, 0, 14 },
		{ 5, 1, false, 0, 0, 15 }, { 6, 0, false, 0, 0, 16 }, { 6, 2, false, 0, 0, 17 }, { 7, 1, false, 0, 0, 18 },
		{ 8, 2, false, 0, 0, 21 }, { 9, 0, false, 0, 0, 22 }, { 10, 2, false, 0, 0, 24 }, { 11, 2, false, 0, 0, 25 },
		{ 12, 1, false, 0, 0, 26 }, { 13, 2, false, 0, 0, 29 }, { 14, 1, false, 0, 0, 30 }, { 14, 2, false, 0, 0, 31 },
		{ 15, 2, false, 0, 0, 32 }
	};
	for (const auto& c : cases)
	{
		Event e;
		e.type = Event::Type(c.type);
		e.pass = Event::Pass(c.pass);
		e.mouse.pressed = c.pressed;
		e.mouse.button = c.button;
		e.mouse.click_count = c.click;
		EXPECT_EQ(EventTypeCounter::index_of(e), c.index) << c.type;
	}
}

TEST(EventTypeCounterTest, AddOperationsReachTheirCounterAndDebugNone)
{
	EventTypeCounter cnt;
	// Added for button 2 in the focus pass, yet it also supports button 3 and pass 1, because
	// these share counter 7. Broadcast has its own, counter 11.
	cnt.add_mouse_button_state_changed(Event::Pass_FOCUS, 2, 2);
	Event e;
	e.type = Event::Type_MOUSE_BUTTON_PRESSED;
	e.mouse.button = 3;
	e.mouse.click_count = 2;
	for (int p = 0; p < 2; ++p)
	{
		e.pass = Event::Pass(p);
		EXPECT_TRUE(cnt.does_support(e));
	}
	e.pass = Event::Pass_BROADCAST;
	EXPECT_FALSE(cnt.does_support(e));
	e.type = Event::Type_DEBUG;
	cnt.add_user_input_lost();
	cnt.add_keyboard_catch_focus();
	EXPECT_FALSE(cnt.does_support(e));
	EventTypeCounter sum;
	sum.increment(cnt);
	sum.increment(cnt);
	sum.decrement(cnt);
	// Adding twice and subtracting once must leave exactly cnt, so the two operations are inverse
	// for each counter.
	EXPECT_TRUE(sum == cnt);
}

// _live must return to 0 if nothing leaks, while _destroyed shows the moment at which a payload
// dies.
struct Tracked
{
	static inline int _live = 0;
	static inline int _destroyed = 0;
	int v;
	explicit Tracked(int v_) : v(v_) { ++_live; }
	Tracked(const Tracked& o) : v(o.v) { ++_live; }
	~Tracked() { --_live; ++_destroyed; }
};

TEST(CustomTest, EachPayloadIsDestroyedOnceWhateverTheCopies)
{
	Tracked::_destroyed = 0;
	{
		Custom empty;
		empty.reset();
		EXPECT_EQ(Tracked::_destroyed, 0);

		Custom a;
		a.set(Tracked(5));
		// Zeroed again because the temporary passed to set() has been destroyed too and would be
		// counted.
		Tracked::_destroyed = 0;
		// Held on the heap so that its end can be placed between the other two. a, b and c share
		// one payload, which dies only when c, the last holder, lets go.
		Custom* b = new Custom;
		b->copy(a);
		Custom c(a);
		a.reset();
		EXPECT_EQ(Tracked::_destroyed, 0);
		delete b;
		EXPECT_EQ(Tracked::_destroyed, 0);
		ASSERT_NE(c.get<Tracked>(), nullptr);
		EXPECT_EQ(c.get<Tracked>()->v, 5);
		EXPECT_EQ(c.get<int>(), nullptr);
		c.reset();
		EXPECT_EQ(Tracked::_destroyed, 1);
		c.reset();
		EXPECT_EQ(Tracked::_destroyed, 1);
	}
	EXPECT_EQ(Tracked::_live, 0);
}

TEST(ConductStackTest, RestorePadsAfterEntriesWentMissing)
{
	ConductStack cs;
	cs.entries.resize(2);
	cs.save();
	// The saved level remembers two entries. restore() must bring the size back to 2 although they
	// are gone, filling up with entries whose type_ptr is null.
	cs.entries.clear();
	cs.restore();
	EXPECT_EQ(cs.entries.size(), 2u);
	EXPECT_EQ(cs.entries [0].type_ptr, nullptr);
	EXPECT_EQ(cs.levels.size(), 1u);
	MarkStack ms;
	ms.set(&typeid(int), 1);
	ms.save();
	// Overwrites the mark of the same type after the save, so restore() has to bring back the old
	// value 1, not just the old number of entries.
	ms.set(&typeid(int), 2);
	ms.restore();
	ASSERT_EQ(ms.get_entries().size(), 1u);
	EXPECT_EQ(ms.get_entries() [0].mark, 1u);
}

}  // namespace
