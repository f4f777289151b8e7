/*
 * Tests the pixel side of drawing: Bitmap, Color and Cropper arithmetic, the cutting of a
 * SprungImage into nine pieces, texture extents, and the release of images by engine. Bitmaps are
 * mostly filled by fill_bitmap(), whose numbered pixels show exactly which source pixel ended up
 * where. Images are created on a RecordingContext, whose engine strategy decides the kind of
 * texture coordinates they get.
 */
#include "RecordingContext.h"

#include "zolt/kival/Bitmap.h"
#include "zolt/kival/Color.h"
#include "zolt/kival/Image.h"
#include "zolt/kival/ImageManager.h"

#include "../util/LogCapture.h"

#include <gtest/gtest.h>

#include <limits>

using namespace zolt::kival;

namespace
{

using Rect = zolt::kiva::Rect;

// Pixels are opaque and numbered from 1 in row order, so (x, y) holds 0xFF000000 + y * w + x + 1.
// In a bitmap 4 wide, (0, 1) holds 5.
void fill_bitmap(Bitmap& bm, unsigned long w, unsigned long h)
{
	bm.resize(w, h);
	for (unsigned long i = 0; i < w * h; ++i)
	{
		bm [i] = 0xFF000000u | uint32_t(i + 1);
	}
}

TEST(Bitmap, PremultiplyShiftsByEightBits)
{
	Bitmap bm;
	bm.resize(3, 1);
	bm [0] = 0x80FF8040u;
	bm [1] = 0xFFFFFFFFu;
	bm [2] = 0x00FFFFFFu;
	bm.premultiply();
	EXPECT_EQ(bm [0], 0x807F4020u);  // (128, 255, 128, 64) → (128, 127, 64, 32)
	// 255 × 255 = 65025, and 65025 >> 8 = 254. The alpha byte itself stays 255.
	EXPECT_EQ(bm [1], 0xFFFEFEFEu);  // opaque white: 254
	EXPECT_EQ(bm [2], 0x00000000u);
}

TEST(Bitmap, TransparencyAndClearRect)
{
	Bitmap empty;
	empty.resize(0, 5);
	// With no pixels at all there is nothing visible, so the answer is true.
	EXPECT_TRUE(empty.is_fully_transparent());
	Bitmap bm;
	fill_bitmap(bm, 4, 3);
	EXPECT_FALSE(bm.is_fully_transparent());
	// Only columns 1 to 3 and rows 1 to 2 are cleared; the first row and first column keep their
	// numbers.
	bm.clear_rect(1, 1, 10, 10);  // cut to the bitmap
	EXPECT_EQ(bm(0, 1), 0xFF000005u);
	EXPECT_EQ(bm(1, 1), 0u);
	EXPECT_EQ(bm(3, 2), 0u);
	EXPECT_EQ(bm(3, 0), 0xFF000004u);
	bm.clear_rect(0, 0, 4, 3);
	EXPECT_TRUE(bm.is_fully_transparent());
}

TEST(Color, ConstructionAndEquality)
{
	// Integer arguments run from 0 to 255 with alpha first, and are scaled to 0 to 1.
	const Color red(255, 255, 0, 0);
	EXPECT_EQ(red.a, 1.0f);
	EXPECT_EQ(red.r, 1.0f);
	EXPECT_EQ(red.g, 0.0f);
	// Two colours with alpha 0 are equal whatever their other channels; otherwise alpha and
	// channels both count.
	EXPECT_TRUE(Color(0.f, 1.f, 1.f, 1.f) == Color(0.f, 0.f, 0.f, 0.f));
	EXPECT_FALSE(Color(1.f, 1.f, 1.f, 1.f) == Color(1.f, 1.f, 1.f, 0.5f));
	EXPECT_FALSE(Color(1.f, 0.f, 0.f, 0.f) == Color(0.f, 0.f, 0.f, 0.f));
	// The two-argument form takes alpha, then one grey level for the three channels.
	const Color grey(0.5f, 0.25f);
	EXPECT_EQ(grey.a, 0.5f);
	EXPECT_EQ(grey.b, 0.25f);
}

TEST(Cropper, PartsOutsideTheSourceStayTransparent)
{
	Bitmap src;
	fill_bitmap(src, 3, 3);
	Cropper crop;
	Bitmap dst;
	// The crop starts two pixels outside the source, so dst(x, y) shows src(x - 2, y - 2) and only
	// the lower right 2 by 2 is filled.
	crop.set(-2, -2, 4, 4);
	crop.process(dst, src);
	ASSERT_EQ(dst.get_width(), 4ul);
	for (unsigned long y = 0; y < 4; ++y)
	{
		for (unsigned long x = 0; x < 4; ++x)
		{
			// The bounds are tested before the subtraction because x and y are unsigned: 0 - 2
			// would wrap to a huge index.
			const uint32_t want = x >= 2 && y >= 2 ? src(x - 2, y - 2) : 0u;
			EXPECT_EQ(dst(x, y), want) << x << "," << y;
		}
	}
	// Entirely to the right of the 3-pixel source. The result still has the requested size.
	crop.set(5, 0, 2, 2);
	crop.process(dst, src);
	EXPECT_EQ(dst.get_width(), 2ul);
	EXPECT_TRUE(dst.is_fully_transparent());
}

TEST(SprungImage, NinePiecesOfAThirtyByTwentyBitmap)
{
	test::RecordingContext gc;
	Bitmap bm;
	fill_bitmap(bm, 30, 20);
	const SprungImage nine(gc, bm, Rect(10, 5, 10, 10), SprungMode_REPEAT, SprungMode_STRETCH, FilterMode_LINEAR);
	EXPECT_EQ(nine.get_col_width(SprungImage::Position_LEFT_TOP), 10ul);
	EXPECT_EQ(nine.get_col_width(SprungImage::Position_CENTER), 10ul);
	EXPECT_EQ(nine.get_col_width(SprungImage::Position_RIGHT_BOTTOM), 10ul);
	EXPECT_EQ(nine.get_row_height(SprungImage::Position_LEFT_TOP), 5ul);
	EXPECT_EQ(nine.get_row_height(SprungImage::Position_CENTER), 10ul);
	EXPECT_EQ(nine.get_row_height(SprungImage::Position_RIGHT_BOTTOM), 5ul);
	unsigned long l = 0, c = 0, r = 0;
	// For a target 50 wide the sides keep their 10 pixels and the centre gets the remaining 30.
	nine.get_cols_width(l, c, r, Rect(0, 0, 50, 40));
	EXPECT_EQ(l, 10ul);
	EXPECT_EQ(c, 30ul);
	EXPECT_EQ(r, 10ul);
	// Corners stretch; the top centre takes the horizontal mode, the middle left the vertical.
	const Image& top = nine(SprungImage::Position_CENTER, SprungImage::Position_LEFT_TOP);
	EXPECT_EQ(top.get_width(), 10ul);
	EXPECT_EQ(top.get_height(), 5ul);
	EXPECT_EQ(top.get_sprung_h(), SprungMode_REPEAT);
	EXPECT_EQ(top.get_sprung_v(), SprungMode_STRETCH);
	EXPECT_EQ(nine(SprungImage::Position_LEFT_TOP, SprungImage::Position_LEFT_TOP).get_sprung_h(), SprungMode_STRETCH);
	EXPECT_FALSE(nine(SprungImage::Position_RIGHT_BOTTOM, SprungImage::Position_RIGHT_BOTTOM).empty());
}

// A centre from a skin or a script that reaches outside the picture is kept inside it: no piece
// larger than the picture is cut (a huge one would ask for gigabytes on every redraw).
TEST(SprungImage, CentreOutsideThePictureIsKeptInside)
{
	const float nan = std::numeric_limits<float>::quiet_NaN();
	const float inf = std::numeric_limits<float>::infinity();
	// Expected sizes run left, centre, right and top, centre, bottom. In each case they add up to
	// the picture, 30 and 20.
	struct Case
	{
		const char* name;
		Rect centre;
		unsigned long cols[3];
		unsigned long rows[3];
	};
	// The start is brought inside the picture first, then the size is cut to what remains: x = 25
	// with infinite width leaves 30 - 25 = 5. NaN and negative values count as 0, so a width of -3
	// gives no centre and the right side takes all 30.
	const Case cases[] = {
		{ "inside", Rect(10, 5, 10, 10), { 10, 10, 10 }, { 5, 10, 5 } },
		{ "huge", Rect(0, 0, 100000, 100000), { 0, 30, 0 }, { 0, 20, 0 } },
		{ "negative", Rect(-5, -5, -3, 40), { 0, 0, 30 }, { 0, 20, 0 } },
		{ "nan", Rect(nan, 5, nan, nan), { 0, 0, 30 }, { 5, 0, 15 } },
		{ "beyond int", Rect(1e20f, 1e20f, 10, 10), { 30, 0, 0 }, { 20, 0, 0 } },
		{ "infinite", Rect(25, 0, inf, 10), { 25, 5, 0 }, { 0, 10, 10 } },
	};
	const SprungImage::Position pos[3] = { SprungImage::Position_LEFT_TOP, SprungImage::Position_CENTER,
	                                       SprungImage::Position_RIGHT_BOTTOM };
	test::RecordingContext gc;
	Bitmap bm;
	fill_bitmap(bm, 30, 20);
	for (const Case& c : cases)
	{
		const SprungImage nine(gc, bm, c.centre, SprungMode_STRETCH, SprungMode_STRETCH, FilterMode_NEAREST);
		for (int i = 0; i < 3; ++i)
		{
			EXPECT_EQ(nine.get_col_width(pos[i]), c.cols[i]) << c.name << " col " << i;
			EXPECT_EQ(nine.get_row_height(pos[i]), c.rows[i]) << c.name << " row " << i;
		}
		for (int row = 0; row < 3; ++row)
		{
			for (int col = 0; col < 3; ++col)
			{
				// The column comes first, then the row.
				const Image& piece = nine(pos[col], pos[row]);
				// A piece is empty exactly when its column or its row has no size.
				EXPECT_EQ(piece.empty(), c.cols[col] == 0 || c.rows[row] == 0) << c.name << " " << col << "," << row;
				if (!piece.empty())
				{
					EXPECT_EQ(piece.get_width(), c.cols[col]) << c.name;
					EXPECT_EQ(piece.get_height(), c.rows[row]) << c.name;
				}
			}
		}
	}
}

TEST(Image, FullyTransparentBitmapGivesAnEmptyImage)
{
	zolt::test::LogCapture log;
	test::RecordingContext gc;
	Bitmap bm;
	// A bitmap that was only resized counts as fully transparent, so no pixels need to be written.
	bm.resize(4, 4);
	const Image image(gc, bm, SprungMode_STRETCH, SprungMode_STRETCH, FilterMode_NEAREST);
	EXPECT_TRUE(image.empty());
	EXPECT_EQ(log.count_containing("Tried to load a fully transparent image."), 1);
}

TEST(Image, QuadOfAnImageSpansItsWidthAndHeight)
{
	test::RecordingContext gc;
	Bitmap bm;
	fill_bitmap(bm, 10, 3);
	const Image image(gc, bm, SprungMode_STRETCH, SprungMode_STRETCH, FilterMode_NEAREST);
	const zolt::kiva::Quad q(image);
	EXPECT_TRUE(q.is_rect());
	// Points run around the rectangle: 0 is the origin, 2 the opposite corner and 3 lies on the
	// far edge in y.
	EXPECT_EQ(q.get_point(0).x, 0);
	EXPECT_EQ(q.get_point(2).x, 10);
	EXPECT_EQ(q.get_point(2).y, 3);
	EXPECT_EQ(q.get_point(3).y, 3);
}

// The source of a whole-image draw is in texture coordinates, which are the pixel size only on a
// rectangle texture.
TEST(Image, TextureQuadSpansTheTextureExtents)
{
	Bitmap bm;
	fill_bitmap(bm, 10, 3);
	// Coordinates run to 1 when the texture has the size of the picture, and to the pixel size on
	// a rectangle texture. With neither, the texture is padded to powers of two: 10 goes into 16
	// and 3 into 4, which gives 10/16 and 3/4.
	const struct { bool npot, rect; float s, t; } cases [] =
	{
		{ true, false, 1.f, 1.f },
		{ false, true, 10.f, 3.f },
		{ false, false, 10.f / 16.f, 3.f / 4.f },
	};
	for (const auto& c : cases)
	{
		test::RecordingContext gc;
		OpenGLEngine::Strategy strategy;
		strategy.npot = strategy.npot_repeat = c.npot;
		strategy.rect = c.rect;
		// Set before the image is created, because the extents of its texture depend on the
		// strategy.
		gc.engine().set_strategy(strategy);
		const Image image(gc, bm, SprungMode_STRETCH, SprungMode_STRETCH, FilterMode_LINEAR);
		const zolt::kiva::Quad q = texture_quad(image);
		EXPECT_TRUE(q.is_rect());
		EXPECT_EQ(q.get_point(0).x, 0.f);
		EXPECT_EQ(q.get_point(0).y, 0.f);
		EXPECT_FLOAT_EQ(q.get_point(2).x, c.s) << c.npot << c.rect;
		EXPECT_FLOAT_EQ(q.get_point(2).y, c.t) << c.npot << c.rect;
	}
}

TEST(ImageManager, ReleasesTheImagesOfOneEngine)
{
	test::RecordingContext a;
	test::RecordingContext b;
	Bitmap bm;
	fill_bitmap(bm, 2, 2);
	// Declared after both contexts and so destroyed before them: images it still holds go before
	// their engines do.
	ImageManager mgr;
	const auto add = [&](const char* name, test::RecordingContext& gc) {
		auto* c = new ImageManager::ImageContainer;
		c->image_ptr = new Image(gc, bm, SprungMode_STRETCH, SprungMode_STRETCH, FilterMode_NEAREST);
		// The key pairs the name with the engine's address, and this address is what release()
		// selects by.
		mgr.add(ImageManager::Key { name, &gc.engine() }, c);
	};
	add("x", a);
	add("y", b);
	add("z", a);
	// Drops x and z, which were made on the engine of a; y belongs to b and stays.
	mgr.release(a.engine());
	EXPECT_EQ(mgr.size(), 1u);
	mgr.release_all();
	EXPECT_EQ(mgr.size(), 0u);
}

}  // namespace
