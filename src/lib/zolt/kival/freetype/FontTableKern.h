// Pair kerning from a font's "kern" table (both layouts), values in pixels at the font's size.
#pragma once

#include "zolt/kival/Glyph.h"
#include "zolt/kival/freetype/FontTable.h"

#include <cstdint>
#include <map>
#include <vector>

namespace zolt
{
namespace kival
{

class FontTableKern
{
public:
	FontTableKern(FT_Face face, uint32_t units_per_em, float size);
	// Reads the table from its bytes.
	FontTableKern(std::vector<uint8_t> data, uint32_t units_per_em, float size);
	virtual ~FontTableKern() = default;

	void measure(TypescriptMeasure& measure, const std::vector<Glyph>& glyphs, uint32_t first, uint32_t last) const;
	void process_position(TypescriptMeasure& measure, std::vector<Glyph>& glyphs, uint32_t first, uint32_t last) const;

	const std::map<uint32_t, float>& use_pairs() const { return _pairs; }

private:
	void load();
	bool read_pairs();
	bool find(const Glyph& left, const Glyph& right, float& value) const;

	FontTable _table;
	uint32_t _units_per_em;
	float _size;
	std::map<uint32_t, float> _pairs;
};

}  // namespace kival
}  // namespace zolt
