// A label and a wrapped area in DejaVu Sans 12 drawn on Mesa, compared with golden/label.png and
// golden/area.png: every channel of every pixel within 8 steps of 255 (glyph masks are drawn
// with the nearest filter at whole-pixel pen positions; the margin covers the rasteriser's
// rounding and FreeType's hinting between versions). After a deliberate change of the text
// drawing, write them again and look at them before committing:
//
//     ZOLT_KIVAL_GOLDEN_WRITE=1 build/test/lib/zolt/kival/opengl/test_zolt_kival_opengl --gtest_filter=TextGolden.*
#include "../DejaVuBundle.h"
#include "GlWindow.h"
#include "GoldenImage.h"

#include "zolt/kival/AreaString.h"
#include "zolt/kival/FontManager.h"
#include "zolt/kival/LabelString.h"
#include "zolt/kival/freetype/FTLibrary.h"

#include <gtest/gtest.h>

using namespace zolt::kival;
using namespace zolt::kival::test;

namespace
{

using Rect = zolt::kiva::Rect;

class TextGolden : public DejaVuTest
{
protected:
	// Clears a window white; the fonts' masks for its engine go before the engine.
	static void clear(GlWindow& win, int width, int height)
	{
		win.gc().set_clip_rect(Rect(0, 0, float(width), float(height)));
		win.gc().set_clear_color(Color(1.f, 1.f, 1.f, 1.f));
		win.gc().clear();
	}
	static void release(GlWindow& win) { FontManager::use_instance().get_font("DejaVuSans", 12).release(win.engine()); }
};

TEST_F(TextGolden, Label)
{
	GlWindow win(96, 20);
	clear(win, 96, 20);
	const LabelString label("DejaVuSans", 12, "Hello, wog!\nnot shown", Color(1.f, 0.1f, 0.2f, 0.6f));
	win.gc().concat_translate(3, 14);
	label.draw(win.gc());
	check_golden(win.gc(), 96, 20, "label.png", 8);
	release(win);
}

TEST_F(TextGolden, WrappedArea)
{
	GlWindow win(80, 64);
	clear(win, 80, 64);
	AreaString area;
	area.begin_edit();
	area.use_scripture().push_state_font(FontManager::use_instance().get_font("DejaVuSans", 12));
	area.use_scripture().set_state_color(Color(1.f, 0.f, 0.f, 0.f));
	area.use_scripture().insert(0, std::string("The quick brown fox jumps over the lazy dog"));
	area.end_edit();
	area.set_bounds(zolt::kiva::Size(76, 60));
	win.gc().concat_translate(2, 2);
	EXPECT_TRUE(area.draw_text(win.gc())) << "four lines do not fit in 60 pixels";
	check_golden(win.gc(), 80, 64, "area.png", 8);
	release(win);
}

}  // namespace
