/*
 * Checks that primitives and containers keep their links, invalidated areas and lifetimes in step
 * while the scene changes. Edits such as push_back, remove or a new origin are recorded first:
 * replay() sends and applies them, and frame(t) does the same and then ticks the animator to time
 * t. Calls such as set_bounding_box, invalidate_all and do_clear show their effect at once, so the
 * tests read results right after them. Root collects the areas reported from below, and Fader
 * counts its displays and flags its destruction.
 */
#include "zolt/kivak/Animator.h"
#include "zolt/kivak/Primitive.h"
#include "zolt/kivak/PrimitiveContainer.h"
#include "zolt/kivak/TransactionMaster.h"

#include "../kival/RecordingContext.h"
#include "SceneFixture.h"

#include <gtest/gtest.h>

#include <vector>

using namespace zolt::kivak;
using zolt::kiva::Margin;
using zolt::kiva::Rect;
using zolt::kivak::test::frame;
using zolt::kivak::test::replay;

namespace
{

// A top container that records what reaches it, margins applied.
struct Root : PrimitiveContainer
{
	std::vector<Rect> _inv;
	void invalidate(const Rect& r, const Margin& m) override
	{
		Rect x = r;
		x += m;
		_inv.push_back(x);
	}
};

// A primitive with one animated value, which notes its display and its destruction.
struct Fader : Primitive
{
	explicit Fader(bool* gone = nullptr) : _gone_ptr(gone) {}
	~Fader() override
	{
		if (_gone_ptr != nullptr)
		{
			*_gone_ptr = true;
		}
	}
	void display(GraphicContext&) override { ++_nbr_displays; }
	void faded() {}
	// Serves only to keep an animation running on the primitive; display() never reads it.
	TypeFloat<Fader> opacity { *this, &Fader::faded };
	bool* _gone_ptr;
	int _nbr_displays = 0;
};

// Records removal and release as a holder does, stop first.
void release(Primitive& p)
{
	p.remove_from_parents();
	p.set_destroyable();
}

class Primitives : public zolt::kivak::test::SceneTest
{
protected:
	// Outlives the locals of a test body, so children on the stack have to be out of it before the
	// body ends, by do_clear or a replayed removal.
	Root _root;
};

}  // namespace

TEST_F(Primitives, BoundingBoxChangesInvalidateOldAndNewOnce)
{
	Fader p;
	_root.push_back(p);
	p.origin = zolt::kiva::Point(10, 20);
	frame(0.0);
	_root._inv.clear();
	p.set_bounding_box(Rect(0, 0, 5, 5), Margin(1, 1, 1, 1));
	ASSERT_EQ(_root._inv.size(), 2u);
	// Entry 1 is the new area in the parent's coordinates: left edge 10 + 0 - 1 = 9, width 5 + 1 +
	// 1 = 7.
	EXPECT_EQ(_root._inv [1].origin.x, 9.f);
	EXPECT_EQ(_root._inv [1].size.width, 7.f);
	_root._inv.clear();
	p.set_bounding_box(Rect(0, 0, 5, 5), Margin(1, 1, 1, 1));
	EXPECT_TRUE(_root._inv.empty());

	Fader q;
	q.set_no_bounding_box();
	_root.push_back(q);
	replay();
	_root._inv.clear();
	// Going from no box to an empty box still counts as a change, unlike setting an equal box
	// again.
	q.set_bounding_box(Rect(0, 0, 0, 0), Margin());
	EXPECT_EQ(_root._inv.size(), 2u);
	EXPECT_TRUE(q.has_bounding_box());
	_root.do_clear(true);
}

TEST_F(Primitives, HidingInvalidatesOnce)
{
	Fader p;
	_root.push_back(p);
	frame(0.0);
	p.set_bounding_box(Rect(0, 0, 5, 5), Margin());
	_root._inv.clear();
	p.visibility = false;
	frame(0.1);
	EXPECT_EQ(_root._inv.size(), 1u);
	EXPECT_FALSE(p.is_visible());
	_root._inv.clear();
	p.visibility = false;
	frame(0.2);
	EXPECT_TRUE(_root._inv.empty());
	_root.do_clear(true);
}

TEST_F(Primitives, PushingAPresentChildMovesItToTheEnd)
{
	Fader a;
	Fader b;
	_root.push_back(a);
	_root.push_back(b);
	_root.push_back(a);
	replay();
	ASSERT_EQ(_root.get_children().size(), 2u);
	EXPECT_EQ(_root.get_children().back().get_primitive_ptr(), &a);
	EXPECT_EQ(a.get_parents().size(), 1u);
	_root.do_clear(true);
	EXPECT_FALSE(a.is_referenced());
	EXPECT_TRUE(a.get_parents().empty());
}

TEST_F(Primitives, ChildRemovedMidFadeIsDrawnUntilTheFadeEnds)
{
	zolt::kival::test::RecordingContext rec;
	GraphicContext gc(rec);
	Fader p;
	p.set_no_bounding_box();
	_root.push_back(p);
	frame(0.0);
	// Pushed at time 0.0 with a length of 1.0, so the fade runs until 1.0 and holds up both
	// removals below.
	p.opacity.push(1.f, 1.0, &ease_in_ease_out);
	_root.remove(p);
	frame(0.5);
	ASSERT_EQ(_root.get_children().size(), 1u);
	EXPECT_TRUE(_root.get_children().front().is_dying());
	EXPECT_TRUE(_root.is_animating());
	_root.display_children(gc);
	EXPECT_EQ(p._nbr_displays, 1);
	// Pushed back before the end: alive again.
	_root.push_back(p);
	frame(0.6);
	EXPECT_FALSE(_root.get_children().front().is_dying());
	_root.remove(p);
	// The fade still has 0.3 to go, so this removal is deferred too; the child is expected gone
	// only after the frame past the end.
	frame(0.7);
	frame(1.0);
	frame(1.1);
	EXPECT_TRUE(_root.get_children().empty());
	EXPECT_TRUE(p.get_parents().empty());
	EXPECT_FALSE(_root.is_registered());
}

TEST_F(Primitives, ReleasedPrimitivesAreDeletedWhenNoParentHoldsThem)
{
	bool gone = false;
	Fader* p = new Fader(&gone);
	_root.push_back(*p);
	replay();
	release(*p);
	replay();
	EXPECT_TRUE(gone);
	EXPECT_TRUE(_root.get_children().empty());

	gone = false;
	p = new Fader(&gone);
	// Never had a parent, so the replay of this call alone deletes it.
	p->set_destroyable();
	replay();
	EXPECT_TRUE(gone);

	// Deferred by an animation: deleted when the last container lets go.
	gone = false;
	p = new Fader(&gone);
	_root.push_back(*p);
	frame(2.0);
	p->opacity.push(1.f, 1.0, &step);
	release(*p);
	frame(2.5);
	EXPECT_FALSE(gone);
	// Reading p is still valid here because the fade lasts until 2.0 + 1.0 = 3.0; after the frame
	// at 3.1 only the flag may be read.
	EXPECT_TRUE(p->is_destroyable());
	frame(3.0);
	frame(3.1);
	EXPECT_TRUE(gone);
	EXPECT_TRUE(_root.get_children().empty());
}

TEST_F(Primitives, TwoParentsAreInvalidatedAndLetGo)
{
	Root other;
	Fader p;
	_root.push_back(p);
	other.push_back(p);
	frame(0.0);
	p.set_bounding_box(Rect(0, 0, 4, 4), Margin());
	_root._inv.clear();
	other._inv.clear();
	p.invalidate_all();
	EXPECT_EQ(_root._inv.size(), 1u);
	EXPECT_EQ(other._inv.size(), 1u);
	p.remove_from_parents();
	replay();
	EXPECT_TRUE(p.get_parents().empty());
	EXPECT_TRUE(_root.get_children().empty());
	EXPECT_TRUE(other.get_children().empty());
}

TEST_F(Primitives, DeletedContainerLetsGoOfItsChildren)
{
	Fader p;
	// On the heap because the replay of its release deletes it.
	auto* layer = new Root;
	_root.push_back(p);
	_root.push_back(*layer);
	layer->push_back(p);
	replay();
	ASSERT_EQ(p.get_parents().size(), 2u);
	release(*layer);
	replay();
	ASSERT_EQ(p.get_parents().size(), 1u);
	EXPECT_EQ(p.get_parents() [0], &_root);
	// Would reach the deleted layer otherwise.
	p.invalidate_all();
	_root.do_clear(true);
}

TEST_F(Primitives, ChildrenOutsideTheClipAreNotDrawn)
{
	zolt::kival::test::RecordingContext rec(zolt::kiva::Size(100, 50));
	rec.set_clip_rect(Rect(0, 0, 100, 50));
	GraphicContext gc(rec);
	const Rect clip = rec.get_clip_bounding_box();
	ASSERT_EQ(clip.size.width, 100.f);
	struct Case
	{
		Rect box;
		Margin margin;
		bool visible;
		int drawn;
	};
	// The right and bottom edges are exclusive: a box at x = 100 only touches the clip, one at 99
	// overlaps by 1. A left margin of 2 brings the box at 101 back to 99, so it is drawn. Zero or
	// negative widths never are.
	const Case cases [] = {
		{ Rect(100, 0, 10, 10), Margin(), true, 0 },
		{ Rect(99, 0, 10, 10), Margin(), true, 1 },
		{ Rect(0, 50, 10, 10), Margin(), true, 0 },
		{ Rect(101, 0, 10, 10), Margin(2, 0, 0, 0), true, 1 },
		{ Rect(10, 10, 0, 10), Margin(), true, 0 },
		{ Rect(10, 10, -5, 10), Margin(), true, 0 },
		{ Rect(10, 10, 5, 5), Margin(), false, 0 },
	};
	for (const Case& c : cases)
	{
		Fader p;
		_root.push_back(p);
		if (!c.visible)
		{
			p.visibility = false;
		}
		frame(0.0);
		p.set_bounding_box(c.box, c.margin);
		_root.display_children(gc);
		EXPECT_EQ(p._nbr_displays, c.drawn) << c.box.origin.x << "," << c.box.origin.y;
		// p dies with this round, so the root drops it before the next case.
		_root.do_clear(true);
	}
}

TEST_F(Primitives, AutoTranslatesByTheOriginAndUndoesIt)
{
	zolt::kival::test::RecordingContext rec;
	GraphicContext gc(rec);
	Fader p;
	p.origin = zolt::kiva::Point(3, 4);
	frame(0.0);
	{
		// The translation lasts as long as this object: inside the block (1, 1) maps to (1 + 3, 1
		// + 4), after it x is 1 again.
		Primitive::Auto a(p, gc);
		zolt::kiva::Point q(1, 1);
		gc.apply(q, false);
		EXPECT_EQ(q.x, 4.f);
		EXPECT_EQ(q.y, 5.f);
	}
	zolt::kiva::Point q(1, 1);
	gc.apply(q, false);
	EXPECT_EQ(q.x, 1.f);
}
