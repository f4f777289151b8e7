/*
 * Checks how a drawing context maps points through its translation, how save and restore treat the
 * mapping and the mark stack, and how the cache pool is emptied for one engine. A recording
 * context takes the drawing calls, so no window is needed.
 */
#include "zolt/kivak/CachePool.h"
#include "zolt/kivak/GraphicContext.h"

#include "../kival/RecordingContext.h"

#include <gtest/gtest.h>

#include <cmath>

using zolt::kiva::Point;
using zolt::kivak::GraphicContext;
using zolt::kivak::GraphicState;

TEST(KivakGraphicContext, SaveTranslateRestoreLeavesTheMapping)
{
	zolt::kival::test::RecordingContext rec;
	GraphicContext gc(rec);
	EXPECT_EQ(&gc.get(), &rec);
	gc.translate(2, 3);
	Point before(10, 20);
	gc.apply(before, false);
	gc.save();
	// Translations add up: 2 + 5 and 3 + 5 take the point (10, 20) to (17, 28).
	gc.translate(5, 5);
	gc.mark(&typeid(int), 7);
	EXPECT_EQ(gc.use_mark_stack().get_entries().size(), 1u);
	Point inside(10, 20);
	gc.apply(inside, false);
	EXPECT_EQ(inside.x, 17.f);
	EXPECT_EQ(inside.y, 28.f);
	gc.restore();
	Point after(10, 20);
	gc.apply(after, false);
	EXPECT_EQ(after.x, before.x);
	EXPECT_EQ(after.y, before.y);
	EXPECT_TRUE(gc.use_mark_stack().get_entries().empty());
	Point back(12, 23);
	gc.apply_inverse(back, false);
	EXPECT_EQ(back.x, 10.f);
	EXPECT_EQ(back.y, 20.f);
	// An unpaired restore keeps the base state.
	gc.restore();
	Point still(0, 0);
	gc.apply(still, false);
	EXPECT_EQ(still.x, 2.f);
}

TEST(KivakGraphicContext, TranslationIsUndoneExactly)
{
	zolt::kival::test::RecordingContext rec;
	GraphicContext gc(rec);
	gc.translate(0.1f, 0.7f);
	float sx = 0;
	float sy = 0;
	// This form hands out the translation in force before the call. Writing it back restores 0.1
	// and 0.7 to the bit, where subtracting 3.3 and 4.9 again could leave a rounding error.
	gc.translate(sx, sy, 3.3f, 4.9f);
	EXPECT_EQ(sx, 0.1f);
	EXPECT_EQ(sy, 0.7f);
	gc.override_translate(sx, sy);
	Point p(0, 0);
	gc.apply(p, false);
	EXPECT_EQ(p.x, 0.1f);
	EXPECT_EQ(p.y, 0.7f);
}

TEST(KivakGraphicContext, InversePixelSize)
{
	zolt::kival::test::RecordingContext rec;
	GraphicContext gc(rec);
	gc.translate(12.5f, -3.f);
	float x = 0;
	float y = 0;
	gc.get_inv_px(x, y);
	EXPECT_EQ(x, 1.f);
	EXPECT_EQ(y, 1.f);
	for (float s : { 4.f, 0.25f, 2.f, 100.f })
	{
		// The tolerance is relative, 0.2 percent of the true value: for 4 the result must lie
		// within 0.001 of 0.5.
		EXPECT_NEAR(GraphicState::fast_inv_sqrt(s), 1.f / std::sqrt(s), 0.002f / std::sqrt(s)) << s;
	}
}

TEST(CachePool, ReleaseEmptiesOnlyKnownEngines)
{
	zolt::kivak::CachePool& cp = zolt::kivak::CachePool::use_instance();
	// No engine is built; the two buffers only lend distinct addresses as keys. They are static
	// because the shared pool still knows the second key after the test.
	alignas(16) static unsigned char engine_key [2] [16];
	auto& unknown = *reinterpret_cast<zolt::kival::OpenGLEngine*>(engine_key [0]);
	auto& known = *reinterpret_cast<zolt::kival::OpenGLEngine*>(engine_key [1]);
	cp.release(unknown);
	EXPECT_FALSE(cp.has(unknown));

	zolt::kival::test::RecordingContext rec;
	zolt::kivak::CachePool::PoolArray& pools = cp.use(known);
	auto* cell = pools [3].take_cell();
	cell->_val._gc_sptr = zolt::mem::SharedPtr<GraphicContext>(new GraphicContext(rec));
	zolt::mem::SharedPtr<GraphicContext> watch = cell->_val._gc_sptr;
	pools [3].return_cell(cell);
	EXPECT_GT(pools [3].get_nbr_zones(), 0);
	cp.release(known);
	EXPECT_TRUE(cp.has(known));
	EXPECT_EQ(pools [3].get_nbr_zones(), 0);
	// The cell went back to its pool with the context still in it; a count of 1 shows that the
	// release destroyed that value and only watch holds it now.
	EXPECT_EQ(watch.get_use_count(), 1);
}
