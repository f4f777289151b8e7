/*
 * Loads glyph metrics from FreeType into a cache and uses them to measure and place runs of
 * glyphs. measure() fills the cache as it goes, while process_position() is const and only looks
 * there, so a run has to be measured or loaded before it is placed. Both add their advances to the
 * TypescriptMeasure they are given, so one object passed to both without a reset counts them
 * twice.
 */
#include "zolt/kival/freetype/FontTableGlyphMetrics.h"

#include <algorithm>

namespace zolt
{
namespace kival
{

FontTableGlyphMetrics::FontTableGlyphMetrics(FT_Face face)
: _face(face)
{
}

const FontTableGlyphMetrics::GlyphMetrics& FontTableGlyphMetrics::load(uint32_t glyph_index)
{
	static const GlyphMetrics empty;
	if (_face == nullptr)
	{
		return empty;
	}
	GlyphMetrics& m = _cache [glyph_index];
	// The entry is reset first, so a glyph that fails to load stays cached with zero metrics and
	// measure() does not try it again.
	m = GlyphMetrics();
	if (FT_Load_Glyph(_face, glyph_index, FT_LOAD_TARGET_LIGHT) == 0)
	{
		const FT_Glyph_Metrics& gm = _face->glyph->metrics;
		// FreeType gives 26.6 fixed point: 640 is 10 pixels. The vertical bearing points up and
		// the box's y points down, hence the minus sign.
		m._advance = float(gm.horiAdvance) / 64;
		m._box = kiva::Rect(float(gm.horiBearingX) / 64, -float(gm.horiBearingY) / 64,
		                    float(gm.width) / 64, float(gm.height) / 64);
	}
	return m;
}

void FontTableGlyphMetrics::measure(TypescriptMeasure& measure, const std::vector<Glyph>& glyphs, uint32_t first, uint32_t last)
{
	last = std::min<uint32_t>(last, uint32_t(glyphs.size()));
	for (uint32_t i = first; i < last; ++i)
	{
		const Glyph& g = glyphs [i];
		const auto it = _cache.find(g._glyph_index);
		const float advance = (it != _cache.end()) ? it->second._advance : load(g._glyph_index)._advance;
		(g._separator_flag ? measure._sep_advance : measure._non_sep_advance) += advance;
	}
}

void FontTableGlyphMetrics::process_position(TypescriptMeasure& measure, std::vector<Glyph>& glyphs, uint32_t first, uint32_t last) const
{
	last = std::min<uint32_t>(last, uint32_t(glyphs.size()));
	float pen = 0;
	for (uint32_t i = first; i < last; ++i)
	{
		Glyph& g = glyphs [i];
		const auto it = _cache.find(g._glyph_index);
		// A glyph without a cache entry keeps its old position and does not move the pen.
		if (it == _cache.end())
		{
			continue;
		}
		const GlyphMetrics& m = it->second;
		// The pen starts at 0 for each range: advances of 10 and 12 put the glyphs at 0 and 10 and
		// leave the pen at 22.
		g._x = pen;
		g._advance = m._advance;
		(g._separator_flag ? measure._sep_advance : measure._non_sep_advance) += m._advance;
		measure._min_x = std::min(measure._min_x, pen + m._box.origin.x);
		measure._max_x = std::max(measure._max_x, pen + m._box.origin.x + m._box.size.width);
		measure._min_y = std::min(measure._min_y, m._box.origin.y);
		measure._max_y = std::max(measure._max_y, m._box.origin.y + m._box.size.height);
		pen += m._advance;
	}
}

}  // namespace kival
}  // namespace zolt
