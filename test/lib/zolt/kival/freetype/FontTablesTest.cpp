#include "LogCapture.h"
#include "TableBytes.h"

#include <array>

#include "zolt/kival/freetype/FontTable.h"
#include "zolt/kival/freetype/FontTableGlyphSubstitution.h"
#include "zolt/kival/freetype/FontTableKern.h"

#include <gtest/gtest.h>

using namespace zolt::kival;
using namespace zolt::kival::test;

namespace
{

typedef std::vector<uint32_t> Gids;

// kern version 0: a format-2 subtable first (skipped by its length), then format 0.
std::vector<uint8_t> kern_v0(std::initializer_list<std::array<uint32_t, 3>> pairs)
{
	Bytes b;
	b.u16(0).u16(2);
	b.u16(0).u16(6 + 4).u16(0x0200).u16(0xDEAD).u16(0xBEEF);
	b.u16(0).u16(uint32_t(6 + 8 + 6 * pairs.size())).u16(0x0001);
	b.u16(uint32_t(pairs.size())).u16(0).u16(0).u16(0);
	for (const auto& p : pairs) { b.u16(p [0]).u16(p [1]).u16(p [2] & 0xFFFF); }
	return b._b;
}

std::vector<Glyph> row(std::initializer_list<uint32_t> gids, float advance)
{
	std::vector<Glyph> v;
	for (uint32_t g : gids)
	{
		Glyph glyph;
		glyph._glyph_index = g;
		glyph._x = advance * float(v.size());
		glyph._advance = advance;
		v.push_back(glyph);
	}
	return v;
}

}  // namespace

TEST(FontTableTest, ReadsPastTheEndGiveZeroAndFail)
{
	FontTable t(std::vector<uint8_t> { 0x12, 0x34, 0x56 });
	EXPECT_EQ(t.read_uint16(), 0x1234u);
	EXPECT_TRUE(t.is_ok());
	EXPECT_EQ(t.read_uint16(), 0u);
	EXPECT_FALSE(t.is_ok());
	t.clear_failure();
	t.seek(-1);
	EXPECT_FALSE(t.is_ok());
	t.clear_failure();
	t.restore();  // nothing saved
	EXPECT_FALSE(t.is_ok());
}

TEST(FontTableKernTest, APairMovesTheGlyphsAfterIt)
{
	const uint32_t A = 36, V = 57, X = 59;
	// -100 units at 1000 per em and size 20: -2 px.
	FontTableKern kern(kern_v0({ { A, V, uint32_t(-100) }, { 0, V, uint32_t(-100) } }), 1000, 20);
	ASSERT_EQ(kern.use_pairs().size(), 2u);

	std::vector<Glyph> g = row({ A, V, X }, 10);
	TypescriptMeasure m;
	m._non_sep_advance = 30;
	m._max_x = 30;
	kern.process_position(m, g, 0, 3);
	EXPECT_FLOAT_EQ(g [0]._x, 0);
	EXPECT_FLOAT_EQ(g [1]._x, 8);
	EXPECT_FLOAT_EQ(g [1]._advance, 8);
	EXPECT_FLOAT_EQ(g [2]._x, 18);
	EXPECT_FLOAT_EQ(g [2]._advance, 10);
	EXPECT_FLOAT_EQ(m._non_sep_advance, 28);
	EXPECT_FLOAT_EQ(m._max_x, 28);

	TypescriptMeasure m2;
	kern.measure(m2, g, 0, 3);
	EXPECT_FLOAT_EQ(m2._non_sep_advance, -2);
}

TEST(FontTableKernTest, GlyphZeroIsNeverKerned)
{
	FontTableKern kern(kern_v0({ { 0, 57, uint32_t(-100) } }), 1000, 20);
	std::vector<Glyph> g = row({ 0, 57 }, 10);
	TypescriptMeasure m;
	kern.process_position(m, g, 0, 2);
	kern.measure(m, g, 0, 2);
	EXPECT_FLOAT_EQ(g [1]._x, 10);
	EXPECT_FLOAT_EQ(m._non_sep_advance, 0);
}

TEST(FontTableKernTest, MalformedTablesKeepOnlyWhatFits)
{
	struct Case { const char* what_0; std::vector<uint8_t> data; size_t nbr_pairs; };
	// Version 1: the 32-bit subtable count is far larger than the table.
	Bytes v1;
	v1.u16(1).u16(0).u32(0xFFFFFFFFu);
	v1.u32(8 + 8 + 6).u16(0x0000).u16(0);
	v1.u16(1).u16(0).u16(0).u16(0).u16(5).u16(6).u16(0xFFF6);
	Bytes v1_vertical;  // a vertical subtable of length 0 cannot be stepped over
	v1_vertical.u16(1).u16(0).u32(3).u32(0).u16(0x8000).u16(0);
	Bytes v0_count;  // a pair count past the table
	v0_count.u16(0).u16(1).u16(0).u16(20).u16(1).u16(0x7FFF).u16(0).u16(0).u16(0).u16(1).u16(2).u16(3);
	const std::vector<Case> cases = {
		{ "version 1, huge subtable count", v1._b, 1 },
		{ "version 1, zero-length vertical subtable", v1_vertical._b, 0 },
		{ "version 0, pair count past the end", v0_count._b, 0 },
		{ "one byte", { 0 }, 0 },
	};
	for (const Case& c : cases)
	{
		FontTableKern kern(c.data, 1000, 10);
		EXPECT_EQ(kern.use_pairs().size(), c.nbr_pairs) << c.what_0;
	}
	FontTableKern kern(v1._b, 1000, 10);
	ASSERT_EQ(kern.use_pairs().count((5u << 16) | 6u), 1u);
	EXPECT_FLOAT_EQ(kern.use_pairs().at((5u << 16) | 6u), -0.1f);
}

TEST(FontTableGsubTest, SingleAndLigatureSubstitutions)
{
	const std::vector<LookupDef> lookups = {
		{ 1, { single1({ 5 }, 0xFFFF) } },
		{ 4, { ligature1({ 10 }, { { { 100, { 10, 11 } }, { 101, { 10 } } } }) } },
		{ 1, { single1({ 20 }, 1) } },  // named by no feature
	};
	const auto data = make_gsub({ { "liga", { 0, 1 } } }, lookups, { 0 });
	FontTableGlyphSubstitution gsub(data);
	ASSERT_EQ(gsub.use_lookups().size(), 3u);
	EXPECT_EQ(gsub.use_lookups() [2]->_tag, 0u);

	struct Case { const char* what_0; std::initializer_list<uint32_t> in; bool rtl_flag; Gids out; };
	const Case cases[] = {
		{ "delta 0xFFFF turns 5 into 4", { 5, 6, 20 }, false, { 4, 6, 20 } },
		{ "the first ligature of the set wins", { 10, 10, 11, 7 }, false, { 100, 7 } },
		{ "the next ligature when the first does not match", { 10, 10, 12 }, false, { 101, 12 } },
		{ "no room for the components", { 7, 10 }, false, { 7, 10 } },
		{ "right to left: components before the covered glyph", { 11, 10, 10 }, true, { 100 } },
		{ "right to left: the shorter ligature", { 7, 10, 10 }, true, { 7, 101 } },
	};
	for (const Case& c : cases)
	{
		VectorGlyphs g(c.in, c.rtl_flag);
		for (Glyph& glyph : g._glyphs) { glyph._word_start_flag = true; }
		gsub.process_substitution(g, g._range);
		EXPECT_EQ(g.gids(), c.out) << c.what_0;
		EXPECT_EQ(g._range._last, c.out.size()) << c.what_0;
	}
}

TEST(FontTableGsubTest, FormsFollowTheJoiningFlags)
{
	const auto data = make_gsub({ { "init", { 0 } }, { "fina", { 1 } } },
	                            { { 1, { single1({ 1 }, 10) } }, { 1, { single1({ 1 }, 20) } } }, { 0, 1 });
	FontTableGlyphSubstitution gsub(data);
	VectorGlyphs g({ 1, 1, 1 });
	g._glyphs [0]._word_start_flag = true;
	g._glyphs [2]._word_end_flag = true;
	gsub.process_substitution(g, g._range);
	EXPECT_EQ(g.gids(), (Gids { 11, 1, 21 }));
}

TEST(FontTableGsubTest, UnsupportedLookupTypes)
{
	LogCapture log;
	const Bytes alt = subtable(1, Bytes().u16(0), coverage1({ 5 }));
	const auto data = make_gsub({ { "liga", { 0, 1, 2 } } },
	                            { { 6, { single1({ 5 }, 1) } }, { 3, { alt, alt } }, { 1, { single1({ 5 }, 2) } } }, { 0 });
	FontTableGlyphSubstitution gsub(data);
	EXPECT_EQ(log.count("Alternate Substitution Format 1 not implemented"), 2);
	EXPECT_EQ(log.lines().size(), 2u);
	for (const auto& l : log.lines()) { EXPECT_EQ(l.first, 3); }
	ASSERT_EQ(gsub.use_lookups().size(), 3u);
	EXPECT_FALSE(gsub.use_lookups() [0]->_subtables [0]);  // chaining context: ignored
	VectorGlyphs g({ 5 });
	gsub.process_substitution(g, g._range);
	EXPECT_EQ(g.gids(), (Gids { 7 }));
}

TEST(FontTableGsubTest, BadIndicesAndSubtablesAreSkipped)
{
	// A coverage table claiming more glyphs than the table holds, at the very end.
	Bytes bad_cov;
	bad_cov.u16(1).u16(6).u16(1).u16(1).u16(0x4000);
	// A ligature with zero components; a single format 2 whose array is shorter than its coverage.
	Bytes bad_lig = ligature1({ 5 }, { { { 100, {} } } });
	bad_lig._b [bad_lig.size() - 2 - 2 - 2 - 1] = 0;  // component count 1 -> 0
	const Bytes short_sub = subtable(2, Bytes().u16(1).u16(50), coverage1({ 8, 9 }));
	const auto data = make_gsub({ { "liga", { 0, 1, 2, 77 } }, { "liga", { 3 } } },
	                            { { 1, { single1({ 5 }, 1) } }, { 4, { bad_lig } }, { 1, { short_sub } }, { 1, { bad_cov } } },
	                            { 0, 1, 9 });
	FontTableGlyphSubstitution gsub(data);
	ASSERT_EQ(gsub.use_lookups().size(), 4u);
	EXPECT_FALSE(gsub.use_lookups() [1]->_subtables [0]);
	EXPECT_FALSE(gsub.use_lookups() [3]->_subtables [0]);
	VectorGlyphs g({ 5, 8, 9 });
	gsub.process_substitution(g, g._range);
	EXPECT_EQ(g.gids(), (Gids { 6, 50, 9 }));
}
