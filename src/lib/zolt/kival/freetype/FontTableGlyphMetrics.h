// Advances and ink boxes of glyphs at a font's size, loaded from FreeType once per glyph.
#pragma once

#include "zolt/kiva/Rect.h"
#include "zolt/kival/Glyph.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <map>
#include <vector>

namespace zolt
{
namespace kival
{

class FontTableGlyphMetrics
{
public:
	class GlyphMetrics
	{
	public:
		float _advance = 0;
		kiva::Rect _box;  // x = bearing x, y = minus bearing y, pixels
	};

	explicit FontTableGlyphMetrics(FT_Face face);
	virtual ~FontTableGlyphMetrics() = default;

	// Fills the cache entry of the glyph; without a face nothing is cached.
	const GlyphMetrics& load(uint32_t glyph_index);
	void measure(TypescriptMeasure& measure, const std::vector<Glyph>& glyphs, uint32_t first, uint32_t last);
	void process_position(TypescriptMeasure& measure, std::vector<Glyph>& glyphs, uint32_t first, uint32_t last) const;

private:
	FT_Face _face;
	std::map<uint32_t, GlyphMetrics> _cache;
};

}  // namespace kival
}  // namespace zolt
