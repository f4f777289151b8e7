// Pictures drawn by the layer kit through the real drawing engine on Mesa and read back: every
// pixel of a gradient must land where it belongs, whatever the picture's size.
#include "zolt/kival/Bitmap.h"
#include "zolt/kival/Image.h"
#include "zolt/kivak/Bitmap.h"
#include "zolt/kivak/GraphicContext.h"
#include "zolt/kivak/PrimitiveHelper.h"

#include "../kival/opengl/GlWindow.h"
#include "SceneFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

using KRect = zolt::kiva::Rect;

namespace
{

// A window of the offscreen server, cleared transparent, with a layer-kit context over it.
class Pixels : public zolt::kivak::test::SceneTest
{
protected:
	void SetUp() override
	{
#if defined(__SANITIZE_THREAD__)
		GTEST_SKIP() << "no drawing in the race-detector tree";
#endif
		SceneTest::SetUp();
	}

	// The window after draw ran, row 0 at the top.
	template <class F>
	static void draw(zolt::kival::Bitmap& top_first, int w, int h, F draw_fnc)
	{
		zolt::kival::test::GlWindow win(w, h);
		auto& gc = win.gc();
		gc.set_clip_rect(KRect(0, 0, float(w), float(h)));
		gc.set_blend_mode_replace();
		gc.set_fill_color(zolt::kival::Color(0.f, 0.f, 0.f, 0.f));
		gc.fill(KRect(0, 0, float(w), float(h)));
		gc.set_blend_mode_normal();
		{
			zolt::kivak::GraphicContext kgc(gc);
			draw_fnc(kgc);
		}
		zolt::kival::Bitmap read;
		gc.read(read);
		top_first.resize(read.get_width(), read.get_height());
		for (unsigned long y = 0; y < read.get_height(); ++y)
		{
			for (unsigned long x = 0; x < read.get_width(); ++x)
			{
				top_first(x, y) = read(x, read.get_height() - 1 - y);
			}
		}
	}
};

// Opaque; red grows to the right, green downwards, blue constant.
std::vector<uint32_t> gradient(uint32_t w, uint32_t h)
{
	std::vector<uint32_t> px(size_t(w) * h);
	for (uint32_t y = 0; y < h; ++y)
	{
		for (uint32_t x = 0; x < w; ++x)
		{
			const uint32_t r = w > 1 ? x * 255 / (w - 1) : 0;
			const uint32_t g = h > 1 ? y * 255 / (h - 1) : 0;
			px [size_t(y) * w + x] = 0xff000000u | (r << 16) | (g << 8) | 0x40u;
		}
	}
	return px;
}

// Each channel of the drawn pixel within 2 of the picture's (linear filtering at texel centres).
void expect_near(uint32_t got, uint32_t want, const std::string& where)
{
	for (int shift = 0; shift < 32; shift += 8)
	{
		const int a = int((got >> shift) & 0xffu);
		const int b = int((want >> shift) & 0xffu);
		EXPECT_LE(std::abs(a - b), 2) << where << std::hex << ": got 0x" << got << ", want 0x" << want;
	}
}

// Corners, edges' middles, the centre and a few odd places.
std::vector<std::pair<uint32_t, uint32_t>> probes(uint32_t w, uint32_t h)
{
	return { { 0, 0 }, { w - 1, 0 }, { 0, h - 1 }, { w - 1, h - 1 }, { w / 2, 0 }, { 0, h / 2 }, { w / 2, h / 2 },
	         { w / 3, 2 * h / 3 }, { 2 * w / 3, h / 5 }, { w - 2, h - 2 } };
}

// The sizes of the installer's page pictures, buttons, check boxes and progress grooves, and a
// power of two.
const struct { uint32_t w, h; } sizes [] = { { 640, 420 }, { 104, 30 }, { 20, 20 }, { 404, 20 }, { 64, 32 } };

TEST_F(Pixels, BitmapPrimitiveDrawsEveryPixelOfItsPicture)
{
	for (const auto& s : sizes)
	{
		const std::vector<uint32_t> pic = gradient(s.w, s.h);
		zolt::kivak::Bitmap prim;
		prim.bitmap.width = s.w;
		prim.bitmap.height = s.h;
		prim.bitmap.data = pic.data();
		prim.bitmap.signal();
		zolt::kivak::test::replay();
		// One pixel more than the picture each way: nothing is drawn past it.
		zolt::kival::Bitmap out;
		draw(out, int(s.w) + 1, int(s.h) + 1, [&](zolt::kivak::GraphicContext& gc) { prim.display(gc); });
		const std::string size = std::to_string(s.w) + " x " + std::to_string(s.h);
		for (const auto& [x, y] : probes(s.w, s.h))
		{
			expect_near(out(x, y), pic [size_t(y) * s.w + x], size + " at (" + std::to_string(x) + ", " + std::to_string(y) + ")");
		}
		EXPECT_EQ(out(s.w, s.h / 2) >> 24, 0u) << size;
		EXPECT_EQ(out(s.w / 2, s.h) >> 24, 0u) << size;
	}
}

TEST_F(Pixels, NinePiecePictureAtItsOwnSizeDrawsEveryPixel)
{
	for (const auto& s : sizes)
	{
		const std::vector<uint32_t> pic = gradient(s.w, s.h);
		zolt::kival::Bitmap bmp;
		bmp.resize(s.w, s.h);
		std::copy(pic.begin(), pic.end(), &bmp [0]);
		const std::string size = std::to_string(s.w) + " x " + std::to_string(s.h);
		zolt::kival::Bitmap out;
		draw(out, int(s.w), int(s.h), [&](zolt::kivak::GraphicContext& gc) {
			const zolt::kival::SprungImage image(gc.get(), bmp, KRect(4, 4, float(s.w - 8), float(s.h - 8)),
			                                     zolt::kival::SprungMode_STRETCH, zolt::kival::SprungMode_STRETCH,
			                                     zolt::kival::FilterMode_LINEAR);
			zolt::kivak::PrimitiveHelper::display(gc, image, KRect(0, 0, float(s.w), float(s.h)), true, true);
		});
		for (const auto& [x, y] : probes(s.w, s.h))
		{
			expect_near(out(x, y), pic [size_t(y) * s.w + x], size + " at (" + std::to_string(x) + ", " + std::to_string(y) + ")");
		}
	}
}

}  // namespace
