/*
 * Checks clipping, alpha, the state stack and the splitting of images into pieces, by looking at
 * the calls that reach the hooks of a RecordingContext. Nothing is rendered; a test draws and then
 * reads calls and updates. Tests that expect output set a clip rectangle first, because a fresh
 * context lets nothing through.
 */
#include "RecordingContext.h"

#include "zolt/kival/Bitmap.h"
#include "zolt/kival/Color.h"
#include "zolt/kival/Image.h"

#include "../util/LogCapture.h"

#include <gtest/gtest.h>

using namespace zolt::kival;

namespace
{

using Point = zolt::kiva::Point;
using Rect = zolt::kiva::Rect;

// The text in what is printed on failure, so a check inside a loop tells which rectangle was
// wrong.
void expect_rect(const Rect& r, float x, float y, float w, float h, const std::string& what = std::string())
{
	EXPECT_FLOAT_EQ(r.origin.x, x) << what;
	EXPECT_FLOAT_EQ(r.origin.y, y) << what;
	EXPECT_FLOAT_EQ(r.size.width, w) << what;
	EXPECT_FLOAT_EQ(r.size.height, h) << what;
}

Image opaque_image(GraphicContextInterface& gc, unsigned long w, unsigned long h, SprungMode sh, SprungMode sv)
{
	Bitmap bm;
	bm.resize(w, h);
	for (unsigned long i = 0; i < w * h; ++i)
	{
		// Opaque on purpose: a fully transparent bitmap would give an empty image.
		bm [i] = 0xFF336699u;
	}
	return Image(gc, bm, sh, sv, FilterMode_NEAREST);
}

TEST(GraphicContext, AFreshContextClipsEverything)
{
	test::RecordingContext gc;
	const Image image = opaque_image(gc, 4, 4, SprungMode_STRETCH, SprungMode_STRETCH);
	gc.fill(Rect(0, 0, 10, 10));
	gc.draw(image, Point(1, 1));
	gc.clear();
	EXPECT_TRUE(gc.calls.empty());
	gc.set_clip_rect(Rect(0, 0, 100, 50));
	gc.fill(Rect(0, 0, 10, 10));
	EXPECT_EQ(gc.calls.size(), 1u);
}

TEST(GraphicContext, AlphaThresholds)
{
	// The context's alpha multiplies the colour's: 0.5 × 0.8 = 0.4. At 254/255 the product would
	// be about 0.797, but 0.8 is sent, so the multiplication is skipped there. At 1/255 and below
	// nothing is drawn.
	const struct { float alpha; float sent_a; bool drawn; } cases [] =
	{
		{ 1.f / 255.f, 0, false },
		{ 0.f, 0, false },
		{ 0.5f, 0.4f, true },              // halves the colour's alpha of 0.8
		{ 254.f / 255.f, 0.8f, true },     // unchanged at and above 254/255
		{ 1.f, 0.8f, true },
	};
	for (const auto& c : cases)
	{
		test::RecordingContext gc;
		gc.set_clip_rect(Rect(0, 0, 100, 50));
		gc.set_fill_color(Color(0.8f, 1.f, 0.f, 0.f));
		gc.set_alpha(c.alpha);
		gc.fill(Rect(0, 0, 10, 10));
		ASSERT_EQ(gc.calls.size(), c.drawn ? 1u : 0u) << c.alpha;
		if (c.drawn)
		{
			EXPECT_FLOAT_EQ(gc.calls [0].color.a, c.sent_a) << c.alpha;
			// Red stays at 1 whatever the alpha: the colour reaches the hook without being
			// premultiplied.
			EXPECT_FLOAT_EQ(gc.calls [0].color.r, 1.f) << c.alpha;
		}
	}
}

TEST(GraphicContext, ClipAfterTranslationIsInDrawingCoordinates)
{
	test::RecordingContext gc;
	gc.set_clip_rect(Rect(0, 0, 100, 50));
	gc.concat_translate(10, 0);
	gc.clip(Rect(0, 0, 5, 5));
	// The clip is stored in device coordinates, 0 + 10 = 10, and the bounding box takes the
	// translation off again.
	expect_rect(gc.get_state()._device_clip, 10, 0, 5, 5, "device");
	expect_rect(gc.get_clip_bounding_box(), 0, 0, 5, 5, "local");
	// In device coordinates this spans 16 to 19, while the clip ends at 15.
	gc.fill(Rect(6, 0, 3, 3));  // outside the clip
	EXPECT_TRUE(gc.calls.empty());
}

TEST(GraphicContext, SaveRestoreReusesEntriesAndAnUnpairedRestoreIsLogged)
{
	zolt::test::LogCapture log;
	test::RecordingContext gc;
	gc.save_graphic_state();
	gc.set_alpha(0.25f);
	gc.save_graphic_state();
	gc.restore_graphic_state();
	// The base state counts as one entry: two saves make 3 and one restore brings it to 2.
	EXPECT_EQ(gc.get_stack().get_depth(), 2u);
	EXPECT_FLOAT_EQ(gc.get_state()._alpha, 0.25f);
	// A restore keeps the entry's storage, so the save that follows must not grow the stack.
	const size_t capacity = gc.get_stack().get_capacity();
	gc.save_graphic_state();
	EXPECT_EQ(gc.get_stack().get_capacity(), capacity);
	gc.restore_graphic_state();
	gc.restore_graphic_state();
	EXPECT_EQ(log.count_containing("no saved state"), 0);
	// The base state cannot be popped: the call is logged, the depth stays 1 and alpha keeps its
	// initial value.
	gc.restore_graphic_state();  // nothing pending
	EXPECT_EQ(gc.get_stack().get_depth(), 1u);
	EXPECT_FLOAT_EQ(gc.get_state()._alpha, 1.f);
	EXPECT_EQ(log.count_containing("no saved state"), 1);
}

TEST(GraphicContext, SoftwareRepeatTilesWholeImages)
{
	test::RecordingContext gc;
	OpenGLEngine::Strategy plain;  // neither NPOT nor RECT: repeat axes of 10 pixels tile in software
	gc.engine().set_strategy(plain);
	gc.set_clip_rect(Rect(0, 0, 100, 50));
	const Image image = opaque_image(gc, 10, 10, SprungMode_REPEAT, SprungMode_REPEAT);
	ASSERT_TRUE(image.is_software_repeat_h());
	gc.draw(image, Rect(0, 0, 25, 15));
	// A width of 25 takes three tiles of 10 and a height of 15 takes two. The tiles are not cut,
	// so the last column reaches 30. All six share one context update.
	ASSERT_EQ(gc.calls.size(), 6u);
	EXPECT_EQ(gc.updates, 1);
	for (size_t i = 0; i < 6; ++i)
	{
		expect_rect(gc.calls [i].dst, float(i % 3) * 10, float(i / 3) * 10, 10, 10, std::to_string(i));
	}
}

TEST(GraphicContext, NinePieceIntoTheWidthOfItsSidesDrawsNoCentreColumn)
{
	test::RecordingContext gc;
	gc.set_clip_rect(Rect(0, 0, 100, 50));
	Bitmap bm;
	bm.resize(30, 20);
	for (unsigned long i = 0; i < 600; ++i)
	{
		bm [i] = 0xFF000000u;
	}
	const SprungImage nine(gc, bm, Rect(10, 5, 10, 10), SprungMode_STRETCH, SprungMode_STRETCH, FilterMode_NEAREST);
	// The two sides of 10 use up the whole width of 20, so the centre column is 0 wide and
	// skipped. Rows are 5, 40 - 5 - 5 = 30 and 5 high.
	gc.draw(nine, Rect(0, 0, 20, 40));
	ASSERT_EQ(gc.calls.size(), 6u);  // three rows of two
	EXPECT_EQ(gc.updates, 1);
	for (const auto& c : gc.calls)
	{
		EXPECT_TRUE(c.dst.origin.x == 0 || c.dst.origin.x == 10) << c.dst.origin.x;
	}
	// With two pieces to a row, index 2 starts the middle row.
	expect_rect(gc.calls [2].dst, 0, 5, 10, 30, "middle left");
	gc.calls.clear();
	gc.draw(nine, Rect(0, 0, 50, 40), Color(0.5f, 1.f, 1.f, 1.f));
	EXPECT_EQ(gc.calls.size(), 9u);
	// Now the centre is 50 - 20 = 30 wide, and index 4 is the middle of nine.
	expect_rect(gc.calls [4].dst, 10, 5, 30, 30, "centre");
}

}  // namespace
