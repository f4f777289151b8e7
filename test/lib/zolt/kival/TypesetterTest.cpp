/*
 * Checks how a Typesetter breaks, measures and lays out short texts, and how it turns positions
 * into carets and clicks into positions. A test fills a Scripture, builds a Typesetter on it and
 * compares results mostly with widths measured on the same object or with the font's own metrics.
 * Lines pile up in the Typesetter in the order of the layout_line calls, and the caret and click
 * queries that follow are answered from them. The Scripture is declared before its Typesetter, so
 * it is destroyed after it.
 */
#include "TextFixture.h"

#include "zolt/kival/Typesetter.h"

using namespace zolt::kival;
using namespace zolt::kival::test;
using zolt::kiva::Point;

namespace
{

// The width of a range without and with its trailing separators.
float measure_of(const Typesetter& ts, uint32_t first, uint32_t last, bool with_trailing_flag)
{
	float w = 0;
	float tr = 0;
	float a = 0;
	float d = 0;
	// The results come back through the first four arguments. The first leaves out the separators
	// that end the range and the second holds them alone, so their sum is where a following range
	// would start.
	ts.measure(w, tr, a, d, Scripture::Range { first, last });
	return with_trailing_flag ? w + tr : w;
}

float width_of(const Typesetter& ts, uint32_t first, uint32_t last)
{
	return measure_of(ts, first, last, false);
}

// Used for a range that another one follows on the same line, where the space between them does
// count: "ab cd" is advance_of(0, 3) plus width_of(3, 5).
float advance_of(const Typesetter& ts, uint32_t first, uint32_t last)
{
	return measure_of(ts, first, last, true);
}

}  // namespace

TEST_F(TextTest, AWordWiderThanTheLineMakesALineOfItsOwn)
{
	Scripture text;
	fill(text, "wwwwwwww ab");
	Typesetter ts(text);
	uint32_t brk = 0;
	float height = 0;
	// Eight letters cannot fit in 10, yet the break still moves forward, so a caller looping over
	// lines makes progress. It falls after the space, at 8 + 1 = 9, and the returned width exceeds
	// the limit.
	const float w = ts.suggest_line_break(brk, height, 0, 10);
	EXPECT_EQ(brk, 9u);
	EXPECT_GT(w, 10.f);
	EXPECT_FLOAT_EQ(height, sans().get_ascent() + sans().get_descent());
	// Starting from the last break with ample room, the break is the end of the text: 9 + 2 = 11.
	ts.suggest_line_break(brk, height, 9, 1000);
	EXPECT_EQ(brk, 11u);
}

TEST_F(TextTest, ASegmentAsWideAsTheLineWithoutItsSpacesFits)
{
	Scripture text;
	fill(text, "ab cd");
	Typesetter ts(text);
	const float ab = width_of(ts, 0, 2);
	ASSERT_GT(ab, 0.f);
	EXPECT_FLOAT_EQ(width_of(ts, 0, 3), ab) << "the trailing space is not counted";
	uint32_t brk = 0;
	float height = 0;
	// The limit equals the width of "ab" exactly, so the comparison has to admit equality. The
	// space hangs over the limit but stays on this line, which puts the break at 3.
	EXPECT_FLOAT_EQ(ts.suggest_line_break(brk, height, 0, ab), ab);
	EXPECT_EQ(brk, 3u);
	// With "cd" on the line too, the space is no longer trailing and its advance has to fit as
	// well.
	ts.suggest_line_break(brk, height, 0, advance_of(ts, 0, 3) + width_of(ts, 3, 5));
	EXPECT_EQ(brk, 5u);
	// A hundredth less and "cd" no longer fits, so the break falls back to the one after the
	// space.
	ts.suggest_line_break(brk, height, 0, advance_of(ts, 0, 3) + width_of(ts, 3, 5) - 0.01f);
	EXPECT_EQ(brk, 3u);
}

TEST_F(TextTest, AFinalNewlineAddsAnEmptyTrailingLine)
{
	Scripture text;
	fill(text, "ab\n");
	Typesetter ts(text);
	// The newline belongs to the line it ends whether the word is too wide for the limit or has
	// room to spare.
	for (const float width : { 1.f, 1000.f })
	{
		uint32_t brk = 0;
		float height = 0;
		ts.suggest_line_break(brk, height, 0, width);
		EXPECT_EQ(brk, 3u) << width;
	}
	// The returned line is the one with the text, not the empty one that the same call adds after
	// it.
	const Typesetter::LineInfo& line = ts.layout_line(Scripture::Range { 0, 3 }, 1000, false, nullptr);
	EXPECT_EQ(line._first_char, 0u);
	EXPECT_EQ(line._last_char, 3u);
	ASSERT_EQ(ts.end_line() - ts.begin_line(), 2);
	const Typesetter::LineInfo& trailing = *(ts.begin_line() + 1);
	EXPECT_EQ(trailing._first_char, 3u);
	EXPECT_EQ(trailing._last_char, 3u);
	EXPECT_TRUE(trailing._trailing_line_flag);
	EXPECT_TRUE(trailing._runs.empty());
	EXPECT_FLOAT_EQ(trailing._ascent, line._ascent);

	// The caret after the newline sits on the empty line.
	Point caret;
	ts.get_caret_location(caret, 3, Point(0, 0));
	// The caret's y is a baseline: one full line height (ascent, descent, leading), then the
	// ascent of the empty line, which equals the first one's.
	EXPECT_FLOAT_EQ(caret.y, 2 * line._ascent + line._descent + line._leading);
	EXPECT_FLOAT_EQ(caret.x, 0.f);
}

TEST_F(TextTest, RightToLeftRunsAreReversedInTheirSlots)
{
	Scripture text;
	fill(text, "\xD7\x90\xD7\x91\xD7\x92");  // alef, bet, gimel
	ASSERT_EQ(text.get_direction(0), 1);
	Typesetter ts(text);
	// The map goes from character to slot and slots run from left to right, so character 0 sits in
	// slot 2 and gimel, character 2, comes first.
	EXPECT_EQ(ts.use_slot_map(), (std::vector<uint32_t> { 2, 1, 0 }));
	EXPECT_EQ(ts.use_slots()[0]._code_point, 0x5D2);
	EXPECT_EQ(ts.use_glyphs()[0]._char_index, 2u);
	EXPECT_TRUE(ts.use_glyphs()[0]._rtl_flag);
	ts.layout_line(Scripture::Range { 0, 3 }, 1000, false, nullptr);
	const Glyph& g0 = ts.use_glyphs()[0];
	ASSERT_GT(g0._advance, 2.f);
	const float y = 1;
	// The leftmost glyph is character 2. Its left edge is the position after it, 3, and its right
	// edge the position before it, 2, so the nearer edge gives the reverse of left-to-right text.
	EXPECT_EQ(ts.location_to_position(Point(g0._advance * 0.25f, y)), 3u);
	EXPECT_EQ(ts.location_to_position(Point(g0._advance * 0.75f, y)), 2u);
	// The caret of the first character is at the left edge of the rightmost glyph.
	Point caret;
	ts.get_caret_location(caret, 0, Point(0, 0));
	EXPECT_FLOAT_EQ(caret.x, ts.use_glyphs()[2]._x);
}

TEST_F(TextTest, ClicksBesideALineStayOnIt)
{
	Scripture text;
	fill(text, "aaa bbb ccc");
	Typesetter ts(text);
	uint32_t brk = 0;
	float height = 0;
	ts.suggest_line_break(brk, height, 0, advance_of(ts, 0, 4) + width_of(ts, 4, 7));
	ASSERT_EQ(brk, 8u);
	// A width of 0 does not wrap the range again: layout_line keeps the range it is given, here
	// "aaa bbb " with its space.
	const Typesetter::LineInfo& first = ts.layout_line(Scripture::Range { 0, brk }, 0, false, nullptr);
	const float line_h = first._ascent + first._descent + first._leading;
	ts.layout_line(Scripture::Range { 8, 11 }, 0, false, nullptr);
	// A y of 2 lies in the first line and line_h + 2 in the second. Right of the wrapped line the
	// answer is 7 and not 8, since 8 is where the next line starts.
	const struct
	{
		const char* what;
		Point pt;
		uint32_t pos;
	} cases[] = {
		{ "left of the first line", Point(-5, 2), 0 },
		{ "right of the wrapped line: before its space", Point(500, 2), 7 },
		{ "left of the last line", Point(0, line_h + 2), 8 },
		{ "right of the last line: its end", Point(500, line_h + 2), 11 },
		{ "below every line", Point(500, 10 * line_h), 11 },
		{ "inside: the nearer edge", Point(width_of(ts, 0, 1) * 0.9f, 2), 1 },
	};
	for (const auto& c : cases)
	{
		EXPECT_EQ(ts.location_to_position(c.pt), c.pos) << c.what;
	}
}

TEST_F(TextTest, CaretAtTheEndAndWithoutLines)
{
	Scripture text;
	fill(text, "ab");
	Typesetter ts(text);
	Point caret(-1, -1);
	// No line exists yet, so the caret stands at the given origin, lowered by the font's ascent.
	ts.get_caret_location(caret, 0, Point(3, 4));
	EXPECT_FLOAT_EQ(caret.x, 3.f);
	EXPECT_FLOAT_EQ(caret.y, 4 + sans().get_ascent());
	ts.layout_line(Scripture::Range { 0, 2 }, 0, false, nullptr);
	ts.get_caret_location(caret, 2, Point(3, 4));
	const Glyph& b = ts.use_glyphs()[1];
	// Position 2 is past the last character and has no glyph of its own, so the caret takes the
	// right edge of the last glyph.
	EXPECT_FLOAT_EQ(caret.x, 3 + b._x + b._advance);
	EXPECT_FLOAT_EQ(caret.y, 4 + sans().get_ascent());
	// Laying the same range out again makes another line.
	ts.layout_line(Scripture::Range { 0, 2 }, 0, false, nullptr);
	EXPECT_EQ(ts.end_line() - ts.begin_line(), 2);
}

TEST_F(TextTest, AThreeCharacterLigatureEndingARunStaysInsideIt)
{
	Font& f = sans();
	// "ffi" becomes one glyph in DejaVu Sans; the Hebrew letter starts a right-to-left run whose
	// glyph follows the ligature.
	Scripture text;
	fill(text, "ffi\xD7\x90");
	Typesetter ts(text);
	ASSERT_EQ(text.get_next_run(0), 3u);
	ASSERT_EQ(ts.use_glyphs().size(), 2u) << "one ligature glyph and alef";
	// Proves that the substitution took place; with a plain f the checks below would test nothing.
	EXPECT_NE(ts.use_glyphs()[0]._glyph_index, f.get_gid('f'));
	// The second and third characters point past the ligature.
	EXPECT_EQ(ts.use_slots()[1]._glyph_pos, 1u);
	EXPECT_EQ(ts.use_slots()[2]._glyph_pos, 1u);

	// Here the same glyph position, 1, equals the glyph count, so using it to fetch a glyph would
	// read past the end.
	Scripture lig;
	fill(lig, "ffi");
	Typesetter lig_ts(lig);
	ASSERT_EQ(lig_ts.use_glyphs().size(), 1u);
	const Typesetter::LineInfo& line = lig_ts.layout_line(Scripture::Range { 0, 3 }, 1000, false, nullptr);
	ASSERT_EQ(line._runs.size(), 1u);
	EXPECT_EQ(line._runs[0]._first_glyph, 0u);
	EXPECT_EQ(line._runs[0]._last_glyph, 1u);
	const float lig_w = lig_ts.use_glyphs()[0]._advance;
	EXPECT_FLOAT_EQ(line._width, lig_w);
	// Positions 1 and 2 fall inside the one glyph, which is not divided: the caret stays at its
	// left edge and the selection covers its full width.
	for (uint32_t p = 1; p < 3; ++p)
	{
		Point pt(-1, -1);
		float w = -1;
		lig_ts.get_selection_location(pt, w, p, Point(0, 0));
		EXPECT_FLOAT_EQ(pt.x, 0.f) << p;
		EXPECT_FLOAT_EQ(w, lig_w) << p;
		lig_ts.get_caret_location(pt, p, Point(0, 0));
		EXPECT_FLOAT_EQ(pt.x, 0.f) << p;
	}
	float w = 0;
	float tr = 0;
	float a = 0;
	float d = 0;
	// A range that starts inside the ligature still measures the whole glyph.
	lig_ts.measure(w, tr, a, d, Scripture::Range { 1, 3 });
	EXPECT_FLOAT_EQ(w, lig_w);

	// In the longer text the ligature's run, its measure and its caret stop before alef's glyph.
	const Typesetter::LineInfo& line2 = ts.layout_line(Scripture::Range { 0, 4 }, 1000, false, nullptr);
	ASSERT_EQ(line2._runs.size(), 2u);
	// The last glyph is exclusive, so 1 both ends the ligature's run and starts alef's.
	EXPECT_EQ(line2._runs[0]._last_glyph, 1u);
	EXPECT_EQ(line2._runs[1]._first_glyph, 1u);
	EXPECT_FLOAT_EQ(line2._runs[0]._advance, lig_w);
	ts.measure(w, tr, a, d, Scripture::Range { 2, 3 });
	EXPECT_FLOAT_EQ(w, lig_w);
	Point pt(-1, -1);
	float sel_w = -1;
	ts.get_selection_location(pt, sel_w, 2, Point(0, 0));
	EXPECT_FLOAT_EQ(pt.x, 0.f);
	EXPECT_FLOAT_EQ(sel_w, lig_w);
	EXPECT_EQ(ts.location_to_position(Point(lig_w * 0.9f, 1)), 1u) << "the ligature's far half";
}
