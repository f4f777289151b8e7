/*
 * Checks one-line labels and wrapped text areas through a context that records its drawing calls,
 * so the tests compare rectangles and colours instead of pixels. A label is measured and drawn
 * from its baseline, an area from its top edge. The area tests put text in between begin and end
 * of an edit, set the bounds, then draw or update, and read the resulting lines and glyphs from
 * the typesetter. Most expected heights come from the ascent and descent of the same font.
 */
#include "RecordingContext.h"
#include "TextFixture.h"

#include "zolt/kival/AreaString.h"
#include "zolt/kival/LabelString.h"

#include <limits>

using namespace zolt::kival;
using namespace zolt::kival::test;
using zolt::kiva::Rect;
using zolt::kiva::Size;

namespace
{

// Opacity comes first, then red, green and blue.
const Color black(1.f, 0.f, 0.f, 0.f);
const Color blue(1.f, 0.f, 0.f, 1.f);
const Color red(1.f, 1.f, 0.f, 0.f);

// A context open on a large clip; the fonts' masks made for its engine go with it.
class TextContext : public RecordingContext
{
public:
	// The clip begins at -500 because a label drawn at the origin has its ink above y = 0, where a
	// clip starting at zero would cut it off.
	TextContext() : RecordingContext(Size(1000, 1000)) { set_clip_rect(Rect(-500, -500, 2000, 2000)); }
	~TextContext() override
	{
		// Runs before the base class is destroyed, while engine() can still be used to find the
		// masks to release.
		FontManager::use_instance().get_font("DejaVuSans", 12).release(engine());
	}
};

size_t count(const RecordingContext& gc, const std::string& what)
{
	size_t n = 0;
	for (const auto& c : gc.calls)
	{
		n += (c.what == what) ? 1 : 0;
	}
	return n;
}

// Keeps the order of the calls, so an index into the result is the position of the rectangle in
// the drawing.
std::vector<Rect> fills(const RecordingContext& gc)
{
	std::vector<Rect> out;
	for (const auto& c : gc.calls)
	{
		if (c.what == "fill rect")
		{
			out.push_back(c.dst);
		}
	}
	return out;
}

// The font state is pushed before the text goes in, and both happen inside one edit. The bounds
// are left to the caller.
void fill_area(AreaString& area, const std::string& utf8, Font& font)
{
	area.begin_edit();
	area.use_scripture().push_state_font(font);
	area.use_scripture().insert(0, utf8);
	area.end_edit();
}

}  // namespace

TEST_F(TextTest, LabelShowsTheTextUpToItsFirstNewline)
{
	const LabelString cut("DejaVuSans", 12, "ab\ncd", black);
	const LabelString head("DejaVuSans", 12, "ab\n", black);
	const LabelString two("DejaVuSans", 12, "ab", black);
	// Compared with "ab\n" and not "ab", since the newline stays in the label and may add to its
	// width.
	EXPECT_FLOAT_EQ(cut.get_typographic_bounds().size.width, head.get_typographic_bounds().size.width);
	EXPECT_GE(cut.get_typographic_bounds().size.width, two.get_typographic_bounds().size.width);
	TextContext gc;
	cut.draw(gc);
	TextContext gc_head;
	head.draw(gc_head);
	EXPECT_EQ(count(gc, "draw colour"), count(gc_head, "draw colour"));
	EXPECT_GE(count(gc, "draw colour"), 2u);
	for (const auto& c : gc.calls)
	{
		EXPECT_EQ(c.color, black);
		// No glyph starts past the measured width, so nothing of "cd" is drawn.
		EXPECT_LT(c.dst.origin.x, cut.get_typographic_bounds().size.width);
	}
}

TEST_F(TextTest, LabelBoundsStartAboveTheBaseline)
{
	const LabelString label("DejaVuSans", 12, "Hg", black);
	const Rect& b = label.get_typographic_bounds();
	EXPECT_FLOAT_EQ(b.origin.x, 0.f);
	// y grows downwards and is 0 on the baseline, so the top of the box is minus the ascent.
	EXPECT_FLOAT_EQ(b.origin.y, -sans().get_ascent());
	EXPECT_FLOAT_EQ(b.size.height, sans().get_ascent() + sans().get_descent());
	EXPECT_GT(b.size.width, 10.f);
	const Rect& ink = label.get_image_bounds();
	EXPECT_LT(ink.origin.y, -7.f) << "the H rises above the baseline";
	EXPECT_GT(ink.origin.y + ink.size.height, 1.f) << "the g descends below it";

	const LabelString empty("DejaVuSans", 12, "", black);
	EXPECT_FLOAT_EQ(empty.get_typographic_bounds().size.width, 0.f);
	TextContext gc;
	empty.draw(gc);
	EXPECT_TRUE(gc.calls.empty());

	std::u32string out = U"old";
	// The old content is replaced. C3 A9 decodes to U+00E9; FF can't occur in UTF-8, so the
	// conversion stops there and the z is lost.
	LabelString::to_ustr(out, "a\xC3\xA9\xFFz");
	EXPECT_EQ(out, U"a\u00E9");
}

TEST_F(TextTest, AreaTruncatesWhenTheNextLineReachesItsHeight)
{
	const float line_h = sans().get_ascent() + sans().get_descent();
	// A line fits only if its bottom stays strictly above the height: at exactly line_h it is
	// refused, 0.01 more lets it in. A height that is not a number must count as too small,
	// although comparisons with it are false.
	const struct
	{
		const char* what;
		Size size;
		bool truncated;
		long lines;
	} cases[] = {
		{ "height 0", Size(100, 0), true, 0 },
		{ "not a number", Size(100, std::numeric_limits<float>::quiet_NaN()), true, 0 },
		{ "negative", Size(100, -5), true, 0 },
		{ "exactly one line high", Size(100, line_h), true, 0 },
		{ "a little more than a line", Size(100, line_h + 0.01f), false, 1 },
	};
	for (const auto& c : cases)
	{
		AreaString area;
		fill_area(area, "abc", sans());
		area.set_bounds(c.size);
		TextContext gc;
		EXPECT_EQ(area.draw_text(gc), c.truncated) << c.what;
		EXPECT_EQ(area.use_typesetter().end_line() - area.use_typesetter().begin_line(), c.lines) << c.what;
		EXPECT_EQ(count(gc, "draw colour") > 0, c.lines > 0) << c.what;
	}
}

TEST_F(TextTest, AreaWrapsAndDrawsLinesFromItsTop)
{
	AreaString area;
	fill_area(area, "aaa bbb ccc", sans());
	// Narrow enough to put each of the three words on its own line, and high enough that nothing
	// is truncated.
	area.set_bounds(Size(40, 1000));
	TextContext gc;
	EXPECT_FALSE(area.draw_text(gc));
	const Typesetter& ts = area.use_typesetter();
	ASSERT_GE(ts.end_line() - ts.begin_line(), 2);
	EXPECT_EQ(ts.begin_line()->_first_char, 0u);
	// Both start beyond the expected positions, so the first glyph replaces them.
	float top = 1000;
	float bottom = -1000;
	for (const auto& c : gc.calls)
	{
		top = std::min(top, c.dst.origin.y);
		bottom = std::max(bottom, c.dst.get_bottom());
	}
	EXPECT_GE(top, 0.f) << "glyphs hang below the top edge";
	EXPECT_GT(bottom, sans().get_ascent() + sans().get_descent()) << "the second line is lower";
	const Rect& ink = area.get_image_bounds();
	EXPECT_GE(ink.size.height, bottom - 1);
	EXPECT_LE(ink.size.width, 40.f + 2);

	// The same size again keeps the layout.
	area.set_bounds(Size(40, 1000));
	area.update();
	EXPECT_EQ(ts.end_line() - ts.begin_line(), 3);
}

TEST_F(TextTest, AreaSelectionAndCaret)
{
	AreaString area;
	// Four characters but three clusters: x, e with the combining acute U+0301, and y.
	fill_area(area, "xe\xCC\x81y", sans());
	area.set_bounds(Size(200, 100));
	area.update();
	const auto& glyphs = area.use_typesetter().use_glyphs();

	TextContext gc;
	gc.set_fill_color(red);
	// The ends are given backwards on purpose; 4 to 0 selects the same text as 0 to 4.
	area.draw_selection(gc, 4, 0, blue);
	const std::vector<Rect> rects = fills(gc);
	ASSERT_EQ(rects.size(), 3u) << "one rectangle per cluster";
	EXPECT_FLOAT_EQ(rects[1].origin.x, glyphs[1]._x);
	EXPECT_FLOAT_EQ(rects[1].size.width, glyphs[1]._advance);
	EXPECT_FLOAT_EQ(rects[1].origin.y, 0.f);
	EXPECT_NEAR(rects[1].size.height, sans().get_ascent() + sans().get_descent() + sans().get_leading(), 1.f) << "pixel-snapped";
	for (const auto& c : gc.calls)
	{
		EXPECT_EQ(c.color, blue);
	}

	// An empty selection fills nothing and leaves the fill colour as it was.
	TextContext gc_empty;
	gc_empty.set_fill_color(red);
	area.draw_selection(gc_empty, 2, 2, blue);
	EXPECT_TRUE(gc_empty.calls.empty());
	// Filling a rectangle reveals the context's current colour, which must still be red.
	gc_empty.fill(Rect(0, 0, 1, 1));
	ASSERT_EQ(gc_empty.calls.size(), 1u);
	EXPECT_EQ(gc_empty.calls[0].color, red);

	TextContext gc_caret;
	// A caret is drawn only when both positions are equal, so the range 1 to 3 gives none and 3 to
	// 3 gives a bar one unit wide.
	area.draw_caret(gc_caret, 1, 3, blue);
	EXPECT_TRUE(gc_caret.calls.empty());
	area.draw_caret(gc_caret, 3, 3, blue);
	const std::vector<Rect> caret = fills(gc_caret);
	ASSERT_EQ(caret.size(), 1u);
	EXPECT_FLOAT_EQ(caret[0].size.width, 1.f);
	EXPECT_FLOAT_EQ(caret[0].origin.x, glyphs[3]._x);
	// The caret leaves out the leading that the selection rectangles include.
	EXPECT_FLOAT_EQ(caret[0].size.height, sans().get_ascent() + sans().get_descent());
}
