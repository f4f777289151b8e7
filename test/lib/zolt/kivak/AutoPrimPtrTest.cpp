/*
 * Checks that a holder letting go of its primitive does not delete it on the spot but queues three
 * steps, and that the next frame carries them out and deletes the object. The probe primitives set
 * a bool through a pointer in their destructor, which shows the moment of deletion; that bool has
 * to outlive the primitive.
 */
#include "zolt/kivak/Animator.h"
#include "zolt/kivak/AutoPrimPtr.h"
#include "zolt/kivak/PrimitiveContainer.h"
#include "zolt/kivak/TransactionMaster.h"

#include "SceneFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace zolt::kivak;

namespace
{

struct Glow : Primitive
{
	explicit Glow(bool* gone) : _gone_ptr(gone) {}
	~Glow() override { *_gone_ptr = true; }
	void changed() {}
	TypeFloat<Glow> level { *this, &Glow::changed };
	bool* _gone_ptr;
};

struct Layer : PrimitiveContainer
{
	explicit Layer(bool* gone) : _gone_ptr(gone) {}
	~Layer() override { *_gone_ptr = true; }
	bool* _gone_ptr;
};

// Reduces the queued atoms to their procedures, in queue order. Reading does not empty the queue,
// so a test can call it twice and still replay the atoms afterwards.
std::vector<Transaction::Proc> list_procs()
{
	std::vector<Transaction::Proc> procs;
	for (const test::Atom& a : test::list_atoms())
	{
		procs.push_back(a.proc);
	}
	return procs;
}

using test::frame;

}  // namespace

TEST(AutoPrimPtr, ReleaseRecordsStopRemovalAndReleaseThenTheVideoSideDeletes)
{
	frame(0.0);
	bool gone = false;
	PrimitiveContainer root;
	{
		AutoPrimPtr<Glow> holder(new Glow(&gone));
		root.push_back(*holder);
		frame(0.0);
		TransactionMaster::use().clear();
		// A looping glow: it would keep its primitive drawn if the release did not stop it.
		holder->level.push(1.f, 0.5, &ease_in_ease_out);
		holder->level.push(0.f, 0.5, &ease_in_ease_out);
		holder->level.loop();
		frame(0.1);
		ASSERT_TRUE(holder->is_animating());
	}
	const std::vector<Transaction::Proc> procs = list_procs();
	ASSERT_EQ(procs.size(), 3u);
	EXPECT_EQ(procs [0], &Primitive::do_stop_proc);
	EXPECT_EQ(procs [1], &Primitive::do_remove_from_parents_proc);
	// The destroyable mark comes last, since the two steps before it still have the primitive as
	// their target.
	EXPECT_EQ(procs [2], &Primitive::do_set_destroyable_proc);
	EXPECT_FALSE(gone);
	frame(0.2);
	EXPECT_TRUE(gone);
	EXPECT_TRUE(root.get_children().empty());
}

TEST(AutoPrimPtr, EmptyOrSameHoldersRecordNothing)
{
	TransactionMaster::use().clear();
	{
		AutoPrimPtr<Glow> empty;
	}
	EXPECT_TRUE(TransactionMaster::use().empty());

	bool gone = false;
	Glow* g = new Glow(&gone);
	TransactionMaster::use().clear();
	AutoPrimPtr<Glow> holder(g);
	// Assigning the pointer already held must not count as a release, or g would be deleted while
	// the holder still points to it.
	holder = g;
	EXPECT_TRUE(TransactionMaster::use().empty());
	holder.release();
	EXPECT_EQ(list_procs().size(), 3u);
	// The holder is empty after the first release, so the queue stays at three atoms.
	holder.release();
	EXPECT_EQ(list_procs().size(), 3u);
	frame(0.0);
	EXPECT_TRUE(gone);
}

TEST(AutoPrimPtr, ContainersForwardTheirRelease)
{
	bool layer_gone = false;
	bool child_gone = false;
	{
		AutoPrimPtr<Layer> layer(new Layer(&layer_gone));
		AutoPrimPtr<Glow> child(new Glow(&child_gone));
		layer->push_back(*child);
		frame(0.0);
		ASSERT_EQ(child->get_parents().size(), 1u);
	}
	// The child's holder was destroyed before the layer's, being declared later; one frame replays
	// both releases.
	frame(0.1);
	EXPECT_TRUE(layer_gone);
	EXPECT_TRUE(child_gone);
}
