// A nine-piece picture drawn on Mesa, compared with golden/nine_piece.png: every channel of
// every pixel within 2 steps of 255 (the nearest filter leaves only the rasteriser's rounding).
// After a deliberate change of the drawing, write it again and look at it before committing:
//
//     ZOLT_KIVAL_GOLDEN_WRITE=1 build/test/lib/zolt/kival/opengl/test_zolt_kival_opengl --gtest_filter=Golden.*
#include "GlWindow.h"

#include "zolt/kival/Bitmap.h"
#include "zolt/kival/Color.h"
#include "zolt/kival/Image.h"

#include "platform/cocoa/WindowServer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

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
	Bitmap out;
	gc.read(out);
	ASSERT_EQ(out.get_width(), 64ul);
	std::vector<uint32_t> rgb(64 * 40);
	for (unsigned long y = 0; y < 40; ++y)
	{
		for (unsigned long x = 0; x < 64; ++x)
		{
			rgb [y * 64 + x] = out(x, 39 - y) & 0xFFFFFFu;
		}
	}
	const std::string path = std::string(ZOLT_KIVAL_GOLDEN_DIR) + "/nine_piece.png";
	std::string err;
	if (std::getenv("ZOLT_KIVAL_GOLDEN_WRITE") != nullptr)
	{
		ASSERT_TRUE(platform::cocoa::write_png(path, rgb, 64, 40, err)) << err;
		return;
	}
	std::vector<uint32_t> ref;
	int w = 0;
	int h = 0;
	ASSERT_TRUE(platform::cocoa::read_png(path, ref, w, h, err)) << err << "; write it with ZOLT_KIVAL_GOLDEN_WRITE=1";
	ASSERT_EQ(w, 64);
	ASSERT_EQ(h, 40);
	int worst = 0;
	for (size_t i = 0; i < rgb.size(); ++i)
	{
		for (int shift : { 0, 8, 16 })
		{
			const int d = std::abs(int((rgb [i] >> shift) & 0xFF) - int((ref [i] >> shift) & 0xFF));
			worst = std::max(worst, d);
		}
	}
	EXPECT_LE(worst, 2);
}

}  // namespace
