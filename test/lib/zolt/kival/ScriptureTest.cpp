/*
 * Checks styled text: which font, colour and direction each character gets, and where runs, lines
 * and clusters end. State fonts and colours are set first, insert() applies them to the characters
 * it adds, and the getters read them back by index. Positions count characters, not UTF-8 bytes.
 * The searches for a next boundary return the index just past the piece, so a result can serve as
 * the next start, and they give the text size at the end.
 */
#include "TextFixture.h"

#include <vector>

using namespace zolt::kival;
using namespace zolt::kival::test;

TEST_F(TextTest, EmptyFontStackGivesTheDefaultFont)
{
	Scripture text;
	text.insert(0, std::u32string(U"ab"));
	ASSERT_EQ(text.size(), 2u);
	for (uint32_t i = 0; i < 2; ++i)
	{
		ASSERT_NE(text.get_font(i), nullptr);
		EXPECT_EQ(text.get_font(i)->get_name(), "ArialUnicodeMS");
		EXPECT_EQ(text.get_font(i)->get_size(), 12.f);
	}
	// Compares addresses: the state and the characters must share one font object.
	EXPECT_EQ(&text.get_main_state_font(), text.get_font(0));
}

TEST_F(TextTest, FontStackFallsBackToTheFirstFontWithTheCharacter)
{
	Font& m = mono();
	Font& s = sans();
	char32_t only_sans = 0;
	for (char32_t c = 0x370; c < 0x3000 && only_sans == 0; ++c)
	{
		// Glyph 0 stands for a missing character, so this finds the first one that only the second
		// font can draw.
		if (m.get_gid(c) == 0 && s.get_gid(c) != 0)
		{
			only_sans = c;
		}
	}
	ASSERT_NE(only_sans, 0u) << "DejaVu Sans has characters that Sans Mono lacks";
	const char32_t neither = 0xE000;  // private use
	ASSERT_EQ(s.get_gid(neither), 0u);
	Scripture text;
	text.push_state_font(m);
	text.push_state_font(s);
	text.insert(0, std::u32string { U'a', only_sans, neither });
	EXPECT_EQ(text.get_font(0), &m);
	EXPECT_EQ(text.get_font(1), &s);
	// Fonts are tried in the order they were pushed, and a character that none of them has goes to
	// the first.
	EXPECT_EQ(text.get_font(2), &m);
}

TEST_F(TextTest, Utf8InsertStopsAtTheFirstBadSequence)
{
	const struct
	{
		// What precedes the bad sequence is kept and all after it is dropped, even valid letters.
		// The literals are split because a hex escape would swallow a following b, c or d as
		// another digit. The zero-byte case passes its length, or the string would end before the
		// zero.
		const char* what;
		std::string bytes;
		std::u32string chars;
	} cases[] = {
		{ "invalid lead byte", "ab\xFF" "cd", U"ab" },
		{ "bad follow byte", "a\xC3" "b", U"a" },
		{ "sequence cut at the end", "a\xE2\x82", U"a" },
		{ "zero byte", std::string("ab\0cd", 5), U"ab" },
		{ "two, three and four bytes", "\xC3\xA9\xE2\x82\xAC\xF0\x9D\x84\x9E", U"\u00E9\u20AC\U0001D11E" },
	};
	for (const auto& c : cases)
	{
		Scripture text;
		fill(text, c.bytes);
		std::u32string got;
		for (uint32_t i = 0; i < text.size(); ++i)
		{
			got.push_back(char32_t(text.get_char(i)));
		}
		EXPECT_EQ(got, c.chars) << c.what;
	}
	Scripture text;
	fill(text, "\xC3\xA9\xE2\x82\xAC\xF0\x9D\x84\x9E!");
	EXPECT_EQ(text.get_utf8_str(), "\xC3\xA9\xE2\x82\xAC\xF0\x9D\x84\x9E!");
}

TEST_F(TextTest, OutOfRangePositionsAreClampedOrNeutral)
{
	Scripture text;
	fill(text, "ab");
	// Position 100 is clamped to the size, 2, so the character is appended.
	text.insert(100, std::u32string(U"c"));
	EXPECT_EQ(text.get_utf8_str(), "abc");
	text.erase(1, 100);
	EXPECT_EQ(text.get_utf8_str(), "a");
	// A start beyond the end and a count of zero both leave the text as it is.
	text.erase(5, 9);
	text.erase(1, 0);
	EXPECT_EQ(text.size(), 1u);
	EXPECT_EQ(text.get_char(1), 0);
	EXPECT_EQ(text.get_direction(1), 0);
	EXPECT_EQ(text.get_font(1), nullptr);
	EXPECT_EQ(text.get_color(7), Scripture::_default_color);
	text.clear();
	EXPECT_EQ(text.size(), 0u);
}

TEST_F(TextTest, RunsStopAfterANewline)
{
	Scripture text;
	fill(text, "ab\ncd");
	// The newline at index 2 belongs to the line it ends, so the next line starts at 3. The font
	// search runs past it to 5, as the font stays the same.
	EXPECT_EQ(text.get_next_explicit_break(0), 3u);
	EXPECT_EQ(text.get_next_run(0), 3u);
	EXPECT_EQ(text.get_next_run(3), 5u);
	EXPECT_EQ(text.get_next_font(0), 5u);
	EXPECT_EQ(text.get_next_explicit_break(3), 5u);
	EXPECT_EQ(text.get_next_possible_line_break(0), 3u);
}

TEST_F(TextTest, LineBreaksFollowTheUnicodeRules)
{
	Scripture text;
	fill(text, "ab cd-ef");
	// Allowed after the space and after the hyphen, not inside a word.
	std::vector<uint32_t> breaks;
	// Ends because each result lies beyond its start and the last one equals the size: 0, 3, 6, 8.
	for (uint32_t p = 0; p < text.size(); p = text.get_next_possible_line_break(p))
	{
		breaks.push_back(text.get_next_possible_line_break(p));
	}
	EXPECT_EQ(breaks, (std::vector<uint32_t> { 3, 6, 8 }));
}

TEST_F(TextTest, ClusterBoundariesKeepCombiningMarksWithTheirBase)
{
	Scripture text;
	fill(text, "xe\xCC\x81y");  // x, e, combining acute, y
	// The accent at index 2 is no boundary, so going back from y at 3 leads to e at 1, and so does
	// starting on the accent itself.
	EXPECT_EQ(text.get_previous_cluster_boundary(3), 1u);
	EXPECT_EQ(text.get_previous_cluster_boundary(2), 1u);
	EXPECT_EQ(text.get_previous_cluster_boundary(0), 0u);
	EXPECT_EQ(text.get_next_cluster_boundary(1), 3u);
	EXPECT_EQ(text.get_next_cluster_boundary(3), 4u);
	EXPECT_EQ(text.get_next_cluster_boundary(4), 4u);
	EXPECT_EQ(text.get_next_cluster_boundary(9), 4u);
}

TEST_F(TextTest, DirectionsFromTheBidiClasses)
{
	const struct
	{
		const char* what;
		std::string bytes;
		// 1 is right to left and 0 left to right. In the second case the digits keep 0 while the
		// spaces around them take the Hebrew direction.
		std::vector<uint8_t> dirs;
	} cases[] = {
		{ "only spaces", "   ", { 0, 0, 0 } },
		{ "digits inside Hebrew", "\xD7\x90 12 \xD7\x91", { 1, 1, 0, 0, 1, 1 } },
		{ "comma after a Hebrew letter", "\xD7\x90,", { 1, 1 } },
		{ "Latin then Hebrew", "a \xD7\x90", { 0, 0, 1 } },
		{ "a newline lets the next line find its own direction", "\xD7\x90\n!", { 1, 1, 0 } },
	};
	for (const auto& c : cases)
	{
		Scripture text;
		fill(text, c.bytes);
		std::vector<uint8_t> got;
		for (uint32_t i = 0; i < text.size(); ++i)
		{
			got.push_back(text.get_direction(i));
		}
		EXPECT_EQ(got, c.dirs) << c.what;
	}
}

TEST_F(TextTest, AssignmentCarriesTheStateAndEqualityIgnoresIt)
{
	Scripture src;
	src.set_state_color(Color(1.f, 1.f, 0.f, 0.f));
	src.push_state_font(sans());
	Scripture dst;
	dst = src;
	dst.insert(0, std::u32string(U"a"));
	EXPECT_EQ(dst.get_color(0), Color(1.f, 1.f, 0.f, 0.f));
	EXPECT_EQ(dst.get_font(0), &sans());

	Scripture a;
	Scripture b;
	a.push_state_font(sans());
	b.push_state_font(sans());
	a.insert(0, std::u32string(U"x"));
	b.insert(0, std::u32string(U"x"));
	// Changes only the state for later insertions, which the comparison must not see. The colour
	// set below does count, because the inserted y carries it.
	b.push_state_font(mono());
	EXPECT_TRUE(a == b);
	b.set_state_color(Color(1.f, 0.f, 1.f, 0.f));
	b.insert(1, std::u32string(U"y"));
	a.insert(1, std::u32string(U"y"));
	EXPECT_TRUE(a != b);
}
