// A nine-piece picture drawn on Mesa, compared with golden/nine_piece.png: every channel of
// every pixel within 2 steps of 255 (the nearest filter leaves only the rasteriser's rounding).
// After a deliberate change of the drawing, write it again and look at it before committing:
//
//     ZOLT_KIVAL_GOLDEN_WRITE=1 build/test/lib/zolt/kival/opengl/test_zolt_kival_opengl --gtest_filter=Golden.*
#include "GlWindow.h"
#include "GoldenImage.h"

#include "zolt/kival/Bitmap.h"
#include "zolt/kival/Color.h"
#include "zolt/kival/Image.h"

#include <gtest/gtest.h>


using namespace zolt::kival;

namespace
{

using Rect = zolt::kiva::Rect;

// 30 × 20: a frame whose corners, edges and centre differ, with a dot pattern in each piece so
// that stretching and tiling show.
void frame_bitmap(Bitmap& bm)
{
	bm.resize(30, 20);
	for (unsigned long y = 0; y < 20; ++y)
	{
		for (unsigned long x = 0; x < 30; ++x)
		{
			const int col = x < 10 ? 0 : x < 20 ? 1 : 2;
			const int row = y < 5 ? 0 : y < 15 ? 1 : 2;
			uint32_t r = 60 + 90 * uint32_t(col);
			uint32_t g = 60 + 90 * uint32_t(row);
			uint32_t b = ((x + y) % 4 == 0) ? 255 : 90;
			bm(x, y) = 0xFF000000u | (r << 16) | (g << 8) | b;
		}
	}
}

TEST(Golden, NinePiecePicture)
{
	test::GlWindow win(64, 40);
	OpenGLContext& gc = win.gc();
	gc.set_clip_rect(Rect(0, 0, 64, 40));
	gc.set_clear_color(Color(1.f, 1.f, 1.f, 1.f));
	gc.clear();
	Bitmap bm;
	frame_bitmap(bm);
	const SprungImage nine(gc, bm, Rect(10, 5, 10, 10), SprungMode_REPEAT, SprungMode_STRETCH, FilterMode_NEAREST);
	gc.draw(nine, Rect(2, 3, 60, 34));
	test::check_golden(gc, 64, 40, "nine_piece.png", 2);
}

}  // namespace
