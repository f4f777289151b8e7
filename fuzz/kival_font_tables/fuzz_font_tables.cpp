// Random bytes as a "kern" table and as a "GSUB" table; the substitutions then run over a short
// glyph sequence in both directions and the kerning over a line of glyphs.
#include "zolt/kival/Glyph.h"
#include "zolt/kival/freetype/FontTableGlyphSubstitution.h"
#include "zolt/kival/freetype/FontTableKern.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace
{

class Glyphs : public zolt::kival::GlyphSequence
{
public:
	zolt::kival::Glyph& get_glyph(uint32_t pos) override { return _glyphs.at(pos); }
	void erase_glyph(uint32_t pos, zolt::kival::GlyphRange& range) override
	{
		_glyphs.erase(_glyphs.begin() + pos);
		--range._last;
	}
	std::vector<zolt::kival::Glyph> _glyphs;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
	using namespace zolt::kival;
	const std::vector<uint8_t> bytes(data, data + size);

	FontTableKern kern(bytes, 1000, 12);
	FontTableGlyphSubstitution gsub(bytes);

	for (bool rtl_flag : { false, true })
	{
		Glyphs seq;
		for (uint32_t i = 0; i < 8; ++i)
		{
			Glyph g;
			// Glyph ids taken from the input, so that its coverage tables can match them.
			g._glyph_index = (size >= 2 * (i + 1)) ? (uint32_t(data [2 * i]) << 8 | data [2 * i + 1]) : i;
			g._rtl_flag = rtl_flag;
			g._word_start_flag = (i % 3 == 0);
			g._word_end_flag = (i % 3 == 2);
			g._advance = 5;
			seq._glyphs.push_back(g);
		}
		GlyphRange range;
		range._first = 1;
		range._last = 7;
		gsub.process_substitution(seq, range);
		if (range._last > seq._glyphs.size() || range._first > range._last)
		{
			__builtin_trap();
		}
		TypescriptMeasure m;
		kern.measure(m, seq._glyphs, 0, uint32_t(seq._glyphs.size()));
		kern.process_position(m, seq._glyphs, 0, uint32_t(seq._glyphs.size()));
	}
	return 0;
}
