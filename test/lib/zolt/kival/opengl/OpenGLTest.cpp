/*
 * Drives the OpenGL engine, window context, images and caches on a real context and checks the
 * outcome in three ways: pixels read back, GL state queried directly, and the engine's counters of
 * what it sent. Most tests open their own GlWindow, set a clip, draw and then compare; the
 * strategy test needs no window because it works on strings alone. Row order matters throughout:
 * window read-backs start at the bottom row, cache read-backs at the cache's own row 0.
 */
#include "GlWindow.h"

#include "zolt/kival/Bitmap.h"
#include "zolt/kival/Cache.h"
#include "zolt/kival/Color.h"
#include "zolt/kival/Image.h"
#include "zolt/kival/opengl/FragmentProgramManager.h"
#include "zolt/kival/opengl/TextureRecord.h"

#include "../../util/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace zolt::kival;

namespace
{

using Point = zolt::kiva::Point;
using Rect = zolt::kiva::Rect;
using Size = zolt::kiva::Size;

struct Rgba
{
	float r, g, b, a;
};

// Splits a 0xAARRGGBB pixel into fractions: 0x80FF0000 becomes red 1, green 0, blue 0 and alpha
// 128 / 255, about 0.5.
Rgba channels(uint32_t px)
{
	return { float((px >> 16) & 0xFF) / 255.f, float((px >> 8) & 0xFF) / 255.f, float(px & 0xFF) / 255.f,
	         float(px >> 24) / 255.f };
}

// Top-left coordinates of the window; its read-back runs bottom row first.
uint32_t window_pixel(const Bitmap& bm, unsigned long x, unsigned long y)
{
	// In a window 50 rows high, y = 7 from the top is row 42 of the bitmap.
	return bm(x, bm.get_height() - 1 - y);
}

TEST(OpenGLEngine, StrategyFromTheRendererStrings)
{
	// In the table below, the same renderer loses repeat under both ATI version strings and
	// rectangle textures only under the second. The name ending in "_x" shows that extensions are
	// matched as whole words, and null strings must give a strategy with nothing enabled.
	const char* const both = "GL_EXT_bgra GL_ARB_texture_non_power_of_two GL_ARB_texture_rectangle";
	const struct { const char* version; const char* ext; const char* renderer; bool npot, rect, repeat, unknown; } cases [] =
	{
		{ "1.5 ATI-1.4.18", both, "ATI Radeon X1600 OpenGL Engine", true, true, false, false },
		{ "2.0 ATI-1.5.28", both, "ATI Radeon X1600 OpenGL Engine", true, false, false, false },
		{ "1.5", both, "ATI Radeon HD 2600", true, true, true, false },
		{ "1.5", both, "ATI Rage", true, true, true, true },
		{ "1.5", "GL_ARB_texture_rectangle", "Generic", false, true, false, false },
		{ "1.5", "GL_ARB_texture_non_power_of_two_x", "Generic", false, false, false, false },
		{ nullptr, nullptr, nullptr, false, false, false, false },
		{ "4.5 (Compatibility Profile) Mesa", both, "llvmpipe (LLVM 15.0.6, 256 bits)", true, true, true, false },
	};
	for (const auto& c : cases)
	{
		// Null strings are replaced first, because building a std::string from a null pointer is
		// undefined.
		const std::string what = std::string(c.renderer != nullptr ? c.renderer : "(null)") + " / " + (c.version ? c.version : "(null)");
		const OpenGLEngine::Strategy s = OpenGLEngine::build_strategy(c.version, c.ext, c.renderer);
		EXPECT_EQ(s.npot, c.npot) << what;
		EXPECT_EQ(s.rect, c.rect) << what;
		EXPECT_EQ(s.npot_repeat, c.repeat) << what;
		EXPECT_EQ(s.series_unknown, c.unknown) << what;
		// Nothing but the strings counts.
		const OpenGLEngine::Strategy again = OpenGLEngine::build_strategy(c.version, c.ext, c.renderer);
		EXPECT_EQ(again.npot_repeat, s.npot_repeat) << what;
	}
	// No program source gives program 0, which in GL means none.
	EXPECT_EQ(FragmentProgramManager::use_instance().get(nullptr), 0u);
}

TEST(OpenGLEngine, TextureSizesForTheStrategy)
{
	test::GlWindow win(16, 16);
	Bitmap bm;
	bm.resize(10, 3);
	bm [0] = 0xFFFFFFFFu;
	const struct { bool npot; unsigned long tw, th; float s, t; } cases [] =
	{
		{ false, 16, 4, 10.f / 16.f, 3.f / 4.f },
		{ true, 10, 3, 1.f, 1.f },
	};
	for (const auto& c : cases)
	{
		OpenGLEngine::Strategy s;
		s.npot = s.npot_repeat = c.npot;
		// The strategy has to be in place before the image is built, as the texture size is
		// settled then. Without npot, 10 × 3 grows to the next powers of two, 16 × 4, and the
		// picture covers 10/16 by 3/4 of it.
		win.engine().set_strategy(s);
		const Image image(win.gc(), bm, SprungMode_STRETCH, SprungMode_STRETCH, FilterMode_NEAREST);
		EXPECT_EQ(image.get_texture_width(), c.tw) << c.npot;
		EXPECT_EQ(image.get_texture_height(), c.th) << c.npot;
		EXPECT_EQ(image.get_row_length(), 32ul) << c.npot;
		EXPECT_FLOAT_EQ(image.get_extent_s(), c.s) << c.npot;
		EXPECT_FLOAT_EQ(image.get_extent_t(), c.t) << c.npot;
		EXPECT_EQ(image.get_texture()->target, GLenum(GL_TEXTURE_2D));
		// GL holds an error until it is read, so one check covers the calls before it.
		EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
	}
	// An empty image sends nothing.
	const long quads = win.engine().get_counters().quads;
	win.gc().set_clip_rect(Rect(0, 0, 16, 16));
	win.gc().draw(Image(), Point(0, 0));
	// The counter is compared with its earlier value because the engine counts from its creation.
	EXPECT_EQ(win.engine().get_counters().quads, quads);
}

TEST(OpenGLEngine, TranslationOnTheWindowAndOnACache)
{
	test::GlWindow win(100, 50);
	win.gc().set_clip_rect(Rect(0, 0, 100, 50));
	win.gc().set_clear_color(Color(1.f, 1.f, 1.f, 1.f));
	win.gc().clear();
	win.gc().concat_translate(5, 7);
	// Color takes alpha first, so this is opaque red.
	win.gc().set_fill_color(Color(1.f, 1.f, 0.f, 0.f));
	win.gc().fill(Rect(0, 0, 10, 10));
	Bitmap bm;
	win.gc().read(bm);
	ASSERT_EQ(bm.get_width(), 100ul);
	ASSERT_EQ(bm.get_height(), 50ul);
	const auto red = [](uint32_t px) { return (px & 0xFFFFFFu) == 0xFF0000u; };
	// Moved by (5, 7), the 10 × 10 square covers x 5 to 14 and y 7 to 16. Two opposite corners are
	// tested, then pixels just outside.
	EXPECT_TRUE(red(window_pixel(bm, 5, 7)));
	EXPECT_TRUE(red(window_pixel(bm, 14, 16)));
	EXPECT_FALSE(red(window_pixel(bm, 4, 7)));
	EXPECT_FALSE(red(window_pixel(bm, 15, 7)));
	EXPECT_FALSE(red(window_pixel(bm, 5, 6)));
	EXPECT_FALSE(red(window_pixel(bm, 5, 17)));

	Cache cache(win.gc(), SprungMode_STRETCH, SprungMode_STRETCH, FilterMode_NEAREST);
	cache.resize(Size(100, 50));
	// A cache converts to true while it has something to redraw; validate() below ends that.
	ASSERT_TRUE(cache);
	cache.set_clear_color(Color(1.f, 1.f, 1.f, 1.f));
	cache.clear();
	cache.concat_translate(5, 7);
	cache.set_fill_color(Color(1.f, 1.f, 0.f, 0.f));
	cache.fill(Rect(0, 0, 10, 10));
	Bitmap cb;
	cache.read(cb);
	ASSERT_EQ(cb.get_height(), 50ul);
	// Read back from texture row 0: the cache's drawing row 0.
	EXPECT_TRUE(red(cb(5, 7)));
	EXPECT_TRUE(red(cb(14, 16)));
	EXPECT_FALSE(red(cb(5, 6)));
	EXPECT_FALSE(red(cb(5, 17)));
	cache.validate();
	EXPECT_FALSE(cache);

	// The cache's picture drawn into the window shows its row 0 at the top.
	win.gc().set_clip_rect(Rect(0, 0, 100, 50));
	// The window still shows a red square in the same place from the direct drawing. Without this
	// clear, the checks below would pass even if the cache's picture were not drawn.
	win.gc().clear();
	win.gc().draw(cache.get_image(), Rect(0, 0, 100, 50));
	win.gc().read(bm);
	// The picture is expected at (5, 7), not at (12, 14): the translation applied to the window
	// earlier must no longer count.
	EXPECT_TRUE(red(window_pixel(bm, 5, 7)));
	EXPECT_FALSE(red(window_pixel(bm, 5, 17)));
}

TEST(OpenGLEngine, ClipBecomesTheFlippedScissorBox)
{
	test::GlWindow win(100, 50);
	win.gc().set_clip_rect(Rect(0, 0, 100, 50));
	win.gc().clip(Rect(10, 10, 20, 5));
	win.gc().fill(Rect(0, 0, 100, 50));
	const Rect& s = win.engine().get_scissor();
	EXPECT_EQ(s.origin.x, 10);
	// GL measures from the bottom: the clip ends at 10 + 5 = 15 from the top, and 50 - 15 = 35.
	EXPECT_EQ(s.origin.y, 35);
	EXPECT_EQ(s.size.width, 20);
	EXPECT_EQ(s.size.height, 5);
	GLint box [4] = {};
	// The engine's remembered box is checked above, GL's own here; if they differed, a later clip
	// could wrongly be taken as already set.
	glGetIntegerv(GL_SCISSOR_BOX, box);
	EXPECT_EQ(box [0], 10);
	EXPECT_EQ(box [1], 35);
	EXPECT_EQ(box [2], 20);
	EXPECT_EQ(box [3], 5);
}

// Worked on green, with source 0.25 and destination 0.4: normal gives 0.25 + 0.4 × 0.5 = 0.45,
// multiply 0.25 × 0.4 + 0.4 × 0.5 = 0.3, screen 0.25 + 0.4 - 0.1 = 0.55, and add 0.65. Replace,
// max and min take a value as it is, so replace and min also leave alpha at 0.5.
TEST(OpenGLEngine, BlendModesInPixels)
{
	// Destination opaque (0.2, 0.4, 0.6); source (1, 0.5, 0) at alpha 0.5, premultiplied (0.5, 0.25, 0).
	const struct { const char* name; void (GraphicContextInterface::*mode)(); Rgba want; } cases [] =
	{
		{ "normal", &GraphicContextInterface::set_blend_mode_normal, { 0.6f, 0.45f, 0.3f, 1.f } },
		{ "multiply", &GraphicContextInterface::set_blend_mode_multiply, { 0.2f, 0.3f, 0.3f, 1.f } },
		{ "screen", &GraphicContextInterface::set_blend_mode_screen, { 0.6f, 0.55f, 0.6f, 1.f } },
		{ "replace", &GraphicContextInterface::set_blend_mode_replace, { 0.5f, 0.25f, 0.f, 0.5f } },
		{ "add", &GraphicContextInterface::set_blend_mode_add, { 0.7f, 0.65f, 0.6f, 1.f } },
		{ "max", &GraphicContextInterface::set_blend_mode_max, { 0.5f, 0.4f, 0.6f, 1.f } },
		{ "min", &GraphicContextInterface::set_blend_mode_min, { 0.2f, 0.25f, 0.f, 0.5f } },
	};
	test::GlWindow win(8, 8);
	OpenGLContext& gc = win.gc();
	gc.set_clip_rect(Rect(0, 0, 8, 8));
	for (const auto& c : cases)
	{
		// Replace restores the opaque destination whatever the previous case left, including its
		// alpha.
		gc.set_blend_mode_replace();
		gc.set_fill_color(Color(1.f, 0.2f, 0.4f, 0.6f));
		gc.fill(Rect(0, 0, 8, 8));
		(gc.*c.mode)();
		// The colour is given unpremultiplied; the expected values rely on its being multiplied by
		// alpha on the way.
		gc.set_fill_color(Color(0.5f, 1.f, 0.5f, 0.f));
		gc.fill(Rect(0, 0, 8, 8));
		Bitmap bm;
		gc.read(bm);
		const Rgba got = channels(bm(3, 3));
		// Allows two steps of 255 for rounding to 8 bits and in the blending.
		const float tol = 2.5f / 255.f;
		EXPECT_NEAR(got.r, c.want.r, tol) << c.name;
		EXPECT_NEAR(got.g, c.want.g, tol) << c.name;
		EXPECT_NEAR(got.b, c.want.b, tol) << c.name;
		EXPECT_NEAR(got.a, c.want.a, tol) << c.name;
	}
}

TEST(OpenGLEngine, RepeatedBlendModesSendNothing)
{
	test::GlWindow win(8, 8);
	OpenGLContext& gc = win.gc();
	// A reference, so the checks below see the counts as they grow.
	const OpenGLEngine::Counters& n = win.engine().get_counters();
	gc.set_clip_rect(Rect(0, 0, 8, 8));
	gc.set_blend_mode_multiply();
	gc.fill(Rect(0, 0, 2, 2));
	gc.fill(Rect(0, 0, 2, 2));
	EXPECT_EQ(n.blend_func, 1);
	// Adding is GL's initial equation, so multiply has to send only its function.
	EXPECT_EQ(n.blend_equation, 0);
	gc.set_blend_mode_max();
	gc.fill(Rect(0, 0, 2, 2));
	gc.fill(Rect(0, 0, 2, 2));
	// GL ignores the blend factors for the maximum, so only the equation is sent and the function
	// count stays at 1.
	EXPECT_EQ(n.blend_equation, 1);
	gc.set_blend_mode_multiply();  // back to add; the function is still multiply's
	gc.fill(Rect(0, 0, 2, 2));
	EXPECT_EQ(n.blend_equation, 2);
	EXPECT_EQ(n.blend_func, 1);
	gc.set_blend_mode_normal();
	gc.fill(Rect(0, 0, 2, 2));
	// Normal also adds, so this time only the function changes.
	EXPECT_EQ(n.blend_func, 2);
	EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST(Image, CopiesShareOneTextureDeletedOnce)
{
	test::GlWindow win(16, 16);
	Bitmap bm;
	bm.resize(5, 5);
	bm [0] = 0xFF000000u;
	const long before = win.engine().get_counters().textures_deleted;
	GLuint name = 0;
	{
		Image a(win.gc(), bm, SprungMode_STRETCH, SprungMode_STRETCH, FilterMode_NEAREST);
		ASSERT_FALSE(a.empty());
		// The name is kept apart from the image because it is needed after the last copy has gone.
		name = a.get_texture()->name;
		EXPECT_TRUE(glIsTexture(name));
		{
			Image b(a);
			Image c;
			c = b;
			EXPECT_EQ(b.get_texture(), a.get_texture());
			EXPECT_EQ(c.get_texture(), a.get_texture());
			// One use each for a, b and c.
			EXPECT_EQ(a.get_texture()->use_count, 3);
			c = a;  // already shared: nothing changes
			EXPECT_EQ(a.get_texture()->use_count, 3);
		}
		// Two of the three users are gone, but a still holds the texture.
		EXPECT_EQ(win.engine().get_counters().textures_deleted, before);
		EXPECT_TRUE(glIsTexture(name));
	}
	// The last user deletes it, and the count grows by exactly one for three images.
	EXPECT_EQ(win.engine().get_counters().textures_deleted, before + 1);
	EXPECT_FALSE(glIsTexture(name));
}

TEST(OpenGLEngine, AnIncompleteFramebufferIsLoggedAndLeftOut)
{
	zolt::test::LogCapture log;
	test::GlWindow win(16, 16);
	Image target;
	win.engine().prepare(target, 0, 0);  // a texture without texels cannot be rendered into
	// Starts at a value other than 0, so that the 0 expected below proves create() wrote it.
	unsigned int framebuffer = 7;
	EXPECT_FALSE(win.engine().create(framebuffer, target, Image::Conf()));
	EXPECT_EQ(framebuffer, 0u);
	EXPECT_TRUE(target.empty());
	// After the failure, drawing must go to the window again, which is framebuffer 0.
	EXPECT_EQ(win.engine().get_framebuffer(), 0u);
	EXPECT_EQ(log.count_containing("incomplete framebuffer"), 1);
	EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST(Cache, SizeRoundsUpClipDoesNot)
{
	test::GlWindow win(16, 16);
	Cache cache(win.gc(), SprungMode_STRETCH, SprungMode_STRETCH, FilterMode_LINEAR);
	EXPECT_FALSE(cache);
	cache.resize(Size(10.2f, 3.7f));
	// 10.2 × 3.7 rounds up to 11 × 4 whole pixels, while the clip below keeps the fractions.
	EXPECT_EQ(cache.get_size().width, 11);
	EXPECT_EQ(cache.get_size().height, 4);
	ASSERT_TRUE(cache.has_framebuffer());
	const Image image = cache.get_image();
	EXPECT_STREQ(image.get_name(), "OpenGL Cache");
	EXPECT_GE(image.get_texture_width(), 32ul);
	EXPECT_GE(image.get_texture_height(), 32ul);
	// The texture may be larger than the cache, so the extents must lead back to 11 × 4 and not to
	// the texture's size.
	EXPECT_FLOAT_EQ(image.get_extent_s() * float(image.get_texture_width()), 11.f);
	EXPECT_FLOAT_EQ(image.get_extent_t() * float(image.get_texture_height()), 4.f);
	Rect clip = cache.get_clip_bounding_box();
	EXPECT_FLOAT_EQ(clip.size.width, 10.2f);
	EXPECT_FLOAT_EQ(clip.size.height, 3.7f);
	EXPECT_TRUE(cache);
	// Validated first, so that the check after the next resize can tell whether resizing marked
	// the cache again.
	cache.validate();
	// 10.9 × 3.1 also rounds up to 11 × 4, so texture and contents stay valid and only the clip
	// changes.
	cache.resize(Size(10.9f, 3.1f));
	EXPECT_EQ(cache.get_image().get_texture(), image.get_texture());  // kept
	EXPECT_FALSE(cache);
	clip = cache.get_clip_bounding_box();
	EXPECT_FLOAT_EQ(clip.size.width, 10.9f);
	EXPECT_FLOAT_EQ(clip.size.height, 3.1f);
	cache.invalidate_all();
	EXPECT_TRUE(cache);
	cache.validate();
	EXPECT_FALSE(cache);
	// Validating also empties the invalid rectangle and puts its origin back to 0.
	const Rect& invalid = cache.get_invalid_rect();
	EXPECT_EQ(invalid.size.width, 0);
	EXPECT_EQ(invalid.origin.x, 0);

	// With no width there is nothing to render into, so even invalidate_all() must not ask for a
	// redraw.
	Cache flat(win.gc(), SprungMode_STRETCH, SprungMode_STRETCH, FilterMode_LINEAR);
	flat.resize(Size(0, 20));
	flat.invalidate_all();
	EXPECT_FALSE(flat);
	EXPECT_FALSE(flat.has_framebuffer());
	EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

}  // namespace
